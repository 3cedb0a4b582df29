#pragma once
// The progress window of the bookmark import: no border, no title, centred, not modal; its
// client area is one blue progress bar.
#include <QWidget>

class QProgressBar;

namespace browser {

class TGaugeForm : public QWidget {
  Q_OBJECT
 public:
  explicit TGaugeForm(QWidget *owner);

  QProgressBar *Gauge = nullptr;

  // Shows the window at 0 of `maximum`.
  void start(int maximum);
  void advance(int value);
  void finish();
};

}  // namespace browser
