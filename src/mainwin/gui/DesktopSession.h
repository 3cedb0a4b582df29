#pragma once
// Linkorb among the other programs of the desktop: one running copy per program directory,
// and an end from outside (SIGTERM, SIGHUP, SIGINT, the end of the desktop session) that
// ends as Alt+X does, with nobody asked.
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace platform {
class ExitSignals;
class SingleInstance;
}  // namespace platform

namespace mainwin {

class TNetForm;

class DesktopSession : public QObject {
 public:
  // Watches the exit signals and the session's end from now on, also during start-up.
  DesktopSession();
  ~DesktopSession() override;

  // Takes the program directory for this run, before start-up writes anything. Where
  // another Linkorb runs with it, that one is brought to the front, or a message says that
  // it runs where it cannot be reached; this start must then end with the returned exit
  // status, without writing anything.
  std::optional<int> claimProgramDirectory();

  // The main window that a second start brings to the front and an end from outside closes.
  // An end asked for before is carried out now.
  void watch(TNetForm &form);

  // What an exit signal and the session's end do: every open dialog is closed as its
  // cancel button does, every message box from now on goes to standard error with its
  // default answer, and once the dialogs are gone the main window closes as with Alt+X.
  void endFromOutside();

 private:
  void closeWhenIdle();

  std::unique_ptr<platform::ExitSignals> signals_;
  std::unique_ptr<platform::SingleInstance> instance_;
  QPointer<TNetForm> form_;
  bool ending_ = false;
};

// Shows the main window, or the dialog open above it, in front of the other windows.
void bringToFront(TNetForm &form);

}  // namespace mainwin
