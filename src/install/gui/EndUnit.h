#pragma once
// The abort confirmation of the start screen.
#include <QDialog>

class QLabel;
class QPushButton;

class tEndForm : public QDialog {
  Q_OBJECT
 public:
  explicit tEndForm(QWidget *parent = nullptr);

  // The user answered "&Ja".
  bool AbortConfirmed = false;

  QLabel *Image1;
  QLabel *Label1, *Label2, *Label3, *Label4;
  QPushButton *OkButton;
  QPushButton *NoButton;

  void FormCreate();
  void OkButtonClick();
  void NoButtonClick();
};
