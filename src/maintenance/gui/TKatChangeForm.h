#pragma once
// "Suchkategorien ändern/editieren": inserts, renames and deletes the categories of one of
// the two tables. The visible name list and the hidden code list hold the table line for
// line; after every change the table in memory is rebuilt from them.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mainwin {
class TNetForm;
}

namespace catalog {
struct CategoryTable;
}

namespace maintenance {

class TKatChangeForm : public QDialog {
  Q_OBJECT
 public:
  explicit TKatChangeForm(mainwin::TNetForm &form);

  QFrame *Panel1 = nullptr;
  QLabel *KatLabel = nullptr;
  QComboBox *KatSelectCombo = nullptr;
  QLabel *KritLabel = nullptr;
  QListWidget *KatListBox = nullptr;
  QListWidget *KatKurzBox = nullptr;
  QPushButton *KatPlus = nullptr;
  QPushButton *KatChange = nullptr;
  QPushButton *KatMinus = nullptr;
  QLineEdit *KatEdit = nullptr;
  QPushButton *OKButton = nullptr;

  // The number of lines of both lists.
  int CategoryCount = 0;

  void FormCreate();
  void FormActivate();
  void KatSelectComboAdd();
  void KatSelectChange();
  void NewKatSelect();
  void KatPlusClick();
  void KatChangeClick();
  void KatMinusClick();
  void OKButtonClick();
  void KatListBoxKeyDown(int key);
  void KatEditKeyDown(int key);

  bool KatDataOK(const std::string &name);
  int GetKatInsertRow(const std::string &name) const;
  // Empty when the table has no free code left for the name.
  std::optional<std::string> GetKuerzel(const std::string &name, int selector) const;
  bool KuerzelExist(const std::string &code, int selector) const;
  void DeleteAnbKuerz(const std::string &code, int selector);
  void KatSave(int selector);

  // The table selector: 0 for "Sprache", 1 for "Branchen".
  int Selector() const;
  // The selected line of the name list, or -1.
  int SelectedLine() const;
  // Line i of the name list and of the code list, in Windows-1252.
  std::string NameAt(int line) const;
  std::string CodeAt(int line) const;
  // Takes line `line` out of both lists, and puts a name with its code in at `line`.
  void RemoveLine(int line);
  void InsertLine(int line, const std::string &name, const std::string &code);

  // Closing it in any way runs OKButtonClick.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  catalog::CategoryTable &table(int selector) const;
  std::vector<std::string> names() const;

  mainwin::TNetForm &form_;
};

}  // namespace maintenance
