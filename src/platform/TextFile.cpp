#include "platform/TextFile.h"

#include "platform/FileFaults.h"
#include "platform/RunError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {
constexpr std::size_t ReadChunk = 1 << 18;

[[noreturn]] void throwOpenError() {
  if (errno == EACCES) throw RunError::accessDenied();
  throw RunError::fileNotFound();
}
}  // namespace

LineReader::LineReader(const std::string &path, std::size_t maxLineLength, bool ctrlZEnds, ReadSize readSize)
    : path_(path), ctrlZEnds_(ctrlZEnds), maxLineLength_(maxLineLength) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throwOpenError();
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw RunError::fileNotFound();
  }
  if (S_ISREG(info.st_mode)) fileSize_ = std::size_t(info.st_size);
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
  ssize_t got = readSome(buffer_.data() + end_, buffer_.size() - end_);
  if (got < 0) throw RunError::readError();
  if (got == 0) {
    // A file that ends before the size it had when opened was not read completely.
    if (readTotal_ < fileSize_) throw RunError::readError();
    eof_ = true;
    return false;
  }
  std::size_t startOffset = readTotal_;
  readTotal_ += std::size_t(got);
  // A Ctrl-Z ends the text.
  if (const void *ctrlZ = ctrlZEnds_ ? std::memchr(buffer_.data() + end_, 26, std::size_t(got)) : nullptr) {
    got = static_cast<const char *>(ctrlZ) - (buffer_.data() + end_);
    ctrlZAt_ = startOffset + std::size_t(got);
    eof_ = true;
  }
  end_ += std::size_t(got);
  return got > 0;
}

