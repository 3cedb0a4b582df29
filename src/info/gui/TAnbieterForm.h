#pragma once
// "Informationen für Internet-Anbieter": two topics, advertising on the welcome page and
// registration in the catalogue, each with the letter that its order button opens.
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace info {

class TAnbieterForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAnbieterForm(QWidget *parent = nullptr);

  QFrame *Panel1 = nullptr;
  QPushButton *Button1 = nullptr;
  QLabel *Label1 = nullptr;
  QPushButton *Button2 = nullptr;
  QLabel *Label2 = nullptr;
  QPlainTextEdit *Memo1 = nullptr;
  QPushButton *BestellButton = nullptr;
  QLabel *Label3 = nullptr;
  QPushButton *OKButton = nullptr;

  // The current topic, 1 or 2.
  int Topic = 1;

  // The letters of the print subsystem; tests put their own here.
  std::function<void(QWidget *)> OpenWerbeForm;
  std::function<void(QWidget *)> OpenAnbRegForm;

  void FormActivate();
  void Button1Click();
  void Button2Click();
  void BestellButtonClick();
  void OKButtonClick();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void FormCreate();
  void ShowTopic(int topic);
};

}  // namespace info
