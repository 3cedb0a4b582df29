#pragma once
// NETKATEG.INI: the search categories, display names with their codes in display order.
#include <string>
#include <vector>

namespace catalog {

inline constexpr const char *CategoryFileName = "NETKATEG.INI";

struct CategoryTable {
  std::vector<std::string> Names;
  std::vector<std::string> Codes;

  std::size_t size() const { return Names.size(); }
  void clear() {
    Names.clear();
    Codes.clear();
  }
  bool operator==(const CategoryTable &) const = default;
  void append(std::string name, std::string code) {
    Names.push_back(std::move(name));
    Codes.push_back(std::move(code));
  }
};

// Both sections, "Sprache" into `languages` and "Branchen" into `branches`.
void ReadKateg(const std::string &path, CategoryTable &languages, CategoryTable &branches);
// Replaces both sections with the tables; entries without a name are left out.
void WriteKateg(const std::string &path, const CategoryTable &languages, const CategoryTable &branches);

}  // namespace catalog