ssize_t LineReader::readSome(char *into, std::size_t size) {
  if (const FileFault *fault = plantedFault(FileFault::ShortRead, path_)) {
    if (readTotal_ >= fault->bytes) return 0;
    size = std::min(size, fault->bytes - readTotal_);
  }
  ssize_t got;
  do {
    got = ::read(fd_, into, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool LineReader::textAfterCtrlZ() {
  if (ctrlZAt_ == std::size_t(-1)) return false;
  char block[4096];
  for (off_t offset = off_t(ctrlZAt_ + 1);;) {
    ssize_t got = ::pread(fd_, block, sizeof block, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw RunError::readError();
    if (got == 0) return false;
    for (ssize_t i = 0; i < got; ++i)
      if (block[i] != '\r' && block[i] != '\n') return true;
    offset += got;
  }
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

namespace {

bool inGroup(gid_t gid) {
  if (gid == ::getegid()) return true;
  int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  count = ::getgroups(count, groups.data());
  for (int i = 0; i < count; ++i)
    if (groups[std::size_t(i)] == gid) return true;
  return false;
}

// Write permission as the mode bits grant it to this user: the owner's bit for the owner,
// else the group's bit for a member, else the others' bit. Root is asked the same, so
// that a save never replaces a file its owner has protected.
bool modeGrantsWrite(const struct stat &info) {
  if (info.st_uid == ::geteuid()) return info.st_mode & S_IWUSR;
  if (inGroup(info.st_gid)) return info.st_mode & S_IWGRP;
  return info.st_mode & S_IWOTH;
}

std::string directoryOf(const std::string &path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file that `path` finally names: symbolic links are followed, also to a file that
// does not exist yet. A cycle of links is left as it is; opening it fails later.
std::string followLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> link(std::size_t(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || std::size_t(length) >= link.size()) return path;
    std::string next(link.data(), std::size_t(length));
    if (next.front() != '/') next = directoryOf(path).append("/").append(next);
    path = std::move(next);
  }
  return path;
}

bool createMissesSupport(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }
bool createRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

// Hands the file's bytes up to a given offset to the disk's writeback, from a thread of
// its own; requests that come while one is handed over are joined into the next.
class AtomicFileWriter::Writeback {
 public:
  explicit Writeback(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~Writeback() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
  }
  void upTo(std::size_t end) {
    {
      std::lock_guard lock(mutex_);
      target_ = end;
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::size_t done = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || target_ > done; });
      if (target_ <= done) return;  // stopped, nothing left
      const std::size_t end = target_;
      lock.unlock();
      // Only a hint: the sync before the file is put in place reports any error.
      ::sync_file_range(fd_, off_t(done), off_t(end - done), SYNC_FILE_RANGE_WRITE);
      done = end;
      lock.lock();
    }
  }
  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::size_t target_ = 0;
  bool stop_ = false;
  std::jthread thread_;  // last: it starts once the members above are there
};

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
  target_ = followLinks(path_);
  tempPath_ = target_ + ".~new";
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  // Only a regular file is replaced: a rename over a named pipe or a device would put a
  // plain file in its place.
  if (exists && (!S_ISREG(existing.st_mode) || !modeGrantsWrite(existing))) throw RunError::cannotWrite(path_);
  // What a save that was killed before its rename left behind.
  ::unlink(tempPath_.c_str());

  int error = EACCES;
  if (!plantedFault(FileFault::NoNewFile, target_)) {
    fd_ = ::open(directoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    error = errno;
    if (fd_ < 0 && createMissesSupport(error)) {
      fd_ = ::open(tempPath_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
      error = errno;
      named_ = fd_ >= 0;
    }
  }
  if (fd_ < 0) {
    if (!exists || !createRefused(error)) throw RunError::cannotWrite(path_);
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) throw RunError::cannotWrite(path_);
    inPlace_ = true;
  } else if (exists) {
    // Owner and group stay where this user may keep them; the mode bits always do.
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
      (void)!::fchown(fd_, existing.st_uid, existing.st_gid);
    if (::fchmod(fd_, existing.st_mode & 07777) != 0) fail();
  }
  // The buffer grows to BufferSize with the file; a small file never takes the whole of it.
  buffer_.reserve(std::size_t(64) << 10);
}

AtomicFileWriter::~AtomicFileWriter() {
  endWriteback();
  if (fd_ >= 0) ::close(fd_);
  if (named_ && !committed_) ::unlink(tempPath_.c_str());
}

void AtomicFileWriter::endWriteback() { writeback_.reset(); }

void AtomicFileWriter::fail() {
  endWriteback();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (named_) ::unlink(tempPath_.c_str());
  named_ = false;
  throw RunError::cannotWrite(path_);
}

bool AtomicFileWriter::writeFully(const char *data, std::size_t size) {
  const FileFault *fault = plantedFault(FileFault::WriteFailsAfter, target_);
  while (size > 0) {
    std::size_t step = size;
    if (fault) {
      if (written_ >= fault->bytes) return false;
      step = std::min(step, fault->bytes - written_);
    }
    ssize_t done = ::write(fd_, data, step);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= std::size_t(done);
    written_ += std::size_t(done);
  }
  return true;
}

void AtomicFileWriter::writeAll(const char *data, std::size_t size) {
  if (inPlace_) {
    if (!writeFully(data, size)) fail();
    return;
  }
  // A large file goes out in pieces, and the disk is asked to take each written piece at
  // once: it writes while the rest is copied, and the sync before the file is put in place
  // waits only for the last pieces.
  while (size > 0) {
    const std::size_t piece = std::min(size, WritebackStep);
    if (!writeFully(data, piece)) fail();
    data += piece;
    size -= piece;
    if (written_ - writebackFrom_ >= WritebackStep) {
      if (!writeback_) writeback_ = std::make_unique<Writeback>(fd_);
      writeback_->upTo(written_);
      writebackFrom_ = written_;
    }
  }
}

void AtomicFileWriter::overwriteInPlace() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) fail();
  const std::size_t oldSize = std::size_t(info.st_size);
  const std::size_t size = buffer_.size();
  // The part beyond the old end comes first: when the file may not grow that far (the disk
  // is full, a limit on the file size), it is cut back and the old content is still whole.
  if (size > oldSize) {
    if (::lseek(fd_, off_t(oldSize), SEEK_SET) != off_t(oldSize) ||
        !writeFully(buffer_.data() + oldSize, size - oldSize) || !synced()) {
      (void)!::ftruncate(fd_, off_t(oldSize));
      fail();
    }
  }
  if (::lseek(fd_, 0, SEEK_SET) != 0) fail();
  writeAll(buffer_.data(), std::min(size, oldSize));
  if (::ftruncate(fd_, off_t(size)) != 0 || !synced()) fail();
}

void AtomicFileWriter::flush() {
  if (fd_ < 0) fail();
  // In place, the old file is only touched once the whole content is known.
  if (inPlace_) return;
  writeAll(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void AtomicFileWriter::writeThrough(std::string_view bytes) {
  flush();
  writeAll(bytes.data(), bytes.size());
}

void AtomicFileWriter::finishWriting() {
  if (finished_) return;
  flush();
  endWriteback();
  if (!inPlace_ && !synced()) fail();
  finished_ = true;
}

void AtomicFileWriter::commit() {
  finishWriting();
  if (inPlace_) {
    overwriteInPlace();
  } else {
    putInPlace();
  }
  committed_ = true;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && inPlace_) throw RunError::cannotWrite(path_);
}

bool AtomicFileWriter::synced() {
  if (plantedFault(FileFault::SyncFails, target_)) return false;
  return ::fsync(fd_) == 0;
}

void AtomicFileWriter::putInPlace() {
  if (plantedFault(FileFault::RenameFails, target_)) fail();
  if (!named_) {
    // A nameless file gets its name only now, under the temporary name, and at once the
    // target's: a kill between the two leaves "<file>.~new", removed by the next save.
    ::unlink(tempPath_.c_str());
    if (::linkat(fd_, "", AT_FDCWD, tempPath_.c_str(), AT_EMPTY_PATH) != 0) {
      std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
      if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, tempPath_.c_str(), AT_SYMLINK_FOLLOW) != 0) fail();
    }
    named_ = true;
  }
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) fail();
  named_ = false;
  syncDirectoryOf(target_);
}

void syncDirectoryOf(const std::string &path) {
  int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

bool fileExists(const std::string &path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace platform
