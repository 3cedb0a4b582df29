#pragma once
// Text files of the old platform: lines end with CR LF (a lone LF or CR ends a line too, as
// today's editors write them), a Ctrl-Z ends the file, and a line is read up to 255
// characters. Writers always end lines with CR LF and replace the file only when it was
// written completely.
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class LineReader {
 public:
  // Opens the file; throws RunError when it cannot be opened.
  explicit LineReader(const std::string &path, std::size_t maxLineLength = 255);
  ~LineReader();
  LineReader(const LineReader &) = delete;
  LineReader &operator=(const LineReader &) = delete;

  bool atEnd();
  // The next line without its line end, cut to the maximum length. Valid until the next
  // call.
  std::string_view nextLine();

 private:
  // Reads on so that a whole line (or the rest of the file) stands in the buffer.
  bool fill();
  int fd_ = -1;
  bool eof_ = false;  // the file or a Ctrl-Z has ended the input
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t maxLineLength_;
};

// Reads a whole file's bytes; throws RunError when it cannot be opened.
std::string readWholeFile(const std::string &path);

class AtomicFileWriter {
 public:
  // Opens a new file beside `path`; commit() puts it in place of `path`. Every failure
  // throws RunError::cannotWrite(path) and leaves `path` as it was.
  explicit AtomicFileWriter(std::string path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

  void write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= BufferSize) flush();
  }
  void writeLine(std::string_view line) {
    write(line);
    write("\r\n");
  }
  void commit();

 private:
  [[noreturn]] void fail();
  std::string path_;
  std::string tempPath_;
  void flush();
  static constexpr std::size_t BufferSize = 1 << 20;
  std::string buffer_;
  std::FILE *file_ = nullptr;
  bool committed_ = false;
};

bool fileExists(const std::string &path);

}  // namespace platform
