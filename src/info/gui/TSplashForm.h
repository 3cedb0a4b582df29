#pragma once
// The welcome page, with its switch for showing it again at start-up, and the
// advertising-space page that its two "Bitte anklicken" buttons open.
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace catalog {
struct AppSettings;
}

namespace info {

class TSplashForm : public QDialog {
  Q_OBJECT
 public:
  // The check box works on `settings.ShowWelcomePage`; the file is written at the next save.
  TSplashForm(catalog::AppSettings &settings, QWidget *parent = nullptr);

  QFrame *Panel1 = nullptr;
  QLabel *HeaderLabel = nullptr;
  QLabel *NetLogo = nullptr;
  QLabel *HeaderSubLabel = nullptr;
  QLabel *AnbieterLabel = nullptr;
  QLabel *NeuLabel = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QFrame *Panel2 = nullptr;
  QLabel *Label14 = nullptr;
  QLabel *Label10 = nullptr;
  QPushButton *Button1 = nullptr;
  QFrame *Panel3 = nullptr;
  QLabel *Label12 = nullptr;
  QLabel *Label11 = nullptr;
  QPushButton *Button2 = nullptr;
  QFrame *Panel5 = nullptr;
  QLabel *Label17 = nullptr;
  QCheckBox *CheckBox1 = nullptr;
  QPushButton *OKButton = nullptr;

  void FormActivate();
  void CheckBox1Click();
  void Button1Click();
  void Button2Click();
  void OKButtonClick();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void FormCreate();
  void layoutControls();
  void ShowSplClickForm();

  catalog::AppSettings &settings_;
};

class TSplClickForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSplClickForm(QWidget *parent = nullptr);

  QPlainTextEdit *Memo1 = nullptr;
  QPushButton *OKButton = nullptr;

  void OKButtonClick();
};

}  // namespace info
