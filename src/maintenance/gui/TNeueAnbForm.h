#pragma once
// "Neue Anbieter in Datenbank einlesen": merges NETNEU.TXT from the program directory into
// the catalogue. Created for one command.
#include "maintenance/NetNeu.h"

#include <QDialog>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace maintenance {

class TNeueAnbForm : public QDialog {
  Q_OBJECT
 public:
  explicit TNeueAnbForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *StatusLabel = nullptr;
  QLineEdit *StatusField = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *HelpButton = nullptr;
  QPushButton *CloseButton = nullptr;

  // Opens the file the merge reads; tests put a source of their own here.
  std::function<std::unique_ptr<LineSource>(const std::string &path)> OpenSource = OpenNetNeu;

  void FormCreate();
  void FormActivate();
  void OKButtonClick();
  void ReadNetNeu(LineSource &source);
  void CloseButtonClick();
  void HelpButtonClick();

  bool running() const { return running_; }
  void reject() override;

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  mainwin::TNetForm &form_;
  bool running_ = false;
};

}  // namespace maintenance
