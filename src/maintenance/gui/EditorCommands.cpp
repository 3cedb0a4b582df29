// Commands of the entry editor and the new-provider merge.
#include "maintenance/RowOperations.h"
#include "maintenance/gui/TInsertForm.h"
#include "maintenance/gui/TNeueAnbForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"
#include "search/ResultListModel.h"
#include "search/SearchCriteria.h"

#include <QComboBox>
#include <QListView>

namespace mainwin {
using catalog::Field;
using platform::MessageService;
using platform::MsgType;

namespace {
// The text is held as Windows-1252 bytes, \xE4 being the a umlaut; the escape ends there because
// the h that follows is no hex digit.
constexpr std::string_view NoProviderSelected = "Bitte zuerst einen Anbieter ausw\xE4hlen";

// DelPrivCombo for a leaving row. An empty value holds no profile but one with an empty
// name, so most rows need no walk over the profiles.
void leaveProfiles(favourites::ProfileList &profiles, std::string_view value) {
  // Blanks alone count as empty: for "  " with no profile named "" the function returns here,
  // while a value such as "A" goes on to DelPrivCombo.
  if (platform::trimBlanks(value).empty() && profiles.indexOf("") < 0) return;
  profiles.DelPrivCombo(std::string(value));
}

// The dialog lives in its own block, so it is destroyed before the main window refreshes and takes
// the focus back.
void runEditor(TNetForm &form, maintenance::EditorModes mode, const QString &address = {}, const QString &title = {}) {
  {
    maintenance::TInsertForm dialog(form);
    // Mode and dropped texts must be set before run, since the dialog reads them when it is shown.
    dialog.EditorMode = mode;
    dialog.DroppedAddress = address;
    dialog.DroppedTitle = title;
    platform::ModalRunner::run(dialog);
  }
  // SaveButtonClick clears this flag and reject sets it, so a cancelled editor leaves the result
  // list as it stands.
  if (form.DialogCancelled) return;
  form.FormActivate();
  form.FocusResultList();
}
}  // namespace

void TNetForm::AddButtonClick() { runEditor(*this, maintenance::EditorModes::Add); }

void TNetForm::InsertDroppedLink(const QString &address, const QString &title) {
  runEditor(*this, maintenance::EditorModes::Add, address, title);
}

void TNetForm::EditButtonClick() {
  if (SelectedLine() < 0) {
    MessageService::show(MsgType::Information, NoProviderSelected, platform::MbOk);
    return;
  }
  runEditor(*this, maintenance::EditorModes::Edit);
}

void TNetForm::SubButtonClick() {
  int line = SelectedLine();
  if (line < 0) {
    MessageService::show(MsgType::Information, NoProviderSelected, platform::MbOk);
    return;
  }
  if (MessageService::show(MsgType::Confirmation,
                           std::string_view("Sind Sie sicher, da\xDF der Anbieter gel\xF6scht werden soll?"),
                           platform::MbYes | platform::MbNo) != platform::MbYes)
    return;
  platform::BusyCursor hourglass;
  // The selected line counts within the result list; rowAt turns it into the row of the catalogue,
  // which the calls below expect.
  std::size_t row = Results.rowAt(std::size_t(line));
  // The profiles are read and released first, while the row still holds its own record.
  leaveProfiles(ProfileList, Catalog.get(row, Field::Profiles));
  maintenance::AnbDelete(Catalog, row);
  RemoveResultLine(std::size_t(line), true);
}

void TNetForm::AlleselektiertenAnbieterlschen1Click() {
  if (SelectedLine() < 0) {
    MessageService::show(MsgType::Information, std::string_view("Keine selektierten Anbieter vorhanden."),
                         platform::MbOk);
    return;
  }
  if (MessageService::show(
          MsgType::Confirmation,
          std::string_view("Sind Sie sicher, da\xDF alle selektierten Anbieter gel\xF6scht werden sollen?"),
          platform::MbYes | platform::MbNo) != platform::MbYes)
    return;
  platform::BusyCursor hourglass;
  // From the last line to the first, as the rows leave: listed rows stand in ascending order.
  const std::vector<std::size_t> &rows = Results.rows();
  // With three rows k runs 2, 1, 0, and with none the body is skipped. No row is deleted yet, so
  // each index still fits.
  for (std::size_t k = rows.size(); k-- > 0;) leaveProfiles(ProfileList, Catalog.get(rows[k], Field::Profiles));
  maintenance::AnbDeleteRows(Catalog, rows);
  // rows is a reference obtained from Results, so clearing comes only after AnbDeleteRows has read
  // it.
  Results.clear();
  ResultModel->publishReset();
  ListBox1->viewport()->update();
  ListBox1Click();
}

void TNetForm::NeueAnbButtonClick() {
  {
    maintenance::TNeueAnbForm dialog(*this);
    platform::ModalRunner::run(dialog);
  }
  if (DialogCancelled) return;
  // Merged records may bring profiles: the selection box shows them at once.
  if (SearchCriterion() == CritFavourites) CopyPrivCombo(ComboBox2, platform::toAnsi(ComboBox2->currentText()));
  FormActivate();
  FocusResultList();
}

}  // namespace mainwin
