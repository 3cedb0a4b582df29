#pragma once
// The dialogs that ask for the browser directory before an export: TKurzwDlgForm before
// LINKORB.HTM, TGotoDlgForm before NETGOTO.HTM. Each saves the settings at once on "&OK".
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace browser {

// What TKurzwDlgForm and TGotoDlgForm share: one edit field for the directory.
// DialogCancelled of the main window tells "&Abbruch" (true) from "&OK" (false).
class DirectoryAskForm : public QDialog {
  Q_OBJECT
 public:
  QFrame *Panel1 = nullptr;
  QLabel *Label5 = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *CloseButton = nullptr;
  QPushButton *HelpButton = nullptr;
  QPushButton *BrowseButton = nullptr;

  void FormActivate();
  void OKButtonClick();
  void CloseButtonClick();
  void HelpButtonClick();
  // A directory chooser that opens at the typed directory and puts the chosen one in the field.
  void BrowseButtonClick();
  // Escape closes as "&Abbruch" does.
  void reject() override;

 protected:
  DirectoryAskForm(mainwin::TNetForm &form, const QString &caption, const QString &objectName, const QString &editName,
                   int helpTopic);
  void showEvent(QShowEvent *event) override;
  QLineEdit *edit_ = nullptr;

 private:
  mainwin::TNetForm &form_;
  int helpTopic_;
};

class TKurzwDlgForm : public DirectoryAskForm {
  Q_OBJECT
 public:
  explicit TKurzwDlgForm(mainwin::TNetForm &form);
  QLineEdit *decVerzEdit = nullptr;
};

class TGotoDlgForm : public DirectoryAskForm {
  Q_OBJECT
 public:
  explicit TGotoDlgForm(mainwin::TNetForm &form);
  QLineEdit *DecVerzEdit = nullptr;
};

// Saves the settings with the main window's rectangle, as every "&OK" of these dialogs does.
void WriteConfig(const mainwin::TNetForm &form);

}  // namespace browser
