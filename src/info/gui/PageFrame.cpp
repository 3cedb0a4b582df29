/*
 * Builds and places the parts shared by the information pages. A page sets its frame, makes its
 * panel and controls, gives the panel its final size and only then calls placeOkBelow, which
 * derives the page size from it and centres the page.
 */
#include "info/gui/PageFrame.h"

#include "platform/gui/FormLayout.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace info {

void setPageFrame(QDialog &page, const QString &caption) {
  platform::setDialogFrame(page);
  page.setWindowTitle(caption);
  page.setAccessibleName(caption);
}

QFrame *makeRaisedPanel(QWidget *parent, const QString &objectName) {
  auto *panel = new QFrame(parent);
  panel->setObjectName(objectName);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  return panel;
}

QPushButton *makePictureButton(QWidget *parent, const QString &objectName, const char *icon) {
  auto *button = new QPushButton(parent);
  button->setObjectName(objectName);
  // The name is completed to a resource path: "print" gives ":/icons/print.png".
  button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
  button->setIconSize(QSize(22, 22));
  // Return presses this button while it has the focus, instead of the page's default button.
  button->setAutoDefault(true);
  button->resize(PictureButtonSize, PictureButtonSize);
  return button;
}

QPlainTextEdit *makeMemo(QWidget *parent, const QString &objectName, bool wrap) {
  auto *memo = new QPlainTextEdit(parent);
  memo->setObjectName(objectName);
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  return memo;
}

// Escape is handled by QDialog itself. The click is not connected here; each page does that.
QPushButton *makeOkButton(QDialog &page, const QString &caption) {
  QPushButton *ok = platform::makeButton(&page, caption, QStringLiteral("OKButton"));
  ok->setDefault(true);
  ok->resize(OkButtonWidth, OkButtonHeight);
  return ok;
}

void placeOkBelow(QDialog &page, QPushButton &ok, const QWidget &above, int width) {
  // With a panel at y 10, 200 high, and a width of 300, the button stands at (110, 230) and the
  // page becomes 300 by 275.
  int top = above.y() + above.height() + 20;
  ok.setGeometry((width - OkButtonWidth) / 2, top, OkButtonWidth, OkButtonHeight);
  page.setFixedSize(width, top + OkButtonHeight + 20);
  // Comes after setFixedSize, because the centring uses the page's size.
  placeCentred(page);
}

void placeCentred(QDialog &page) {
  // primaryScreen() is null when there is no screen; the page then stays where it is.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    page.move(screen->availableGeometry().center() - QPoint(page.width() / 2, page.height() / 2));
}

void setTextColour(QLabel &label, const QColor &colour) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

void nameButtonByLabel(QPushButton &button, const QLabel &label) { button.setAccessibleName(label.text()); }

namespace {
bool fitsLabel(const QLabel &label, const QString &text) {
  // The huge height lets the text wrap freely, so the result shows how many lines it needs. The
  // width is checked as well, because a single word wider than the label cannot wrap.
  const QRect bounds = label.fontMetrics().boundingRect(QRect(0, 0, label.width(), 100000),
                                                        int(Qt::AlignLeft) | int(Qt::TextWordWrap), text);
  return bounds.height() <= label.height() && bounds.width() <= label.width();
}
}  // namespace

void setFittedText(QLabel &label, const QString &text) {
  if (fitsLabel(label, text)) {
    label.setText(text);
    // Removes the tool tip that an earlier, longer text may have left.
    label.setToolTip(QString());
    return;
  }
  // The longest beginning that fits with the ellipsis; the whole text in the tool tip.
  const QString ellipsis(QChar(0x2026));
  // Binary search for the number of characters to keep. With 10 characters of which 4 fit, mid
  // runs 5, 2, 3, 4 and low ends at 4.
  qsizetype low = 0, high = text.size();
  while (low < high) {
    // Rounded up: with low 3 and high 4, rounding down would try 3 again and never end.
    const qsizetype mid = (low + high + 1) / 2;
    if (fitsLabel(label, text.left(mid).trimmed() + ellipsis))
      low = mid;
    else
      high = mid - 1;
  }
  // When not even one character fits, low is 0 and only the ellipsis is shown.
  label.setText(text.left(low).trimmed() + ellipsis);
  label.setToolTip(text);
}

}  // namespace info
