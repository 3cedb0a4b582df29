#pragma once
// The question of the bookmark import when a bookmark names a provider of the same address
// otherwise: DialogCancelled of the main window false takes the bookmark's name.
#include <QDialog>
#include <string_view>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace browser {

class TDiffNameForm : public QDialog {
  Q_OBJECT
 public:
  // The address and the two names the question shows.
  struct Names {
    std::string_view url, catalogueName, bookmarkName;
  };
  TDiffNameForm(mainwin::TNetForm &form, const Names &names);

  QFrame *Panel1 = nullptr;
  QFrame *Panel2 = nullptr;
  QFrame *Panel3 = nullptr;
  QLabel *AdressLabel = nullptr;
  QLineEdit *Edit1 = nullptr;
  QLabel *CatalogNameLabel = nullptr;
  QLineEdit *Edit2 = nullptr;
  QLabel *AltKurzLabel = nullptr;
  QLineEdit *Edit3 = nullptr;
  QLabel *AuswahlLabel = nullptr;
  QCheckBox *QalvorCheckBox = nullptr;
  QCheckBox *KurzwahlenCheckBox = nullptr;
  QPushButton *OKButton = nullptr;

  void FormCreate();
  void FormActivate();
  void QalvorCheckBoxClick();
  void KurzwahlenCheckBoxClick();
  void OKButtonClick();
  // Escape presses "&OK", as Enter does.
  void reject() override;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  mainwin::TNetForm &form_;
};

}  // namespace browser
