#pragma once
// "Infos über weitere Programme": the whole of PROGINFO.TXT in a memo.
#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace info {

class TProgInfoForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProgInfoForm(QWidget *parent = nullptr);

  QFrame *Panel1 = nullptr;
  QPlainTextEdit *Memo1 = nullptr;
  QPushButton *OKButton = nullptr;

  void FormActivate();
  void OKButtonClick();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void FormCreate();
};

}  // namespace info
