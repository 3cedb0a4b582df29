#pragma once
// "Adressen prüfen": which rows to check, the rows the result list shows or the whole
// catalogue, as in the print dialog; and the way to the moved addresses of earlier checks.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace linkcheck {

class TLinkCheckForm : public QDialog {
  Q_OBJECT
 public:
  // The dialog's result when the user asked for the moved addresses.
  static constexpr int ShowMoved = 2;

  TLinkCheckForm(std::size_t shownRows, std::size_t allRows, std::size_t movedRows, QWidget *parent = nullptr);

  QFrame *Panel1 = nullptr;
  QLabel *Label1 = nullptr;
  QRadioButton *ShownButton = nullptr;
  QRadioButton *AllButton = nullptr;
  QPushButton *MovedButton = nullptr;
  QPushButton *AbortButton = nullptr;
  QPushButton *StartButton = nullptr;

  bool wholeCatalogue() const;
};

}  // namespace linkcheck
