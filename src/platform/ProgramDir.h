#pragma once
#include <string>

namespace platform {

// Absolute path of the running program's file. Tests place a program in a temporary
// directory with setProgramPath().
std::string programPath();
void setProgramPath(std::string path);

// The running program's directory, ending with '/'.
std::string programDirectory();

}  // namespace platform
