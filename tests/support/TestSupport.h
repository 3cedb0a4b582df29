#pragma once
// Helpers for every suite: files in a temporary directory, a recorder that answers the
// message boxes, and the program directory of a test.
#include "platform/Messages.h"

#include <QTemporaryDir>
#include <deque>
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

// Records every message box and answers it: with the queued answers first, then with the
// default (Ja where the box has it, else OK).
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  void answerNext(platform::MsgButton answer) { answers_.push_back(answer); }
  const std::vector<platform::MessageBox> &boxes() const { return boxes_; }
  QStringList texts() const;
  void clear() { boxes_.clear(); }

 private:
  std::vector<platform::MessageBox> boxes_;
  std::deque<platform::MsgButton> answers_;
};

}  // namespace testing_support
