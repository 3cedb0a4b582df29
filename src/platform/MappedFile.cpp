#include "platform/MappedFile.h"

#include "platform/FileFaults.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

// The mapped files, where the signal handler can find them without taking a lock.
enum EntryState : int {
  Free,     // not in use
  Setting,  // taken by open() or the destructor; the handler leaves it alone
  Active,   // maps the file under the lease
  Copying,  // the copy into private memory is being made
  Copied,   // private memory; the lease is given back
  Lost,     // no memory for the copy: the kernel ends the lease on its own after a while
};
struct Entry {
  std::atomic<int> state{Free};
  // Threads inside dropCachedPages: the copy waits for them, since pages they let go of after
  // the copy took the mapping's place would read as zeros.
  std::atomic<int> releasing{0};
  int fd = -1;
  char *data = nullptr;
  std::size_t size = 0;
};
constexpr int EntryCount = 64;
Entry entries[EntryCount];

// Only system calls and memcpy: this runs inside the signal handler.
bool copyIntoPrivateMemory(char *data, std::size_t size) {
  void *copy = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (copy == MAP_FAILED) return false;
  std::memcpy(copy, data, size);
  ::mprotect(copy, size, PROT_READ);
  // Moved over the file's mapping in one step: a reader sees the same bytes before and after.
  if (::mremap(copy, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, data) == MAP_FAILED) {
    ::munmap(copy, size);
    return false;
  }
  return true;
}

// The one caller that takes the entry out of Active makes the copy and gives the lease back.
void copyAndRelease(Entry &entry) {
  int expected = Active;
  if (!entry.state.compare_exchange_strong(expected, Copying, std::memory_order_seq_cst)) return;
  // Those threads block SIGIO while inside, so this never waits for the thread it runs on.
  while (entry.releasing.load(std::memory_order_seq_cst) != 0) ::sched_yield();
  const bool copied = copyIntoPrivateMemory(entry.data, entry.size);
  if (copied) ::fcntl(entry.fd, F_SETLEASE, F_UNLCK);
  entry.state.store(copied ? Copied : Lost, std::memory_order_release);
}

struct sigaction previousAction {};

// SIGIO tells that a lease is to be given back; it does not tell which one without extra
// set-up per file, so every lease is asked. A lease being broken reads as F_UNLCK.
void onLeaseBreak(int signal, siginfo_t *info, void *context) {
  const int savedErrno = errno;
  for (Entry &entry : entries)
    if (entry.state.load(std::memory_order_acquire) == Active && ::fcntl(entry.fd, F_GETLEASE) != F_RDLCK)
      copyAndRelease(entry);
  errno = savedErrno;
  if ((previousAction.sa_flags & SA_SIGINFO) && previousAction.sa_sigaction)
    previousAction.sa_sigaction(signal, info, context);
  else if (!(previousAction.sa_flags & SA_SIGINFO) && previousAction.sa_handler != SIG_DFL &&
           previousAction.sa_handler != SIG_IGN)
    previousAction.sa_handler(signal);
}

void installHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = onLeaseBreak;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGIO, &action, &previousAction);
  });
}

int claimEntry() {
  for (int i = 0; i < EntryCount; ++i) {
    int expected = Free;
    if (entries[i].state.compare_exchange_strong(expected, Setting, std::memory_order_acq_rel)) return i;
  }
  return -1;
}

}  // namespace

std::shared_ptr<MappedFile> MappedFile::open(const std::string &path) {
  if (plantedFault(FileFault::ShortRead, path)) return nullptr;
  installHandler();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  auto fail = [fd](bool leased) -> std::shared_ptr<MappedFile> {
    if (leased) ::fcntl(fd, F_SETLEASE, F_UNLCK);
    ::close(fd);
    return nullptr;
  };
  // Under the lease nobody writes the file, so what is mapped from here on is one state of it.
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) return fail(false);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return fail(true);
  const auto size = std::size_t(info.st_size);
  void *data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) return fail(true);
  const int slot = claimEntry();
  if (slot < 0) {
    ::munmap(data, size);
    return fail(true);
  }
  Entry &entry = entries[slot];
  entry.fd = fd;
  entry.data = static_cast<char *>(data);
  entry.size = size;
  entry.state.store(Active, std::memory_order_release);
  // A break that came before the entry was active found nothing to copy: its writer waits.
  if (::fcntl(fd, F_GETLEASE) != F_RDLCK) copyAndRelease(entry);
  return std::shared_ptr<MappedFile>(new MappedFile(slot, entry.data, size));
}

MappedFile::~MappedFile() {
  Entry &entry = entries[slot_];
  // Out of the handler's sight first; a copy that runs on another thread ends before.
  for (int state = entry.state.load(std::memory_order_acquire);;) {
    if (state == Copying) {
      ::sched_yield();
      state = entry.state.load(std::memory_order_acquire);
      continue;
    }
    if (entry.state.compare_exchange_weak(state, Setting, std::memory_order_acq_rel)) break;
  }
  ::munmap(entry.data, entry.size);
  ::close(entry.fd);
  entry.fd = -1;
  entry.data = nullptr;
  entry.size = 0;
  entry.state.store(Free, std::memory_order_release);
}

void MappedFile::dropCachedPages() const {
  Entry &entry = entries[slot_];
  sigset_t leaseSignal, before;
  sigemptyset(&leaseSignal);
  sigaddset(&leaseSignal, SIGIO);
  ::pthread_sigmask(SIG_BLOCK, &leaseSignal, &before);
  // Either the copy sees this thread inside and waits, or this thread sees the copy begun
  // and leaves the memory alone.
  entry.releasing.fetch_add(1, std::memory_order_seq_cst);
  if (entry.state.load(std::memory_order_seq_cst) == Active) {
    ::madvise(const_cast<char *>(data_), size_, MADV_DONTNEED);
    // Unmapped, the file's pages can go from the cache; the file itself stays as it is.
    ::posix_fadvise(entry.fd, 0, 0, POSIX_FADV_DONTNEED);
  }
  entry.releasing.fetch_sub(1, std::memory_order_seq_cst);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool MappedFile::leased() const { return entries[slot_].state.load(std::memory_order_acquire) == Active; }

void MappedFile::detach() {
  Entry &entry = entries[slot_];
  copyAndRelease(entry);
  while (entry.state.load(std::memory_order_acquire) == Copying) ::sched_yield();
}

}  // namespace platform
