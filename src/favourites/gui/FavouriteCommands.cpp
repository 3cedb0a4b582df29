// The favourite commands of the main window.
#include "favourites/ProfileEdits.h"
#include "favourites/gui/TDelPrivForm.h"
#include "favourites/gui/TPrivAddForm.h"
#include "favourites/gui/TPrivChangeForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"
#include "search/SearchCriteria.h"

#include <QComboBox>

namespace mainwin {
using platform::MessageService;
using platform::MsgType;

namespace {
// The bytes are Windows-1252, where \xE4 is "ä". A hex escape runs on over every hex digit that
// follows; here the "h" ends it.
constexpr std::string_view NoProviderSelected = "Bitte zuerst einen Anbieter ausw\xE4hlen";
}

// Has to run before the two add commands below, which dereference PrivAddForm.
void TNetForm::CreatePrivAddForm() { PrivAddForm = std::make_unique<favourites::TPrivAddForm>(*this); }

void TNetForm::PersAddButtonClick() {
  if (SelectedLine() < 0) {
    MessageService::show(MsgType::Information, NoProviderSelected, platform::MbOk);
    return;
  }
  // The dialog's OK handler reads this flag. The form is reused, so each command sets it before
  // the dialog runs; otherwise the choice of the previous command would still apply.
  AddAllListed = false;
  platform::ModalRunner::run(*PrivAddForm);
}

void TNetForm::PersAllButtonClick() {
  // A selected line is asked for although every listed provider is added.
  if (SelectedLine() < 0) {
    MessageService::show(MsgType::Information, NoProviderSelected, platform::MbOk);
    return;
  }
  AddAllListed = true;
  platform::ModalRunner::run(*PrivAddForm);
}

void TNetForm::PersSubButtonClick() {
  int line = SelectedLine();
  if (line < 0) {
    MessageService::show(MsgType::Information, NoProviderSelected, platform::MbOk);
    return;
  }
  if (MessageService::show(MsgType::Confirmation,
                           std::string_view("Sind Sie sicher, da\xDF der Anbieter aus der Liste privater Favoriten "
                                            "gel\xF6scht werden soll?"),
                           platform::MbYes | platform::MbNo) != platform::MbYes)
    return;
  // Taken before CopyPrivCombo works on the same combo box, and passed to it as the profile to
  // show.
  const std::string profile = platform::toAnsi(ComboBox2->currentText());
  // rowAt turns the line of the result list into a catalogue row. The line must still be in the
  // list here, so RemoveResultLine comes last.
  favourites::removeFromProfile(Catalog, ProfileList, Results.rowAt(std::size_t(line)), profile);
  CopyPrivCombo(ComboBox2, profile);
  RemoveResultLine(std::size_t(line), false);
}

void TNetForm::PrivClearButtonClick() {
  {
    favourites::TDelPrivForm dialog(*this);
    platform::ModalRunner::run(dialog);
  }
  // The flag, not the result of the dialog, tells whether to rebuild. It is also false after a
  // deletion that broke off with a run-time error.
  if (!DialogCancelled) {
    CopyPrivCombo(ComboBox2, favourites::StandardProfile);
    FormActivate();
    FocusResultList();
  }
}

void TNetForm::PrivFavoritenKategorienamendern1Click() {
  {
    favourites::TPrivChangeForm dialog(*this);
    platform::ModalRunner::run(dialog);
  }
  // The rename dialog reports no outcome, so the list is rebuilt however it was closed, but only
  // while the search shows favourites.
  if (SearchCriterion() == CritFavourites) {
    CopyPrivCombo(ComboBox2, favourites::StandardProfile);
    FormActivate();
    FocusResultList();
  }
}

}  // namespace mainwin
