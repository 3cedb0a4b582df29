#pragma once
// The file-expansion library of the old platform, as one call: a file compressed in the
// SZDD format is expanded, any other file is copied unchanged. Paths are host paths.
#include <cstdint>
#include <string>

namespace platform {

// The library's error codes.
enum ExpandError : std::int32_t {
  LzErrorBadInHandle = -1,   // the source cannot be opened
  LzErrorBadOutHandle = -2,  // the target cannot be created
  LzErrorRead = -3,
  LzErrorWrite = -4,
  LzErrorGlobalAlloc = -5,
  LzErrorBadValue = -7,
  LzErrorUnknownAlg = -8,
};

// Creates the target, or empties an existing one, and fills it from the source. Returns
// the number of bytes written, or a negative ExpandError; after an error the target is
// left empty where it could be created. A target without write permission counts as one
// that cannot be created, as a read-only file does on the old platform. The target takes
// the execute permission of the source, so that a program stays a program.
std::int32_t expandFile(const std::string &source, const std::string &target);

}  // namespace platform
