/*
 * Holds the dialog's widgets and the installation it drives. The start screen writes Edit1 and
 * Label2 directly, clears Installed, runs the dialog and then reads Installed, which is stored in
 * the installation itself.
 */
#pragma once
// The installation dialog: it collects source, target directory and program group, hands
// them to the installation's flow and shows what the flow made of them.
#include "install/Installation.h"
#include "install/gui/WindowUi.h"
#include "platform/ProgMan.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class tCpyPrg;

class tInstallForm : public QDialog {
  Q_OBJECT
 public:
  tInstallForm(platform::DriveOps &drives, tCpyPrg &progress, QWidget *parent = nullptr);

  install::Installation &installation() { return *installation_; }
  bool Installed() const { return installation_->Installed; }
  void setInstalled(bool installed) { installation_->Installed = installed; }

  // The widgets are created in the build steps and belong to their Qt parents, which delete them;
  // Label2 is a child of Panel1.
  QLabel *Image1;
  QLabel *Label4;
  QCheckBox *CheckBox2;
  QLabel *Label1;
  QFrame *Panel1;
  QLabel *Label2;
  QLabel *Label3;
  QLineEdit *Edit1;
  QCheckBox *CheckBox3;
  QLineEdit *Edit2;
  QPushButton *StartButton;
  QPushButton *BackButton;
  platform::DdeClientConv DdeClient{"ProgMan"};

  void FormCreate();
  void CheckBox2Click();
  void CheckBox3Click();
  void StartButtonClick();
  void BackButtonClick();

 private:
  void buildHeading();
  void buildProgramsRow();
  void buildSourceRow(int fieldLeft, int fieldWidth, int rowHeight);
  void buildTargetRow(int fieldLeft, int fieldWidth, int rowHeight);
  void buildGroupRow(int fieldLeft, int fieldWidth, int rowHeight);
  void buildButtons(int fieldLeft, int fieldWidth, int rowHeight);
  install::InstallFields collectFields() const;
  void showFields(const install::InstallFields &fields);
  // Must stay declared before installation_, which holds a reference to it: members are destroyed
  // in reverse order, so ui_ goes last.
  WindowUi ui_;
  std::unique_ptr<install::Installation> installation_;
};
