// Runs linkorb's windows for a checker on the accessibility bus. The main window starts on
// a temporary program directory; commands on standard input open the other windows, each
// line one command:
//   trigger NAME   triggers the main window's action NAME (a menu item)
//   click NAME     clicks the button NAME in the dialog shown last
//   criterion N    chooses criterion N in the main window
//   show WHAT      shows a window that no command of the fixture reaches: DiffName, Gauge, Banner
//   menu NAME      opens the main window's menu NAME (NetPopupMenu: the context menu on the line)
//   drop URL TITLE drops a link as Firefox gives it on the main window
//   shot FILE      writes the screen as a picture into FILE
//   close          closes the dialog shown last
//   quit           ends the program
// Standard output answers: "SHOWN <name>" when a dialog stands on the screen and waits,
// "DONE" when a command has returned, "MESSAGE <text>" for a message box (answered at once).
#include "browser/gui/TDiffNameForm.h"
#include "browser/gui/TGaugeForm.h"
#include "mainwin/gui/Startup.h"
#include "mainwin/gui/TNetForm.h"
#include "mainwin/gui/TSplashForm1.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/Printer.h"
#include "support/TestSupport.h"

#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

using testing_support::crlf;

namespace {

// A window as the accessibility bus names it.
QString busName(const QWidget &window) {
  return window.accessibleName().isEmpty() ? window.windowTitle() : window.accessibleName();
}

void say(const QString &line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

std::string dataFile(const char *name) {
  QFile file(QStringLiteral(LINKORB_DATA_DIR "/") + QLatin1String(name));
  file.open(QIODevice::ReadOnly);
  return file.readAll().toStdString();
}

void writeFixture(const testing_support::ProgramDirFixture &program) {
  program.write("NETLISTE.TXT",
                crlf({"[NET-DATEN]", "N:Alpha", "A:https://alpha.example", "B:RE", "S:D", "I:Erstes",
                      "G:", "P:Standard", "", "N:Anton", "A:www.anton.example", "B:", "S:", "I:", "G:", "P:", ""}));
  program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False"}));
  program.write("NETNEU.TXT", crlf({"[ANBIETER+]", "N:Albatros", "A:http://albatros.example", ""}));
  for (const char *name : {"NETKATEG.INI", "LINKORB.HLP", "NETINFO.TXT", "PROGINFO.TXT"})
    program.write(name, dataFile(name));
}

class Host {
 public:
  explicit Host(mainwin::TNetForm &form) : form_(form), input_(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&input_, &QSocketNotifier::activated, [this] { readInput(); });
    pushAnnouncer();
  }

 private:
  // Every dialog the modal runner shows is announced and stays until "close".
  void pushAnnouncer() {
    platform::ModalRunner::pushDriver([this](QDialog &dialog) {
      pushAnnouncer();
      dialogs_.push_back(&dialog);
      dialog.raise();
      dialog.activateWindow();
      QEventLoop loop;
      loops_.push_back(&loop);
      QTimer::singleShot(300, &dialog, [&dialog] { say(QStringLiteral("SHOWN ") + busName(dialog)); });
      loop.exec();
      loops_.pop_back();
      dialogs_.pop_back();
      if (dialog.isVisible()) dialog.reject();
    });
  }

  void readInput() {
    char buffer[512];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) return QCoreApplication::exit(0);
    pending_.append(buffer, got);
    for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
      const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
      pending_.remove(0, end + 1);
      // From the event loop: a command that opens a dialog returns only when it closes.
      QTimer::singleShot(0, [this, line] { run(line); });
    }
  }

  void run(const QString &line) {
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    const QString what = line.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("quit")) return QCoreApplication::exit(0);
    if (verb == QLatin1String("close")) {
      if (!loops_.empty()) loops_.back()->quit();
      return;
    }
    if (verb == QLatin1String("trigger")) {
      if (QAction *action = form_.findChild<QAction *>(what)) action->trigger();
    } else if (verb == QLatin1String("click") && !dialogs_.empty()) {
      for (auto *button : dialogs_.back()->findChildren<QAbstractButton *>(what))
        if (button->window() == dialogs_.back()) {
          button->click();
          break;
        }
    } else if (verb == QLatin1String("show")) {
      show(what);
    } else if (verb == QLatin1String("criterion")) {
      form_.ComboBox1->setCurrentIndex(what.toInt());
    } else if (verb == QLatin1String("menu")) {
      openMenu(what);
    } else if (verb == QLatin1String("drop")) {
      dropLink(what.section(QLatin1Char(' '), 0, 0), what.section(QLatin1Char(' '), 1));
    } else if (verb == QLatin1String("shot")) {
      QGuiApplication::primaryScreen()->grabWindow(0).save(what);
    }
    say(QStringLiteral("DONE"));
  }

  void show(const QString &what) {
    if (what == QLatin1String("DiffName")) {
      browser::TDiffNameForm dialog(form_, {"https://alpha.example", "Alpha", "Alpha im Netz"});
      platform::ModalRunner::run(dialog);
    } else if (what == QLatin1String("Gauge")) {
      browser::TGaugeForm gauge(&form_);
      gauge.setWindowTitle(QStringLiteral("Fortschritt"));  // the checker finds a window by its title
      gauge.start(100);
      waitForClose(gauge);
    } else if (what == QLatin1String("Banner")) {
      mainwin::TSplashForm1 banner;
      banner.setWindowTitle(QStringLiteral("Linkorb 1.3"));  // without a frame, the title is not shown
      banner.show();
      waitForClose(banner);
    }
  }

  void openMenu(const QString &name) {
    while (QWidget *open = QApplication::activePopupWidget()) open->close();
    if (name == QLatin1String("NetPopupMenu")) {
      const QRect line = form_.ListBox1->visualRect(form_.ListBox1->currentIndex());
      form_.NetPopupMenuPopup();
      form_.NetPopupMenu->popup(form_.ListBox1->viewport()->mapToGlobal(line.center()));
    } else if (auto *menu = form_.findChild<QMenu *>(name)) {
      form_.menuBar()->setActiveAction(menu->menuAction());
    }
  }

  void dropLink(const QString &url, const QString &title) {
    QMimeData data;
    const QString link = url + QLatin1Char('\n') + title;
    data.setData(QStringLiteral("text/x-moz-url"),
                 QByteArray(reinterpret_cast<const char *>(link.utf16()), link.size() * 2));
    data.setData(QStringLiteral("text/uri-list"), (url + QStringLiteral("\r\n")).toUtf8());
    const QPointF at = form_.ListBox1->mapTo(&form_, form_.ListBox1->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form_, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form_, &drop);
  }

  // A window outside the modal runner waits as a dialog does.
  void waitForClose(QWidget &window) {
    QEventLoop loop;
    loops_.push_back(&loop);
    QTimer::singleShot(300, &window, [&window] { say(QStringLiteral("SHOWN ") + busName(window)); });
    loop.exec();
    loops_.pop_back();
  }

  mainwin::TNetForm &form_;
  QSocketNotifier input_;
  QByteArray pending_;
  std::vector<QEventLoop *> loops_;
  std::vector<QPointer<QDialog>> dialogs_;
};

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  platform::loadQtTranslations();
  testing_support::ProgramDirFixture program;
  writeFixture(program);
  platform::ModalRunner::enableTestMode();
  platform::MessageService::setResponder([](const platform::MessageBox &box) {
    say(QStringLiteral("MESSAGE ") + QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return box.buttons & platform::MbNo ? platform::MbNo : platform::MbOk;
  });
  std::unique_ptr<mainwin::TNetForm> form = mainwin::startProgram();
  Host host(*form);
  QTimer::singleShot(300, [] { say(QStringLiteral("SHOWN Linkorb")); });
  const int status = QApplication::exec();
  form->hide();
  return status;
}
