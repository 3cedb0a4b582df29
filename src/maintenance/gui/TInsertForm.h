#pragma once
// "Insert-Formular": adds a provider to the catalogue or changes the selected one. Created
// for one command; the main window sets EditorMode before it shows the dialog.
#include "catalog/Catalog.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace mainwin {
class TNetForm;
}

namespace maintenance {

enum class EditorModes { Add, Edit };

class TInsertForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertForm(mainwin::TNetForm &form);

  EditorModes EditorMode = EditorModes::Add;
  // A new provider from a link dropped on the main window starts with its address and title.
  QString DroppedAddress, DroppedTitle;

  QFrame *ButtonBar = nullptr;
  QToolButton *AbortButton = nullptr;
  QToolButton *SaveButton = nullptr;
  QLabel *HeaderLabel = nullptr;
  QLabel *NamePanel = nullptr;
  QLineEdit *EdName = nullptr;
  QLabel *URLPanel = nullptr;
  QLineEdit *EdURL = nullptr;
  QLabel *Regionalbereich = nullptr;
  QComboBox *RegCombo = nullptr;
  QLabel *Branchen = nullptr;
  QListWidget *BrancheEdit = nullptr;
  QLabel *InfoPanel = nullptr;
  QLineEdit *EdInfo = nullptr;
  QLabel *GebuehrPanel = nullptr;
  QLineEdit *GebuehrEdit = nullptr;
  QLineEdit *PrivFavEdit = nullptr;
  QCheckBox *NeuerAnbCheckBox = nullptr;

  void FormCreate();
  void FormActivate();
  void ClearEdit();
  bool DataOK();
  // The row as the dialog fills it in.
  catalog::ProviderEntry EditEntry() const;
  // Writes the dialog into an existing row.
  void CopyEdit(std::size_t row);
  void SaveButtonClick();
  void AbortButtonClick();
  void BrancheEditClick();

  void reject() override;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void setBranchSelection(int row, bool selected);
  std::vector<bool> branchSelection() const;
  mainwin::TNetForm &form_;
  bool settingFields_ = false;
  // The edited row as it was read: what the user leaves alone is written back as it was.
  std::optional<catalog::ProviderEntry> stored_;
  std::vector<bool> storedSelection_;
  bool languageChosen_ = false;
};

}  // namespace maintenance
