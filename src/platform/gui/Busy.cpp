/*
 * Forwards to QApplication, whose override cursors form a stack, so nested BusyCursor objects each
 * undo one push.
 */
#include "platform/gui/Busy.h"

#include <QApplication>
#include <QCursor>

namespace platform {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
void beep() { QApplication::beep(); }

}  // namespace platform
