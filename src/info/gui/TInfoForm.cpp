/*
 * Builds the hub dialog from one table of rows, so that each picture button, its label and its
 * click handler are set up together, and opens a page for each click. Clicks on the picture
 * buttons run through platform::guarded, while the OK button is connected directly. The statistics
 * button hands the main form to the replaceable OpenStatForm; the other three pages are local
 * dialogs parented to this one, run by ModalRunner and destroyed when the click method returns.
 */
#include "info/gui/TInfoForm.h"

#include "info/gui/PageFrame.h"
#include "info/gui/TAnbieterForm.h"
#include "info/gui/TProgInfoForm.h"
#include "info/gui/TUseForm.h"
#include "maintenance/gui/StatCommand.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Guard.h"
#include "platform/gui/ModalRunner.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace info {

TInfoForm::TInfoForm(mainwin::TNetForm &form) : QDialog(&form), OpenStatForm(maintenance::ShowStatForm), form_(form) {
  FormCreate();
}

void TInfoForm::FormCreate() {
  setObjectName(QStringLiteral("InfoForm"));
  setPageFrame(*this, QStringLiteral("Informationen und Hinweise"));
  Panel1 = makeRaisedPanel(this, QStringLiteral("Panel1"));
  Panel1->move(10, 10);

  // The first two fields are references to the class's pointer members, so filling a row in the
  // loop below sets StatButton, StatLabel and the rest.
  struct Row {
    QPushButton *&button;
    QLabel *&label;
    const char *buttonName;
    const char *labelName;
    const char *icon;
    QString caption;
    void (TInfoForm::*handler)();
  };
  const Row rows[] = {
      {StatButton, StatLabel, "StatButton", "StatLabel", "stat", QStringLiteral("Statistik zu Linkorb"),
       &TInfoForm::StatButtonClick},
      {InfoButton, InfoLabel, "InfoButton", "InfoLabel", "internet", QStringLiteral("Informationen zum Internet"),
       &TInfoForm::InfoButtonClick},
      {AnbButton, AnbLabel, "AnbButton", "AnbLabel", "anbieter",
       QStringLiteral("Informationen f\u00fcr Internet-Anbieter"), &TInfoForm::AnbButtonClick},
      {ProgInfoButton, ProgInfoLabel, "ProgInfoButton", "ProgInfoLabel", "proginfo",
       QStringLiteral("Informationen \u00fcber weitere Programme"), &TInfoForm::ProgInfoButtonClick},
  };
  int top = 10;
  for (const Row &row : rows) {
    row.button = makePictureButton(Panel1, QString::fromLatin1(row.buttonName), row.icon);
    row.button->move(10, top);
    row.label = platform::makeLabel(Panel1, row.caption, QString::fromLatin1(row.labelName));
    row.label->move(10 + PictureButtonSize + 10, top + (PictureButtonSize - row.label->height()) / 2);
    nameButtonByLabel(*row.button, *row.label);
    // The table is gone once FormCreate returns, so the lambda keeps its own copy of the method
    // pointer and no reference to the row.
    auto handler = row.handler;
    connect(row.button, &QPushButton::clicked, this,
            [this, handler] { platform::guarded([this, handler] { (this->*handler)(); }); });
    top += PictureButtonSize + 10;
  }
  // After the loop top lies 10 pixels below the last button, which makes it the panel's height
  // including the lower margin.
  Panel1->resize(AnbLabel->x() + AnbLabel->width() + 50, top);

  OKButton = makeOkButton(*this, QStringLiteral("OK"));
  placeOkBelow(*this, *OKButton, *Panel1, Panel1->width() + 20);
  connect(OKButton, &QPushButton::clicked, this, &TInfoForm::OKButtonClick);
}

void TInfoForm::StatButtonClick() { OpenStatForm(form_); }

void TInfoForm::InfoButtonClick() {
  TUseForm page(this);
  platform::ModalRunner::run(page);
}

void TInfoForm::AnbButtonClick() {
  TAnbieterForm page(this);
  platform::ModalRunner::run(page);
}

void TInfoForm::ProgInfoButtonClick() {
  TProgInfoForm page(this);
  platform::ModalRunner::run(page);
}

void TInfoForm::OKButtonClick() { reject(); }

}  // namespace info
