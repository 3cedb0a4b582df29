/*
 * Writes files so that a target changes only once its whole new content is on disk, and builds the
 * expansion of SZDD-compressed files on that. expandFile() checks the target, reads the source
 * once through a SourceReader, and looks at its first eight bytes to choose between libmspack and
 * a plain copy. Both write to a ReplacingFile, which fills a temporary file beside the target;
 * commit() renames it into place, and without a commit the destructor removes it. Calls of
 * plantedFault() let single steps be made to fail. A negative result means failure, any other the
 * number of bytes written, capped at the 32-bit maximum.
 */
#include "platform/Expand.h"

#include "platform/FileFaults.h"

#include <fcntl.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {
namespace {

mode_t currentUmask() {
  // The mask can be read only by setting it, so it is put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// "name" gives ".", "/name" gives "/" and "/a/name" gives "/a".
std::string directoryOf(const std::string &path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// write() may take only part of the data, so the loop goes on from where it stopped. Interrupted
// calls are repeated; a result of zero counts as failure, or the loop might never end.
bool writeAll(int fd, const char *data, std::size_t size) {
  while (size > 0) {
    ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= std::size_t(done);
  }
  return true;
}

// The source, read once from the front. The first bytes can be looked at before they are
// read, so that a pipe need not be read twice.
class SourceReader {
 public:
  explicit SourceReader(const std::string &path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    // Without its status the source counts as not open, so info() is valid whenever isOpen() is
    // true.
    if (fd_ >= 0 && ::fstat(fd_, &info_) != 0) close();
    if (const FileFault *fault = plantedFault(FileFault::ShortRead, path)) limit_ = std::int64_t(fault->bytes);
  }
  ~SourceReader() { close(); }
  SourceReader(const SourceReader &) = delete;
  SourceReader &operator=(const SourceReader &) = delete;

  bool isOpen() const { return fd_ >= 0; }
  const struct stat &info() const { return info_; }

  // The bytes stay in head_ and a later read() hands them out again. A shorter view means the file
  // ended or failed. It belongs before the first read(), because it appends to head_ whatever the
  // file gives next.
  std::string_view peek(std::size_t size) {
    while (head_.size() < size && !failed_) {
      char buffer[64];
      long got = rawRead(buffer, long(std::min(sizeof buffer, size - head_.size())));
      if (got <= 0) break;
      head_.append(buffer, std::size_t(got));
    }
    return std::string_view(head_).substr(0, size);
  }

  // Bytes read, 0 at the end, -1 on an error.
  long read(char *buffer, long size) {
    if (size <= 0) return 0;
    long fromHead = 0;
    if (headPos_ < head_.size()) {
      fromHead = std::min(size, long(head_.size() - headPos_));
      std::memcpy(buffer, head_.data() + headPos_, std::size_t(fromHead));
      headPos_ += std::size_t(fromHead);
      position_ += fromHead;
      if (fromHead == size) return fromHead;
    }
    // What the head could not supply comes straight from the file, and may be less than was asked
    // for.
    long got = rawRead(buffer + fromHead, size - fromHead);
    if (got < 0) return -1;
    position_ += got;
    return fromHead + got;
  }

  // Only as far as the decompressor needs it: to a place already in the head, or on.
  bool seekTo(off_t offset) {
    if (offset == position_) return true;
    // Going back works only while nothing beyond the head has been taken from the file: after
    // peek(8) and a read of those 8 bytes, offset 0 can still be reached, after a ninth byte no
    // longer.
    if (headPos_ <= head_.size() && rawPosition_ == off_t(head_.size()) && offset >= 0 &&
        offset <= off_t(head_.size())) {
      headPos_ = std::size_t(offset);
      position_ = offset;
      return true;
    }
    // Going forward means reading and discarding. An offset behind the position skips the loop and
    // fails the comparison at the end.
    char buffer[4096];
    while (position_ < offset) {
      long got = read(buffer, long(std::min<off_t>(sizeof buffer, offset - position_)));
      if (got <= 0) return false;
    }
    return position_ == offset;
  }
  off_t position() const { return position_; }

  // A regular file was read to its end.
  bool complete() const { return !failed_ && (!S_ISREG(info_.st_mode) || position_ == info_.st_size); }
  bool failed() const { return failed_; }

 private:
  long rawRead(char *buffer, long size) {
    // The limit covers all bytes taken from the file: with a limit of 10 and 8 taken, a request
    // for 64 shrinks to 2, and the next one looks like the end of the file.
    if (limit_ >= 0) size = long(std::min<std::int64_t>(size, limit_ - rawPosition_));
    if (size <= 0) return 0;
    for (;;) {
      ssize_t got = ::read(fd_, buffer, std::size_t(size));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failed_ = true;
        return -1;
      }
      rawPosition_ += got;
      return long(got);
    }
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  struct stat info_ {};
  std::string head_;
  std::size_t headPos_ = 0;
  off_t position_ = 0;     // what the reader has handed out
  off_t rawPosition_ = 0;  // what came from the file
  std::int64_t limit_ = -1;
  bool failed_ = false;
};

std::int32_t errorOf(int mspackError) {
  switch (mspackError) {
    case MSPACK_ERR_OPEN:
      return LzErrorBadInHandle;
    case MSPACK_ERR_WRITE:
      return LzErrorWrite;
    case MSPACK_ERR_NOMEMORY:
      return LzErrorGlobalAlloc;
    case MSPACK_ERR_DATAFORMAT:
      return LzErrorUnknownAlg;
    default:
      return LzErrorRead;
  }
}

// Capped at 2147483647, so that the size of a huge file does not turn negative and pass for an
// error.
std::int32_t sizeResult(std::int64_t size) {
  return size > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                         : std::int32_t(size);
}

// A source shorter than eight bytes cannot match and is copied as it is.
bool isSzdd(std::string_view head) { return head == std::string_view("SZDD\x88\xF0\x27\x33", 8); }

// libmspack reads and writes through this system: the source reader as "in" and the new
// file as "out", so that it opens nothing by name itself.
struct IoSystem;
// libmspack gets the address of a Handle as its opaque file and passes it back to the callbacks,
// which reach the reader and the writer through io.
struct Handle {
  IoSystem *io;
  bool output;
};
// The handles hold the address of this object, so it must not be copied or moved while in use.
struct IoSystem : mspack_system {
  SourceReader *in = nullptr;
  ReplacingFile *out = nullptr;
  Handle inHandle{this, false};
  Handle outHandle{this, true};
};

Handle *handleOf(mspack_file *file) { return reinterpret_cast<Handle *>(file); }

mspack_file *ioOpen(mspack_system *self, const char *name, int mode) {
  auto *io = static_cast<IoSystem *>(self);
  if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(name, "in") == 0)
    return reinterpret_cast<mspack_file *>(&io->inHandle);
  if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(name, "out") == 0)
    return reinterpret_cast<mspack_file *>(&io->outHandle);
  return nullptr;
}
// Nothing to close: the reader and the new file belong to the caller of expandSzdd().
void ioClose(mspack_file *) {}
int ioRead(mspack_file *file, void *buffer, int bytes) {
  Handle *handle = handleOf(file);
  if (handle->output) return -1;
  return int(handle->io->in->read(static_cast<char *>(buffer), bytes));
}
int ioWrite(mspack_file *file, void *buffer, int bytes) {
  Handle *handle = handleOf(file);
  if (!handle->output || bytes < 0) return -1;
  return handle->io->out->write(std::string_view(static_cast<const char *>(buffer), std::size_t(bytes))) ? bytes : -1;
}
int ioSeek(mspack_file *file, off_t offset, int mode) {
  Handle *handle = handleOf(file);
  if (handle->output) return -1;
  SourceReader &in = *handle->io->in;
  if (mode == MSPACK_SYS_SEEK_CUR)
    offset += in.position();
  else if (mode == MSPACK_SYS_SEEK_END)
    offset += in.info().st_size;
  return in.seekTo(offset) ? 0 : -1;
}
off_t ioTell(mspack_file *file) {
  Handle *handle = handleOf(file);
  return handle->output ? off_t(handle->io->out->written()) : handle->io->in->position();
}
void ioMessage(mspack_file *, const char *, ...) {}
void *ioAlloc(mspack_system *, size_t bytes) { return std::malloc(bytes); }
void ioFree(void *pointer) { std::free(pointer); }
// libmspack names the source first, memmove() the target.
void ioCopy(void *source, void *target, size_t bytes) { std::memmove(target, source, bytes); }

std::int32_t expandSzdd(SourceReader &in, ReplacingFile &out) {
  IoSystem io;
  io.open = ioOpen;
  io.close = ioClose;
  io.read = ioRead;
  io.write = ioWrite;
  io.seek = ioSeek;
  io.tell = ioTell;
  io.message = ioMessage;
  io.alloc = ioAlloc;
  io.free = ioFree;
  io.copy = ioCopy;
  io.null_ptr = nullptr;
  io.in = &in;
  io.out = &out;
  msszdd_decompressor *decompressor = mspack_create_szdd_decompressor(&io);
  if (!decompressor) return LzErrorGlobalAlloc;
  std::int32_t result = 0;
  if (msszddd_header *header = decompressor->open(decompressor, "in"); !header) {
    result = errorOf(decompressor->last_error(decompressor));
  } else {
    // Copied now, because close() below frees the header.
    const off_t stated = header->length;
    int error = decompressor->extract(decompressor, header, "out");
    decompressor->close(decompressor, header);
    if (error != MSPACK_ERR_OK)
      result = errorOf(error);
    else if (in.failed() || out.written() != stated)
      // A cut or damaged file expands to another length than its header states.
      result = LzErrorRead;
    else
      result = sizeResult(out.written());
  }
  mspack_destroy_szdd_decompressor(decompressor);
  return result;
}

std::int32_t copyPlain(SourceReader &in, ReplacingFile &out) {
  // Kept off the stack for its 64 KiB, and one per thread so that parallel copies do not share it.
  static thread_local char buffer[1 << 16];
  for (;;) {
    long got = in.read(buffer, long(sizeof buffer));
    if (got < 0) return LzErrorRead;
    if (got == 0) break;
    if (!out.write(std::string_view(buffer, std::size_t(got)))) return LzErrorWrite;
  }
  // A read that ended before the file's end gives a short copy.
  if (!in.complete()) return LzErrorRead;
  return sizeResult(out.written());
}

}  // namespace

