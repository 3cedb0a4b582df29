/*
 * Launches another program on the host through QProcess, passing it no arguments.
 */
#include "platform/Process.h"

#include <QProcess>
#include <QStringList>

namespace platform {

bool startDetached(const std::string &hostProgram) {
  return QProcess::startDetached(QString::fromStdString(hostProgram), QStringList());
}

}  // namespace platform
