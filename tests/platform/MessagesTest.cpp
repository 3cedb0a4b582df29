// The message service with nobody to ask: each box goes to standard error and takes its
// default answer, or where it has none the answer of its close button, and none is shown.
#include "platform/gui/Messages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>

using namespace platform;

TEST(UnattendedMessages, EveryBoxIsWrittenToStandardErrorAndTakesItsDefault) {
  struct Case {
    MsgType type;
    int buttons;
    std::optional<MsgButton> defaultButton;
    MsgButton answer;
    const char *written;
  } cases[] = {
      {MsgType::Error, MbOk, std::nullopt, MbOk, "Fehler: Text\n"},
      {MsgType::Confirmation, MbYes | MbNo, MbNo, MbNo, "Best\xC3\xA4tigen: Text\n"},
      {MsgType::Confirmation, MbYes | MbNo, MbYes, MbYes, "Best\xC3\xA4tigen: Text\n"},
      {MsgType::Warning, MbYes | MbNo | MbCancel, std::nullopt, MbCancel, "Warnung: Text\n"},
      {MsgType::Information, MbYes | MbNo, std::nullopt, MbNo, "Information: Text\n"},
      {MsgType::Confirmation, MbOk | MbCancel, MbYes, MbCancel, "Best\xC3\xA4tigen: Text\n"},
  };
  bool responderAsked = false;
  MessageService::setResponder([&](const MessageBox &) {
    responderAsked = true;
    return MbOk;
  });
  MessageService::setUnattended(true);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.written);
    testing_support::StderrCapture errors;
    EXPECT_EQ(MessageService::show(c.type, QStringLiteral("Text"), c.buttons, c.defaultButton), c.answer);
    EXPECT_EQ(errors.text(), c.written);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  MessageService::setUnattended(false);
  EXPECT_FALSE(responderAsked);
  EXPECT_EQ(MessageService::show(MsgType::Error, QStringLiteral("Text"), MbOk), MbOk);
  EXPECT_TRUE(responderAsked) << "attended again, the responder answers";
  MessageService::clearResponder();
}
