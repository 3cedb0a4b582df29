/*
 * Builds the installation dialog row by row and runs the installation when the start button is
 * pressed. Each build step takes positions from widgets made by the steps before it, so their
 * order is fixed. The start button gathers the fields into one InstallFields, lets the flow change
 * it, writes the result back and closes the dialog. Success is reported through the installation's
 * Installed flag and not through the dialog's result code.
 */
#include "install/gui/DoInst.h"

#include "install/gui/PrgCopy.h"
#include "platform/Ansi.h"
#include "platform/gui/Guard.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using platform::fromAnsi;
using platform::toAnsi;

namespace {

// Upper-cases what is typed, character by character, as an upper-case edit field does.
void forceUpperCase(QLineEdit *edit) {
  // textEdited comes from typing but not from setText(), so the setText() below does not call this
  // again. For the same reason, text set by the program is not upper-cased here.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
    QString upper = text;
    // One character always gives one character (a sharp s stays), so the length is unchanged and
    // the cursor position remains valid.
    for (QChar &c : upper) c = c.toUpper();
    if (upper == text) return;
    // setText() moves the cursor to the end; without the saved position, typing in the middle of a
    // path would jump there.
    int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

// Sets the widget at the given left edge, vertically centred on the row. The size is adjusted
// first because its height enters the sum: a row at y 100, 22 high, puts a label 16 high at 103.
void centreOn(QWidget *widget, const QWidget *row, int left) {
  widget->adjustSize();
  widget->move(left, row->y() + (row->height() - widget->height()) / 2);
}

}  // namespace

tInstallForm::tInstallForm(platform::DriveOps &drives, tCpyPrg &progress, QWidget *parent)
    : QDialog(parent), ui_(progress) {
  // The script is addressed by its host path, translated through the drive table. The installation
  // keeps references to drives and ui_, so both must live as long as it is used.
  installation_ = std::make_unique<install::Installation>(
      drives, install::InstallScript(drives.table().toHostPathUtf8(install::ScriptFileName())), ui_);

  setObjectName(QStringLiteral("InstallForm"));
  setWindowTitle(QStringLiteral("Installation"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(QFont(QStringLiteral("Arial"), 8));

  buildHeading();
  buildProgramsRow();
  // The fields stand in one column, as high as an edit field in the dialog's font and as
  // wide as the heading.
  const int rowHeight = QLineEdit(this).sizeHint().height();
  // The fields end where the heading ends, but are at least 300 wide. The heading starts at 62: if
  // it is 450 wide, the fields get 62 + 450 - 190 = 322; at 400 the sum is 272 and 300 is taken.
  const int fieldLeft = 190, fieldWidth = std::max(300, Label4->x() + Label4->width() - fieldLeft);
  buildSourceRow(fieldLeft, fieldWidth, rowHeight);
  buildTargetRow(fieldLeft, fieldWidth, rowHeight);
  buildGroupRow(fieldLeft, fieldWidth, rowHeight);
  buildButtons(fieldLeft, fieldWidth, rowHeight);

  // Connected only now, because the build steps tick both boxes and the handlers use fields that
  // do not exist at that point.
  connect(CheckBox2, &QCheckBox::toggled, this, &tInstallForm::CheckBox2Click);
  connect(CheckBox3, &QCheckBox::toggled, this, &tInstallForm::CheckBox3Click);
  connect(StartButton, &QPushButton::clicked, this, &tInstallForm::StartButtonClick);
  connect(BackButton, &QPushButton::clicked, this, &tInstallForm::BackButtonClick);
  FormCreate();
}

void tInstallForm::buildHeading() {
  const QString heading = QStringLiteral("Installation der Programmkomponenten");
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAccessibleName(heading);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(40, 40));
  Image1->setGeometry(12, 14, 40, 40);

  Label4 = new QLabel(heading, this);
  Label4->setObjectName(QStringLiteral("Label4"));
  QFont headingFont(QStringLiteral("Arial"));
  headingFont.setPixelSize(19);
  headingFont.setBold(true);
  Label4->setFont(headingFont);
  Label4->setStyleSheet(QStringLiteral("color: navy"));
  Label4->adjustSize();
  // Centred on y 34, the middle of the picture (top 14, height 40).
  Label4->move(62, 34 - Label4->height() / 2);
}

void tInstallForm::buildProgramsRow() {
  CheckBox2 = new QCheckBox(QStringLiteral("Programme auf Festplatte installieren"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setAccessibleName(QStringLiteral("Programme auf Festplatte installieren"));
  CheckBox2->setChecked(true);
  CheckBox2->adjustSize();
  CheckBox2->move(12, 76);
}

void tInstallForm::buildSourceRow(int fieldLeft, int fieldWidth, int rowHeight) {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAccessibleName(QStringLiteral("Programm-Installation von"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Without this the frame would not paint the white set in its palette.
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  Panel1->setGeometry(fieldLeft, CheckBox2->y() + CheckBox2->height() + 20, fieldWidth, rowHeight);

  // This text is more than display: collectFields() reads it back as the source path. The start
  // screen replaces "A:" before it runs the dialog.
  Label2 = new QLabel(QStringLiteral("A:"), Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAccessibleName(QStringLiteral("Programm-Installation von"));
  Label2->setTextFormat(Qt::PlainText);
  Label2->setGeometry(4, 0, fieldWidth - 8, rowHeight);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Label1 = new QLabel(QStringLiteral("Programm-Installation von:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  centreOn(Label1, Panel1, CheckBox2->x());
}

void tInstallForm::buildTargetRow(int fieldLeft, int fieldWidth, int rowHeight) {
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setAccessibleName(QStringLiteral("nach"));
  Edit1->setMaxLength(255);
  // This covers typing only; the flow upper-cases the target once more with UpperPath() before it
  // uses it.
  forceUpperCase(Edit1);
  Edit1->setGeometry(fieldLeft, Panel1->y() + rowHeight + 10, fieldWidth, rowHeight);
  Edit1->setText(QStringLiteral("C:\\LINKORB"));

  Label3 = new QLabel(QStringLiteral("nach:"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setBuddy(Edit1);
  centreOn(Label3, Edit1, CheckBox2->x());
}

void tInstallForm::buildGroupRow(int fieldLeft, int fieldWidth, int rowHeight) {
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setAccessibleName(QStringLiteral("Gruppendatei anlegen"));
  Edit2->setMaxLength(255);
  Edit2->setGeometry(fieldLeft, Edit1->y() + rowHeight + 10, fieldWidth, rowHeight);

  CheckBox3 = new QCheckBox(QStringLiteral("Gruppendatei anlegen:"), this);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  CheckBox3->setAccessibleName(QStringLiteral("Gruppendatei anlegen"));
  CheckBox3->setChecked(true);
  centreOn(CheckBox3, Edit2, CheckBox2->x());
}

void tInstallForm::buildButtons(int fieldLeft, int fieldWidth, int rowHeight) {
  const int buttonTop = Edit2->y() + rowHeight + 24;
  StartButton = new QPushButton(QStringLiteral("&Installation beginnen"), this);
  StartButton->setObjectName(QStringLiteral("StartButton"));
  StartButton->setAccessibleName(QStringLiteral("Installation beginnen"));
  StartButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  StartButton->setDefault(true);
  StartButton->setGeometry(fieldLeft, buttonTop, 170, 33);
  BackButton = new QPushButton(QStringLiteral("&Zur\u00fcck"), this);
  BackButton->setObjectName(QStringLiteral("BackButton"));
  BackButton->setAccessibleName(QStringLiteral("Zur\u00fcck"));
  BackButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  // The right edge is flush with the fields.
  BackButton->setGeometry(fieldLeft + fieldWidth - 120, buttonTop, 120, 33);
  setFixedSize(fieldLeft + fieldWidth + 16, buttonTop + 33 + 16);
}

// Called at the end of the constructor, when all widgets exist. The start screen sets source and
// target anew before each run but not the group, so an edited group name is still there when the
// dialog is shown again.
void tInstallForm::FormCreate() {
  installation_->Installed = false;
  installation_->DefaultGroupName = installation_->script().DefaultGroupName();
  Edit2->setText(fromAnsi(installation_->DefaultGroupName));
  Edit2->setEnabled(CheckBox2->isChecked());
  StartButton->setFocus();
}

// Edit1 is switched first because changing CheckBox3 can run CheckBox3Click(), which asks whether
// Edit1 is enabled. The focus is set last and so overrides the choice made there. If CheckBox3
// already has the new state, no signal comes and Edit2 stays as it was.
void tInstallForm::CheckBox2Click() {
  const bool checked = CheckBox2->isChecked();
  Edit1->setEnabled(checked);
  CheckBox3->setChecked(checked);
  if (checked)
    Edit1->setFocus();
  else
    StartButton->setFocus();
}

// The group box can be ticked while the programs box is not. Edit1 is then disabled and the focus
// goes to the group name; the flow answers this combination with a message and does not install.
void tInstallForm::CheckBox3Click() {
  const bool checked = CheckBox3->isChecked();
  Edit2->setEnabled(checked);
  if (!checked)
    StartButton->setFocus();
  else if (Edit1->isEnabled())
    Edit1->setFocus();
  else
    Edit2->setFocus();
}

void tInstallForm::StartButtonClick() {
  // Declared outside the lambda, so that changes made by the flow before it returned early still
  // reach showFields().
  install::InstallFields fields = collectFields();
  platform::guarded([&] { installation_->StartInstallation(fields, DdeClient); });
  showFields(fields);
  // The dialog closes whatever happened; the start screen looks at Installed.
  accept();
}

void tInstallForm::BackButtonClick() {
  installation_->Installed = false;
  reject();
}

// The two paths leave as UTF-8, the group name as Windows-1252, as InstallFields expects;
// showFields() converts them back the same way.
install::InstallFields tInstallForm::collectFields() const {
  install::InstallFields fields;
  fields.installPrograms = CheckBox2->isChecked();
  fields.createGroup = CheckBox3->isChecked();
  fields.source = Label2->text().toStdString();
  fields.target = Edit1->text().toStdString();
  fields.group = toAnsi(Edit2->text());
  return fields;
}

void tInstallForm::showFields(const install::InstallFields &fields) {
  Edit1->setText(QString::fromStdString(fields.target));
  const QString group = fromAnsi(fields.group);
  // Setting an equal text would still drop the cursor position and the undo history.
  if (Edit2->text() != group) Edit2->setText(group);
  if (fields.createGroup && fields.installPrograms) Edit2->selectAll();
}
