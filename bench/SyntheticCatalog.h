#pragma once
// Synthetic catalogues in the written form of NETLISTE.TXT, for benchmarks: names in
// ascending order, addresses, one to three branch codes, a language, an info line with
// umlauts, now and then a fee note, and favourite profiles on some of the rows.
#include <cstddef>
#include <string>

namespace bench {

// Which rows carry a favourite profile:
// - Sparse: one row in 50 carries one of four names (the catalogue of every benchmark);
// - Few: 43 % of the rows carry one of three names, as with a user who keeps favourites;
// - Many: the same rows carry one of 300 names. Few and Many differ only in the names on
//   the P: lines, so their exports hold the same entries under other folders.
enum class Favourites { Sparse, Few, Many };

// The variant LINKORB_BENCH_FAVOURITES names ("sparse", "few", "many"), Sparse without it.
Favourites benchFavourites();
const char *favouritesName(Favourites favourites);

// Writes `rows` records to `path`; returns the file's size in bytes.
std::size_t writeSyntheticCatalog(const std::string &path, std::size_t rows, unsigned seed = 1,
                                  Favourites favourites = Favourites::Sparse);

// The catalogue size of a run: a million rows, or LINKORB_BENCH_ROWS (the test command
// runs every benchmark once on a small catalogue, so that a broken one fails).
std::size_t benchRows();

// The path of a cached catalogue of `rows` records in the temporary directory.
std::string syntheticCatalogPath(std::size_t rows, Favourites favourites = Favourites::Sparse);

}  // namespace bench
