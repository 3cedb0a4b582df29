// Long lines through the line reader: lines beyond 255 characters, and lines that cross the
// reader's reads, made from short inputs.
//
// Input: one control byte n, for reads of 4n + 1 bytes (1 to 1021) by the reader, then the
// file's bytes, in which every byte 0x7F stands for 300 letters, so that a few bytes make
// a line longer than any that the program keeps (the file is cut at 4 KiB).
#include "TextFileCheck.h"

namespace {
constexpr char Stretch = '\x7f';
constexpr std::size_t StretchLength = 300;
// Beyond this the file would only cost reads, not find more.
constexpr std::size_t MaxFile = 4096;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t readSize = 1 + 4 * std::size_t(data[0]);
  std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
  std::string bytes;
  for (char c : input) {
    if (bytes.size() >= MaxFile) break;
    if (c == Stretch)
      bytes.append(StretchLength, char('a' + bytes.size() % 26));
    else
      bytes.push_back(c);
  }
  fuzzing::checkTextFile(bytes, readSize);
  return 0;
}
