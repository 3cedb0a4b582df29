#pragma once
// The address check of the main window: the results of every check (loaded once from the
// results file), the check that runs, and its progress window. A check runs in the event
// loop beside the main window, which stays usable; its results are saved when it ends.
#include "linkcheck/CheckResults.h"
#include "linkcheck/LinkChecker.h"

#include <QObject>
#include <memory>
#include <string>
#include <vector>

namespace mainwin {
class TNetForm;
}

namespace linkcheck {

class TLinkProgressForm;

// A row whose address moved permanently, and the address it moved to.
struct MovedRow {
  std::size_t row;
  std::string name, oldAddress, newAddress;
};

class CheckSession : public QObject {
  Q_OBJECT
 public:
  explicit CheckSession(mainwin::TNetForm &form);
  ~CheckSession() override;

  // Loaded from the results file on first use. A file that cannot be read is shown once
  // and never written over.
  CheckResults &results();
  bool running() const { return checker_ && checker_->running(); }
  LinkChecker *checker() const { return checker_.get(); }
  TLinkProgressForm *progressForm() const { return progress_; }

  // Checks the addresses (each once) and shows the progress window.
  void start(const std::vector<std::string> &addresses, const CheckOptions &options);
  void cancel();
  // Writes the results; `forgetRemoved` leaves out addresses the catalogue no longer holds.
  void save(bool forgetRemoved = true);

  // The rows of the catalogue whose address moved permanently to a known address.
  std::vector<MovedRow> movedRows();
  // Shows the moved addresses and replaces those the user chooses; true when it did.
  bool replaceMoved();

 signals:
  void checkEnded(bool cancelled);

 private:
  void onChecked(std::size_t index, const CheckRecord &record);
  void onFinished(bool cancelled);

  mainwin::TNetForm &form_;
  CheckResults results_;
  bool loaded_ = false;
  std::unique_ptr<LinkChecker> checker_;
  TLinkProgressForm *progress_ = nullptr;  // a child of the main window
};

}  // namespace linkcheck
