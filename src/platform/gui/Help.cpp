#include "platform/gui/Help.h"

#include "platform/Drives.h"
#include "platform/gui/Messages.h"
#include "platform/ProgramDir.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace platform {
namespace {
std::string &helpFileName() {
  static std::string name = "LINKORB.HLP";
  return name;
}
QPointer<QTextBrowser> &browser() {
  static QPointer<QTextBrowser> instance;
  return instance;
}
QString &anchor() {
  static QString value;
  return value;
}

void showAt(const QString &target) {
  anchor() = target;
  std::string directory = programDirectory();
  std::string path = resolveCaseInsensitive(directory, helpFileName());
  if (!fileExists(path)) {
    MessageService::show(
        MsgType::Error,
        QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(QString::fromStdString(helpFileName())), MbOk);
    return;
  }
  if (!browser()) {
    browser() = new QTextBrowser;
    browser()->setObjectName(QStringLiteral("HelpWindow"));
    browser()->setAttribute(Qt::WA_DeleteOnClose);
    browser()->setWindowTitle(QStringLiteral("Linkorb-Hilfe"));
    browser()->setAccessibleName(QStringLiteral("Hilfe"));
    browser()->setOpenExternalLinks(true);
    browser()->resize(640, 560);
  }
  QFile file(QString::fromStdString(path));
  file.open(QIODevice::ReadOnly);
  browser()->setHtml(QString::fromUtf8(file.readAll()));
  browser()->scrollToAnchor(target);
  browser()->show();
  browser()->raise();
}
}  // namespace

void HelpSystem::setHelpFile(std::string fileName) { helpFileName() = std::move(fileName); }
void HelpSystem::showContents() { showAt(QStringLiteral("contents")); }
void HelpSystem::showTopic(int topic) { showAt(QStringLiteral("topic%1").arg(topic)); }
QTextBrowser *HelpSystem::window() { return browser(); }
QString HelpSystem::lastAnchor() { return anchor(); }

}  // namespace platform
