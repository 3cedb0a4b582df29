/*
 * Generates large plain-text catalogues from a seeded random generator and keeps them as files in
 * the temporary directory, so that later runs need only read them. A caller asks for a path by row
 * count and variant, and the records are written when no file of that name exists yet. Two
 * environment variables supply the row count and the variant, but the caller has to read them and
 * pass them on. A cached file is found by name alone, so after a change to the generated content
 * the old files must be deleted by hand.
 */
#include "SyntheticCatalog.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

namespace bench {
namespace {
// Umlauts are single Latin-1 bytes here. A literal is split after the escape where the next letter
// is itself a hex digit, as the c of "cher" would otherwise be read into the escape.
const char *const Words[] = {"Netz",
                             "Reise",
                             "B\xFC"
                             "cher",
                             "Musik",
                             "Stadt",
                             "Wetter",
                             "Auto",
                             "Kunst",
                             "\xC4rzte",
                             "Sport",
                             "Markt",
                             "Verlag",
                             "Schule",
                             "Bank",
                             "Zeitung",
                             "Technik",
                             "Garten",
                             "K\xFC"
                             "che",
                             "Wissen",
                             "Spiele",
                             "Film",
                             "Radio",
                             "Haus",
                             "M\xF6"
                             "bel"};
const char *const Branches[] = {"AV", "BF", "BH", "BI", "CO", "EK", "FZ", "GE", "HS", "JK",
                                "KK", "MU", "NA", "OD", "PG", "RE", "SP", "SU", "TK", "UN"};
// Repeated entries weight the draw: D comes up for about three rows in ten, E for two.
const char *const Languages[] = {"D", "D", "D", "E", "E", "F", "S", "I", "J", "N"};
const char *const Profiles[] = {"Standard", "Nachrichten", "Reisen", "Computer"};

// The profile names of a variant with many rows in profiles: "Standard" and the others.
std::vector<std::string> profileNames(Favourites favourites) {
  std::vector<std::string> names{"Standard"};
  if (favourites == Favourites::Few) {
    names.insert(names.end(), {"Nachrichten", "Reisen"});
  } else {
    // Adding 1000 and dropping the first digit pads to three places: 7 becomes "1007", then
    // "Thema007". With "Standard" that makes 300 names.
    for (int i = 1; i < 300; ++i) names.push_back("Thema" + std::to_string(1000 + i).substr(1));
  }
  return names;
}
}  // namespace

Favourites benchFavourites() {
  const char *name = std::getenv("LINKORB_BENCH_FAVOURITES");
  if (!name) return Favourites::Sparse;
  // Sparse is not compared, because any other text falls through to it.
  for (Favourites f : {Favourites::Few, Favourites::Many})
    if (std::string_view(name) == favouritesName(f)) return f;
  return Favourites::Sparse;
}

const char *favouritesName(Favourites favourites) {
  switch (favourites) {
    case Favourites::Few:
      return "few";
    case Favourites::Many:
      return "many";
    case Favourites::Sparse:
      break;
  }
  return "sparse";
}

std::size_t writeSyntheticCatalog(const std::string &path, std::size_t rows, unsigned seed, Favourites favourites) {
  const std::vector<std::string> names =
      favourites == Favourites::Sparse ? std::vector<std::string>() : profileNames(favourites);
  // One build repeats the same bytes for the same arguments, so an added or removed draw shifts
  // the rows that follow.
  std::mt19937 random(seed);
  auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  std::FILE *out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  std::string text = "[NET-DATEN]\r\n";
  for (std::size_t i = 0; i < rows; ++i) {
    // A letter prefix counted up keeps the names in ascending order.
    char prefix[8];
    std::size_t n = i;
    // Base 26 with the last letter counting fastest: row 27 gives "aaabb", which starts the name
    // as "Aaabb". Five letters last for 11,881,376 rows before the prefixes repeat.
    for (int k = 4; k >= 0; --k) {
      prefix[k] = char('a' + n % 26);
      n /= 26;
    }
    prefix[5] = 0;
    std::string name = std::string(1, char(prefix[0] - 32)) + (prefix + 1) + " " + Words[pick(std::size(Words))] + " " +
                       Words[pick(std::size(Words))];
    text += "N:" + name + "\r\n";
    text += std::string("A:http://www.") + prefix + ".example.de/" + std::to_string(i) + "\r\n";
    text += std::string("B:") + Branches[pick(std::size(Branches))];
    for (std::size_t b = pick(3); b > 0; --b) text += std::string(" ") + Branches[pick(std::size(Branches))];
    if (pick(200) == 0) text += " NE";
    text += std::string("\r\nS:") + Languages[pick(std::size(Languages))] + "\r\nI:";
    for (std::size_t w = 4 + pick(6); w > 0; --w)
      text += std::string(Words[pick(std::size(Words))]) + (w > 1 ? " " : "");
    text += "\r\nG:";
    if (pick(4) == 0) text += "ab " + std::to_string(1 + pick(30)) + ",90 EUR im Monat";
    text += "\r\nP:";
    if (favourites == Favourites::Sparse) {
      if (pick(50) == 0) text += Profiles[pick(std::size(Profiles))];
    } else if (pick(100) < 43) {
      // Few and Many each take a single draw here whatever the length of the list, which keeps
      // their random sequences in step.
      text += names[pick(names.size())];
    }
    text += "\r\n\r\n";
    // Flushes in blocks of about 1 MiB, so memory does not grow with the row count; the remainder
    // is written after the loop.
    if (text.size() > (1 << 20)) {
      std::fwrite(text.data(), 1, text.size(), out);
      text.clear();
    }
  }
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  return std::filesystem::file_size(path);
}

std::string syntheticCatalogPath(std::size_t rows, Favourites favourites) {
  std::string dir = (std::filesystem::temp_directory_path() / "linkorb-bench").string();
  std::filesystem::create_directories(dir);
  std::string variant = favourites == Favourites::Sparse ? "" : std::string("-") + favouritesName(favourites);
  std::string path = dir + "/NETLISTE-" + std::to_string(rows) + variant + ".TXT";
  if (!std::filesystem::exists(path)) {
    // Written aside and renamed, so that benchmarks started side by side never read a
    // half-written cache.
    std::string part = path + "." + std::to_string(::getpid());
    writeSyntheticCatalog(part, rows, 1, favourites);
    // Both names lie in one directory, so the rename replaces the target in one step.
    std::filesystem::rename(part, path);
  }
  return path;
}

}  // namespace bench

namespace bench {

std::size_t benchRows() {
  const char *rows = std::getenv("LINKORB_BENCH_ROWS");
  // Unset and empty both mean the default. Parsing stops at the first character that is not a
  // digit, so "1e6" gives 1 row.
  if (!rows || !*rows) return 1'000'000;
  return std::strtoull(rows, nullptr, 10);
}

}  // namespace bench
