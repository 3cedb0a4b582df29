/*
 * Converts between Windows-1252 bytes and UTF-16 text one unit at a time, and gives byte strings
 * their own ASCII-only upper-casing and comparison. Both directions lean on one table of 32 code
 * points for the bytes 0x80..0x9F; outside that range byte and code point are the same number.
 * Every byte therefore survives the trip to a QString and back.
 */
#include "platform/Ansi.h"

#include <array>

namespace platform {
namespace {

// Unicode code points of the bytes 0x80..0x9F; 0 marks the five unassigned bytes,
// which map to the C1 control of the same number, as Windows does.
constexpr std::array<char16_t, 32> HighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t toUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    char16_t mapped = HighControls[byte - 0x80];
    return mapped ? mapped : char16_t(byte);
  }
  return char16_t(byte);
}

// Searches the table backwards: U+20AC matches entry 0 and gives 0x80. U+0080 itself matches
// nothing, as its place is taken, and gives '?'.
char fromUnicode(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return char(unit);
  for (std::size_t i = 0; i < HighControls.size(); ++i) {
    char16_t mapped = HighControls[i] ? HighControls[i] : char16_t(0x80 + i);
    if (mapped == unit) return char(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string cut255(std::string text) {
  if (text.size() > ShortStringMax) text.resize(ShortStringMax);
  return text;
}

QString fromAnsi(std::string_view ansi) {
  QString result(qsizetype(ansi.size()), Qt::Uninitialized);
  QChar *out = result.data();
  for (std::size_t i = 0; i < ansi.size(); ++i) out[i] = QChar(toUnicode(static_cast<unsigned char>(ansi[i])));
  return result;
}

std::string toAnsi(const QString &text) {
  std::string result;
  result.reserve(std::size_t(text.size()));
  // Each UTF-16 unit is converted alone, so a character outside the basic plane, held as two
  // surrogates, becomes two '?'.
  for (QChar c : text) result.push_back(fromUnicode(c.unicode()));
  return result;
}

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string upperAscii(std::string_view text) {
  std::string result(text);
  for (char &c : result) c = upperAscii(c);
  return result;
}

// Bytes from 0x80 up must match exactly: 0xE4 and 0xC4 count as different.
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

}  // namespace platform