// An existing regular file passes its permissions on to its replacement. For a new one the umask
// is applied by hand, since fchmod() ignores it: 0666 under a umask of 022 gives 0644.
ReplacingFile::ReplacingFile(std::string path, mode_t mode) : path_(std::move(path)) {
  struct stat old {};
  if (::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    mode = old.st_mode & 07777;
  else
    mode &= ~currentUmask();
  std::string name = path_.substr(path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/') + 1);
  // The temporary file lies in the target's own directory because rename() cannot cross file
  // systems. mkostemp() replaces the six X in place.
  std::string pattern = directoryOf(path_) + "/." + name + ".XXXXXX";
  if (plantedFault(FileFault::NoNewFile, path_)) return;
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return;
  // Set only once the file exists, so that the destructor does not unlink a name that was not
  // created here.
  tempPath_ = pattern;
  if (::fchmod(fd_, mode) != 0) faulty_ = true;
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
}

// A failure sticks: once faulty_ is set, later writes and the commit are refused, and the old
// target stays.
bool ReplacingFile::write(std::string_view bytes) {
  if (fd_ < 0 || faulty_) return false;
  std::size_t allowed = bytes.size();
  bool fails = false;
  const FileFault *fault = plantedFault(FileFault::WriteFailsAfter, path_);
  if (fault && written_ + std::int64_t(bytes.size()) > std::int64_t(fault->bytes)) {
    // With a planted limit of 100 and 90 bytes written, a write of 20 keeps 10 and then reports
    // failure.
    allowed = std::size_t(std::max<std::int64_t>(0, std::int64_t(fault->bytes) - written_));
    fails = true;
  }
  // The decompressor hands over a few bytes at a time: they are gathered before they go
  // to the file.
  buffer_.append(bytes.data(), allowed);
  if ((buffer_.size() >= BufferSize && !flush()) || fails) {
    faulty_ = true;
    return false;
  }
  // Counts bytes accepted, those still in the buffer included; ioTell() and the length check in
  // expandSzdd() rely on that.
  written_ += std::int64_t(bytes.size());
  return true;
}

bool ReplacingFile::flush() {
  bool done = writeAll(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  return done;
}

bool ReplacingFile::setMode(mode_t mode) {
  if (fd_ < 0 || ::fchmod(fd_, mode) != 0) faulty_ = true;
  return !faulty_;
}

// The order matters: the content is flushed and synced before the rename, so that after a crash
// the target's name does not stand for a half-written file.
bool ReplacingFile::commit() {
  if (fd_ < 0 || faulty_ || !flush()) return false;
  bool synced = !plantedFault(FileFault::SyncFails, path_) && ::fsync(fd_) == 0;
  bool closed = ::close(fd_) == 0;
  // Cleared before any return, so that the destructor does not close the descriptor a second time.
  fd_ = -1;
  if (!synced || !closed) return false;
  if (plantedFault(FileFault::RenameFails, path_)) return false;
  // The rename swaps the name in one step: others see the old file or the new one. Where the
  // target is a symbolic link, the link itself is replaced.
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return false;
  tempPath_.clear();
  // The rename itself lasts only once the directory is written.
  int dir = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Trouble with the directory is not reported, as the new file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool replaceFile(const std::string &path, std::string_view content) {
  ReplacingFile file(path);
  // When the write fails the commit is skipped, and the target keeps its old content.
  return file.write(content) && file.commit();
}

std::int32_t expandFile(const std::string &source, const std::string &target) {
  struct stat old {};
  const bool existed = ::lstat(target.c_str(), &old) == 0;
  // The rename asks only for permission on the directory, so a target without write permission for
  // its owner must be refused here or it would be replaced all the same.
  if (existed && (S_ISDIR(old.st_mode) || (S_ISREG(old.st_mode) && !(old.st_mode & S_IWUSR))))
    return LzErrorBadOutHandle;

  SourceReader in(source);
  // Reading a file while writing it would destroy it: the source is never its own target.
  if (in.isOpen() && existed && in.info().st_dev == old.st_dev && in.info().st_ino == old.st_ino)
    return LzErrorBadOutHandle;

  std::int32_t result;
  {
    // The inner block ends the life of the temporary file before the fallback below looks at the
    // target.
    ReplacingFile out(target);
    if (!out.isOpen()) return LzErrorBadOutHandle;
    if (!in.isOpen()) {
      result = LzErrorBadInHandle;
    } else {
      result = isSzdd(in.peek(8)) ? expandSzdd(in, out) : copyPlain(in, out);
      if (result >= 0) {
        mode_t mode = existed && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0666 & ~currentUmask();
        // Execute permission of the source is added to the target's mode: 0644 with a source of
        // 0755 gives 0755.
        mode |= in.info().st_mode & 0111;
        if (!out.setMode(mode) || !out.commit()) result = LzErrorWrite;
      }
    }
  }
  // A target that existed keeps its old content after a failure.
  if (result < 0 && !existed) {
    // As the old library's create mode did: the target exists, empty.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Whether this worked is not reported: the caller gets the error that came first.
    if (fd >= 0) ::close(fd);
  }
  return result;
}

}  // namespace platform
