#pragma once
// "Bookmarks in Datenbank einlesen": reads a browser's bookmark file into the catalogue.
// The dialog stays open after each import, so that several files can be read in a row;
// DialogCancelled of the main window is false once an import has run to its end.
#include "browser/BookmarkImport.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace browser {

class TGaugeForm;

class TImportForm : public QDialog {
  Q_OBJECT
 public:
  explicit TImportForm(mainwin::TNetForm &form);
  ~TImportForm() override;

  QFrame *Panel1 = nullptr;
  QFrame *Panel2 = nullptr;
  QLabel *AuswahlLabel = nullptr;
  QCheckBox *UebernehmenCheckBox = nullptr;
  QCheckBox *UeberschreibenCheckBox = nullptr;
  QCheckBox *UeberpruefenCheckBox = nullptr;
  QLabel *BookmarkLabel = nullptr;
  QLineEdit *BookmarkEdit = nullptr;
  QPushButton *BookmarkButton = nullptr;
  QPushButton *OKButton = nullptr;
  QPushButton *AbortButton = nullptr;
  QPushButton *HelpButton = nullptr;
  std::unique_ptr<TGaugeForm> GaugeForm;

  void FormCreate();
  void FormActivate();
  void FormClose();
  void UebernehmenCheckBoxClick();
  void UeberschreibenCheckBoxClick();
  void UeberpruefenCheckBoxClick();
  void BookmarkButtonClick();
  void OKButtonClick();
  void HelpButtonClick();
  void ImportFile(const QString &file);

  // The name option of the three check boxes; none checked keeps the catalogue's name.
  NameOption nameOption() const;

 protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  void checkOnly(QCheckBox *clicked);
  mainwin::TNetForm &form_;
};

}  // namespace browser
