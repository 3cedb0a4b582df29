#include "mainwin/gui/Startup.h"

#include "catalog/CatalogFile.h"
#include "catalog/CatalogSession.h"
#include "catalog/Settings.h"
#include "mainwin/AppInfo.h"
#include "mainwin/gui/TSplashForm1.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"

#include <QApplication>
#include <memory>

namespace mainwin {

std::unique_ptr<TNetForm> startProgram() {
  // The title only: a display name would be appended to every window's title.
  QApplication::setApplicationName(QStringLiteral("Linkorb"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
  // The desktop finds the entry, and so the icon, of the running windows by this id.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(appinfo::DesktopId));
  platform::HelpSystem::setHelpFile("Linkorb.hlp");

  // The catalogue is read while the banner shows and the window is built.
  auto prefetch = std::make_unique<catalog::CatalogPrefetch>(catalog::GetProgVerz() + catalog::CatalogFileName);

  auto banner = std::make_unique<TSplashForm1>();
  banner->show();
  banner->repaint();
  QApplication::processEvents();

  auto form = std::make_unique<TNetForm>();
  form->Session.usePrefetch(std::move(prefetch));
  platform::guarded([&] { form->FormCreate(); });
  platform::guarded([&] { form->CreatePrivAddForm(); });
  banner.reset();
  form->show();
  return form;
}

}  // namespace mainwin
