#pragma once
// The about box "Copyright": product, version and the publisher's rights line and addresses.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace info {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget *parent = nullptr);

  QFrame *Panel1 = nullptr;
  QLabel *NetLogo = nullptr;
  QLabel *ProductName = nullptr;
  QLabel *Version = nullptr;
  QLabel *Copyright = nullptr;
  QLabel *EmailLabel = nullptr;
  QLabel *EmailAddress = nullptr;
  QLabel *InternetLabel = nullptr;
  QLabel *InternetAddress = nullptr;
  QPushButton *OKButton = nullptr;

  void OKButtonClick();

 private:
  void FormCreate();
};

}  // namespace info
