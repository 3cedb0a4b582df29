// Long lines through the line reader: lines far beyond 255 characters, and files whose
// lines cross the reader's first buffer refill, made from short inputs.
//
// Input: one control byte (bit 0: put lines of '-' in front, so that the rest of the file
// straddles the first refill at its middle), then the file's bytes, in which every byte
// 0x7F stands for 4096 letters, so that a few bytes make a line of many KiB.
#include "TextFileCheck.h"

namespace {
constexpr char Stretch = '\x7f';
constexpr std::size_t StretchLength = 4096;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  const bool padded = data[0] & 1;
  std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
  std::string payload;
  for (char c : input) {
    if (c == Stretch)
      payload.append(StretchLength, char('a' + payload.size() % 26));
    else
      payload.push_back(c);
  }
  std::string bytes;
  if (padded) bytes = fuzzing::fillerLines(fuzzing::paddingFor(0, payload.size()));
  bytes.append(payload);
  fuzzing::checkTextFile(bytes);
  return 0;
}
