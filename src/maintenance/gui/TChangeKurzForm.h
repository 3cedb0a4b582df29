#pragma once
// "Bezeichnung der Kategorie ändern": gives the selected category of the open category
// editor a new name; its code stays, so the entries keep their assignment.
#include <QDialog>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maintenance {

class TKatChangeForm;

class TChangeKurzForm : public QDialog {
  Q_OBJECT
 public:
  explicit TChangeKurzForm(TKatChangeForm &editor);

  QFrame *Panel1 = nullptr;
  QLabel *CurrentLabel = nullptr;
  QLineEdit *CurrentName = nullptr;
  QLabel *NewLabel = nullptr;
  QLineEdit *NewName = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *CancelButton = nullptr;

  void FormCreate();
  void FormActivate();
  void OKButtonClick();
  bool KatDataOK(const std::string &name);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  TKatChangeForm &editor_;
};

}  // namespace maintenance
