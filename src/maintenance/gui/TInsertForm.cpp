/*
 * Shows one catalogue record for entry or change and writes it back on saving. FormCreate builds
 * the widgets and fills the language and branch lists once; each opening then runs FormActivate,
 * which clears the fields and, in edit mode, loads the selected row and keeps a copy of it. Saving
 * checks the texts, removes the old row in edit mode and inserts the new record at the place its
 * name calls for. List positions double as indices into the main window's tables, so these tables
 * must not change while the dialog is open.
 */
#include "maintenance/gui/TInsertForm.h"

#include "maintenance/EditorRules.h"
#include "maintenance/RowOperations.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

namespace maintenance {
using catalog::Field;
using platform::MessageService;
using platform::MsgType;

namespace {
constexpr int ButtonWidth = 70;
constexpr int ButtonHeight = 50;
constexpr int PanelLeft = 6;
constexpr int PanelWidth = 100;
constexpr int EditWidth = 480;
constexpr int ListWidth = 200;
constexpr int ListHeight = 120;
constexpr int MaxBranches = 5;

// The hint always reaches the status tip and the accessible description; showHint decides only
// about the tooltip.
struct CaptionPanel {
  QString name, caption, hint;
  bool showHint = true;
  Qt::Alignment alignment = Qt::AlignCenter;
};

QLabel *makeCaptionPanel(QWidget *parent, const CaptionPanel &texts) {
  auto *panel = new QLabel(texts.caption, parent);
  panel->setObjectName(texts.name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // AlignCenter already holds the vertical part; AlignRight needs it added.
  panel->setAlignment(texts.alignment | Qt::AlignVCenter);
  // A screen reader gets the caption without its colon: "Name:" becomes "Name".
  panel->setAccessibleName(QString(texts.caption).remove(QLatin1Char(':')));
  panel->setAccessibleDescription(texts.hint);
  panel->setStatusTip(texts.hint);
  if (texts.showHint) panel->setToolTip(texts.hint);
  return panel;
}

struct PictureButton {
  QString name, caption, icon;
};

// A button with its picture above the caption.
QToolButton *makePictureButton(QWidget *parent, const PictureButton &texts) {
  auto *button = new QToolButton(parent);
  button->setObjectName(texts.name);
  button->setText(texts.caption);
  button->setIcon(QIcon(texts.icon));
  button->setIconSize(QSize(24, 24));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // The ampersand only marks the shortcut, so "&Speichern" is announced as "Speichern".
  button->setAccessibleName(QString(texts.caption).remove(QLatin1Char('&')));
  button->resize(ButtonWidth, ButtonHeight);
  platform::pressOnEnter(*button);
  return button;
}

// Within this template Field is the widget class and hides catalog::Field.
template <typename Field>
Field *makeField(QWidget *parent, const QString &name) {
  auto *field = new Field(parent);
  field->setObjectName(name);
  return field;
}

}  // namespace

TInsertForm::TInsertForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TInsertForm::FormCreate() {
  setObjectName(QStringLiteral("InsertForm"));
  setWindowTitle(QStringLiteral("Insert-Formular"));
  platform::setDialogFrame(*this, true);

  ButtonBar = new QFrame(this);
  ButtonBar->setObjectName(QStringLiteral("ButtonBar"));
  ButtonBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  AbortButton = makePictureButton(
      ButtonBar, {QStringLiteral("AbortButton"), QStringLiteral("&Zur\u00fcck"), QStringLiteral(":/icons/exit.png")});
  SaveButton = makePictureButton(
      ButtonBar, {QStringLiteral("SaveButton"), QStringLiteral("&Speichern"), QStringLiteral(":/icons/save.png")});
  HeaderLabel = new QLabel(this);
  HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));

