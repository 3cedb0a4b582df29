#include "platform/TextFile.h"

#include "platform/RunError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string readWholeFile(const std::string &path) {
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (errno == EACCES) throw RunError("Zugriff verweigert");
    throw RunError::fileNotFound();
  }
  std::string data;
  char buffer[1 << 16];
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long size = std::ftell(file);
    if (size > 0) data.reserve(std::size_t(size));
    std::rewind(file);
  }
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, got);
  bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) throw RunError("Lesefehler");
  return data;
}

LineReader::LineReader(const std::string &path, std::size_t maxLineLength)
    : data_(readWholeFile(path)), maxLineLength_(maxLineLength) {
  const void *ctrlZ = std::memchr(data_.data(), 26, data_.size());
  end_ = ctrlZ ? std::size_t(static_cast<const char *>(ctrlZ) - data_.data()) : data_.size();
}

std::string_view LineReader::nextLine() {
  const char *begin = data_.data() + pos_;
  const char *stop = data_.data() + end_;
  const char *lf = static_cast<const char *>(std::memchr(begin, '\n', std::size_t(stop - begin)));
  if (!lf) lf = stop;
  const char *cr = static_cast<const char *>(std::memchr(begin, '\r', std::size_t(lf - begin)));
  const char *lineEnd = cr ? cr : lf;
  std::size_t length = std::size_t(lineEnd - begin);
  pos_ += length;
  if (cr) {
    ++pos_;
    if (pos_ < end_ && data_[pos_] == '\n') ++pos_;
  } else if (lf < stop) {
    ++pos_;
  }
  return std::string_view(begin, length < maxLineLength_ ? length : maxLineLength_);
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
  // A write-protected file stays as it is, as a plain overwrite would leave it; the mode
  // bits are asked, since replacing by rename would pass over them.
  struct stat existing {};
  if (::stat(path_.c_str(), &existing) == 0 && !(existing.st_mode & S_IWUSR))
    throw RunError::cannotWrite(path_);
  tempPath_ = path_ + ".~new";
  file_ = std::fopen(tempPath_.c_str(), "wb");
  if (!file_) throw RunError::cannotWrite(path_);
  buffer_.reserve(BufferSize + 4096);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_) std::fclose(file_);
  if (!committed_) std::remove(tempPath_.c_str());
}

void AtomicFileWriter::fail() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::remove(tempPath_.c_str());
  throw RunError::cannotWrite(path_);
}

void AtomicFileWriter::flush() {
  if (!file_) fail();
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) fail();
  buffer_.clear();
}

void AtomicFileWriter::commit() {
  flush();
  if (std::fflush(file_) != 0 || ::fsync(fileno(file_)) != 0) fail();
  if (std::fclose(file_) != 0) {
    file_ = nullptr;
    fail();
  }
  file_ = nullptr;
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) fail();
  committed_ = true;
}

bool fileExists(const std::string &path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace platform
