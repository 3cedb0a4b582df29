#pragma once
// What a message box is: its kind, its buttons and its text. Apart from the message
// service (platform/gui/Messages.h), so that logic that decides on a box needs no window.
#include <QString>
#include <optional>

namespace platform {

enum class MsgType { Warning, Information, Confirmation, Error };

enum MsgButton : int { MbOk = 1, MbYes = 2, MbNo = 4, MbCancel = 8 };

struct MessageBox {
  MsgType type;
  QString text;
  int buttons;                             // a combination of MsgButton
  std::optional<MsgButton> defaultButton;  // the button Enter presses; unset: the box's own choice
};

}  // namespace platform
