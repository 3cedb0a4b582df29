#pragma once
// The message recorder of the window suites.
#include "TestSupport.h"
#include "platform/gui/Messages.h"

#include <deque>
#include <vector>

namespace testing_support {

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
