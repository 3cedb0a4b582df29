#pragma once
// The progress window of an address check: how many addresses are done, what came of
// them, a button that cancels. It is no modal dialog: the main window stays usable.
#include "linkcheck/LinkState.h"

#include <QDialog>
#include <array>

class QLabel;
class QProgressBar;
class QPushButton;

namespace linkcheck {

class TLinkProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLinkProgressForm(QWidget *parent);

  QLabel *Label1 = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QLabel *CountLabel = nullptr;
  QLabel *SummaryLabel = nullptr;
  QPushButton *MovedButton = nullptr;
  QPushButton *AbortButton = nullptr;

  void begin(std::size_t total);
  void addResult(LinkState state);
  void end(bool cancelled, bool anyMoved);
  bool ended() const { return ended_; }

  void AbortButtonClick();

 signals:
  void cancelRequested();
  void movedRequested();

 protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

 private:
  void showCounts();
  std::size_t total_ = 0, done_ = 0;
  std::size_t reachable_ = 0, moved_ = 0, failed_ = 0, unchecked_ = 0;
  bool ended_ = true;
};

}  // namespace linkcheck
