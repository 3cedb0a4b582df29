#include "mainwin/Startup.h"

#include "mainwin/TSplashForm1.h"
#include "platform/Guard.h"
#include "platform/Help.h"

#include <QApplication>

namespace mainwin {

std::unique_ptr<TNetForm> startProgram() {
  // The title only: a display name would be appended to every window's title.
  QApplication::setApplicationName(QStringLiteral("Linkorb"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
  platform::HelpSystem::setHelpFile("Linkorb.hlp");

  auto banner = std::make_unique<TSplashForm1>();
  banner->show();
  banner->repaint();
  QApplication::processEvents();

  auto form = std::make_unique<TNetForm>();
  platform::guarded([&] { form->FormCreate(); });
  platform::guarded([&] { form->CreatePrivAddForm(); });
  banner.reset();
  form->show();
  return form;
}

}  // namespace mainwin
