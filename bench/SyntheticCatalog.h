#pragma once
// Synthetic catalogues in the written form of NETLISTE.TXT, for benchmarks: names in
// ascending order, addresses, one to three branch codes, a language, an info line with
// umlauts, now and then a fee note and a favourite profile.
#include <cstddef>
#include <string>

namespace bench {

// Writes `rows` records to `path`; returns the file's size in bytes.
std::size_t writeSyntheticCatalog(const std::string &path, std::size_t rows, unsigned seed = 1);

// The catalogue size of a run: a million rows, or LINKORB_BENCH_ROWS (the test command
// runs every benchmark once on a small catalogue, so that a broken one fails).
std::size_t benchRows();

// The path of a cached catalogue of `rows` records in the temporary directory.
std::string syntheticCatalogPath(std::size_t rows);

}  // namespace bench
