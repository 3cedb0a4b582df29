#pragma once
// Text inside the program is bytes in Windows-1252 ("ANSI"), as the data files hold it.
// It becomes a QString only where it meets a widget.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

constexpr std::size_t ShortStringMax = 255;

// Cuts a text to the 255 characters that a short string holds.
std::string cut255(std::string text);

QString fromAnsi(std::string_view ansi);
// Characters that Windows-1252 cannot hold become '?'.
std::string toAnsi(const QString &text);

// Upper-cases a-z only; every other byte stays.
char upperAscii(char c);
std::string upperAscii(std::string_view text);
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Removes blanks (character 32 only) at both ends.
inline std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace platform
