/*
 * Writes catalogue text files of a given number of records from a seeded random generator and
 * hands out one cached copy per row count. The writer builds the records as CRLF text in one
 * buffer, empties it to disk whenever it passes a mebibyte, and reports the finished file's size.
 * The path function calls the writer only when no file of that name exists, so after a change to
 * the records the cached files in the temporary directory must be deleted before it shows.
 */
#include "SyntheticCatalog.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>

namespace bench {
namespace {
// One byte per umlaut, as in Latin-1. A literal is cut after the escape where a hex digit follows,
// since \xFCc would be read as one longer escape; \xC4rzte needs no cut because r is no hex digit.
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
// Repeats are weights: three of ten picks give D and two give E.
const char *const Languages[] = {"D", "D", "D", "E", "E", "F", "S", "I", "J", "N"};
const char *const Profiles[] = {"Standard", "Nachrichten", "Reisen", "Computer"};
}  // namespace

std::size_t writeSyntheticCatalog(const std::string &path, std::size_t rows, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  std::FILE *out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  std::string text = "[NET-DATEN]\r\n";
  for (std::size_t i = 0; i < rows; ++i) {
    // A letter prefix counted up keeps the names in ascending order.
    char prefix[8];
    // Writes i in base 26 over five letters, so row 27 gets aaabb and its name starts with Aaabb.
    // The prefixes are distinct up to 26^5 = 11,881,376 rows.
    std::size_t n = i;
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
    // Zero to two more codes; the same code may come twice.
    for (std::size_t b = pick(3); b > 0; --b) text += std::string(" ") + Branches[pick(std::size(Branches))];
    if (pick(200) == 0) text += " NE";
    text += std::string("\r\nS:") + Languages[pick(std::size(Languages))] + "\r\nI:";
    for (std::size_t w = 4 + pick(6); w > 0; --w)
      text += std::string(Words[pick(std::size(Words))]) + (w > 1 ? " " : "");
    text += "\r\nG:";
    if (pick(4) == 0) text += "ab " + std::to_string(1 + pick(30)) + ",90 EUR im Monat";
    text += "\r\nP:";
    if (pick(50) == 0) text += Profiles[pick(std::size(Profiles))];
    text += "\r\n\r\n";
    if (text.size() > (1 << 20)) {
      std::fwrite(text.data(), 1, text.size(), out);
      text.clear();
    }
  }
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  return std::filesystem::file_size(path);
}

std::string syntheticCatalogPath(std::size_t rows) {
  std::string dir = (std::filesystem::temp_directory_path() / "linkorb-bench").string();
  std::filesystem::create_directories(dir);
  std::string path = dir + "/NETLISTE-" + std::to_string(rows) + ".TXT";
  if (!std::filesystem::exists(path)) writeSyntheticCatalog(path, rows);
  return path;
}

}  // namespace bench
