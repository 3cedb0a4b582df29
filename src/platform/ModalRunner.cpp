/*
 * Runs a dialog through exec(), or in test mode shows it without blocking and hands it to the next
 * queued driver. The queue is shared by the whole process and emptied whenever test mode is
 * switched.
 */
#include "platform/ModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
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
}  // namespace

int ModalRunner::run(QDialog &dialog) {
  TestState &test = state();
  if (!test.enabled) return dialog.exec();

  // A driver that returns without finishing the dialog thus yields Rejected.
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  QCoreApplication::processEvents();
  if (test.drivers.empty()) {
    test.undriven << dialog.objectName();
    dialog.reject();
  } else {
    // Off the queue before the call, so a dialog opened by the driver itself gets the next one.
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

}  // namespace platform
