#include "mainwin/gui/DesktopSession.h"

#include "catalog/Settings.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/ExitSignals.h"
#include "platform/ProgramDir.h"
#include "platform/SingleInstance.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>

namespace mainwin {
namespace {

// How often a pending end looks whether the dialogs' loops have returned.
constexpr int IdleCheckMs = 10;

void closeOpenDialogs() {
  // Innermost first: each one's cancel may still be answered by the one below it.
  QWidget *last = nullptr;
  while (QWidget *modal = QApplication::activeModalWidget()) {
    if (modal == last) break;  // one that refuses to close: the loop must not spin
    last = modal;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
      dialog->reject();
    else
      modal->close();
  }
}

}  // namespace

DesktopSession::DesktopSession() {
  signals_ = std::make_unique<platform::ExitSignals>([this] { endFromOutside(); });
  // The session manager waits for this handler: where no dialog is open, the save is done
  // when it returns. No question is asked, so the logout is never held up.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { endFromOutside(); });
  // A quit that came before the window could close (the session manager's last word) still
  // saves, once the dialogs' loops have returned.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (ending_ && form_ && form_->isVisible()) form_->close();
  });
}

DesktopSession::~DesktopSession() = default;

std::optional<int> DesktopSession::claimProgramDirectory() {
  const std::string dir = catalog::GetProgVerz();
  // An installed program's own directory is made at its first start; the lock needs it.
  // Only missing files are copied into it, so a start that then finds the directory in use
  // has written nothing. What fails to be copied shows as the file start-up cannot read.
  std::string error;
  if (!platform::prepareProgramDirectory(&error)) std::fprintf(stderr, "linkorb: %s\n", error.c_str());
  instance_ = std::make_unique<platform::SingleInstance>(dir);
  switch (instance_->claim()) {
    case platform::SingleInstance::Claim::Taken:
      return std::nullopt;
    case platform::SingleInstance::Claim::RaisedRunning:
      return 0;
    case platform::SingleInstance::Claim::RunningUnreachable:
      platform::MessageService::show(platform::MsgType::Information,
                                     platform::SingleInstance::alreadyRunningMessage(dir), platform::MbOk);
      return 1;
  }
  return 1;
}

void DesktopSession::watch(TNetForm &form) {
  form_ = &form;
  if (instance_)
    instance_->onKnock([this] {
      if (form_ && !ending_) bringToFront(*form_);
    });
  if (ending_) closeWhenIdle();
}

void DesktopSession::endFromOutside() {
  if (ending_) return;
  ending_ = true;
  platform::MessageService::setUnattended(true);
  platform::ModalRunner::setUnattended(true);
  closeOpenDialogs();
  closeWhenIdle();
}

void DesktopSession::closeWhenIdle() {
  if (!form_) return;  // start-up still runs: watch() carries the end out
  // The window closes from the loop the dialogs were opened from, never inside one of them.
  if (platform::ModalRunner::openCount() > 0) {
    QTimer::singleShot(IdleCheckMs, this, &DesktopSession::closeWhenIdle);
    return;
  }
  form_->close();
  // A window closed before the event loop ran (a signal during start-up) ends no loop by
  // itself: the program ends as soon as its loop runs.
  if (!form_->isVisible()) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void bringToFront(TNetForm &form) {
  form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
  form.show();
  QWidget *top = QApplication::activeModalWidget();
  if (!top) top = &form;
  top->raise();
  top->activateWindow();
}

}  // namespace mainwin
