/*
 * Counts entries of the catalogue and shows the figures beside a list of categories. Showing the
 * form runs FormActivate, which puts the selector on the languages and fills the list through
 * ComboBox1Change. A change of the selector refills the list and renews all the figures, while a
 * new selection in the list renews the category's figure alone. The line number ties list and
 * table together: the list shows Names, and the code at the same line of Codes is what gets
 * counted. The form keeps references into the main form, which must outlive it.
 */
#include "maintenance/gui/TStatForm.h"

#include "maintenance/CategoryEdits.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace maintenance {
namespace {
constexpr int Margin = 10;
constexpr int SelectorWidth = 200;
constexpr int ListHeight = 120;
constexpr int CountGap = 100;
constexpr int CountWidth = 70;

// The first pixel row below the widget, one more than QRect::bottom() would give: at y 10 with a
// height of 22 it is 32.
int bottomOf(const QWidget *widget) { return widget->y() + widget->height(); }

// A read-only count field; screen readers name it after what it counts.
QLineEdit *makeCount(QWidget *parent, const QString &objectName) {
  auto *field = new QLineEdit(parent);
  field->setObjectName(objectName);
  field->setReadOnly(true);
  return field;
}
}  // namespace

TStatForm::TStatForm(const mainwin::TNetForm &form)
    : catalog_(form.Catalog), languages_(form.LanguageTable), branches_(form.BranchTable) {
  FormCreate();
}

void TStatForm::FormCreate() {
  setObjectName(QStringLiteral("StatForm"));
  setWindowTitle(QStringLiteral("Statistik zu Linkorb"));
  platform::setDialogFrame(*this);
  Panel1 = platform::makePanel(*this);

  Label1 = platform::makeLabel(Panel1, QStringLiteral("Eintr\u00e4ge insgesamt:"), QStringLiteral("Label1"));
  Edit1 = makeCount(Panel1, QStringLiteral("Edit1"));
  Edit1->setAccessibleName(Label1->accessibleName());
  Label1->setBuddy(Edit1);
  Label2 = platform::makeLabel(Panel1, QStringLiteral("Suchkategorien:"), QStringLiteral("Label2"));
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setAccessibleName(Label2->accessibleName());
  Label2->setBuddy(ComboBox1);
  ListBox1 = new QListWidget(Panel1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setAccessibleName(QStringLiteral("Kategorie"));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  Edit2 = makeCount(Panel1, QStringLiteral("Edit2"));
  Edit2->setAccessibleName(QStringLiteral("Eintr\u00e4ge der Kategorie"));
  Label8 = platform::makeLabel(Panel1, QStringLiteral("Priv. Favoriten:"), QStringLiteral("Label8"));
  Edit8 = makeCount(Panel1, QStringLiteral("Edit8"));
  Edit8->setAccessibleName(Label8->accessibleName());
  Label8->setBuddy(Edit8);

  // The count fields share one column at 10 + 200 + 100 = 310, which makes the panel 310 + 70 + 10
  // = 390 wide. The vertical positions build on widgets already placed, so the order of these
  // calls matters.
  const int countLeft = Margin + SelectorWidth + CountGap;
  const int fieldHeight = Edit1->sizeHint().height();
  Edit1->setGeometry(countLeft, Margin, CountWidth, fieldHeight);
  Label1->move(Margin, Edit1->y() + (fieldHeight - Label1->height()) / 2);
  Label2->move(Margin, bottomOf(Edit1) + Margin);
  ComboBox1->setGeometry(Margin, bottomOf(Label2) + 5, SelectorWidth, ComboBox1->sizeHint().height());
  ListBox1->setGeometry(Margin, bottomOf(ComboBox1) + Margin, SelectorWidth, ListHeight);
  Edit2->setGeometry(countLeft, ListBox1->y(), CountWidth, fieldHeight);
  Edit8->setGeometry(countLeft, bottomOf(ListBox1) + Margin, CountWidth, fieldHeight);
  Label8->move(Margin, bottomOf(Edit8) - Label8->height());
  Panel1->resize(countLeft + CountWidth + Margin, bottomOf(Edit8) + Margin);

  OKButton = platform::makeButton(this, QStringLiteral("&OK"), QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  platform::layoutButtons(*this, *Panel1, nullptr, OKButton, nullptr, platform::OkPlace::Centre);

  ComboBox1->clear();
  ComboBox1->addItem(QStringLiteral("Sprache"));
  ComboBox1->addItem(QStringLiteral("Branchen"));

  // Connected after the items are in: the first item added to an empty combo box becomes current
  // and emits this signal, which would start the counting during construction.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this] { platform::guarded([this] { ComboBox1Change(); }); });
  connect(ListBox1, &QListWidget::itemSelectionChanged, this,
          [this] { platform::guarded([this] { ListBox1Click(); }); });
  connect(OKButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { OKButtonClick(); }); });
}

void TStatForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // guarded stands between FormActivate and Qt, whose event handling exceptions must not pass
  // through.
  platform::guarded([this] { FormActivate(); });
}

void TStatForm::FormActivate() {
  {
    // Setting an index that is already current emits nothing, as on the first show, when adding
    // "Sprache" has made it current. With the signal blocked and ComboBox1Change called directly,
    // the list is filled once in either case.
    QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(LanguageSelector);
  }
  ComboBox1Change();
  CalcStat();
  OKButton->setFocus();
}

// An index other than the branches' one, including -1 for no choice, means the languages.
// CalcKatStat finds its selector by the same test; the two must agree, or codes of one table would
// be counted as the other's.
const catalog::CategoryTable &TStatForm::chosenTable() const {
  return ComboBox1->currentIndex() == BranchSelector ? branches_ : languages_;
}

void TStatForm::ComboBox1Change() {
  {
    // Changing the list can emit itemSelectionChanged, which would count against a half-filled
    // list; CalcStat does it once the list is complete.
    QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (const std::string &name : chosenTable().Names) ListBox1->addItem(platform::fromAnsi(name));
    // In single selection mode making a row current also selects it, and CalcKatStat goes by the
    // selection. With an empty table nothing is selected and Edit2 stays blank.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  }
  CalcStat();
}

void TStatForm::ListBox1Click() { CalcKatStat(); }

void TStatForm::OKButtonClick() { accept(); }

void TStatForm::CalcStat() {
  Edit1->setText(QString::number(catalog_.count()));
  CalcKatStat();
  Edit8->setText(QString::number(CountFavourites(catalog_)));
}

void TStatForm::CalcKatStat() {
  const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
  // No selection gives -1, which has to be tested before the cast to size_t below turns it into a
  // huge number.
  const int line = selected.isEmpty() ? -1 : ListBox1->row(selected.front());
  const catalog::CategoryTable &table = chosenTable();
  // Without a chosen category the field shows no figure rather than the last one.
  if (line < 0 || std::size_t(line) >= table.size()) {
    Edit2->clear();
    return;
  }
  const int selector = ComboBox1->currentIndex() == BranchSelector ? BranchSelector : LanguageSelector;
  // With the third line chosen, line is 2 and Codes[2] is counted. The selector goes along because
  // the code alone does not say which table it comes from.
  Edit2->setText(QString::number(CountCategoryRows(catalog_, table.Codes[std::size_t(line)], selector)));
}

}  // namespace maintenance
