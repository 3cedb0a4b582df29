#pragma once
// Small services of the user interface: the hourglass, pending events, the beep.

namespace platform {

// Shows the hourglass for its lifetime.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor &) = delete;
  BusyCursor &operator=(const BusyCursor &) = delete;
};

void processPendingEvents();
void beep();

}  // namespace platform
