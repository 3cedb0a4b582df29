#pragma once
// Helpers for every suite: files in a temporary directory and the program directory of a
// test. They need no widgets, so the logic suites link them alone.
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

std::string readBytes(const std::string &path);
void writeBytes(const std::string &path, const std::string &bytes);
// Joins lines with CR LF after each.
std::string crlf(const std::vector<std::string> &lines);

// A temporary directory that acts as the program directory: the running program seems to
// be "<dir>/linkorb" for the life of the object.
class ProgramDirFixture {
 public:
  ProgramDirFixture();
  ~ProgramDirFixture();
  std::string dir() const;  // ends with '/'
  std::string file(const std::string &name) const { return dir() + name; }
  void write(const std::string &name, const std::string &bytes) const { writeBytes(file(name), bytes); }
  std::string read(const std::string &name) const { return readBytes(file(name)); }

 private:
  QTemporaryDir temp_;
};

// Standard error of this process, caught in a file while the object lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture &) = delete;
  StderrCapture &operator=(const StderrCapture &) = delete;
  std::string text() const;  // what was written so far

 private:
  std::FILE *file_;
  int saved_ = -1;
};

// Runs the event loop until the condition holds or the bound passes. (QTest::qWaitFor
// sleeps between its looks, which would hold up a local server's answers.)
bool waitFor(const std::function<bool()> &done, int boundMs = 20000);

}  // namespace testing_support
