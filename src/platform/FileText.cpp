#include "platform/FileText.h"

#include "platform/FileFaults.h"
#include "platform/RunError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <new>

namespace platform {
namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

std::size_t pageRounded(std::size_t size) {
  const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
  return (size + page - 1) / page * page;
}

char *mapMemory(std::size_t capacity) {
  void *memory = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // A large text fills its memory at once: a few faults of huge pages instead of one per 4 KiB.
  if (capacity >= HugePage) ::madvise(memory, capacity, MADV_HUGEPAGE);
  return static_cast<char *>(memory);
}

class OpenFile {
 public:
  explicit OpenFile(const std::string &path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) {
      if (errno == EACCES) throw RunError::accessDenied();
      throw RunError::fileNotFound();
    }
  }
  ~OpenFile() { ::close(fd_); }
  OpenFile(const OpenFile &) = delete;
  OpenFile &operator=(const OpenFile &) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileText::~FileText() {
  if (data_) ::munmap(data_, capacity_);
}

std::shared_ptr<const FileText> FileText::read(const std::string &path, End &end) {
  end = End::Failed;
  OpenFile file(path);
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) throw RunError::readError();
  if (S_ISDIR(info.st_mode)) throw RunError::fileNotFound();
  const std::size_t expected = S_ISREG(info.st_mode) ? std::size_t(info.st_size) : 0;
  std::size_t limit = std::size_t(-1);
  if (const FileFault *fault = plantedFault(FileFault::ShortRead, path)) limit = fault->bytes;

  std::shared_ptr<FileText> result(new FileText);
  // One byte more than the size: the read that finds the end needs room, and a file that
  // grows meanwhile is read on.
  result->capacity_ = pageRounded(std::max<std::size_t>(expected + 1, 4096));
  result->data_ = mapMemory(result->capacity_);
  std::size_t got = 0;
  while (true) {
    if (got == result->capacity_) {
      void *grown = ::mremap(result->data_, result->capacity_, 2 * result->capacity_, MREMAP_MAYMOVE);
      if (grown == MAP_FAILED) throw std::bad_alloc();
      result->data_ = static_cast<char *>(grown);
      result->capacity_ *= 2;
    }
    const std::size_t want = std::min(result->capacity_ - got, limit - std::min(limit, got));
    if (want == 0) break;  // a planted short read
    const ssize_t n = ::read(file.fd(), result->data_ + got, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result->size_ = got;
      return result;  // Failed
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  result->size_ = got;
  end = got >= expected ? End::Complete : End::Early;
  return result;
}

std::shared_ptr<const FileText> FileText::readAsItIsNow(const std::string &path) {
  End end = End::Failed;
  auto text = read(path, end);
  if (end == End::Failed) throw RunError::readError();
  return text;
}

}  // namespace platform
