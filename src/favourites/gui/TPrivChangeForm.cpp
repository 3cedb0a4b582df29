/*
 * Renames a favourite profile and stays open for further renames. Choosing a profile in the list
 * copies its name into the edit field and remembers it in OldProfileName; the OK button then
 * passes that name and the edited one to ChangePrivFav. Names go through the same check as in the
 * add dialog, and the standard profile cannot be renamed.
 */
#include "favourites/gui/TPrivChangeForm.h"

#include "favourites/ProfileEdits.h"
#include "favourites/gui/TPrivAddForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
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

TPrivChangeForm::TPrivChangeForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TPrivChangeForm::FormCreate() {
  setObjectName(QStringLiteral("PrivChangeForm"));
  setWindowTitle(QStringLiteral("Priv. Favoriten Kategoriename \u00e4ndern"));
  setDialogFrame(*this, true);
  Panel1 = makePanel(*this);
  Label2 = makeLabel(Panel1, QStringLiteral("Bisherige Bezeichnung:"), QStringLiteral("Label2"));
  PrivFavList = new QComboBox(Panel1);
  PrivFavList->setObjectName(QStringLiteral("PrivFavList"));
  Label5 = makeLabel(Panel1, QStringLiteral("Neue Bezeichnung:"), QStringLiteral("Label5"));
  PrivFavName = new QLineEdit(Panel1);
  PrivFavName->setObjectName(QStringLiteral("PrivFavName"));
  layoutPanel(*Panel1, {{Label2, PrivFavList}, {Label5, PrivFavName}}, 150);

  OKButton = makeButton(this, QStringLiteral("&Ausf\u00fchren"), QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CloseButton = makeButton(this, QStringLiteral("&Schlie\u00dfen"), QStringLiteral("CloseButton"));
  layoutButtons(*this, *Panel1, CloseButton, OKButton, nullptr, OkPlace::Right, 100);

  // Every choice by the user, also of the item shown already; a choice by the program
  // raises no change.
  connect(PrivFavList, &QComboBox::activated, this, [this] { platform::guarded([this] { PrivFavListChange(); }); });
  // No accept() follows, unlike in the add and delete dialogs: the form stays open after a rename,
  // a refusal or a run-time error.
  connect(OKButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { OKButtonClick(); }); });
  // Closing needs no flag for the main window, which goes by its search criterion when the dialog
  // ends.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrivChangeForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  platform::guarded([this] { FormActivate(); });
}

void TPrivChangeForm::FormActivate() {
  PrivFavName->setText(QString::fromLatin1(StandardProfile));
  form_.CopyPrivCombo(PrivFavList, StandardProfile);
  // Called by hand, since a choice by the program raises no activated signal. Without it
  // OldProfileName would be empty at the first showing, or left over from an earlier one.
  PrivFavListChange();
}

void TPrivChangeForm::PrivFavListChange() {
  PrivFavName->setText(PrivFavList->currentText());
  // Kept apart from the edit field, whose text the user changes before pressing OK.
  OldProfileName = platform::toAnsi(PrivFavList->currentText());
}

void TPrivChangeForm::OKButtonClick() {
  const std::string newName = platform::toAnsi(PrivFavName->text());
  // The new name is checked first, so a faulty one is reported even when the standard profile is
  // chosen.
  if (!TPrivAddForm::DataOK(newName)) return;
  // Compared with sameProfileName, the equality the profile list itself uses, rather than byte by
  // byte.
  if (sameProfileName(OldProfileName, StandardProfile)) {
    MessageService::show(MsgType::Information,
                         QStringLiteral("Die Bezeichnung der Kategorie \"Standard\" kann nicht ge\u00e4ndert werden."),
                         platform::MbOk);
    // Puts the unchanged name back into the field, so that it matches the chosen profile again.
    PrivFavName->setText(platform::fromAnsi(OldProfileName));
    return;
  }
  // ChangePrivFav returns the catalogue rows it refused; each gets a message of its own, and an
  // empty result shows none.
  for (std::size_t row : ChangePrivFav(form_.Catalog, form_.ProfileList, OldProfileName, newName))
    MessageService::show(MsgType::Information,
                         renameRefusedMessage(form_.Catalog.get(row, catalog::Field::Name), OldProfileName, newName),
                         platform::MbOk);
  form_.CopyPrivCombo(PrivFavList, newName);
}

}  // namespace favourites
