#pragma once
// Small builders for controls that every window uses alike.
#include <QString>

class QLabel;
class QWidget;

namespace platform {

// A label sized to its text, named, and with its caption (without the colon) as the
// accessible name, so that screen readers name it as the user reads it.
QLabel *makeLabel(QWidget *parent, const QString &text, const QString &objectName);

}  // namespace platform
