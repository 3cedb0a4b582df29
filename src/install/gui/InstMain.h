#pragma once
// The start screen of the installer. It creates the other windows and owns the drive
// services of the run.
#include "platform/DriveOps.h"

#include <QWidget>
#include <string>

class QLabel;
class QPushButton;
class tCpyPrg;
class tEndForm;
class tInstallForm;

class tMain : public QWidget {
  Q_OBJECT
 public:
  tMain();
  ~tMain() override;

  tEndForm *EndForm;
  tInstallForm *InstallForm;
  tCpyPrg *CpyPrg;

  QWidget *Panel1;                    // the bottom band
  QLabel *Label1;                     // "Linkorb"
  QLabel *Label2;                     // "Offline-Suchsystem für das Internet"
  QLabel *Label3;                     // "Installationsprogramm"
  QWidget *Panel2, *Panel3, *Panel4;  // left, middle, right
  QPushButton *OkButton;
  QPushButton *CancelButton;

  std::string TargetDirName;

  void FormCreate();
  void OkButtonClick();
  void CancelButtonClick();
  bool FormCloseQuery();

 protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  void layoutBands();
  platform::DriveOps drives_;
};
