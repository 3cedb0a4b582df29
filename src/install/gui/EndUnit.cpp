/*
 * Builds the warning shown before the installer is left and records the answer in AbortConfirmed,
 * which the start screen reads after the modal run.
 */
#include "install/gui/EndUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

tEndForm::tEndForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EndForm"));
  setWindowTitle(QStringLiteral("Warnung"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(QFont(QStringLiteral("Arial"), 8));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAccessibleName(QStringLiteral("Warnung"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
  Image1->setGeometry(16, 16, 48, 48);

  const QString lines[] = {QStringLiteral("Wenn die Installation beendet"), QStringLiteral("wird, kann Linkorb"),
                           QStringLiteral("m\u00f6glicherweise nicht genutzt"),
                           QStringLiteral("werden! Trotzdem abbrechen?")};
  // Addresses of the members, so that the loop can fill in the label pointers.
  QLabel **labels[] = {&Label1, &Label2, &Label3, &Label4};
  // The top of the next label, moved down by label height plus 3. With labels 13 high they stand
  // at 16, 32, 48 and 64; top ends at 80, the buttons start at 96 and the window is 145 high, 16
  // below the buttons.
  int top = 16;
  for (int i = 0; i < 4; ++i) {
    QLabel *label = new QLabel(lines[i], this);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->setAlignment(Qt::AlignCenter);
    label->adjustSize();
    label->setGeometry(80, top, 180, label->height());
    top += label->height() + 3;
    *labels[i] = label;
  }

  OkButton = new QPushButton(QStringLiteral("&Ja"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setAccessibleName(QStringLiteral("Ja"));
  OkButton->setGeometry(60, top + 16, 89, 33);
  NoButton = new QPushButton(QStringLiteral("&Nein"), this);
  NoButton->setObjectName(QStringLiteral("NoButton"));
  NoButton->setAccessibleName(QStringLiteral("Nein"));
  NoButton->setGeometry(165, top + 16, 89, 33);
  setFixedSize(280, top + 65);

  connect(OkButton, &QPushButton::clicked, this, &tEndForm::OkButtonClick);
  connect(NoButton, &QPushButton::clicked, this, &tEndForm::NoButtonClick);
  FormCreate();
}

void tEndForm::FormCreate() {
  AbortConfirmed = false;
  // Enter therefore answers "&Ja" as long as the focus is not moved.
  OkButton->setDefault(true);
  OkButton->setFocus();
}

void tEndForm::OkButtonClick() {
  AbortConfirmed = true;
  accept();
}

// Escape rejects a QDialog without coming through here, so the caller has to clear the flag before
// each run.
void tEndForm::NoButtonClick() {
  AbortConfirmed = false;
  reject();
}
