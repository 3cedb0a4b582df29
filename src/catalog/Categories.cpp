/*
 * Loads and saves the two category tables as numbered entries of an INI file, each value being a
 * name and a code joined by a semicolon. Reading relies on keys that run from 1 without a gap, and
 * writing numbers them that way.
 */
#include "catalog/Categories.h"

#include "platform/IniFile.h"

namespace catalog {
namespace {
constexpr const char *LanguageSection = "Sprache";
constexpr const char *BranchSection = "Branchen";

void readSection(const platform::IniDocument &ini, const char *section, CategoryTable &table) {
  table.clear();
  for (int key = 1;; ++key) {
    std::string value = ini.readString(section, std::to_string(key), "");
    // The first missing or empty key ends the table: with keys 1, 2 and 4, entry 4 is not read.
    if (value.empty()) return;
    auto semicolon = value.find(';');
    if (semicolon == std::string::npos)
      table.append("", value);
    else
      table.append(value.substr(0, semicolon), value.substr(semicolon + 1));
  }
}

void writeSection(platform::IniDocument &ini, const char *section, const CategoryTable &table) {
  // Erased first, since a shorter table would otherwise leave old entries with higher keys behind.
  ini.eraseSection(section);
  int key = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The key counts written entries only, so a skipped one leaves no gap that would end
    // readSection early.
    if (table.Names[i].empty()) continue;
    ini.writeString(section, std::to_string(++key), table.Names[i] + ";" + table.Codes[i]);
  }
}
}  // namespace

void ReadKateg(const std::string &path, CategoryTable &languages, CategoryTable &branches) {
  platform::IniDocument ini = platform::IniDocument::load(path);
  readSection(ini, LanguageSection, languages);
  readSection(ini, BranchSection, branches);
}

void WriteKateg(const std::string &path, const CategoryTable &languages, const CategoryTable &branches) {
  platform::IniDocument ini = platform::IniDocument::load(path);
  writeSection(ini, LanguageSection, languages);
  writeSection(ini, BranchSection, branches);
  ini.save(path);
}

}  // namespace catalog
