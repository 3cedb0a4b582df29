/*
 * Builds the print dialog, collects its options together with the current search of the main
 * window, and runs the catalogue job. The controls are placed from one another's measured sizes,
 * so creation and sizing come before placement in FormCreate. Every showing resets the options
 * through FormActivate, and two click handlers keep the check boxes from being on together. On OK,
 * request() copies the state into a CatalogPrintRequest, PrintCatalog writes it to a device of the
 * current printer, and the dialog closes.
 */
#include "print/gui/TPrintForm.h"

#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Printer.h"
#include "print/CatalogPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace print {
namespace {
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 25;
constexpr int MarginFieldWidth = 50;

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): caption and name as every builder takes them
QCheckBox *makeCheckBox(QWidget *parent, const QString &text, const QString &objectName) {
  auto *box = new QCheckBox(text, parent);
  box->setObjectName(objectName);
  box->setAccessibleName(text);
  box->adjustSize();
  return box;
}
}  // namespace

// The main window is held by reference and is not the Qt parent, so it has to outlive the dialog.
TPrintForm::TPrintForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TPrintForm::FormCreate() {
  setObjectName(QStringLiteral("PrintForm"));
  setWindowTitle(QStringLiteral("Drucken"));
  platform::setDialogFrame(*this);
  Panel1 = platform::makePanel(*this);
  Label1 = platform::makeLabel(Panel1, QStringLiteral("Druckoptionen:"), QStringLiteral("Label1"));
  CheckBox1 =
      makeCheckBox(Panel1, QStringLiteral("Vollst\u00e4ndige Datenbank ausdrucken"), QStringLiteral("CheckBox1"));
  CheckBox2 = makeCheckBox(Panel1, QStringLiteral("Ausdruck entsprechend dem eingestellten Suchkriterium"),
                           QStringLiteral("CheckBox2"));
  LinkerRandLabel = platform::makeLabel(Panel1, QStringLiteral("Linker Rand:"), QStringLiteral("LinkerRandLabel"));
  LinkerRandEdit = new QLineEdit(Panel1);
  LinkerRandEdit->setObjectName(QStringLiteral("LinkerRandEdit"));
  LinkerRandEdit->setAccessibleName(QStringLiteral("Linker Rand"));
  LinkerRandEdit->setMaxLength(255);
  LinkerRandLabel->setBuddy(LinkerRandEdit);

  Label1->move(10, 10);
  CheckBox1->move(10, Label1->y() + Label1->height() + 10);
  CheckBox2->move(10, CheckBox1->y() + CheckBox1->height() + 10);
  const int editTop = CheckBox2->y() + CheckBox2->height() + 20;
  // The edit is 10 pixels higher than its label, and the label sits 5 pixels lower, which centres
  // the two on each other.
  LinkerRandEdit->setGeometry(10 + LinkerRandLabel->width() + 10, editTop, MarginFieldWidth,
                              LinkerRandLabel->height() + 10);
  LinkerRandLabel->move(10, editTop + 5);
  const int panelWidth = 10 + std::max(CheckBox1->width(), CheckBox2->width()) + 20;
  // The panel takes the wider of the check box column and the margin row, so longer captions or
  // larger fonts still fit.
  Panel1->resize(std::max(panelWidth, LinkerRandEdit->x() + LinkerRandEdit->width() + 10),
                 LinkerRandEdit->y() + LinkerRandEdit->height() + 10);

  EinrichtButton = platform::makeButton(this, QStringLiteral("&Einrichten"), QStringLiteral("EinrichtButton"));
  AbortButton = platform::makeButton(this, QStringLiteral("&Abbruch"), QStringLiteral("AbortButton"));
  OKButton = platform::makeButton(this, QStringLiteral("&OK"), QStringLiteral("OKButton"));
  // Enter in the margin field triggers OK.
  OKButton->setDefault(true);
  const int clientWidth = Panel1->x() + Panel1->width() + 10;
  const int buttonTop = Panel1->y() + Panel1->height() + 20;
  for (QPushButton *button : {EinrichtButton, AbortButton, OKButton}) button->resize(ButtonWidth, ButtonHeight);
  EinrichtButton->move(20, buttonTop);
  // The buttons sit left, centred and right: at a client width of 400 they start at 20, 150 and
  // 280.
  AbortButton->move((clientWidth - ButtonWidth) / 2, buttonTop);
  OKButton->move(clientWidth - 20 - ButtonWidth, buttonTop);
  setFixedSize(clientWidth, buttonTop + ButtonHeight + 20);
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

  // The clicked signal comes from user action and not from setChecked, so a handler that clears
  // the other box does not set off that box's handler.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(EinrichtButton, &QPushButton::clicked, this,
          [this] { platform::guarded([this] { EinrichtButtonClick(); }); });
  connect(OKButton, &QPushButton::clicked, this, [this] {
    platform::guarded([this] { OKButtonClick(); });
    accept();  // closes after a failed job as well
  });
  connect(AbortButton, &QPushButton::clicked, this, [this] { AbortButtonClick(); });
}

