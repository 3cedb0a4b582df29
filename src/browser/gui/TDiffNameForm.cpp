/*
 * Asks which name to keep when a bookmark and a catalogue entry share an address but are named
 * differently. The constructor builds three panels and fills in the address and both names;
 * showing the dialog preselects the catalogue's name. The two check boxes exclude each other
 * through their click handlers. The answer travels back in DialogCancelled of the main window,
 * where true keeps the catalogue's name, and the import's askName hook reads it right after the
 * modal run.
 */
#include "browser/gui/TDiffNameForm.h"

#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/FormLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace browser {
namespace {
constexpr int Margin = 10;
constexpr int EditWidth = 320;

QFrame *panel(QDialog &dialog, const QString &name) {
  QFrame *frame = platform::makePanel(dialog);
  frame->setObjectName(name);
  return frame;
}

QLineEdit *valueEdit(QWidget *parent, const QString &name, std::string_view value) {
  auto *edit = new QLineEdit(platform::fromAnsi(value), parent);
  edit->setObjectName(name);
  edit->setCursorPosition(0);
  return edit;
}
}  // namespace

// The names are converted to QString here, so the string views need to stay valid only during
// construction.
TDiffNameForm::TDiffNameForm(mainwin::TNetForm &form, const Names &names) : form_(form) {
  FormCreate();
  Edit1->setText(platform::fromAnsi(names.url));
  Edit2->setText(platform::fromAnsi(names.catalogueName));
  Edit3->setText(platform::fromAnsi(names.bookmarkName));
  // setText leaves the cursor at the end; moving it to the front shows the beginning of a long
  // address.
  for (QLineEdit *edit : {Edit1, Edit2, Edit3}) edit->setCursorPosition(0);
}

void TDiffNameForm::FormCreate() {
  setObjectName(QStringLiteral("DiffNameForm"));
  setWindowTitle(QStringLiteral("Gleiche URL, aber unterschiedliche Bezeichnungen"));
  platform::setDialogFrame(*this);

  Panel1 = panel(*this, QStringLiteral("Panel1"));
  AdressLabel = platform::makeLabel(Panel1, QStringLiteral("URL:"), QStringLiteral("AdressLabel"));
  Edit1 = valueEdit(Panel1, QStringLiteral("Edit1"), {});
  Panel2 = panel(*this, QStringLiteral("Panel2"));
  CatalogNameLabel =
      platform::makeLabel(Panel2, QStringLiteral("Name in Linkorb:"), QStringLiteral("CatalogNameLabel"));
  Edit2 = valueEdit(Panel2, QStringLiteral("Edit2"), {});
  AltKurzLabel = platform::makeLabel(Panel2, QStringLiteral("Bookmark-Name:"), QStringLiteral("AltKurzLabel"));
  Edit3 = valueEdit(Panel2, QStringLiteral("Edit3"), {});
  Panel3 = panel(*this, QStringLiteral("Panel3"));
  AuswahlLabel = platform::makeLabel(Panel3, QStringLiteral("Ihre Auswahl:"), QStringLiteral("AuswahlLabel"));
  QalvorCheckBox = new QCheckBox(QStringLiteral("Name von Linkorb \u00fcbernehmen"), Panel3);
  QalvorCheckBox->setObjectName(QStringLiteral("QalvorCheckBox"));
  KurzwahlenCheckBox = new QCheckBox(QStringLiteral("Bookmark-Name \u00fcbernehmen"), Panel3);
  KurzwahlenCheckBox->setObjectName(QStringLiteral("KurzwahlenCheckBox"));

  // One column of labels across the three panels, the fields beside it.
  int labelWidth = 0;
  for (QLabel *label : {AdressLabel, CatalogNameLabel, AltKurzLabel, AuswahlLabel})
    labelWidth = std::max(labelWidth, label->sizeHint().width());
  // With a widest label of 90 pixels the fields start at 10 + 90 + 10 = 110 and the panels are 110
  // + 320 + 10 = 440 wide.
  const int fieldLeft = Margin + labelWidth + Margin;
  const int panelWidth = fieldLeft + EditWidth + Margin;
  // Places one label and its field and returns the top of the next row. After the last row that
  // value is also the panel's height, lower margin included: top 10 and a field 22 high give 42.
  auto row = [&](QLabel *label, QWidget *field, int top) {
    int height = field->sizeHint().height();
    field->setGeometry(fieldLeft, top, EditWidth, height);
    field->setAccessibleName(label->accessibleName());
    label->setBuddy(field);
    label->resize(label->sizeHint());
    // Centres the label on its field: 16 pixels beside 22 start three lower.
    label->move(Margin, top + (height - label->height()) / 2);
    return top + height + Margin;
  };
  Panel1->setGeometry(Margin, Margin, panelWidth, row(AdressLabel, Edit1, Margin));
  // The inner call runs first and places the catalogue's name; its result is the top of the
  // bookmark's row.
  int bottom = row(AltKurzLabel, Edit3, row(CatalogNameLabel, Edit2, Margin));
  // QRect::bottom() is the last row inside the panel, hence the added 1.
  Panel2->setGeometry(Margin, Panel1->geometry().bottom() + 1 + Margin, panelWidth, bottom);
  int choiceTop = row(AuswahlLabel, QalvorCheckBox, Margin);
  KurzwahlenCheckBox->setGeometry(fieldLeft, choiceTop, EditWidth, KurzwahlenCheckBox->sizeHint().height());
  Panel3->setGeometry(Margin, Panel2->geometry().bottom() + 1 + Margin, panelWidth,
                      choiceTop + KurzwahlenCheckBox->height() + Margin);
  // row() gave this box the accessible name of the label beside it, so its own text has to be set
  // afterwards.
  QalvorCheckBox->setAccessibleName(QalvorCheckBox->text());
  KurzwahlenCheckBox->setAccessibleName(KurzwahlenCheckBox->text());

  OKButton = platform::makeButton(this, QStringLiteral("&OK"), QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  platform::layoutButtons(*this, *Panel3, nullptr, OKButton, nullptr, platform::OkPlace::Centre);

  // clicked is not emitted by setChecked, so clearing the other box does not run that box's
  // handler.
  connect(QalvorCheckBox, &QCheckBox::clicked, this, [this] { QalvorCheckBoxClick(); });
  connect(KurzwahlenCheckBox, &QCheckBox::clicked, this, [this] { KurzwahlenCheckBoxClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

void TDiffNameForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TDiffNameForm::FormActivate() {
  QalvorCheckBox->setChecked(true);
  KurzwahlenCheckBox->setChecked(false);
}

void TDiffNameForm::QalvorCheckBoxClick() {
  if (QalvorCheckBox->isChecked()) KurzwahlenCheckBox->setChecked(false);
}

void TDiffNameForm::KurzwahlenCheckBoxClick() {
  if (KurzwahlenCheckBox->isChecked()) QalvorCheckBox->setChecked(false);
}

void TDiffNameForm::OKButtonClick() {
  // Only the first box decides. A box can also be unticked by hand, and with neither ticked the
  // bookmark's name is taken.
  form_.DialogCancelled = QalvorCheckBox->isChecked();
  accept();
}

// There is no way out without an answer: Escape gives the one currently ticked.
void TDiffNameForm::reject() { OKButtonClick(); }

}  // namespace browser
