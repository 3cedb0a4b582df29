#pragma once
// The information hub: four picture buttons, each opening one page modally.
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace info {

class TInfoForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInfoForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QPushButton *StatButton = nullptr;
  QLabel *StatLabel = nullptr;
  QPushButton *InfoButton = nullptr;
  QLabel *InfoLabel = nullptr;
  QPushButton *AnbButton = nullptr;
  QLabel *AnbLabel = nullptr;
  QPushButton *ProgInfoButton = nullptr;
  QLabel *ProgInfoLabel = nullptr;
  QPushButton *OKButton = nullptr;

  // The statistics window of the catalogue maintenance; tests put their own here.
  std::function<void(mainwin::TNetForm &)> OpenStatForm;

  void StatButtonClick();
  void InfoButtonClick();
  void AnbButtonClick();
  void ProgInfoButtonClick();
  void OKButtonClick();

 private:
  void FormCreate();
  mainwin::TNetForm &form_;
};

}  // namespace info