// Resetting here rather than in the constructor gives the same defaults each time the dialog is
// shown.
void TPrintForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Both boxes are set explicitly because setChecked does not run the click handlers that would
// clear the other one.
void TPrintForm::FormActivate() {
  CheckBox1->setChecked(false);
  CheckBox2->setChecked(true);
  LinkerRandEdit->setText(QStringLiteral("5"));
}

// Only switching on clears the other box. Switching off leaves it alone, so both can be off, which
// request() turns into TitleOnly.
void TPrintForm::CheckBox1Click() {
  if (CheckBox1->isChecked()) CheckBox2->setChecked(false);
}

void TPrintForm::CheckBox2Click() {
  if (CheckBox2->isChecked()) CheckBox1->setChecked(false);
}

void TPrintForm::EinrichtButtonClick() { platform::Printer::current().PrinterSetupDialog(this); }

// Reads everything at once into values of its own, so the job does not touch the widgets while it
// prints.
CatalogPrintRequest TPrintForm::request() const {
  CatalogPrintRequest r;
  r.scope = CheckBox1->isChecked()   ? PrintScope::WholeCatalog
            : CheckBox2->isChecked() ? PrintScope::SearchResult
                                     : PrintScope::TitleOnly;
  // The margin stays text here; PrintCatalog parses it, and a bad entry surfaces there as an
  // exception.
  r.marginText = platform::toAnsi(LinkerRandEdit->text());
  SearchHeading &h = r.heading;
  h.criterionLabel = platform::toAnsi(form_.SuchKritLabel->text());
  h.criterion = platform::toAnsi(form_.ComboBox1->currentText());
  // The controls' own shown state: the main window itself may be covered or minimized.
  if (!form_.Edit1->isHidden()) {
    // The flag follows visibility and not content, so an empty search field still prints its label
    // line. Edit1 takes precedence over ComboBox2, and with both hidden the heading has the
    // criterion line alone.
    h.hasSelection = true;
    h.selectionLabel = platform::toAnsi(form_.SuchstrLabel->text());
    h.selection = platform::toAnsi(form_.Edit1->text());
  } else if (!form_.ComboBox2->isHidden()) {
    h.hasSelection = true;
    h.selectionLabel = platform::toAnsi(form_.SuchauswLabel->text());
    h.selection = platform::toAnsi(form_.ComboBox2->currentText());
  }
  // Filled for every scope, though PrintCatalog reads it only for SearchResult.
  r.resultRows = form_.Results.rows();
  return r;
}

// The busy object is declared first and therefore destroyed last, after the device, also when the
// job throws.
void TPrintForm::OKButtonClick() {
  platform::BusyCursor busy;
  // The device asks the printer for nothing before the job has read the margin.
  auto device = platform::Printer::current().lineDevice();
  PrintCatalog(*device, form_.Catalog, request());
}

void TPrintForm::AbortButtonClick() { reject(); }

}  // namespace print
