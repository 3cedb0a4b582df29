#pragma once
// The print dialog "Drucken": prints the whole catalogue or the rows of the result list,
// with a left margin, on the printer of the run.
#include "print/CatalogPrint.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace print {

class TPrintForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPrintForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *Label1 = nullptr;
  QCheckBox *CheckBox1 = nullptr;
  QCheckBox *CheckBox2 = nullptr;
  QLabel *LinkerRandLabel = nullptr;
  QLineEdit *LinkerRandEdit = nullptr;
  QPushButton *EinrichtButton = nullptr;
  QPushButton *AbortButton = nullptr;
  QPushButton *OKButton = nullptr;

  void FormCreate();
  void FormActivate();
  void CheckBox1Click();
  void CheckBox2Click();
  void EinrichtButtonClick();
  void OKButtonClick();
  void AbortButtonClick();

  // What the job reads from the dialog and the main window.
  CatalogPrintRequest request() const;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  mainwin::TNetForm &form_;
};

}  // namespace print
