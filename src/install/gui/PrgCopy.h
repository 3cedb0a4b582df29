#pragma once
// The copy progress window: which file is being copied, and a bar up to 100.
#include <QDialog>

class QLabel;
class QProgressBar;

class tCpyPrg : public QDialog {
  Q_OBJECT
 public:
  explicit tCpyPrg(QWidget *parent = nullptr);

  QLabel *Label2;  // "Kopiere:"
  QLabel *Label1;  // the file being copied
  QProgressBar *Gauge1;
  QLabel *Image1;
};
