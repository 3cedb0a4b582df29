#pragma once
// A whole file read into memory of this process: the bytes stay what was read, whatever
// other programs do to the file afterwards, and nothing of the file is shared with them.
// Large texts lie on huge pages where the kernel gives them. Tests plant short reads
// through platform/FileFaults.h.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class FileText {
 public:
  // How a read ended: at the size the file had when it was opened (or beyond, when it
  // grew meanwhile), early (the file ended before that size: it was cut while it was read),
  // or at a read error.
  enum class End { Complete, Early, Failed };
  // Reads the file to its end. Throws RunError when it cannot be opened ("Datei nicht
  // gefunden", "Zugriff verweigert"); a read that does not end Complete leaves in the text
  // what was read before.
  static std::shared_ptr<const FileText> read(const std::string &path, End &end);
  // The file as it is now, for a comparison with another version of it: an early end is
  // its end. Throws RunError ("Lesefehler") at a read error.
  static std::shared_ptr<const FileText> readAsItIsNow(const std::string &path);
  ~FileText();
  FileText(const FileText &) = delete;
  FileText &operator=(const FileText &) = delete;

  std::string_view text() const { return {data_, size_}; }

 private:
  FileText() = default;
  char *data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace platform
