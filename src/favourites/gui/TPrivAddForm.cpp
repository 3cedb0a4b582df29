/*
 * Asks for a profile name and adds catalogue rows to that profile. The name is typed or taken over
 * from the list of existing profiles. AddAllListed, set by the main window before the dialog runs,
 * decides between the selected line and the whole result list. Rows that addToProfile refuses are
 * reported one by one after the work is done.
 */
#include "favourites/gui/TPrivAddForm.h"

#include "favourites/ProfileEdits.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"
#include "platform/gui/Messages.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace favourites {
using platform::layoutPanel;
using platform::makeLabel;
using platform::makePanel;
using platform::MessageService;
using platform::MsgType;
using platform::setDialogFrame;

TPrivAddForm::TPrivAddForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TPrivAddForm::FormCreate() {
  setObjectName(QStringLiteral("PrivAddForm"));
  setWindowTitle(QStringLiteral("Anbieter zu den privaten Favoriten hinzuf\u00fcgen"));
  setDialogFrame(*this);
  Panel1 = makePanel(*this);
  SelectLabel =
      makeLabel(Panel1, QStringLiteral("Profil/Kategorie privater Favoriten:"), QStringLiteral("SelectLabel"));
  PrivFavName = new QLineEdit(Panel1);
  PrivFavName->setObjectName(QStringLiteral("PrivFavName"));
  ProfileLabel =
      makeLabel(Panel1, QStringLiteral("Vorhandende Profile priv. Favoriten:"), QStringLiteral("ProfileLabel"));
  PrivFavList = new QComboBox(Panel1);
  PrivFavList->setObjectName(QStringLiteral("PrivFavList"));
  layoutPanel(*Panel1, {{SelectLabel, PrivFavName}, {ProfileLabel, PrivFavList}}, 150);

  const platform::OkCancelHelpRow row = platform::makeOkCancelHelpRow(*this, *Panel1, QStringLiteral("CloseButton"));
  OKButton = row.ok;
  CloseButton = row.cancel;
  HelpButton = row.help;

  // Every choice by the user, also of the item shown already; a choice by the program
  // raises no change.
  connect(PrivFavList, &QComboBox::activated, this, [this] { platform::guarded([this] { PrivFavListChange(); }); });
  connect(OKButton, &QPushButton::clicked, this, [this] {
    platform::guarded([this] { OKButtonClick(); });
    accept();  // closes after OK in every case, also after a refused name or a run-time error
  });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
}

void TPrivAddForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The form outlives its dialog runs, so the fields are reset here and not in the constructor; a
  // name typed last time would otherwise still stand.
  platform::guarded([this] { FormActivate(); });
}

void TPrivAddForm::FormActivate() {
  // Set separately, because filling the list from the program raises no activated signal and so
  // does not reach PrivFavListChange.
  PrivFavName->setText(QString::fromLatin1(StandardProfile));
  form_.CopyPrivCombo(PrivFavList, StandardProfile);
}

void TPrivAddForm::PrivFavListChange() { PrivFavName->setText(PrivFavList->currentText()); }

// An empty fault text means the name is accepted. Being static, the check needs no form and
// TPrivChangeForm can call it directly.
bool TPrivAddForm::DataOK(const std::string &name) {
  std::string fault = profileNameFault(name);
  if (fault.empty()) return true;
  MessageService::show(MsgType::Information, fault, platform::MbOk);
  return false;
}

void TPrivAddForm::OKButtonClick() {
  const std::string name = platform::toAnsi(PrivFavName->text());
  if (!DataOK(name)) return;
  std::vector<std::size_t> rows;
  // Optional, so that the busy cursor appears only for the whole list and can be ended before the
  // function returns.
  std::optional<platform::BusyCursor> hourglass;
  if (form_.AddAllListed) {
    hourglass.emplace();
    rows = form_.Results.rows();
  } else {
    int line = form_.SelectedLine();
    // With no line selected, or one beyond the results, nothing is added and no message appears;
    // the dialog still closes.
    if (line < 0 || std::size_t(line) >= form_.ResultCount()) return;
    rows.push_back(form_.Results.rowAt(std::size_t(line)));
  }
  // rows holds catalogue rows, not lines of the result list. The returned rows are those that were
  // not added.
  std::vector<std::size_t> refused = addToProfile(form_.Catalog, form_.ProfileList, rows, name);
  // Ends the busy cursor before the messages, which wait for the user.
  hourglass.reset();
  for (std::size_t row : refused)
    MessageService::show(MsgType::Information, addRefusedMessage(form_.Catalog.get(row, catalog::Field::Name), name),
                         platform::MbOk);
}

void TPrivAddForm::CloseButtonClick() { reject(); }

void TPrivAddForm::HelpButtonClick() { platform::HelpSystem::showTopic(4); }

}  // namespace favourites
