#pragma once
// Changes the browser directory on request and saves the settings at once on "&OK".
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace browser {

class TChangeDecForm : public QDialog {
  Q_OBJECT
 public:
  explicit TChangeDecForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *CurrentVerzLabel = nullptr;
  QLineEdit *CurrentDecVerz = nullptr;
  QLabel *NewVerzLabel = nullptr;
  QLineEdit *NewDecVerz = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *CancelButton = nullptr;
  QPushButton *HelpButton = nullptr;

  void FormCreate();
  void FormActivate();
  void OKButtonClick();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  mainwin::TNetForm &form_;
};

}  // namespace browser
