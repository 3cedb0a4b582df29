/*
 * Shows the stored browser directory beside a field for a new one and saves the change on OK. The
 * constructor builds the widgets through FormCreate, and each show event fills both fields from
 * the main window's settings. OK copies the new text into those settings and writes them to disk
 * through the WriteConfig shared with the export dialogs. Unlike those dialogs, this one leaves
 * DialogCancelled untouched.
 */
#include "browser/gui/TChangeDecForm.h"

#include "browser/gui/BrowserDirForms.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace browser {
using platform::layoutPanel;
using platform::makeLabel;
using platform::makePanel;

namespace {
constexpr int EditWidth = 250;  // as in the directory question before an export
}

TChangeDecForm::TChangeDecForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TChangeDecForm::FormCreate() {
  setObjectName(QStringLiteral("ChangeDecForm"));
  setWindowTitle(QStringLiteral("Verzeichnis des Internet-Browsers \u00e4ndern"));
  platform::setDialogFrame(*this);
  Panel1 = makePanel(*this);
  CurrentVerzLabel = makeLabel(Panel1, QStringLiteral("Jetziges Verzeichnis:"), QStringLiteral("CurrentVerzLabel"));
  CurrentDecVerz = new QLineEdit(Panel1);
  CurrentDecVerz->setObjectName(QStringLiteral("CurrentDecVerz"));
  CurrentDecVerz->setReadOnly(true);
  NewVerzLabel = makeLabel(Panel1, QStringLiteral("Neues Verzeichnis eingeben:"), QStringLiteral("NewVerzLabel"));
  NewDecVerz = new QLineEdit(Panel1);
  NewDecVerz->setObjectName(QStringLiteral("NewDecVerz"));
  NewDecVerz->setMaxLength(int(platform::ShortStringMax));
  layoutPanel(*Panel1, {{CurrentVerzLabel, CurrentDecVerz}, {NewVerzLabel, NewDecVerz}}, EditWidth);

  const platform::OkCancelHelpRow row = platform::makeOkCancelHelpRow(*this, *Panel1, QStringLiteral("CancelButton"));
  OKButton = row.ok;
  CancelButton = row.cancel;
  HelpButton = row.help;

  // accept stands outside the guarded call, so the dialog closes even when saving fails; the new
  // directory then still applies in memory.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    platform::guarded([this] { OKButtonClick(); });
    accept();
  });
  // Nothing has to be undone here, since the settings change only in OKButtonClick.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [] { platform::HelpSystem::showTopic(5); });
}

void TChangeDecForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  platform::guarded([this] { FormActivate(); });
}

void TChangeDecForm::FormActivate() {
  CurrentDecVerz->setText(form_.AppSettings.BrowserDirectory);
  NewDecVerz->setText(form_.AppSettings.BrowserDirectory);
}

void TChangeDecForm::OKButtonClick() {
  // The text is stored as typed. When it is empty, the export commands ask for a directory before
  // their first attempt.
  form_.AppSettings.BrowserDirectory = NewDecVerz->text();
  WriteConfig(form_);
}

}  // namespace browser
