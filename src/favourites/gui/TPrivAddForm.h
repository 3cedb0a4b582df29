#pragma once
// Adds the selected provider, or every listed one, to a favourite profile. Created once
// at start-up and reused; every activation sets its fields anew.
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace favourites {

class TPrivAddForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPrivAddForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *SelectLabel = nullptr;
  QLineEdit *PrivFavName = nullptr;
  QLabel *ProfileLabel = nullptr;
  QComboBox *PrivFavList = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *CloseButton = nullptr;
  QPushButton *HelpButton = nullptr;

  void FormCreate();
  void FormActivate();
  void PrivFavListChange();
  void OKButtonClick();
  void CloseButtonClick();
  void HelpButtonClick();

  // The name check shared with the rename dialog: shows why a name is refused.
  static bool DataOK(const std::string &name);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  mainwin::TNetForm &form_;
};

}  // namespace favourites
