/*
 * Asks for a profile and, after a confirmation, deletes all favourites in it. Each showing refills
 * the combo box through showEvent and FormActivate. The outcome goes to the main window in
 * DialogCancelled, which the command that ran the dialog reads afterwards. OK closes the dialog
 * even when the question is answered with No, so the flag and not the dialog result tells the two
 * apart.
 */
#include "favourites/gui/TDelPrivForm.h"

#include "favourites/ProfileEdits.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace favourites {
using platform::layoutButtons;
using platform::layoutPanel;
using platform::makeButton;
using platform::makeLabel;
using platform::makePanel;
using platform::MessageService;
using platform::MsgType;
using platform::OkPlace;
using platform::setDialogFrame;

TDelPrivForm::TDelPrivForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TDelPrivForm::FormCreate() {
  setObjectName(QStringLiteral("DelPrivForm"));
  setWindowTitle(QStringLiteral("Alle privaten Favoriten l\u00f6schen"));
  setDialogFrame(*this);
  Panel1 = makePanel(*this);
  SelectLabel =
      makeLabel(Panel1, QStringLiteral("Auswahl des zu l\u00f6schenden Profils:"), QStringLiteral("SelectLabel"));
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  layoutPanel(*Panel1, {{SelectLabel, ComboBox1}}, 150);

  OKButton = makeButton(this, QStringLiteral("&OK"), QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CloseButton = makeButton(this, QStringLiteral("&Abbruch"), QStringLiteral("CloseButton"));
  layoutButtons(*this, *Panel1, CloseButton, OKButton, nullptr, OkPlace::Right);

  connect(OKButton, &QPushButton::clicked, this, [this] {
    // A run-time error leaves the favourites as far as they were changed: rebuild the list.
    form_.DialogCancelled = false;
    // guarded keeps a run-time error inside the handler, so accept() still follows and the dialog
    // closes.
    platform::guarded([this] { OKButtonClick(); });
    accept();
  });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

void TDelPrivForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  platform::guarded([this] { FormActivate(); });
}

// Runs at every showing, so the combo box follows the current profile list.
void TDelPrivForm::FormActivate() { form_.CopyPrivCombo(ComboBox1, "STANDARD"); }

void TDelPrivForm::OKButtonClick() {
  const std::string name = platform::toAnsi(ComboBox1->currentText());
  std::string question = "Sind Sie sicher, da\xDF alle privaten Favoriten in " + name + " gel\xF6scht werden sollen?";
  // Anything but Yes counts as a cancel; the handler of the OK button then still closes the
  // dialog, with nothing deleted.
  if (MessageService::show(MsgType::Warning, question, platform::MbYes | platform::MbNo) != platform::MbYes) {
    form_.DialogCancelled = true;
    return;
  }
  // Set before deleteProfile, so that an error halfway through still makes the caller rebuild its
  // list.
  form_.DialogCancelled = false;
  deleteProfile(form_.Catalog, form_.ProfileList, name);
}

void TDelPrivForm::CloseButtonClick() { reject(); }

// QDialog calls this for Escape and for closing the window, and CloseButtonClick comes here too,
// so each of these ways sets the flag.
void TDelPrivForm::reject() {
  form_.DialogCancelled = true;
  QDialog::reject();
}

}  // namespace favourites
