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
inline char UpperCaseUmlaut(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || u == 0xE4 || u == 0xF6 || u == 0xFC) return char(u - 32);
  return c;
}

}  // namespace catalog
