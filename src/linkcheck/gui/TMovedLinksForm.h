#pragma once
// "Umgezogene Adressen": the rows whose address moved permanently, old and new address
// side by side with a check box each; the chosen ones are replaced by the caller.
#include "linkcheck/gui/CheckSession.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace linkcheck {

class TMovedLinksForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMovedLinksForm(std::vector<MovedRow> rows, QWidget *parent = nullptr);

  QTreeWidget *ListView1 = nullptr;
  QPushButton *AllButton = nullptr;
  QPushButton *NoneButton = nullptr;
  QPushButton *AbortButton = nullptr;
  QPushButton *ReplaceButton = nullptr;

  // Checks or clears every line that can be replaced.
  void checkAll(bool checked);
  // The rows whose box is checked.
  std::vector<MovedRow> chosen() const;

 private:
  std::vector<MovedRow> rows_;
};

}  // namespace linkcheck
