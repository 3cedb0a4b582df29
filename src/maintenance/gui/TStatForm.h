#pragma once
// "Statistik zu Linkorb": the number of entries, of entries in a favourite profile, and of
// entries assigned to one chosen category. It only reads.
#include "catalog/Catalog.h"
#include "catalog/Categories.h"

#include <QDialog>

namespace mainwin {
class TNetForm;
}

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace maintenance {

class TStatForm : public QDialog {
  Q_OBJECT
 public:
  explicit TStatForm(const mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *Label1 = nullptr;
  QLineEdit *Edit1 = nullptr;
  QLabel *Label2 = nullptr;
  QComboBox *ComboBox1 = nullptr;
  QListWidget *ListBox1 = nullptr;
  QLineEdit *Edit2 = nullptr;
  QLabel *Label8 = nullptr;
  QLineEdit *Edit8 = nullptr;
  QPushButton *OKButton = nullptr;

  void FormCreate();
  void FormActivate();
  void ComboBox1Change();
  void ListBox1Click();
  void OKButtonClick();
  void CalcStat();
  void CalcKatStat();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  const catalog::CategoryTable &chosenTable() const;

  const catalog::Catalog &catalog_;
  const catalog::CategoryTable &languages_;
  const catalog::CategoryTable &branches_;
};

}  // namespace maintenance
