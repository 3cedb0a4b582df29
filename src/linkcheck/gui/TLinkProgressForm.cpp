/*
 * Shows how a check proceeds and reports the user's wish to stop it as a signal, without touching
 * the checker. A run goes through begin, one addResult per checked address, and end. The window is
 * reused for later runs, so begin must set back whatever end changed. Whether leaving the window
 * also cancels the check depends on ended_.
 */
#include "linkcheck/gui/TLinkProgressForm.h"

#include "platform/gui/Controls.h"
#include "platform/gui/FormLayout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace linkcheck {
namespace {
constexpr int ClientWidth = 420;
constexpr int ButtonWidth = 170;
constexpr int ButtonHeight = 25;
}  // namespace

TLinkProgressForm::TLinkProgressForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LinkProgressForm"));
  setWindowTitle(QStringLiteral("Adressen pr\u00fcfen"));
  platform::setDialogFrame(*this, true);
  setModal(false);
  // The main window stays usable during a check. A modal window would also keep the main window
  // from refreshing its list at the end, as that is skipped while a modal widget is active.
  setWindowModality(Qt::NonModal);

  Label1 = platform::makeLabel(this, QStringLiteral("Die Adressen werden gepr\u00fcft ..."), QStringLiteral("Label1"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setAccessibleName(QStringLiteral("Fortschritt"));
  CountLabel = platform::makeLabel(this, QString(), QStringLiteral("CountLabel"));
  SummaryLabel = platform::makeLabel(this, QString(), QStringLiteral("SummaryLabel"));
  MovedButton = platform::makeButton(this, QStringLiteral("&Umgezogene Adressen ..."), QStringLiteral("MovedButton"));
  AbortButton = platform::makeButton(this, QStringLiteral("&Abbrechen"), QStringLiteral("AbortButton"));
  AbortButton->setDefault(true);

  Label1->setGeometry(10, 10, ClientWidth - 20, Label1->height());
  ProgressBar1->setGeometry(10, Label1->y() + Label1->height() + 10, ClientWidth - 20, 20);
  CountLabel->setGeometry(10, ProgressBar1->y() + ProgressBar1->height() + 10, ClientWidth - 20, Label1->height());
  // Room for two lines, since the window size is fixed and the wrapped counts cannot make it grow.
  SummaryLabel->setGeometry(10, CountLabel->y() + CountLabel->height() + 5, ClientWidth - 20, 2 * Label1->height());
  SummaryLabel->setWordWrap(true);
  const int buttonTop = SummaryLabel->y() + SummaryLabel->height() + 15;
  MovedButton->setGeometry(10, buttonTop, ButtonWidth, ButtonHeight);
  // The button is 170 / 2 + 30 = 115 wide and starts at 420 - 10 - 115 = 295, which leaves the
  // right margin of 10.
  AbortButton->setGeometry(ClientWidth - 10 - ButtonWidth / 2 - 30, buttonTop, ButtonWidth / 2 + 30, ButtonHeight);
  setFixedSize(ClientWidth, buttonTop + ButtonHeight + 10);

  connect(AbortButton, &QPushButton::clicked, this, [this] { AbortButtonClick(); });
  connect(MovedButton, &QPushButton::clicked, this, [this] { emit movedRequested(); });
}

void TLinkProgressForm::begin(std::size_t total) {
  total_ = total;
  done_ = reachable_ = moved_ = failed_ = unchecked_ = 0;
  ended_ = false;
  Label1->setText(QStringLiteral("Die Adressen werden gepr\u00fcft ..."));
  ProgressBar1->setRange(0, int(total));
  ProgressBar1->setValue(0);
  AbortButton->setText(QStringLiteral("&Abbrechen"));
  AbortButton->setAccessibleName(QStringLiteral("Abbrechen"));
  // Replacing moved addresses changes the catalogue and saves the results, so it is offered only
  // after end.
  MovedButton->setEnabled(false);
  showCounts();
}

// Each result raises exactly one of the four counters, so together they equal done_. Permanent and
// temporary moves are counted as one, while only permanent ones can be replaced: "Umgeleitet: 3"
// may stand beside a disabled MovedButton.
void TLinkProgressForm::addResult(LinkState state) {
  ++done_;
  if (state == LinkState::Reachable)
    ++reachable_;
  else if (state == LinkState::MovedPermanently || state == LinkState::Moved)
    ++moved_;
  else if (isFailure(state))
    ++failed_;
  else
    ++unchecked_;
  ProgressBar1->setValue(int(done_));
  showCounts();
}

// CheckSession calls this again after addresses were replaced, so it must bear repeated calls;
// anyMoved then switches the button off once no moved row is left.
void TLinkProgressForm::end(bool cancelled, bool anyMoved) {
  ended_ = true;
  Label1->setText(cancelled ? QStringLiteral("Die Pr\u00fcfung wurde abgebrochen.")
                            : QStringLiteral("Die Pr\u00fcfung ist beendet."));
  AbortButton->setText(QStringLiteral("&Schlie\u00dfen"));
  AbortButton->setAccessibleName(QStringLiteral("Schlie\u00dfen"));
  MovedButton->setEnabled(anyMoved);
  showCounts();
}

// After a cancelled run done_ stays below total_, as in "12 von 40". The other 28 got no result
// and are not part of "Nicht geprüft", which counts results with the state NotChecked.
void TLinkProgressForm::showCounts() {
  CountLabel->setText(QStringLiteral("%1 von %2 Adressen gepr\u00fcft").arg(done_).arg(total_));
  SummaryLabel->setText(
      QStringLiteral("Erreichbar: %1    Umgeleitet: %2    Nicht erreichbar: %3    Nicht gepr\u00fcft: %4")
          .arg(reachable_)
          .arg(moved_)
          .arg(failed_)
          .arg(unchecked_));
}

// The second test reads ended_ afresh, so it is no else branch. If end runs while the signal is
// being handled, the same click hides the window; otherwise the window stays to show the outcome.
void TLinkProgressForm::AbortButtonClick() {
  if (!ended_) emit cancelRequested();
  if (ended_) hide();
}

// Closing the window, by its frame or with Esc, while the check runs cancels it: no check
// goes on out of sight.
void TLinkProgressForm::closeEvent(QCloseEvent *event) {
  if (!ended_) emit cancelRequested();
  // QDialog calls reject for a visible window, so cancelRequested can go out twice.
  // CheckSession::cancel does nothing once the check has stopped.
  QDialog::closeEvent(event);
}

// Hides without deleting, because CheckSession keeps the pointer, still reports to the hidden
// window and shows it again for the next run.
void TLinkProgressForm::reject() {
  if (!ended_) emit cancelRequested();
  hide();
}

}  // namespace linkcheck
