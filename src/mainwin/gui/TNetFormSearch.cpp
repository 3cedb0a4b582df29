// The search by criteria, the result list and its index, the details panel, the list keys
// and the context menu of the main window.
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/EventStep.h"
#include "search/ResultListModel.h"
#include "search/SearchCriteria.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>
#include <optional>

namespace mainwin {
namespace {
// Catalogue rows between two turns of the pending events. The test is i % 100 == 0, so the first
// turn comes before row 0 is matched, the next before row 100.
constexpr int EventStep = 100;
}  // namespace

int TNetForm::SearchCriterion() const { return ComboBox1->currentIndex(); }

// Qt keeps the current line and the selected lines apart, and a line can be current without being
// selected. Only one that is both counts; otherwise the result is -1.
int TNetForm::SelectedLine() const {
  QModelIndex current = ListBox1->currentIndex();
  if (!current.isValid() || !ListBox1->selectionModel()->isSelected(current)) return -1;
  return current.row();
}

// A line outside the list, -1 included, clears both the selection and the current line, so
// SelectedLine() then gives -1. Callers may therefore pass 0 for an empty list.
void TNetForm::SelectLine(int line) {
  if (line < 0 || line >= ResultModel->rowCount()) {
    ListBox1->selectionModel()->clear();
    return;
  }
  QModelIndex index = ResultModel->index(line);
  ListBox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// Adding and removing exclude each other: while the favourites are listed only the removing
// commands are enabled, under every other criterion only the adding ones.
void TNetForm::setFavouriteCommands(int criterion) {
  bool favourites = criterion == CritFavourites;
  PersAddButton->setEnabled(!favourites);
  PersAllButton->setEnabled(!favourites);
  PersAdd1->setEnabled(!favourites);
  PersAll1->setEnabled(!favourites);
  PersSubButton->setEnabled(favourites);
  PrivClearButton->setEnabled(favourites);
  PersSub1->setEnabled(favourites);
  PrivClear1->setEnabled(favourites);
}

// Called with false for the length of a search and with true at its end. The criterion box, the
// selection box and the search text are not touched here, so the user can change them while a
// search runs.
void TNetForm::setCommandsEnabled(bool enabled) {
  for (QToolButton *button : SpeedPanel->findChildren<QToolButton *>()) button->setEnabled(enabled);
  for (QMenu *menu : {DateiMenu, PrivMenu, DatenbankMenu, BrowserMenu, KonfigMenu, HilfeMenu})
    menu->menuAction()->setEnabled(enabled);
  for (QAction *action : {Datenbankspeichern1, ExitItem, AnbieterNeu1, AnbieterLoeschen1, AnbieterEditieren1, PersAdd1,
                          PersSub1, PrivClear1, N2, About1})
    action->setEnabled(enabled);
  ListBox1->setEnabled(enabled);
  ListBox2->setEnabled(enabled);
  // Has to come last: the loops above have just enabled adding and removing alike, and this
  // switches off the half that does not fit the criterion.
  if (enabled) setFavouriteCommands(SearchCriterion());
}

void TNetForm::ComboBox1Change() {
  // A new criterion empties the lists first.
  Results.clear();
  ResultModel->publishReset();
  ListBox2->clear();
  // The favourite commands and the boxes follow the criterion; every criterion but
  // "Name" searches at once.
  int criterion = SearchCriterion();
  setFavouriteCommands(criterion);
  showCriterionControls(criterion);
  // While a search is running this call returns at once; the running pass compares the criterion
  // after its next event step and starts over by itself.
  if (criterion != CritName) FormActivate();
}

void TNetForm::showCriterionControls(int criterion) {
  SuchstrLabel->hide();
  Edit1->hide();
  ComboBox2->hide();
  SuchauswLabel->hide();
  // Emptying and filling the box moves its current index. The blocker holds back the signals for
  // that until the method returns, so no handler sees a half-filled box.
  QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  ComboBox2->setCurrentText(QString());
  if (usesSearchField(criterion)) {
    Edit1->show();
    SuchstrLabel->show();
  }
  if (!usesSelectionBox(criterion)) return;
  ComboBox2->show();
  SuchauswLabel->show();
  if (criterion == CritFavourites) return CopyPrivCombo(ComboBox2, favourites::StandardProfile);
  std::vector<std::string> entries;
  if (criterion == CritAtoZ) {
    entries.reserve(LetterEntries);
    for (int i = 0; i < LetterEntries; ++i) entries.push_back(letterEntry(i));
  }
  // The languages are the fallback: a further criterion that usesSelectionBox() lets through would
  // list them too unless it gets a case of its own here.
  const std::vector<std::string> &names = criterion == CritAtoZ     ? entries
                                          : criterion == CritBranch ? BranchTable.Names
                                                                    : LanguageTable.Names;
  for (const std::string &entry : names) ComboBox2->addItem(platform::fromAnsi(entry));
  ComboBox2->setCurrentIndex(names.empty() ? -1 : 0);
}

void TNetForm::ComboBox2Change() { FormActivate(ComboBox2); }

// Fills the box with the profile names and selects `name`, or the standard profile when `name` is
// not found. With profiles "A" and "B" and no standard one, the standard name is appended at index
// 2: asking for "B" selects 1, asking for "X" selects 2. Of equal names the first wins.
void TNetForm::CopyPrivCombo(QComboBox *box, const std::string &name) {
  QSignalBlocker block(box);
  box->clear();
  box->setCurrentText(QString());
  int standard = -1, wanted = -1;
  for (const auto &profile : ProfileList.entries()) {
    // The count before addItem() is the index that this profile is about to get.
    if (standard < 0 && favourites::sameProfileName(profile.name, favourites::StandardProfile)) standard = box->count();
    if (wanted < 0 && favourites::sameProfileName(profile.name, name)) wanted = box->count();
    box->addItem(platform::fromAnsi(profile.name));
  }
  if (standard < 0) {
    standard = box->count();
    if (wanted < 0 && favourites::sameProfileName(favourites::StandardProfile, name)) wanted = standard;
    box->addItem(QString::fromLatin1(favourites::StandardProfile));
  }
  box->setCurrentIndex(wanted >= 0 ? wanted : standard);
}

// Runs one whole search and returns when it is over, though events are handled meanwhile. `sender`
// decides only whether the hourglass shows: a search started from Edit1 goes without it.
void TNetForm::FormActivate(QObject *sender) {
  // Event handlers that run during the search can call this method again; a nested search would
  // fill the same Results.
  if (SearchRunning) return;
  SearchRunning = true;
  // From here on a modified Edit1 means text typed since the search began, which is what
  // runSearchPass() asks for.
  Edit1->setModified(false);
  searchInputs_.start(ComboBox1->currentIndex(), ComboBox2->currentIndex());
  // Disabling the list would hand its focus on to the criterion box, where the next arrow
  // key changes the criterion.
  listFocusedBeforeSearch_ = focusWidget() == ListBox1;
  setCommandsEnabled(false);
  std::optional<platform::BusyCursor> hourglass;
  if (sender != Edit1) hourglass.emplace();
  try {
    runSearchPass();
  } catch (...) {
    // A failed search leaves an empty list and the window usable, so that it can close.
    for (std::size_t i = 0; i < Catalog.count(); ++i) Catalog.setResultLine(i, -1);
    Results.clear();
    ResultModel->publishReset();
    ListBox2->clear();
    // A close requested during the failed search is dropped; left set, the flag would close the
    // window after the next successful one.
    closeAfterSearch_ = false;
    endSearch();
    throw;
  }
  hourglass.reset();
  endSearch();
  // Sent after endSearch(), so that a receiver finds the commands enabled and can start another
  // search.
  emit SearchEnded();
  if (closeAfterSearch_) {
    closeAfterSearch_ = false;
    close();
  }
}

// The order matters: Qt ignores setFocus() on a disabled widget, so the list is enabled first.
// SearchRunning falls last, so a search requested by a handler during these steps is still
// ignored.
void TNetForm::endSearch() {
  setCommandsEnabled(true);
  if (listFocusedBeforeSearch_) ListBox1->setFocus(Qt::OtherFocusReason);
  SearchRunning = false;
}

// Matches every catalogue row against a snapshot of the inputs, and begins again at row 0 with a
// new snapshot when the inputs change on the way.
void TNetForm::runSearchPass() {
  platform::EventStep events;
  auto restart = [this, &events] {
    Results.clear();
    ResultModel->publishReset();
    ListBox2->clear();
    events.touched();
  };
  // Reads the widgets once; the matcher works on this copy, so a changed input takes effect only
  // when the matcher is rebuilt.
  auto query = [this] {
    SearchQuery q;
    q.criterion = ComboBox1->currentIndex();
    q.selection = ComboBox2->currentIndex();
    q.searchText = platform::toAnsi(Edit1->text());
    q.profileName = platform::toAnsi(ComboBox2->currentText());
    if (q.criterion == CritUnreachable) q.addressFails = UnreachableTest();
    return q;
  };
  restart();
  Results.reserve(Catalog.count());
  RowMatcher matcher(query(), LanguageTable, BranchTable);
  QElapsedTimer sincePublished;
  sincePublished.start();
  for (std::size_t i = 0; i < Catalog.count(); ++i) {
    if (i % EventStep == 0) {
      // A long search shows its growing result at an interval rather than at every event
      // step: each showing repaints the list and moves its scroll bar.
      if (sincePublished.elapsed() >= RefreshIntervalMs) {
        ResultModel->publishAppended();
        sincePublished.restart();
        events.touched();
      }
      if (SearchStepHook) {
        SearchStepHook();
        events.touched();
      }
      events.run();
      // Only the events change the criterion, the selection or the text: they are looked
      // at once the events have run.
      if (searchInputs_.mustRestart(ComboBox1->currentIndex(), ComboBox2->currentIndex(), Edit1->isModified())) {
        Edit1->setModified(false);
        // The iteration goes on with row 0 and does not pass ++i first. If the change is noticed
        // at row 300, row 0 is matched right away and the events run next at row 100.
        i = 0;
        restart();
        matcher = RowMatcher(query(), LanguageTable, BranchTable);
        // The events may have emptied the catalogue, and then there is no row 0 for the test
        // below.
        if (Catalog.count() == 0) break;
      }
    }
    Results.test(Catalog, i, matcher.matches(Catalog, i));
  }
  // Shows the lines found since the last interval; a search shorter than RefreshIntervalMs shows
  // its result here for the first time.
  ResultModel->publishAppended();

  SelectLine(0);
  ListBox1Click();
}

// Takes a line out of Results first and then out of the view's model. The selection stays at the
// same number, or moves up when the last line went: of five lines, removing 2 selects the new 2,
// removing 4 selects 3. Removing the only line gives -1, which clears the selection.
void TNetForm::RemoveResultLine(std::size_t line, bool rowDeleted) {
  Results.removeLine(Catalog, line, rowDeleted);
  ResultModel->publishRemoved(int(line));
  int next = int(line) < ResultModel->rowCount() ? int(line) : int(line) - 1;
  SelectLine(next);
  ListBox1->viewport()->update();
  // The selected number can be the same as before while another entry now stands there, so the
  // details are rebuilt explicitly.
  ListBox1Click();
}

// The details are emptied before the checks, so that without a valid selection the panel stays
// blank. A line number is only a place in the list; rowAt() turns it into the catalogue row.
void TNetForm::ListBox1Click() {
  ListBox2->clear();
  int line = SelectedLine();
  if (line < 0 || std::size_t(line) >= Results.ResultCount()) return;
  std::size_t row = Results.rowAt(std::size_t(line));
  QStringList lines;
  for (const std::string &text : detailLines(Catalog, row, LanguageTable.Names, LanguageTable.Codes))
    lines << platform::fromAnsi(text);
  if (QString checked = CheckDetailLine(row); !checked.isEmpty()) lines << checked;
  ShowDetails(lines);
}

void TNetForm::ListBox1KeyDown(int key, bool keypad) {
  if (key == Qt::Key_Delete) {
    SubButtonClick();
  } else if (key == Qt::Key_Insert) {
    AddButtonClick();
  } else if (keypad && key == Qt::Key_Plus) {
    // The keys call the handlers directly, past the disabled state of the buttons, so plus and
    // minus repeat the rule of setFavouriteCommands().
    if (SearchCriterion() != CritFavourites) PersAddButtonClick();
  } else if (keypad && key == Qt::Key_Minus) {
    if (SearchCriterion() == CritFavourites) PersSubButtonClick();
  }
}

void TNetForm::NetPopupMenuPopup() {
  bool favourites = SearchCriterion() == CritFavourites;
  // The numbers are places in PopupItems: 0 and 5 show outside the favourites, 1 and 6 within
  // them. Inserting or moving a menu item means adjusting them.
  PopupItems[0]->setVisible(!favourites);
  PopupItems[1]->setVisible(favourites);
  PopupItems[5]->setVisible(!favourites);
  PopupItems[6]->setVisible(favourites);
}

}  // namespace mainwin
