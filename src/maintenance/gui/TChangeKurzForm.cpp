/*
 * Renames one category by editing the lists of the TKatChangeForm it was opened from; it holds no
 * category data itself. Showing the dialog fills both fields with the selected name, and OK checks
 * the input, then takes the line out and puts it back under the new name with its old code. The
 * tables behind the lists are not touched here: the calling editor writes them back after the
 * dialog closes.
 */
#include "maintenance/gui/TChangeKurzForm.h"

#include "maintenance/CategoryEdits.h"
#include "maintenance/EditorRules.h"
#include "maintenance/gui/TKatChangeForm.h"
#include "platform/Ansi.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace maintenance {
using platform::MessageService;
using platform::MsgType;

namespace {
constexpr int Margin = 10;
constexpr int LabelGap = 20;
constexpr int FieldWidth = 250;

// The field borrows the label's accessible name and becomes its buddy, so the label must be made
// first.
QLineEdit *makeField(QWidget *parent, QLabel *label, const QString &objectName) {
  auto *field = new QLineEdit(parent);
  field->setObjectName(objectName);
  field->setAccessibleName(label->accessibleName());
  label->setBuddy(field);
  return field;
}

void placeLabel(QLabel *label, const QLineEdit *field) {
  // Centres the label on its field: a field at y 10 with height 24 and a label of height 16 give
  // 10 + 4 = 14.
  label->move(Margin, field->y() + (field->height() - label->height()) / 2);
}
}  // namespace

TChangeKurzForm::TChangeKurzForm(TKatChangeForm &editor) : editor_(editor) { FormCreate(); }

void TChangeKurzForm::FormCreate() {
  setObjectName(QStringLiteral("ChangeKurzForm"));
  setWindowTitle(QStringLiteral("Bezeichnung der Kategorie \u00e4ndern"));
  platform::setDialogFrame(*this);
  Panel1 = platform::makePanel(*this);
  CurrentLabel = platform::makeLabel(Panel1, QStringLiteral("Bisheriger Bezeichnung:"), QStringLiteral("CurrentLabel"));
  CurrentName = makeField(Panel1, CurrentLabel, QStringLiteral("CurrentName"));
  CurrentName->setReadOnly(true);
  NewLabel = platform::makeLabel(Panel1, QStringLiteral("Neue Bezeichnung:"), QStringLiteral("NewLabel"));
  NewName = makeField(Panel1, NewLabel, QStringLiteral("NewName"));

  // The wider of the two labels sets the column, so both fields start at the same x.
  const int fieldLeft = Margin + std::max(CurrentLabel->width(), NewLabel->width()) + LabelGap;
  const int fieldHeight = CurrentName->sizeHint().height();
  CurrentName->setGeometry(fieldLeft, Margin, FieldWidth, fieldHeight);
  NewName->setGeometry(fieldLeft, CurrentName->y() + fieldHeight + Margin, FieldWidth, fieldHeight);
  placeLabel(CurrentLabel, CurrentName);
  placeLabel(NewLabel, NewName);
  Panel1->resize(fieldLeft + FieldWidth + Margin, NewName->y() + fieldHeight + Margin);

  OKButton = platform::makeButton(this, QStringLiteral("&OK"), QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = platform::makeButton(this, QStringLiteral("&Abbruch"), QStringLiteral("CancelButton"));
  platform::layoutButtons(*this, *Panel1, CancelButton, OKButton, nullptr, platform::OkPlace::Right);

  connect(OKButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { OKButtonClick(); }); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TChangeKurzForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  platform::guarded([this] { FormActivate(); });
}

void TChangeKurzForm::FormActivate() {
  const int line = editor_.SelectedLine();
  // With nothing selected both fields stay empty, as NameAt needs a valid line.
  const QString name = line < 0 ? QString() : platform::fromAnsi(editor_.NameAt(line));
  CurrentName->setText(name);
  NewName->setText(name);
  CancelButton->setFocus();
}

bool TChangeKurzForm::KatDataOK(const std::string &name) {
  const std::string_view stripped = platform::trimBlanks(name);
  if (stripped.empty()) {
    MessageService::show(MsgType::Information, EmptyRenameMessage, platform::MbOk);
    return false;
  }
  if (HoldsSemicolon(stripped)) {
    MessageService::show(MsgType::Information, SemicolonMessage, platform::MbOk);
    return false;
  }
  const int line = editor_.SelectedLine();
  // The room for a name depends on the length of the code stored with it; without a selection the
  // code counts as 0 long.
  const std::size_t codeLength = line < 0 ? 0 : editor_.CodeAt(line).size();
  if (stripped.size() > MaxNameLength(codeLength)) {
    MessageService::show(MsgType::Information, NameTooLongMessage(codeLength), platform::MbOk);
    return false;
  }
  return true;
}

void TChangeKurzForm::OKButtonClick() {
  // Checked on the Unicode text, because after toAnsi a character missing from Windows-1252 could
  // no longer be told from a real "?".
  if (!StorableText(NewName->text())) {
    MessageService::show(MsgType::Information, NameCharacterMessage, platform::MbOk);
    return;
  }
  const std::string text = platform::toAnsi(NewName->text());
  if (!KatDataOK(text)) return;
  const int line = editor_.SelectedLine();
  if (line >= 0) {
    const std::string name(platform::trimBlanks(text));
    const std::string code = editor_.CodeAt(line);
    // Name and code are taken before the line goes, as the number then belongs to its neighbour.
    // The insert position is found after the removal, so the old name plays no part in the search.
    editor_.RemoveLine(line);
    editor_.InsertLine(editor_.GetKatInsertRow(name), name, code);
  }
  accept();
}

}  // namespace maintenance
