/*
 * Asks for the browser directory before an export and keeps the answer in the main window's
 * settings. The base class builds the whole dialog; the two derived forms pass in a title, object
 * names and a help topic. Showing the dialog loads the stored directory into the field, and OK
 * writes it back, clears DialogCancelled and saves. Cancel and Escape go through reject, which
 * sets the flag. The export commands read it after the modal run to choose between another attempt
 * and giving up.
 */
#include "browser/gui/BrowserDirForms.h"

#include "catalog/Settings.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/Drives.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace browser {
using platform::layoutPanel;
using platform::makeButton;
using platform::makeLabel;
using platform::makePanel;

namespace {
constexpr int EditWidth = 250;
}

void WriteConfig(const mainwin::TNetForm &form) {
  catalog::WriteConfig(catalog::GetProgVerz() + catalog::ConfigFileName, form.AppSettings, form.currentRect());
}

DirectoryAskForm::DirectoryAskForm(mainwin::TNetForm &form, const QString &caption, const QString &objectName,
                                   const QString &editName, int helpTopic)
    : form_(form), helpTopic_(helpTopic) {
  setObjectName(objectName);
  setWindowTitle(caption);
  platform::setDialogFrame(*this);
  Panel1 = makePanel(*this);
  Label5 = makeLabel(Panel1, QStringLiteral("Verzeichnis des Netscape-Navigators:"), QStringLiteral("Label5"));
  edit_ = new QLineEdit(Panel1);
  edit_->setObjectName(editName);
  // The limit holds for setText as well: a longer stored directory is cut when it is loaded.
  edit_->setMaxLength(int(platform::ShortStringMax));
  layoutPanel(*Panel1, {{Label5, edit_}}, EditWidth);
  BrowseButton = makeButton(Panel1, QStringLiteral("&Durchsuchen \u2026"), QStringLiteral("BrowseButton"));
  // Needs the field's final geometry, so it follows layoutPanel. QRect::right() is the last pixel
  // inside: a field covering 10 to 259 puts the button at 265, with five pixels free between.
  BrowseButton->setGeometry(edit_->geometry().right() + 6, edit_->y(), BrowseButton->sizeHint().width(),
                            edit_->height());
  // Widens the panel to take in the button, before the button row is built from the panel.
  Panel1->resize(BrowseButton->geometry().right() + 11, Panel1->height());

  const platform::OkCancelHelpRow row = platform::makeOkCancelHelpRow(*this, *Panel1, QStringLiteral("CloseButton"));
  OKButton = row.ok;
  CloseButton = row.cancel;
  HelpButton = row.help;

  connect(OKButton, &QPushButton::clicked, this, [this] {
    // Closes also when the settings could not be saved: the error box has said so, and the
    // export is tried with the typed directory.
    platform::guarded([this] { OKButtonClick(); });
    accept();
  });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  connect(BrowseButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { BrowseButtonClick(); }); });
}

void DirectoryAskForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  platform::guarded([this] { FormActivate(); });
}

void DirectoryAskForm::FormActivate() { edit_->setText(form_.AppSettings.BrowserDirectory); }

void DirectoryAskForm::OKButtonClick() {
  form_.AppSettings.BrowserDirectory = edit_->text();
  form_.DialogCancelled = false;
  // Saving comes last: if it throws, the new directory and the cleared flag are already in place
  // for the export.
  WriteConfig(form_);
}

void DirectoryAskForm::CloseButtonClick() { reject(); }

// CloseButton arrives here too, so the flag is set before the dialog ends on either path.
void DirectoryAskForm::reject() {
  form_.DialogCancelled = true;
  QDialog::reject();
}

void DirectoryAskForm::BrowseButtonClick() {
  // A directory typed with a drive letter opens where the drive table puts it.
  const std::string typed = platform::DriveTable::fromEnvironment().hostPathOf(edit_->text());
  const QString start = QString::fromStdString(typed);
  // Typed text that is no existing directory is passed on as an empty start. A cancelled chooser
  // returns no value and leaves the field alone; a chosen directory reaches the settings only with
  // OK.
  std::optional<QString> chosen = platform::FileDialog::getExistingDirectory(
      this, {windowTitle(), QFileInfo(start).isDir() ? start : QString(), {}, {}});
  if (chosen) edit_->setText(QDir::toNativeSeparators(*chosen));
  edit_->setFocus();
}

void DirectoryAskForm::HelpButtonClick() { platform::HelpSystem::showTopic(helpTopic_); }

TKurzwDlgForm::TKurzwDlgForm(mainwin::TNetForm &form)
    : DirectoryAskForm(form, QStringLiteral("Private Favoriten in Internet-Browser \u00fcbernehmen"),
                       QStringLiteral("KurzwDlgForm"), QStringLiteral("decVerzEdit"), 1) {
  // A second name for the base's field, not another widget.
  decVerzEdit = edit_;
}

TGotoDlgForm::TGotoDlgForm(mainwin::TNetForm &form)
    : DirectoryAskForm(form, QStringLiteral("Markierten Anbieter in Internet-Browser \u00fcbernehmen"),
                       QStringLiteral("GotoDlgForm"), QStringLiteral("DecVerzEdit"), 2) {
  DecVerzEdit = edit_;
}

}  // namespace browser
