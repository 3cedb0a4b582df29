/*
 * Takes over the message service for the recorder's lifetime, keeping a copy of each box and
 * returning an answer in place of a user.
 */
#include "MessageRecorder.h"

#include <QStringList>

namespace testing_support {

MessageRecorder::MessageRecorder() {
  // The responder captures this, so the destructor must unregister it.
  platform::MessageService::setResponder([this](const platform::MessageBox &box) {
    boxes_.push_back(box);
    if (!answers_.empty()) {
      platform::MsgButton answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return (box.buttons & platform::MbYes) ? platform::MbYes : platform::MbOk;
  });
}

MessageRecorder::~MessageRecorder() { platform::MessageService::clearResponder(); }

QStringList MessageRecorder::texts() const {
  QStringList result;
  for (const auto &box : boxes_) result << box.text;
  return result;
}

}  // namespace testing_support
