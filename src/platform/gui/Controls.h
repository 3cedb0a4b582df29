#pragma once
// Small builders for controls that every window uses alike.
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace platform {

// A label sized to its text, named, and with its caption (without the colon) as the
// accessible name, so that screen readers name it as the user reads it.
QLabel *makeLabel(QWidget *parent, const QString &text, const QString &objectName);

// Enter on the focused button presses it, as on a push button of a dialog. For the buttons
// that do not do so themselves: tool buttons with a picture above the caption.
void pressOnEnter(QAbstractButton &button);

}  // namespace platform
