#pragma once
// Deletes all favourites of one profile. Ends with DialogCancelled of the main window
// false only when favourites were deleted.
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace favourites {

class TDelPrivForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDelPrivForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *SelectLabel = nullptr;
  QComboBox *ComboBox1 = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *CloseButton = nullptr;

  void FormCreate();
  void FormActivate();
  void OKButtonClick();
  void CloseButtonClick();

  // Escape closes as "&Abbruch" does.
  void reject() override;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  mainwin::TNetForm &form_;
};

}  // namespace favourites
