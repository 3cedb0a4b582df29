#pragma once
// The common shape of the small dialogs: font
// Arial 8, a bevelled panel 10 pixels from the top left with labels at its left and their
// fields beside them, one row of buttons 20 pixels below it, the dialog centred on the screen.
#include "platform/gui/Controls.h"

#include <QString>
#include <vector>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {

// Dialog frame with a title and no system-menu icons, font Arial 8.
void setDialogFrame(QDialog &dialog, bool withSystemMenu = false);

QFrame *makePanel(QDialog &dialog);

QPushButton *makeButton(QWidget *parent, const QString &text, const QString &objectName);

struct PanelRow {
  QLabel *label;
  QWidget *field;
};

// Places the rows in the panel one above the other, 10 pixels apart, each label centred
// vertically on its field; sizes the panel to its content plus 10 pixels.
void layoutPanel(QFrame &panel, const std::vector<PanelRow> &rows, int fieldWidth);

enum class OkPlace { Centre, Right };

// The button row under the panel: `left` 20 pixels in from the left, `help` 20 pixels in
// from the right, `ok` centred or at the right (before the help button, when there is one);
// then sizes the client area and centres the dialog on the screen.
void layoutButtons(QDialog &dialog, const QFrame &panel, QPushButton *left, QPushButton *ok, QPushButton *help,
                   OkPlace okPlace, int buttonWidth = 80);

struct OkCancelHelpRow {
  QPushButton *ok, *cancel, *help;
};

// The row of the small question dialogs: "&Abbruch" at the left, "&OK" (the default
// button) in the centre, "&Hilfe" at the right, laid out by layoutButtons. The cancel
// button's object name differs between the dialogs.
OkCancelHelpRow makeOkCancelHelpRow(QDialog &dialog, const QFrame &panel, const QString &cancelObjectName);

}  // namespace platform
