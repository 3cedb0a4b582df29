/*
 * Asks the user a question through a message box, or gets the answer without one. Each call to
 * show first normalises the button set and the default, then takes the first route that applies:
 * unattended output to stderr, the installed responder, or a real QMessageBox. The mode flag and
 * the responder are global state, so a change affects all later calls. The overload for ANSI text
 * converts it and joins the same path.
 */
#include "platform/gui/Messages.h"

#include "platform/Ansi.h"
#include "platform/gui/ModalRunner.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace platform {
namespace {

MessageService::Responder &responder() {
  static MessageService::Responder instance;
  return instance;
}
bool unattendedMode = false;

QMessageBox::Icon iconOf(MsgType type) {
  switch (type) {
    case MsgType::Warning:
      return QMessageBox::Warning;
    case MsgType::Information:
      return QMessageBox::Information;
    case MsgType::Confirmation:
      return QMessageBox::Question;
    case MsgType::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Picks the least committing button present: for MbYes | MbNo it gives MbNo. MbOk is the fallback
// even where the set lacks it.
MsgButton escapeAnswer(int buttons) {
  if (buttons & MbCancel) return MbCancel;
  if (buttons & MbNo) return MbNo;
  return MbOk;
}

}  // namespace

QString MessageService::caption(MsgType type) {
  switch (type) {
    case MsgType::Warning:
      return QStringLiteral("Warnung");
    case MsgType::Information:
      return QStringLiteral("Information");
    case MsgType::Confirmation:
      return QStringLiteral("Best\u00e4tigen");
    case MsgType::Error:
      return QStringLiteral("Fehler");
  }
  return {};
}

MsgButton MessageService::show(MsgType type, std::string_view ansiText, int buttons,
                               std::optional<MsgButton> defaultButton) {
  return show(type, fromAnsi(ansiText), buttons, defaultButton);
}

MsgButton MessageService::show(MsgType type, const QString &text, int buttons, std::optional<MsgButton> defaultButton) {
  if (buttons == 0) buttons = MbOk;
  // Past this point a default is always one of the box's buttons, so the unattended answer and the
  // responder can rely on it.
  if (defaultButton && !(buttons & *defaultButton)) defaultButton.reset();
  if (unattendedMode) {
    std::fprintf(stderr, "%s: %s\n", caption(type).toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    return defaultButton ? *defaultButton : escapeAnswer(buttons);
  }
  // An empty std::function tests false, which is how clearResponder() brings the real box back.
  if (responder()) return responder()(MessageBox{type, text, buttons, defaultButton});

  QMessageBox box(iconOf(type), caption(type), QString(), QMessageBox::NoButton, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("MessageBox"));
  // Catalogue text is never markup: "<u>Reisen" shows as typed.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  struct Choice {
    MsgButton button;
    const char *label;
    QMessageBox::ButtonRole role;
  };
  const Choice choices[] = {{MbOk, "&OK", QMessageBox::AcceptRole},
                            {MbYes, "&Ja", QMessageBox::YesRole},
                            {MbNo, "&Nein", QMessageBox::NoRole},
                            {MbCancel, "&Abbruch", QMessageBox::RejectRole}};
  // Buttons added with a label and role have no standard button code, so the answer is found by
  // comparing pointers; slots of buttons not offered stay null.
  QAbstractButton *pressed[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!(buttons & choices[i].button)) continue;
    QPushButton *button = box.addButton(QString::fromLatin1(choices[i].label), choices[i].role);
    button->setAccessibleName(QString::fromLatin1(choices[i].label).remove(QLatin1Char('&')));
    pressed[i] = button;
    if (defaultButton == choices[i].button) box.setDefaultButton(button);
  }
  {
    // Counts the box in ModalRunner::openCount() just while exec() runs; the inner braces end the
    // count before the answer is worked out.
    ModalRunner::OpenScope open;
    box.exec();
  }
  for (int i = 0; i < 4; ++i)
    if (pressed[i] && box.clickedButton() == pressed[i]) return choices[i].button;
  // Reached when clickedButton() matches none of the added buttons.
  return escapeAnswer(buttons);
}

void MessageService::setResponder(Responder r) { responder() = std::move(r); }
void MessageService::clearResponder() { responder() = nullptr; }
void MessageService::setUnattended(bool on) { unattendedMode = on; }
bool MessageService::unattended() { return unattendedMode; }

}  // namespace platform