  NamePanel = makeCaptionPanel(this, {QStringLiteral("NamePanel"), QStringLiteral("Name:"),
                                      QStringLiteral("Name des Anbieters eingeben "), true, Qt::AlignRight});
  EdName = makeField<QLineEdit>(this, QStringLiteral("EdName"));
  URLPanel = makeCaptionPanel(this, {QStringLiteral("URLPanel"), QStringLiteral("Adresse (URL):"),
                                     QStringLiteral("Adresse (URL) eingeben (z.B. http://www.linkorb.de)")});
  EdURL = makeField<QLineEdit>(this, QStringLiteral("EdURL"));
  Regionalbereich = makeCaptionPanel(
      this, {QStringLiteral("Regionalbereich"), QStringLiteral("Sprache:"), QStringLiteral("Sprache ausw\u00e4hlen")});
  RegCombo = makeField<QComboBox>(this, QStringLiteral("RegCombo"));
  Branchen = makeCaptionPanel(this, {QStringLiteral("Branchen"), QStringLiteral("Branche(n):"),
                                     QStringLiteral("Branche(n) zuordnen (bis zu 5 Eintr\u00e4ge sind m\u00f6glich)")});
  BrancheEdit = makeField<QListWidget>(this, QStringLiteral("BrancheEdit"));
  InfoPanel = makeCaptionPanel(
      this, {QStringLiteral("InfoPanel"), QStringLiteral("Info:"), QStringLiteral("Sonstige Infos eingeben")});
  EdInfo = makeField<QLineEdit>(this, QStringLiteral("EdInfo"));
  GebuehrPanel = makeCaptionPanel(this, {QStringLiteral("GebuehrPanel"), QStringLiteral("Geb\u00fchr:"),
                                         QStringLiteral("Eventuelle Geb\u00fchren-Infos eintragen"), false});
  GebuehrEdit = makeField<QLineEdit>(this, QStringLiteral("GebuehrEdit"));
  // Never shown: the field carries the profiles of the edited row from FormActivate to EditEntry,
  // so that a save keeps them.
  PrivFavEdit = makeField<QLineEdit>(this, QStringLiteral("PrivFavEdit"));
  PrivFavEdit->setAccessibleName(QStringLiteral("Private Favoriten"));
  PrivFavEdit->hide();
  // Hidden as well; it carries the new-provider mark of the row in the same way.
  NeuerAnbCheckBox = new QCheckBox(QStringLiteral("Neuer Anbieter"), this);
  NeuerAnbCheckBox->setObjectName(QStringLiteral("NeuerAnbCheckBox"));
  NeuerAnbCheckBox->hide();

  // The button bar, the header below it, then the captions in a column with their fields.
  AbortButton->move(10, 2);
  SaveButton->move(AbortButton->x() + ButtonWidth + 5, 2);
  int barHeight = ButtonHeight + 5;
  HeaderLabel->move(PanelLeft, barHeight + 10);
  int fieldLeft = PanelLeft + PanelWidth + 5;
  int top = barHeight + 40;
  const struct {
    QLabel *panel;
    QWidget *field;
    int width, height;
  } rows[] = {
      {NamePanel, EdName, EditWidth, EdName->sizeHint().height()},
      {URLPanel, EdURL, EditWidth, EdURL->sizeHint().height()},
      {Regionalbereich, RegCombo, ListWidth, RegCombo->sizeHint().height()},
      {Branchen, BrancheEdit, ListWidth, ListHeight},
      {InfoPanel, EdInfo, EditWidth, EdInfo->sizeHint().height()},
      {GebuehrPanel, GebuehrEdit, EditWidth, GebuehrEdit->sizeHint().height()},
  };
  // Each row starts 5 pixels below the one before. bottom keeps the edge of the last row without
  // that gap, for the height of the window.
  int bottom = top;
  for (const auto &row : rows) {
    row.panel->setGeometry(PanelLeft, top, PanelWidth, row.height);
    row.field->setGeometry(fieldLeft, top, row.width, row.height);
    row.field->setAccessibleName(row.panel->accessibleName());
    row.panel->setBuddy(row.field);
    row.field->setAccessibleDescription(row.panel->accessibleDescription());
    bottom = top + row.height;
    top = bottom + 5;
  }
  // 6 + 100 + 5 puts the fields at x 111, so the client area is 111 + 480 + 10 = 601 wide.
  int clientWidth = fieldLeft + EditWidth + 10;
  ButtonBar->setGeometry(0, 0, clientWidth, barHeight);
  HeaderLabel->resize(clientWidth - 2 * PanelLeft, HeaderLabel->sizeHint().height());
  setFixedSize(clientWidth, bottom + 10);
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

  RegCombo->clear();
  for (const std::string &name : form_.LanguageTable.Names) RegCombo->addItem(platform::fromAnsi(name));
  // An empty language table leaves the combo without a choice.
  RegCombo->setCurrentIndex(RegCombo->count() > 0 ? 0 : -1);
  BrancheEdit->setSelectionMode(QAbstractItemView::MultiSelection);
  BrancheEdit->clear();
  for (const std::string &name : form_.BranchTable.Names) BrancheEdit->addItem(platform::fromAnsi(name));

