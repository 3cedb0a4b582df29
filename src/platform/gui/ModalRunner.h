#pragma once
// The one modal runner. A test registers drivers: each shown dialog is handed to the next
// driver, which works the dialog's controls and handlers, instead of an event loop.
#include <QString>
#include <functional>

class QDialog;

namespace platform {

class ModalRunner {
 public:
  using Driver = std::function<void(QDialog &)>;

  // Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
  static int run(QDialog &dialog);

  // Test mode: dialogs are worked by the queued drivers, in order. A dialog shown with
  // no driver left is rejected and counted in undrivenDialogs().
  static void enableTestMode();
  static void disableTestMode();
  static void pushDriver(Driver driver);
  static int pendingDrivers();
  static QStringList undrivenDialogs();

  // Unattended: a dialog asked for is closed at once, as its cancel button does, and not shown.
  static void setUnattended(bool on);
  static bool unattended();

  // How many dialogs and message boxes wait for their answer at this moment, each in its
  // own modal loop (run() and the boxes and dialogs shown outside it).
  static int openCount();
  // Counts one modal loop in openCount() for its life.
  class OpenScope {
   public:
    OpenScope();
    ~OpenScope();
    OpenScope(const OpenScope &) = delete;
    OpenScope &operator=(const OpenScope &) = delete;
  };
};

}  // namespace platform
