#pragma once
// Gives a favourite profile a new name. Stays open after each rename; OldProfileName is
// the name last chosen in the list, the one the next rename changes.
#include <QDialog>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace favourites {

class TPrivChangeForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPrivChangeForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *Label2 = nullptr;
  QComboBox *PrivFavList = nullptr;
  QLabel *Label5 = nullptr;
  QLineEdit *PrivFavName = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *CloseButton = nullptr;

  std::string OldProfileName;

  void FormCreate();
  void FormActivate();
  void PrivFavListChange();
  void OKButtonClick();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  mainwin::TNetForm &form_;
};

}  // namespace favourites
