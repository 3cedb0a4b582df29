#pragma once
// "Informationen zum Internet": one picture button per section of NETINFO.TXT (seven at
// most) and a memo that shows the chosen section.
#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace info {

class TUseForm : public QDialog {
  Q_OBJECT
 public:
  explicit TUseForm(QWidget *parent = nullptr);

  QFrame *Panel1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
              *Button6 = nullptr, *Button7 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
         *Label6 = nullptr, *Label7 = nullptr;
  QPlainTextEdit *Memo1 = nullptr;
  QPushButton *OKButton = nullptr;

  // The button and label of section n (1 to 7).
  QPushButton *button(int n) const;
  QLabel *label(int n) const;

  void FormActivate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void OKButtonClick();

  // Puts the text of section n into the memo through the scratch file NETTEMP.TXT.
  void GetLines(int n);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void FormCreate();
  // Marks section n as the chosen one and shows it.
  void ShowSection(int n);
};

}  // namespace info
