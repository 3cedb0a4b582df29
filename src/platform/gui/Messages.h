#pragma once
// The one message service: modal message boxes with the German captions and buttons of
// the old platform. Tests install a responder that records each box and answers it.
#include "platform/MessageTypes.h"

#include <QString>
#include <functional>
#include <optional>
#include <string_view>

class QWidget;

namespace platform {

class MessageService {
 public:
  using Responder = std::function<MsgButton(const MessageBox &)>;

  // Shows the box modally and returns the button pressed. Closing the box by its close
  // button answers Abbruch where the box has it, else Nein, else OK. A default button
  // that the box does not have is ignored.
  static MsgButton show(MsgType type, const QString &text, int buttons,
                        std::optional<MsgButton> defaultButton = std::nullopt);
  static MsgButton show(MsgType type, std::string_view ansiText, int buttons,
                        std::optional<MsgButton> defaultButton = std::nullopt);

  static QString caption(MsgType type);

  // While a responder is set, no box is shown: the responder answers instead.
  static void setResponder(Responder responder);
  static void clearResponder();

  // Unattended (the program ends with nobody to ask, as at a logout): every box is written
  // to standard error as "Caption: text" and answered with its default button, or where it
  // has none as its close button would, without being shown. Stronger than a responder.
  static void setUnattended(bool on);
  static bool unattended();
};

}  // namespace platform
