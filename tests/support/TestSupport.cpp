/*
 * Gives tests byte-exact file access, a program path inside a temporary directory, a capture of
 * standard error, and a bounded event-loop wait. The two classes change process-wide state in
 * their constructors and put it back or clear it in their destructors.
 */
#include "TestSupport.h"

#include "platform/ProgramDir.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace testing_support {

std::string readBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened yields an empty string, just like an empty file.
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
ProgramDirFixture::~ProgramDirFixture() { platform::setProgramPath({}); }
std::string ProgramDirFixture::dir() const { return temp_.path().toStdString() + "/"; }

StderrCapture::StderrCapture() : file_(std::tmpfile()) {
  // Text buffered earlier must leave before descriptor 2 is redirected, or it would land in the
  // capture.
  std::fflush(stderr);
  saved_ = ::dup(2);
  ::dup2(::fileno(file_), 2);
}

StderrCapture::~StderrCapture() {
  std::fflush(stderr);
  ::dup2(saved_, 2);
  ::close(saved_);
  std::fclose(file_);
}

std::string StderrCapture::text() const {
  std::fflush(stderr);
  std::string out;
  // Descriptor 2 shares this file offset; reading through to the end puts it back where later
  // writes append.
  std::rewind(file_);
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file_)) out.append(buffer, n);
  return out;
}

bool waitFor(const std::function<bool()> &done, int boundMs) {
  QElapsedTimer clock;
  clock.start();
  QTimer wake;  // processEvents waits for the next event; this one comes at least this often
  wake.start(20);
  while (!done() && clock.elapsed() < boundMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Asked once more, so a condition met by the last events counts even past the bound.
  return done();
}

}  // namespace testing_support
