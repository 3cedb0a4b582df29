#pragma once
// Code lists are texts of tokens separated by single blanks, such as "AB CD NE"
// (branch codes, profile names). Tokens compare with a-z upper-cased only.
#include <cstddef>
#include <string>
#include <string_view>

namespace catalog {

constexpr std::size_t ShortCapacity = 255;

bool StringExist(std::string_view code, std::string_view list);
// Removes every token equal to `code`; true if one was removed.
bool DeleteString(std::string_view code, std::string &list, std::size_t capacity = ShortCapacity);
// Appends `code` as a token; always true.
bool AddString(std::string_view code, std::string &list, std::size_t capacity = ShortCapacity);
void RemoveBorderSpace(std::string &text);
// Upper-cases a-z and the umlauts ä, ö, ü; every other character stays.
std::string UpperCaseUmlaut(std::string_view text);
namespace detail {
struct UpperTable {
  char map[256];
  constexpr UpperTable() : map() {
    for (int c = 0; c < 256; ++c) {
      bool folds = (c >= 'a' && c <= 'z') || c == 0xE4 || c == 0xF6 || c == 0xFC;
      map[c] = char(folds ? c - 32 : c);
    }
  }
};
inline constexpr UpperTable Upper{};
}  // namespace detail

inline char UpperCaseUmlaut(char c) { return detail::Upper.map[static_cast<unsigned char>(c)]; }

}  // namespace catalog
