/*
 * Carries the flow's requests to the Qt side: messages go through the shared message service and
 * hand back its answer, and progress calls change the one window behind progress_.
 */
#include "install/WindowUi.h"

#include "install/PrgCopy.h"
#include "platform/Ansi.h"
#include "platform/Busy.h"

#include <QLabel>
#include <QProgressBar>

platform::MsgButton WindowUi::message(install::Sound, platform::MsgType type, const std::string &text, int buttons) {
  // The host has one system sound for all four kinds.
  platform::beep();
  return platform::MessageService::show(type, std::string_view(text), buttons);
}

void WindowUi::showProgress() {
  // A former hideProgressFile() leaves the label hidden, so it is shown again first.
  progress_.Label1->show();
  progress_.show();
  progress_.raise();
  progress_.repaint();
}

void WindowUi::setProgressFile(const std::string &name) {
  progress_.Label1->setText(platform::fromAnsi(name));
  progress_.repaint();
}

void WindowUi::setProgress(int percent) {
  progress_.Gauge1->setValue(percent);
  // repaint() draws at once, without waiting for the event loop.
  progress_.Gauge1->repaint();
}

void WindowUi::hideProgressFile() {
  progress_.Label1->hide();
  progress_.repaint();
}

void WindowUi::closeProgress() { progress_.close(); }
