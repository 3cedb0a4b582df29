#pragma once
// What every information page shares: a dialog border without title-bar buttons, the
// font Arial 8, raised panels, picture buttons with a label beside them, and the OK
// button that is both the default and the cancel button.
#include <QString>

class QColor;
class QDialog;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace info {

inline constexpr int PictureButtonSize = 30;
inline constexpr int OkButtonWidth = 80;
inline constexpr int OkButtonHeight = 25;

void setPageFrame(QDialog &page, const QString &caption);

QFrame *makeRaisedPanel(QWidget *parent, const QString &objectName);

// A square button with a picture from the program's icons.
QPushButton *makePictureButton(QWidget *parent, const QString &objectName, const char *icon);

// A read-only memo with a vertical scroll bar.
QPlainTextEdit *makeMemo(QWidget *parent, const QString &objectName, bool wrap);

// The OK button; pressing it, Return or Escape closes the page.
QPushButton *makeOkButton(QDialog &page, const QString &caption);

// Puts the OK button centred 20 pixels below `above`, gives the page its client size
// (`width` wide, 20 pixels below the button) and centres it on the screen.
void placeOkBelow(QDialog &page, QPushButton &ok, const QWidget &above, int width);

// Centres the page, at its final size, on the screen.
void placeCentred(QDialog &page);

void setTextColour(QLabel &label, const QColor &colour);

// Each picture button takes its label's text as its accessible name.
void nameButtonByLabel(QPushButton &button, const QLabel &label);
// Shows the text whole where it fits the label, else its beginning with an ellipsis and the
// whole text as the label's tool tip.
void setFittedText(QLabel &label, const QString &text);

}  // namespace info
