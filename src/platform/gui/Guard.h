#pragma once
// Where a command or event enters the program's code: a run-time error ends the command
// and is shown in the error box with its German text.
#include <functional>

namespace platform {

// Runs the command; returns false when a run-time error ended it (after showing it).
bool guarded(const std::function<void()> &command);

}  // namespace platform
