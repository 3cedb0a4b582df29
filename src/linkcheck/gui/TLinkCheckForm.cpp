/*
 * Builds the dialog that asks which rows to check, and places its controls by the measured size of
 * their texts. It starts nothing itself: it ends as accepted, rejected or ShowMoved, and the
 * caller acts on that, asking wholeCatalogue after an acceptance.
 */
#include "linkcheck/gui/TLinkCheckForm.h"

#include "platform/gui/Controls.h"
#include "platform/gui/FormLayout.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

namespace linkcheck {
namespace {
constexpr int ButtonHeight = 25;

// The ampersand marks the shortcut key and is taken out of the accessible name. adjustSize has to
// run here because the constructor computes positions from the button's width and height before
// anything is shown. Both choices share one parent, which makes them exclusive.
QRadioButton *makeChoice(QWidget *parent, const QString &text, const QString &objectName) {
  auto *button = new QRadioButton(text, parent);
  button->setObjectName(objectName);
  button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  button->adjustSize();
  return button;
}
}  // namespace

TLinkCheckForm::TLinkCheckForm(std::size_t shownRows, std::size_t allRows, std::size_t movedRows, QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("LinkCheckForm"));
  setWindowTitle(QStringLiteral("Adressen pr\u00fcfen"));
  platform::setDialogFrame(*this);
  Panel1 = platform::makePanel(*this);
  Label1 = platform::makeLabel(Panel1, QStringLiteral("Zu pr\u00fcfende Adressen:"), QStringLiteral("Label1"));
  ShownButton = makeChoice(Panel1, QStringLiteral("Die &angezeigten Anbieter (%1)").arg(shownRows),
                           QStringLiteral("ShownButton"));
  AllButton = makeChoice(Panel1, QStringLiteral("Die &vollst\u00e4ndige Datenbank (%1)").arg(allRows),
                         QStringLiteral("AllButton"));
  Label1->move(10, 10);
  ShownButton->move(10, Label1->y() + Label1->height() + 10);
  AllButton->move(10, ShownButton->y() + ShownButton->height() + 10);
  // The height is final, the width provisional: it feeds the client width below, after which the
  // panel is widened.
  Panel1->resize(std::max({Label1->width(), ShownButton->width(), AllButton->width()}) + 40,
                 AllButton->y() + AllButton->height() + 10);

  MovedButton = platform::makeButton(this, QStringLiteral("&Umgezogene Adressen (%1) ...").arg(movedRows),
                                     QStringLiteral("MovedButton"));
  // With no moved rows the button is off, so ShowMoved is not returned for an empty list.
  MovedButton->setEnabled(movedRows > 0);
  AbortButton = platform::makeButton(this, QStringLiteral("&Abbruch"), QStringLiteral("AbortButton"));
  StartButton = platform::makeButton(this, QStringLiteral("&Pr\u00fcfen"), QStringLiteral("StartButton"));
  StartButton->setDefault(true);

  const int movedWidth = std::max(170, MovedButton->sizeHint().width());
  // The wider of the panel and the button row wins. With movedWidth 170 the row needs 20 + 170 +
  // 180 + 20 = 390: StartButton then begins at 300, AbortButton at 210, and MovedButton ends at
  // 180.
  const int clientWidth = std::max(Panel1->x() + Panel1->width() + 10, 20 + movedWidth + 2 * (80 + 10) + 20);
  const int buttonTop = Panel1->y() + Panel1->height() + 20;
  MovedButton->setGeometry(10, buttonTop, movedWidth, ButtonHeight);
  StartButton->setGeometry(clientWidth - 10 - 80, buttonTop, 80, ButtonHeight);
  AbortButton->setGeometry(StartButton->x() - 10 - 80, buttonTop, 80, ButtonHeight);
  // The button row may have made the window wider than the choices need, so the panel is stretched
  // to follow.
  Panel1->resize(clientWidth - 20, Panel1->height());
  setFixedSize(clientWidth, buttonTop + ButtonHeight + 15);
  // Centring uses width() and height(), so it must come after setFixedSize. Without a primary
  // screen the position is left alone.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

  // The rows shown at this moment are the first choice, as in the print dialog.
  ShownButton->setChecked(true);
  StartButton->setFocus();

  connect(StartButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(AbortButton, &QPushButton::clicked, this, &QDialog::reject);
  // ShowMoved is 2, apart from QDialog's Rejected (0) and Accepted (1), so the caller can tell the
  // three endings from each other.
  connect(MovedButton, &QPushButton::clicked, this, [this] { done(ShowMoved); });
}

// Still valid after the dialog has closed, as long as the object lives; false unless the user
// switched from the first choice.
bool TLinkCheckForm::wholeCatalogue() const { return AllButton->isChecked(); }

}  // namespace linkcheck