  connect(SaveButton, &QToolButton::clicked, this, [this] { platform::guarded([this] { SaveButtonClick(); }); });
  connect(AbortButton, &QToolButton::clicked, this, [this] { AbortButtonClick(); });
  // activated comes only from the user's own choice, not from setCurrentIndex, so loading a row
  // does not count as a change of language.
  connect(RegCombo, &QComboBox::activated, this, [this] { languageChosen_ = true; });
  // Selections set by code run with settingFields_ raised and skip the limit check.
  connect(BrancheEdit, &QListWidget::itemSelectionChanged, this, [this] {
    if (!settingFields_) platform::guarded([this] { BrancheEditClick(); });
  });
}

void TInsertForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Once per opening: a message box of the checks activates the dialog again on closing,
  // and the input must stay as the user left it.
  if (!event->spontaneous()) platform::guarded([this] { FormActivate(); });
}

// row has to be a valid row of the list. The signal arrives during setSelected, which is why the
// flag surrounds just that call.
void TInsertForm::setBranchSelection(int row, bool selected) {
  settingFields_ = true;
  BrancheEdit->item(row)->setSelected(selected);
  settingFields_ = false;
}

std::vector<bool> TInsertForm::branchSelection() const {
  std::vector<bool> selection(std::size_t(BrancheEdit->count()));
  for (int i = 0; i < BrancheEdit->count(); ++i) selection[std::size_t(i)] = BrancheEdit->item(i)->isSelected();
  return selection;
}

// Besides the widgets this drops the copy of the edited row, without which EditEntry treats the
// dialog as a new record.
void TInsertForm::ClearEdit() {
  for (QLineEdit *edit : {EdName, EdURL, EdInfo, GebuehrEdit, PrivFavEdit}) edit->clear();
  RegCombo->setCurrentIndex(RegCombo->count() > 0 ? 0 : -1);
  for (int i = 0; i < BrancheEdit->count(); ++i) setBranchSelection(i, false);
  NeuerAnbCheckBox->setChecked(false);
  stored_.reset();
  languageChosen_ = false;
}

void TInsertForm::FormActivate() {
  ClearEdit();
  if (EditorMode == EditorModes::Add) {
    HeaderLabel->setText(QStringLiteral("Bitte geben Sie die Daten des neuen Anbieters ein:"));
    EdName->setText(DroppedTitle);
    EdURL->setText(DroppedAddress);
  } else {
    HeaderLabel->setText(QStringLiteral("Bitte editieren Sie die Daten des Anbieters:"));
    int line = form_.SelectedLine();
    // With no usable selection the form stays empty and stored_ unset.
    if (line >= 0 && std::size_t(line) < form_.ResultCount()) {
      const catalog::ProviderEntry row = form_.Catalog.entry(form_.Results.rowAt(std::size_t(line)));
      EdName->setText(platform::fromAnsi(row.Name));
      EdURL->setText(platform::fromAnsi(row.Address));
      EdInfo->setText(platform::fromAnsi(row.Info));
      GebuehrEdit->setText(platform::fromAnsi(row.Fee));
      // i is a position in the table and the list at once; the second bound keeps it within the
      // list. More than five branches can be selected here, as the limit applies to the user's
      // clicks.
      for (std::size_t i = 0; i < form_.BranchTable.size() && int(i) < BrancheEdit->count(); ++i)
        if (BranchSelected(form_.BranchTable.Codes[i], row.BranchCodes)) setBranchSelection(int(i), true);
      NeuerAnbCheckBox->setChecked(IsNewProvider(row.BranchCodes));
      int language = LanguageIndex(form_.LanguageTable, row.LanguageCodes);
      if (language < RegCombo->count()) RegCombo->setCurrentIndex(language);
      PrivFavEdit->setText(platform::fromAnsi(row.Profiles));
      stored_ = row;
      // Taken after the preselection, so that a later comparison shows whether the user changed
      // any branch.
      storedSelection_ = branchSelection();
    }
  }
  HeaderLabel->adjustSize();
  EdName->setFocus();
}

