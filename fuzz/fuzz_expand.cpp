// Files to expand from outside: SZDD-compressed or plain, as the installer copies them.
// The expansion returns a byte count or one of its error codes and never crashes; plain
// files come through unchanged, a compressed file gives exactly the length its header
// states or an error, and what our compressor packs expands to the same bytes.
#include "FuzzSupport.h"

#include "install/tools/SzddWriter.h"
#include "platform/Expand.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<std::int32_t, 7> ErrorCodes{
    platform::LzErrorBadInHandle, platform::LzErrorBadOutHandle, platform::LzErrorRead,      platform::LzErrorWrite,
    platform::LzErrorGlobalAlloc, platform::LzErrorBadValue,     platform::LzErrorUnknownAlg};

bool isSzdd(std::string_view bytes) { return bytes.substr(0, 8) == std::string_view("SZDD\x88\xF0\x27\x33", 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char *>(data), size);
  auto &dir = fuzzing::scratch();

  const std::string source = dir.write("SOURCE", input);
  const std::string target = dir.path("TARGET");
  // A new target each time: after an error an old one would stay as it was.
  dir.remove("TARGET");
  std::int32_t result = platform::expandFile(source, target);
  const std::string expanded = dir.read("TARGET");
  if (result < 0) {
    fuzzing::check(std::find(ErrorCodes.begin(), ErrorCodes.end(), result) != ErrorCodes.end(),
                   "an error code the library does not have");
    fuzzing::check(expanded.empty(), "the target is not empty after an error");
  } else {
    fuzzing::check(std::size_t(result) == expanded.size(), "the result is not the target's size");
  }
  if (isSzdd(input) && result >= 0) {
    // The size check: what expands is exactly the length the header states.
    fuzzing::check(input.size() >= 14, "a compressed file without a whole header expands");
    std::uint32_t stated = 0;
    for (int i = 3; i >= 0; --i) stated = stated << 8 | std::uint8_t(input[10 + std::size_t(i)]);
    fuzzing::check(std::uint32_t(result) == stated, "a compressed file expands to another length than it states");
  }
  if (!isSzdd(input)) {
    fuzzing::check(result == std::int32_t(size), "a plain file is not copied whole");
    fuzzing::check(expanded == input, "a plain file is copied changed");
  }

  const std::string packed = dir.write("PACKED", szdd::compress(input));
  fuzzing::check(platform::expandFile(packed, target) == std::int32_t(size),
                 "a compressed file expands to another size");
  fuzzing::check(dir.read("TARGET") == input, "a compressed file expands to other bytes");
  return 0;
}
