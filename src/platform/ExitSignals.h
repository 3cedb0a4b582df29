#pragma once
// The signals by which the system asks a program to end (SIGTERM at a shutdown or logout,
// SIGHUP when its terminal goes, SIGINT for Ctrl+C), handed to the event loop: the handler
// only writes to an eventfd, and a notifier on it calls back from the loop, where the
// program can end as it always does.
#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

namespace platform {

class ExitSignals {
 public:
  // `onSignal` runs in the event loop, once for every signal or burst of signals.
  explicit ExitSignals(std::function<void()> onSignal);
  // Gives the signals back to the handlers they had before.
  ~ExitSignals();
  ExitSignals(const ExitSignals &) = delete;
  ExitSignals &operator=(const ExitSignals &) = delete;

  static constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

 private:
  void drain();

  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> onSignal_;
  struct sigaction previous_[std::size(Signals)] = {};
};

}  // namespace platform