// Five selected rows pass; a sixth brings the message and is taken back again. The current item
// stands for the row just clicked.
void TInsertForm::BrancheEditClick() {
  if (BrancheEdit->selectedItems().size() <= MaxBranches) return;
  MessageService::show(MsgType::Information, std::string_view("Mehr als 5 Branchen k\xF6nnen nicht zugeordnet werden"),
                       platform::MbOk);
  if (QListWidgetItem *current = BrancheEdit->currentItem()) setBranchSelection(BrancheEdit->row(current), false);
}

bool TInsertForm::DataOK() {
  // An empty string from DataFault means that the texts pass; otherwise it is the message itself.
  std::string fault = DataFault({EdName->text(), EdURL->text(), EdInfo->text(), GebuehrEdit->text()});
  if (fault.empty()) return true;
  MessageService::show(MsgType::Information, fault, platform::MbOk);
  return false;
}

catalog::ProviderEntry TInsertForm::EditEntry() const {
  catalog::ProviderEntry entry;
  entry.Name = FieldText(EdName->text(), NameLimit);
  entry.Address = FieldText(EdURL->text(), AddressLimit);
  // Every selected code: a row read from the file may hold more than five.
  std::vector<std::string> codes;
  for (int i = 0; i < BrancheEdit->count() && std::size_t(i) < form_.BranchTable.size(); ++i)
    if (BrancheEdit->item(i)->isSelected()) codes.push_back(form_.BranchTable.Codes[std::size_t(i)]);
  // A new record takes its codes from the selection alone. An edited one whose selection is
  // unchanged gets its old code string back untouched, so codes that no table entry matches
  // survive; a changed one is worked out from the old string and the new selection.
  if (!stored_)
    entry.BranchCodes = EditorBranchCodes(codes, NeuerAnbCheckBox->isChecked());
  else if (branchSelection() == storedSelection_)
    entry.BranchCodes = stored_->BranchCodes;
  else
    entry.BranchCodes =
        ChangedBranchCodes(stored_->BranchCodes, form_.BranchTable, codes, NeuerAnbCheckBox->isChecked());
  int language = RegCombo->currentIndex();
  // The combo shows one language at most, while the stored string may name something else, so it
  // is replaced only after an explicit choice. Choosing the entry already shown counts as a choice
  // too.
  if (stored_ && !languageChosen_)
    entry.LanguageCodes = stored_->LanguageCodes;
  else if (language >= 0 && std::size_t(language) < form_.LanguageTable.size())
    entry.LanguageCodes = form_.LanguageTable.Codes[std::size_t(language)];
  entry.Info = FieldText(EdInfo->text(), InfoLimit);
  entry.Fee = FieldText(GebuehrEdit->text(), FeeLimit);
  entry.Profiles = platform::toAnsi(PrivFavEdit->text());
  return entry;
}

void TInsertForm::CopyEdit(std::size_t row) {
  const catalog::ProviderEntry entry = EditEntry();
  // Field numbers run from 0 to FieldCount - 1, so the whole record is overwritten.
  for (int f = 0; f < catalog::FieldCount; ++f) form_.Catalog.set(row, Field(f), entry[Field(f)]);
  form_.Catalog.setResultLine(row, -1);
}

void TInsertForm::SaveButtonClick() {
  if (!DataOK()) return;
  // Cleared only after the checks pass, since runEditor reads it to decide whether to refresh.
  form_.DialogCancelled = false;
  {
    platform::BusyCursor hourglass;
    catalog::Catalog &catalog = form_.Catalog;
    // Changing a name can move the record, so an edit is a removal followed by an insertion.
    // stored_ is a copy and the widgets keep their texts, so EditEntry still works once the old
    // row is gone.
    if (EditorMode == EditorModes::Edit) {
      int line = form_.SelectedLine();
      if (line >= 0 && std::size_t(line) < form_.ResultCount())
        AnbDelete(catalog, form_.Results.rowAt(std::size_t(line)));
    }
    if (catalog.count() == 1 && catalog.get(0, Field::Name).empty()) {
      // A file may hold a single empty placeholder record, which the first entry replaces.
      CopyEdit(0);
    } else {
      // The row is searched after the removal: an index found before it could be off by one.
      catalog::ProviderEntry entry = EditEntry();
      AnbInsert(catalog, FindInsertRow(catalog, entry.Name), entry);
    }
  }
  accept();
}

// Goes through the override below, so that the flag for cancelling is set.
void TInsertForm::AbortButtonClick() { reject(); }

void TInsertForm::reject() {
  // "&Zurück", Esc and the close box.
  form_.DialogCancelled = true;
  QDialog::reject();
}

}  // namespace maintenance
