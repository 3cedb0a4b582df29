// Text files from outside, through the line reader. Input: the file's bytes, short (the
// runs keep inputs to a few KiB); long lines and the reader's buffer refill are the part of
// fuzz_long_lines.
#include "TextFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzzing::checkTextFile(std::string(reinterpret_cast<const char *>(data), size));
  return 0;
}
