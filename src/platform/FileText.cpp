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
#include <thread>
#include <vector>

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

namespace {
struct Range {
  std::size_t from = 0, to = 0;
  std::size_t got = 0;  // bytes read from `from` on
  FileText::End end = FileText::End::Complete;
};

// Reads the range of the file into `into` + from.
void readRange(int fd, char *into, Range &range) {
  while (range.from + range.got < range.to) {
    const std::size_t at = range.from + range.got;
    const ssize_t n = ::pread(fd, into + at, range.to - at, off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      range.end = n < 0 ? FileText::End::Failed : FileText::End::Early;
      return;
    }
    range.got += std::size_t(n);
  }
}

// Copying from the page cache and taking the fresh pages' faults go faster side by side.
constexpr std::size_t LeastBytesPerThread = std::size_t(16) << 20;
unsigned threadsFor(std::size_t size) {
  const std::size_t byParts = size / LeastBytesPerThread;
  return unsigned(std::clamp<std::size_t>(byParts, 1, std::min(8u, std::max(1u, std::thread::hardware_concurrency()))));
}
}  // namespace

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

  // The size the file had: in parts side by side, each on whole huge pages.
  const std::size_t whole = std::min(expected, limit);
  const unsigned threads = threadsFor(whole);
  const std::size_t step = (whole / threads + HugePage - 1) / HugePage * HugePage;
  std::vector<Range> ranges(threads);
  for (unsigned t = 0; t < threads; ++t)
    ranges[t] = Range{std::min(whole, t * step), t + 1 == threads ? whole : std::min(whole, (t + 1) * step)};
  {
    std::vector<std::jthread> workers;
    for (unsigned t = 1; t < threads; ++t)
      workers.emplace_back([&, t] { readRange(file.fd(), result->data_, ranges[t]); });
    readRange(file.fd(), result->data_, ranges[0]);
  }
  // A part that did not end where it should: the text is what stands before it ends.
  for (const Range &range : ranges)
    if (range.end != End::Complete) {
      result->size_ = range.from + range.got;
      end = range.end;
      return result;
    }
  if (whole < expected) {
    result->size_ = whole;
    end = End::Early;  // a planted short read
    return result;
  }
  // Beyond that size, until the file ends: it may have grown meanwhile.
  std::size_t got = whole;
  while (true) {
    if (got == result->capacity_) {
      void *grown = ::mremap(result->data_, result->capacity_, 2 * result->capacity_, MREMAP_MAYMOVE);
      if (grown == MAP_FAILED) throw std::bad_alloc();
      result->data_ = static_cast<char *>(grown);
      result->capacity_ *= 2;
    }
    const ssize_t n = ::pread(file.fd(), result->data_ + got, result->capacity_ - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result->size_ = got;
      return result;  // Failed
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  result->size_ = got;
  end = End::Complete;
  return result;
}

std::shared_ptr<const FileText> FileText::readAsItIsNow(const std::string &path) {
  End end = End::Failed;
  auto text = read(path, end);
  if (end == End::Failed) throw RunError::readError();
  return text;
}

}  // namespace platform
