/*
 * Reads and writes files byte for byte and points the program path into a temporary directory
 * while a fixture lives.
 */
#include "TestSupport.h"

#include "platform/ProgramDir.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string readBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A missing or empty file yields an empty string.
  out << in.rdbuf();
  return out.str();
}

void writeBytes(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string crlf(const std::vector<std::string> &lines) {
  std::string text;
  for (const auto &line : lines) text += line + "\r\n";
  return text;
}

ProgramDirFixture::ProgramDirFixture() { platform::setProgramPath(dir() + "linkorb"); }
// The path is reset before temp_ goes and removes the directory.
ProgramDirFixture::~ProgramDirFixture() { platform::setProgramPath({}); }
std::string ProgramDirFixture::dir() const { return temp_.path().toStdString() + "/"; }

}  // namespace testing_support
