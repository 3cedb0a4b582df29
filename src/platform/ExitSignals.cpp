#include "platform/ExitSignals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

// The eventfd of the one watcher; the handler reads it and writes, nothing else.
std::atomic<int> signalFd{-1};

extern "C" void onExitSignal(int) {
  const int savedErrno = errno;
  const int fd = signalFd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(fd, &one, sizeof one);
  }
  errno = savedErrno;
}

}  // namespace

ExitSignals::ExitSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd_ < 0) {
    std::perror("linkorb: eventfd");
    return;
  }
  signalFd.store(fd_);
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });

  struct sigaction action = {};
  action.sa_handler = onExitSignal;
  sigemptyset(&action.sa_mask);
  // A read or write that the signal interrupts goes on: the program ends from its loop.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(Signals); ++i) ::sigaction(Signals[i], &action, &previous_[i]);
}

ExitSignals::~ExitSignals() {
  if (fd_ < 0) return;
  for (std::size_t i = 0; i < std::size(Signals); ++i) ::sigaction(Signals[i], &previous_[i], nullptr);
  signalFd.store(-1);
  notifier_.reset();
  ::close(fd_);
}

void ExitSignals::drain() {
  std::uint64_t count = 0;
  if (::read(fd_, &count, sizeof count) != ssize_t(sizeof count) || count == 0) return;
  if (onSignal_) onSignal_();
}

}  // namespace platform
