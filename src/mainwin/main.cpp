// linkorb: the offline catalogue browser.
#include "mainwin/TNetForm.h"
#include "mainwin/TSplashForm1.h"
#include "platform/Guard.h"
#include "platform/Help.h"
#include "platform/Printer.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Linkorb"));
  QApplication::setApplicationDisplayName(QStringLiteral("Linkorb"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
  platform::HelpSystem::setHelpFile("Linkorb.hlp");
  platform::loadQtTranslations();

  auto banner = std::make_unique<mainwin::TSplashForm1>();
  banner->show();
  // The event loop is not running yet, so the banner is painted here by hand; otherwise it could
  // stay blank while the main window is built.
  banner->repaint();
  QApplication::processEvents();

  mainwin::TNetForm form;
  // If FormCreate() throws, CreatePrivAddForm() is skipped.
  platform::guarded([&] {
    form.FormCreate();
    form.CreatePrivAddForm();
  });
  // Destroying the banner also takes back its wait cursor, before the main window appears.
  banner.reset();
  form.show();
  return QApplication::exec();
}
