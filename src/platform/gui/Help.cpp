/*
 * Shows one reusable browser window on the help file and turns F1 in dialogs into a help request.
 * Contents and topic requests both end in showAt, which finds the file, creates the window if none
 * exists, loads the text and scrolls to the anchor. The file name, window pointer and last anchor
 * live in function-local statics shared by the whole program, so a file name set later takes
 * effect at the next request.
 */
#include "platform/gui/Help.h"

#include "platform/Drives.h"
#include "platform/ProgramDir.h"
#include "platform/TextFile.h"
#include "platform/gui/Messages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

namespace platform {
namespace {
std::string &helpFileName() {
  static std::string name = "LINKORB.HLP";
  return name;
}
// Closing the window deletes it (WA_DeleteOnClose); QPointer then turns null, and the next request
// builds a new one.
QPointer<QTextBrowser> &browser() {
  static QPointer<QTextBrowser> instance;
  return instance;
}
QString &anchor() {
  static QString value;
  return value;
}

void showAt(const QString &target) {
  // Recorded before the file check, so lastAnchor() also reports a request whose file was not
  // found.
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
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), browser());
    QObject::connect(close, &QShortcut::activated, browser(), &QWidget::close);
  }
  QFile file(QString::fromStdString(path));
  file.open(QIODevice::ReadOnly);
  // The text is loaded anew for each request and must be in place before scrollToAnchor can find
  // its target.
  browser()->setHtml(QString::fromUtf8(file.readAll()));
  browser()->scrollToAnchor(target);
  browser()->show();
  browser()->raise();
}
// F1 in a dialog presses its "&Hilfe" button; a dialog without one shows the contents. The
// main window has F1 on its menu item.
class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
      return false;
    // The filter sits on the application and sees events for objects that are not widgets too;
    // those, and windows that are not dialogs, keep their normal F1 handling.
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *dialog = widget ? qobject_cast<QDialog *>(widget->window()) : nullptr;
    if (!dialog) return false;
    // A dialog it opened is its child too, but a window of its own.
    for (auto *help : dialog->findChildren<QAbstractButton *>(QStringLiteral("HelpButton"))) {
      // findChildren searches recursively, so a hit may belong to a nested dialog, or be hidden or
      // disabled; the search then goes on.
      if (help->window() != dialog || !help->isVisible() || !help->isEnabled()) continue;
      help->click();
      return true;
    }
    HelpSystem::showContents();
    return true;
  }
};
}  // namespace

void HelpSystem::installHelpKey() {
  // Becomes null again when the application object deletes its child filter, so a later
  // application can install a new one.
  static QPointer<HelpKeyFilter> filter;
  if (filter || !QCoreApplication::instance()) return;
  filter = new HelpKeyFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

void HelpSystem::setHelpFile(std::string fileName) { helpFileName() = std::move(fileName); }
void HelpSystem::showContents() { showAt(QStringLiteral("contents")); }
void HelpSystem::showTopic(int topic) { showAt(QStringLiteral("topic%1").arg(topic)); }
QTextBrowser *HelpSystem::window() { return browser(); }
QString HelpSystem::lastAnchor() { return anchor(); }

}  // namespace platform
