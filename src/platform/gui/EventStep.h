#pragma once
// The event step of a long loop on the user-interface thread.
#include <chrono>
#include <memory>

namespace platform {

// Lets the user interface process all pending events at each run(), as
// processPendingEvents() does, and costs little when nothing waits: after each pass through
// the event loop it notes the descriptors the loop watches and when its next timer is due.
// A later run() that finds no descriptor ready and no timer due has nothing to process and
// returns after one poll. Every event posted from any thread and every window-system event
// makes a descriptor ready. A timer started between two steps is not seen that way: code
// that may start timers or post events outside the event loop (widget updates, model
// signals, a caller's hook) calls touched(), and the next run() goes through the loop.
// Where the event loop cannot be watched, every run() goes through it.
class EventStep {
 public:
  EventStep();
  ~EventStep();
  EventStep(const EventStep &) = delete;
  EventStep &operator=(const EventStep &) = delete;

  void run();
  void touched() { known_ = false; }

 private:
  bool nothingWaits();
  void learn();

  struct Watch;
  std::unique_ptr<Watch> watch_;  // null where the loop cannot be watched
  bool known_ = false;            // watch_ holds what the loop waited for after its last pass
  std::chrono::steady_clock::time_point due_;
};

}  // namespace platform
