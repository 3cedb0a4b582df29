/*
 * Edits the language and branch tables through two parallel lists, the visible names and the
 * hidden codes, whose equal line numbers tie a name to its code. Each insertion, renaming or
 * deletion changes both lists first and then copies them into the table in memory by KatSave, so
 * switching the selector can reload from there. Writing to the file waits until the dialog closes.
 * RemoveLine and InsertLine also keep CategoryCount in step, so single lines should be changed
 * through them.
 */
#include "maintenance/gui/TKatChangeForm.h"

#include "catalog/Settings.h"
#include "maintenance/CategoryEdits.h"
#include "maintenance/EditorRules.h"
#include "maintenance/RowOperations.h"
#include "maintenance/gui/TChangeKurzForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace maintenance {
using platform::MessageService;
using platform::MsgType;

namespace {
constexpr int Margin = 10;
constexpr int LabelGap = 3;
constexpr int ListWidth = 200;
constexpr int ListHeight = 160;
constexpr int ButtonWidth = 100;
constexpr int EditWidth = 200;

// One past the last pixel: y 10 and height 20 give 30, where QRect::bottom would give 29.
int bottomOf(const QWidget *widget) { return widget->y() + widget->height(); }
int rightOf(const QWidget *widget) { return widget->x() + widget->width(); }

void inform(std::string_view ansiText) { MessageService::show(MsgType::Information, ansiText, platform::MbOk); }
}  // namespace

TKatChangeForm::TKatChangeForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TKatChangeForm::FormCreate() {
  setObjectName(QStringLiteral("KatChangeForm"));
  setWindowTitle(QStringLiteral("Suchkategorien \u00e4ndern/editieren"));
  platform::setDialogFrame(*this);
  Panel1 = platform::makePanel(*this);

  KatLabel = platform::makeLabel(Panel1, QStringLiteral("Suchkategorie:"), QStringLiteral("KatLabel"));
  KatLabel->move(Margin, Margin);
  KatSelectCombo = new QComboBox(Panel1);
  KatSelectCombo->setObjectName(QStringLiteral("KatSelectCombo"));
  KatSelectCombo->setAccessibleName(KatLabel->accessibleName());
  KatLabel->setBuddy(KatSelectCombo);
  KatSelectCombo->setGeometry(Margin, bottomOf(KatLabel) + LabelGap, ListWidth, KatSelectCombo->sizeHint().height());
  KritLabel = platform::makeLabel(Panel1, QStringLiteral("Suchkriterium:"), QStringLiteral("KritLabel"));
  KritLabel->move(Margin, bottomOf(KatSelectCombo) + Margin);
  KatListBox = new QListWidget(Panel1);
  KatListBox->setObjectName(QStringLiteral("KatListBox"));
  KatListBox->setAccessibleName(KritLabel->accessibleName());
  KritLabel->setBuddy(KatListBox);
  KatListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  KatListBox->setGeometry(Margin, bottomOf(KritLabel) + LabelGap, ListWidth, ListHeight);
  KatListBox->installEventFilter(this);
  // Line i holds the code for line i of KatListBox; the list stays hidden and merely stores.
  KatKurzBox = new QListWidget(this);
  KatKurzBox->setObjectName(QStringLiteral("KatKurzBox"));
  KatKurzBox->hide();

  KatEdit = new QLineEdit(Panel1);
  KatEdit->setObjectName(QStringLiteral("KatEdit"));
  KatEdit->setAccessibleName(QStringLiteral("Neue Kategorie"));
  KatEdit->installEventFilter(this);
  const int rowHeight = KatEdit->sizeHint().height();
  KatPlus = platform::makeButton(Panel1, QStringLiteral("<<  &Einf\u00fcgen"), QStringLiteral("KatPlus"));
  KatChange = platform::makeButton(Panel1, QStringLiteral("&\u00c4ndern"), QStringLiteral("KatChange"));
  KatMinus = platform::makeButton(Panel1, QStringLiteral(">> &L\u00f6schen"), QStringLiteral("KatMinus"));
  // The three buttons stand below each other, the first level with the list and the input field.
  int top = KatListBox->y();
  for (QPushButton *button : {KatPlus, KatChange, KatMinus}) {
    button->setGeometry(rightOf(KatListBox) + 5, top, ButtonWidth, rowHeight);
    top += rowHeight + Margin;
  }
  KatEdit->setGeometry(rightOf(KatPlus) + 5, KatListBox->y(), EditWidth, rowHeight);
  Panel1->resize(rightOf(KatEdit) + Margin, bottomOf(KatListBox) + Margin);

  OKButton = platform::makeButton(this, QStringLiteral("&Schlie\u00dfen"), QStringLiteral("OKButton"));
  // As the default button it also answers Enter, so Enter typed in KatEdit closes the dialog
  // rather than inserting the name.
  OKButton->setDefault(true);
  platform::layoutButtons(*this, *Panel1, nullptr, OKButton, nullptr, platform::OkPlace::Centre, ButtonWidth);

  connect(KatSelectCombo, &QComboBox::currentIndexChanged, this,
          [this] { platform::guarded([this] { KatSelectChange(); }); });
  connect(KatPlus, &QPushButton::clicked, this, [this] { platform::guarded([this] { KatPlusClick(); }); });
  connect(KatChange, &QPushButton::clicked, this, [this] { platform::guarded([this] { KatChangeClick(); }); });
  connect(KatMinus, &QPushButton::clicked, this, [this] { platform::guarded([this] { KatMinusClick(); }); });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// accept and reject both end here. The result passed in is dropped, so callers see Accepted either
// way.
void TKatChangeForm::done(int) {
  // Every way out (the button, Esc, the close box) saves, and the dialog closes also when the
  // save fails: the tables in memory stand.
  platform::guarded([this] { OKButtonClick(); });
  QDialog::done(QDialog::Accepted);
}

void TKatChangeForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  platform::guarded([this] { FormActivate(); });
}

