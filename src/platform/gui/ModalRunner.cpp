#include "platform/gui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QStringList>
#include <deque>

namespace platform {
namespace {
struct TestState {
  bool enabled = false;
  std::deque<ModalRunner::Driver> drivers;
  QStringList undriven;
};
TestState &state() {
  static TestState instance;
  return instance;
}
bool unattendedMode = false;
int openLoops = 0;

// A dialog blocks the window it was opened from (the main window, or the dialog that
// opened it) and the windows below that, and nothing else: the help window that it opens
// beside the program stays usable.
void makeWindowModal(QDialog &dialog) {
  if (!dialog.parentWidget()) {
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner) {
      for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(top) && top->isVisible()) owner = top;
    }
    if (owner && owner != &dialog) dialog.setParent(owner, dialog.windowFlags());
  }
  // Without a window to belong to, it blocks the whole program as before.
  dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
}
}  // namespace

int ModalRunner::run(QDialog &dialog) {
  if (unattendedMode) {
    dialog.reject();
    return dialog.result();
  }
  makeWindowModal(dialog);
  OpenScope open;
  TestState &test = state();
  if (!test.enabled) return dialog.exec();

  dialog.setResult(QDialog::Rejected);
  dialog.show();
  QCoreApplication::processEvents();
  if (test.drivers.empty()) {
    test.undriven << dialog.objectName();
    dialog.reject();
  } else {
    Driver driver = std::move(test.drivers.front());
    test.drivers.pop_front();
    driver(dialog);
  }
  if (dialog.isVisible()) dialog.hide();
  return dialog.result();
}

void ModalRunner::enableTestMode() {
  state() = TestState{};
  state().enabled = true;
}
void ModalRunner::disableTestMode() { state() = TestState{}; }
void ModalRunner::pushDriver(Driver driver) { state().drivers.push_back(std::move(driver)); }
int ModalRunner::pendingDrivers() { return int(state().drivers.size()); }
QStringList ModalRunner::undrivenDialogs() { return state().undriven; }

void ModalRunner::setUnattended(bool on) { unattendedMode = on; }
bool ModalRunner::unattended() { return unattendedMode; }
int ModalRunner::openCount() { return openLoops; }
ModalRunner::OpenScope::OpenScope() { ++openLoops; }
ModalRunner::OpenScope::~OpenScope() { --openLoops; }

}  // namespace platform
