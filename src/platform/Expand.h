#pragma once
// The file-expansion library of the old platform, as one call: a file compressed in the
// SZDD format is expanded, any other file is copied unchanged. Paths are host paths.
// The installer's files are written through ReplacingFile, which puts a new file in place
// only once it is complete. Tests plant read and write faults through platform/FileFaults.h.
#include <sys/types.h>
#include <cstdint>
#include <string>
#include <string_view>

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

// Fills the target from the source. Returns the number of bytes written, or a negative
// ExpandError. A compressed source must expand to the length its header states, and a
// plain one must give as many bytes as it holds; anything else is a read error.
//
// The new content goes into a temporary file beside the target, which replaces the target
// only when complete: after an error an existing target is left as it was, and where there
// was none an empty file of that name remains, as the old library's create mode left one.
// A target that is a symbolic link is replaced, never written through. A target without
// write permission, a directory, or the source itself (by any name) is refused as one
// that cannot be created. The target keeps the permission bits of the file it replaces
// and takes the execute permission of the source, so that a program stays a program.
std::int32_t expandFile(const std::string &source, const std::string &target);

// A new file written beside `path` that takes its place on commit(); until then `path`
// is untouched, and a writer that is not committed removes its temporary file.
class ReplacingFile {
 public:
  // mode: the permission bits of the new file (before the umask, when it replaces none).
  explicit ReplacingFile(std::string path, mode_t mode = 0666);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile &) = delete;
  ReplacingFile &operator=(const ReplacingFile &) = delete;

  // The temporary file could be made.
  bool isOpen() const { return fd_ >= 0; }
  bool write(std::string_view bytes);
  std::int64_t written() const { return written_; }
  // Sets the permission bits of the new file.
  bool setMode(mode_t mode);
  // Syncs the new file, renames it over `path` and syncs the directory.
  bool commit();

 private:
  bool flush();
  static constexpr std::size_t BufferSize = 1 << 16;
  std::string path_;
  std::string tempPath_;
  std::string buffer_;
  int fd_ = -1;
  std::int64_t written_ = 0;
  bool faulty_ = false;
};

// Writes the whole content in place of `path`; false and `path` unchanged on failure.
bool replaceFile(const std::string &path, std::string_view content);

}  // namespace platform
