// linkorb: the offline catalogue browser.
//
// The options are those of `linkorb --help` (mainwin/CommandLine.h).
//
// With LINKORB_STARTUP_CHECK set, the program ends right after start-up instead of waiting
// for the user: every message box is written to standard error and answered as its close
// button would, every dialog it opens is closed at once, and the exit status is 0 when
// start-up showed no error box, else 2.
//
// A start on a program directory that another Linkorb runs with ends at once, without
// writing anything: with status 0 when the running one was brought to the front, 1 when it
// could not be reached (the message says so).
#include "mainwin/CommandLine.h"
#include "mainwin/gui/DesktopSession.h"
#include "mainwin/gui/Startup.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/Printer.h"

#include <QApplication>
#include <cstdio>
#include <optional>

int main(int argc, char **argv) {
  // --help and --version end here, before QApplication looks for a display.
  if (std::optional<int> status = mainwin::handleCommandLine(argc, argv)) return *status;
  QApplication app(argc, argv);
  const bool check = qEnvironmentVariableIsSet("LINKORB_STARTUP_CHECK");
  bool errorShown = false;
  if (check) {
    // A dialog that start-up opens (the welcome page) is closed at once.
    platform::ModalRunner::enableTestMode();
    platform::MessageService::setResponder([&errorShown](const platform::MessageBox &box) {
      errorShown |= box.type == platform::MsgType::Error;
      std::fprintf(stderr, "%s: %s\n", platform::MessageService::caption(box.type).toUtf8().constData(),
                   box.text.toUtf8().constData());
      if (box.buttons & platform::MbCancel) return platform::MbCancel;
      if (box.buttons & platform::MbNo) return platform::MbNo;
      return platform::MbOk;
    });
  }
  platform::loadQtTranslations();
  mainwin::DesktopSession desktop;
  if (std::optional<int> secondStart = desktop.claimProgramDirectory()) return *secondStart;
  std::unique_ptr<mainwin::TNetForm> form = mainwin::startProgram();
  desktop.watch(*form);
  if (check) {
    QApplication::processEvents();
    return errorShown ? 2 : 0;
  }
  return QApplication::exec();
}
