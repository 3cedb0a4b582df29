/*
 * Tells where the running program's file lies, asking Qt unless setProgramPath has stored a path.
 */
#include "platform/ProgramDir.h"

#include <QCoreApplication>

namespace platform {
namespace {
std::string &overridePath() {
  static std::string path;
  return path;
}
}  // namespace

std::string programPath() {
  if (!overridePath().empty()) return overridePath();
  return QCoreApplication::applicationFilePath().toStdString();
}

void setProgramPath(std::string path) { overridePath() = std::move(path); }

std::string programDirectory() {
  // "/opt/orb/prog" gives "/opt/orb/"; a path without a slash gives an empty string.
  std::string path = programPath();
  while (!path.empty() && path.back() != '/') path.pop_back();
  return path;
}

}  // namespace platform
