#pragma once
#include <string>

namespace platform {

// Starts a program by its host path without waiting for it; false when it did not start.
bool startDetached(const std::string &hostProgram);

}  // namespace platform