// Del and Ins act only in their own widget. Returning true ends the event there, so Ins does not
// reach the line edit as well; other keys go on as usual.
bool TKatChangeForm::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == KatListBox && key == Qt::Key_Delete) {
      platform::guarded([this, key] { KatListBoxKeyDown(key); });
      return true;
    }
    if (watched == KatEdit && key == Qt::Key_Insert) {
      platform::guarded([this, key] { KatEditKeyDown(key); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TKatChangeForm::FormActivate() {
  KatSelectComboAdd();
  OKButton->setFocus();
}

void TKatChangeForm::KatSelectComboAdd() {
  {
    // Clearing and refilling the combo can fire currentIndexChanged several times and reload the
    // lists each time; with signals blocked the one explicit call below does it.
    QSignalBlocker block(KatSelectCombo);
    KatSelectCombo->clear();
    // The order matters: the index of the item is the selector that table() and the code functions
    // take.
    KatSelectCombo->addItem(QStringLiteral("Sprache"));
    KatSelectCombo->addItem(QStringLiteral("Branchen"));
    KatSelectCombo->setCurrentIndex(LanguageSelector);
  }
  NewKatSelect();
}

void TKatChangeForm::KatSelectChange() { NewKatSelect(); }

int TKatChangeForm::Selector() const { return KatSelectCombo->currentIndex(); }

// Any value but BranchSelector yields the language table, so -1 has to be sorted out beforehand.
catalog::CategoryTable &TKatChangeForm::table(int selector) const {
  return selector == BranchSelector ? form_.BranchTable : form_.LanguageTable;
}

void TKatChangeForm::NewKatSelect() {
  KatListBox->clear();
  KatKurzBox->clear();
  // Reset before the early return, so that an unset selector leaves empty lists and a count of 0.
  CategoryCount = 0;
  const int selector = Selector();
  if (selector < 0) return;
  const catalog::CategoryTable &source = table(selector);
  for (std::size_t i = 0; i < source.size(); ++i) {
    KatListBox->addItem(platform::fromAnsi(source.Names[i]));
    KatKurzBox->addItem(platform::fromAnsi(source.Codes[i]));
  }
  CategoryCount = int(source.size());
  if (CategoryCount > 0) KatListBox->setCurrentRow(0);
}

// NameAt and CodeAt need a line from 0 to CategoryCount - 1; the -1 of SelectedLine has to be
// caught first.
std::string TKatChangeForm::NameAt(int line) const { return platform::toAnsi(KatListBox->item(line)->text()); }
std::string TKatChangeForm::CodeAt(int line) const { return platform::toAnsi(KatKurzBox->item(line)->text()); }

std::vector<std::string> TKatChangeForm::names() const {
  std::vector<std::string> lines;
  lines.reserve(std::size_t(CategoryCount));
  for (int i = 0; i < CategoryCount; ++i) lines.push_back(NameAt(i));
  return lines;
}

int TKatChangeForm::SelectedLine() const {
  const QList<QListWidgetItem *> selected = KatListBox->selectedItems();
  return selected.isEmpty() ? -1 : KatListBox->row(selected.front());
}

void TKatChangeForm::RemoveLine(int line) {
  // takeItem hands the item over to the caller, hence the delete.
  delete KatListBox->takeItem(line);
  delete KatKurzBox->takeItem(line);
  --CategoryCount;
}

void TKatChangeForm::InsertLine(int line, const std::string &name, const std::string &code) {
  KatListBox->insertItem(line, platform::fromAnsi(name));
  KatKurzBox->insertItem(line, platform::fromAnsi(code));
  ++CategoryCount;
  KatListBox->setCurrentRow(line);
}

bool TKatChangeForm::KatDataOK(const std::string &name) {
  const std::string_view stripped = platform::trimBlanks(name);
  if (stripped.empty()) {
    inform(EmptyNewNameMessage);
    return false;
  }
  // Compared with the names in the open list, not with the other table.
  if (NameExists(names(), stripped)) {
    inform(NameExistsMessage);
    return false;
  }
  if (HoldsSemicolon(stripped)) {
    inform(SemicolonMessage);
    return false;
  }
  return true;
}

// The position refers to the lists as they stand, so a line to be moved has to be removed before
// the call.
int TKatChangeForm::GetKatInsertRow(const std::string &name) const {
  return int(FindInsertPosition(
      std::size_t(CategoryCount), [this](std::size_t i) { return NameAt(int(i)); }, name));
}

std::optional<std::string> TKatChangeForm::GetKuerzel(const std::string &name, int selector) const {
  // The qualifier picks the free function; the member of the same name would hide it. The search
  // runs on the table, not on the lists, so the two must agree by then.
  return maintenance::GetKuerzel(table(selector), name, selector);
}

bool TKatChangeForm::KuerzelExist(const std::string &code, int selector) const {
  return maintenance::KuerzelExist(table(selector), code, selector);
}

void TKatChangeForm::DeleteAnbKuerz(const std::string &code, int selector) {
  platform::BusyCursor hourglass;
  maintenance::DeleteAnbKuerz(form_.Catalog, code, selector);
}

// Replaces the whole table by the lists. They must belong to this selector, or one table would
// receive the other's entries.
void TKatChangeForm::KatSave(int selector) {
  if (selector < 0) return;
  catalog::CategoryTable &target = table(selector);
  target.clear();
  for (int i = 0; i < CategoryCount; ++i) target.append(NameAt(i), CodeAt(i));
}

void TKatChangeForm::KatPlusClick() {
  // A character that Windows-1252 lacks would reach NETKATEG.INI as "?".
  if (!StorableText(KatEdit->text())) {
    inform(NameCharacterMessage);
    return;
  }
  const std::string text = platform::toAnsi(KatEdit->text());
  if (!KatDataOK(text)) return;
  const std::string name(platform::trimBlanks(text));
  const int selector = Selector();
  // The code decides how long the name may be, so it is found before anything changes.
  const std::optional<std::string> code = GetKuerzel(name, selector);
  if (!code) {
    inform(NoFreeCodeMessage);
    return;
  }
  // Measured in Windows-1252 bytes, one for each character, and against the code just found.
  if (name.size() > MaxNameLength(code->size())) {
    inform(NameTooLongMessage(code->size()));
    return;
  }
  // All refusals lie above, so a rejected name leaves lists, table and input field as they were.
  InsertLine(GetKatInsertRow(name), name, *code);
  KatEdit->clear();
  KatSave(selector);
}

void TKatChangeForm::KatChangeClick() {
  if (SelectedLine() < 0) {
    inform("Bitte zuerst ein Kriterium ausw\xE4hlen.");
    return;
  }
  {
    TChangeKurzForm dialog(*this);
    platform::ModalRunner::run(dialog);
  }
  // Runs after a cancelled dialog too, which then writes the same entries back.
  KatSave(Selector());
}

void TKatChangeForm::KatMinusClick() {
  const int line = SelectedLine();
  if (line < 0) return;
  if (MessageService::show(MsgType::Warning, DeleteQuestion(NameAt(line)), platform::MbYes | platform::MbNo) !=
      platform::MbYes)
    return;
  const int selector = Selector();
  // Code and selector are kept before RemoveLine, after which the line number means the next
  // entry. The shortened table is stored before the code is handed on to the catalogue.
  const std::string code = CodeAt(line);
  RemoveLine(line);
  KatSave(selector);
  DeleteAnbKuerz(code, selector);
  if (CategoryCount > 0) KatListBox->setCurrentRow(std::min(line, CategoryCount - 1));
}

void TKatChangeForm::OKButtonClick() {
  // Done before the check below, so the table in memory is current even when the file is not
  // written.
  KatSave(Selector());
  const std::string path = catalog::GetProgVerz() + catalog::CategoryFileName;
  // Tables that start-up could not read are empty: they never replace the stored ones, and
  // the user learns that the change stays unsaved.
  if (!form_.Session.categoriesLoaded()) {
    MessageService::show(MsgType::Warning, CategoriesNotSavedMessage(path), platform::MbOk);
    return;
  }
  form_.SaveCategories();
}

void TKatChangeForm::KatListBoxKeyDown(int key) {
  if (key == Qt::Key_Delete) KatMinusClick();
}

void TKatChangeForm::KatEditKeyDown(int key) {
  // Ins in the input field takes the same path as the button KatPlus, checks included.
  if (key == Qt::Key_Insert) KatPlusClick();
}

}  // namespace maintenance
