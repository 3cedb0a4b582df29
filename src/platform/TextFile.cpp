#include "platform/TextFile.h"

#include "platform/RunError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {
constexpr std::size_t ReadChunk = 1 << 18;

[[noreturn]] void throwOpenError() {
  if (errno == EACCES) throw RunError("Zugriff verweigert");
  throw RunError::fileNotFound();
}
}  // namespace

LineReader::LineReader(const std::string &path, std::size_t maxLineLength, ReadSize readSize)
    : maxLineLength_(maxLineLength) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throwOpenError();
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw RunError::fileNotFound();
  }
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  // A small file takes a buffer of its size, not one of the largest read.
  std::size_t size = info.st_size > 0 ? std::size_t(info.st_size) : 0;
  chunk_ = readSize.bytes ? readSize.bytes : std::clamp<std::size_t>(size + 1, 4096, ReadChunk);
  buffer_.resize(2 * chunk_);
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (buffer_.size() - end_ < chunk_) buffer_.resize(end_ + chunk_);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw RunError("Lesefehler");
  if (got == 0) {
    eof_ = true;
    return false;
  }
  // A Ctrl-Z ends the text.
  if (const void *ctrlZ = std::memchr(buffer_.data() + end_, 26, std::size_t(got))) {
    got = static_cast<const char *>(ctrlZ) - (buffer_.data() + end_);
    eof_ = true;
  }
  end_ += std::size_t(got);
  return got > 0;
}

bool LineReader::atEnd() { return pos_ >= end_ && !fill(); }

std::string_view LineReader::nextLine() {
  const char *p;
  std::size_t scanned = 0;
  while (true) {
    const char *begin = buffer_.data() + pos_;
    const char *stop = buffer_.data() + end_;
    p = findLineEnd(begin + scanned, stop);
    // A CR at the buffer's end may be followed by the LF of the same line end.
    if (p < stop && !(*p == '\r' && p + 1 == stop && !eof_)) break;
    scanned = std::size_t(p - begin);
    if (!fill()) {
      // The input has ended: the line ends at that CR, or with the input. Filling may have
      // moved the buffer's content.
      p = buffer_.data() + pos_ + scanned;
      break;
    }
  }
  const char *begin = buffer_.data() + pos_;
  const char *stop = buffer_.data() + end_;
  std::size_t length = std::size_t(p - begin);
  pos_ = std::size_t(skipLineEnd(p, stop) - buffer_.data());
  return std::string_view(begin, length < maxLineLength_ ? length : maxLineLength_);
}

std::string_view LineReader::nextChunk() {
  // Bytes from the chunk's start known to hold no line end: a line longer than one read is
  // searched once, not again after every read.
  std::size_t clean = 0;
  while (true) {
    const char *begin = buffer_.data() + pos_;
    const char *stop = buffer_.data() + end_;
    if (eof_) {
      pos_ = end_;
      return std::string_view(begin, std::size_t(stop - begin));
    }
    // Up to the last line end, but not a CR whose LF may come with the next read.
    const char *last = stop;
    if (last > begin && last[-1] == '\r') --last;
    const char *floor = begin + clean;
    while (last > floor && last[-1] != '\n' && last[-1] != '\r') --last;
    if (last > floor) {
      pos_ = std::size_t(last - buffer_.data());
      return std::string_view(begin, std::size_t(last - begin));
    }
    clean = std::size_t(stop - begin) - (stop > begin && stop[-1] == '\r' ? 1 : 0);
    fill();
  }
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
  // A write-protected file stays as it is, as a plain overwrite would leave it; the mode
  // bits are asked, since replacing by rename would pass over them.
  struct stat existing {};
  if (::stat(path_.c_str(), &existing) == 0 && !(existing.st_mode & S_IWUSR)) throw RunError::cannotWrite(path_);
  tempPath_ = path_ + ".~new";
  file_ = std::fopen(tempPath_.c_str(), "wb");
  if (!file_) throw RunError::cannotWrite(path_);
  // The buffer grows to BufferSize with the file; a small file never takes the whole of it.
  buffer_.reserve(std::size_t(64) << 10);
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
  if (std::fflush(file_) != 0) fail();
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
