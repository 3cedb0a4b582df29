#include "install/gui/WindowUi.h"

#include "install/gui/PrgCopy.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/Messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWindow>

namespace {

// The copy runs on this thread: without a pass through the event loop the window system
// never gets to map the window or to show what changed in it. User input waits.
void paintNow(QWidget &window, bool waitForExposure = false) {
  if (QWindow *handle = window.windowHandle(); handle && waitForExposure) {
    QDeadlineTimer deadline(2000);
    while (!handle->isExposed() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  }
  window.repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

platform::MsgButton WindowUi::message(install::Sound, platform::MsgType type, const std::string &text, int buttons) {
  // The host has one system sound for all four kinds.
  platform::beep();
  return platform::MessageService::show(type, std::string_view(text), buttons);
}

void WindowUi::showProgress() {
  progress_.Label1->show();
  progress_.show();
  progress_.raise();
  paintNow(progress_, true);
}

void WindowUi::setProgressFile(const std::string &name) {
  progress_.Label1->setText(platform::fromAnsi(name));
  paintNow(progress_);
}

void WindowUi::setProgress(int percent) {
  progress_.Gauge1->setValue(percent);
  paintNow(progress_);
}

void WindowUi::hideProgressFile() {
  progress_.Label1->hide();
  paintNow(progress_);
}

void WindowUi::closeProgress() { progress_.close(); }
