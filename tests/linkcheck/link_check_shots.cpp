// Screenshots of the address check's windows on a real X server (run under xvfb-run -a):
// the progress window while a check runs, the moved addresses, the "Nicht erreichbar"
// list. Writes PNG files into the directory given as the argument. No test: a tool to
// look at the windows by eye.
#include "LocalHttpServer.h"
#include "MapResolver.h"
#include "linkcheck/gui/CheckSession.h"
#include "linkcheck/gui/TLinkProgressForm.h"
#include "linkcheck/gui/TMovedLinksForm.h"
#include "mainwin/gui/Startup.h"
#include "platform/gui/ModalRunner.h"
#include "search/SearchCriteria.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

using namespace testing_support;

namespace {
// Runs the event loop for at least ms milliseconds, in passes of up to 20 ms. A plain sleep would
// stop the work the shots wait for: MapResolver, for one, hands out its addresses from a zero
// timer.
void settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Waits first, so that the window is placed and painted before its frame is read. The picture is
// cut from the screen, title bar included, so whatever covers the window is in it too.
void shoot(QWidget *window, const QString &path) {
  settle(300);
  QRect frame = window->frameGeometry();
  QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  std::printf("%s %s\n", qPrintable(path), shot.save(path) ? "saved" : "NOT saved");
}
}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  ProgramDirFixture program;
  QDir().mkpath(QString::fromStdString(program.dir() + "c/WINDOWS"));
  ::setenv("LINKORB_DRIVES", ("C=" + program.dir() + "c").c_str(), 1);
  program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False", "Adresspruefung-Lokal=True",
                                      "[MAIN WINDOW]", "Height=560", "Width=640", "Left=20", "Top=20"}));

  LocalHttpServer server;
  server.route("/ok", HttpAnswer{});
  server.route("/gone", HttpAnswer{HttpAnswer::Normal, 404, {}, {}});
  server.route("/broken", HttpAnswer{HttpAnswer::Normal, 500, {}, {}});
  server.route("/alt", redirect(301, "/neu"));
  server.route("/neu", HttpAnswer{});
  server.route("/hang", HttpAnswer{HttpAnswer::Hang, 0, {}, {}});
  // "kein-host.invalid" is left out of this map, so its lookup yields an empty address list; the
  // other rows name hosts that lead to the one local server.
  auto resolver = std::make_shared<MapResolver>();
  const char *hosts[] = {"www.adler.test",  "www.amsel.test", "www.bussard.test", "www.dohle.test",
                         "www.elster.test", "www.falke.test", "www.geier.test",   "www.habicht.test"};
  for (const char *host : hosts) resolver->add(QString::fromLatin1(host), QHostAddress(QHostAddress::LocalHost));
  linkcheck::HostResolver::setStandard(resolver);
  const std::string port = std::to_string(server.port());
  auto at = [&port](const char *host, const char *path) { return std::string("http://") + host + ":" + port + path; };
  std::vector<std::string> lines{"[NET-DATEN]"};
  const std::vector<std::pair<const char *, std::string>> rows = {
      {"Adler Reisen", at(hosts[0], "/ok")},   {"Amsel Verlag", at(hosts[1], "/alt")},
      {"Bussard Bank", at(hosts[2], "/gone")}, {"Dohle Druck", at(hosts[3], "/broken")},
      {"Elster Handel", at(hosts[4], "/alt")}, {"Falke Funk", "http://kein-host.invalid/"},
      {"Geier Garten", at(hosts[6], "/hang")}, {"Habicht Haus", at(hosts[7], "/ok")},
  };
  // Eight lines make one record, and the empty one at the end closes it: "N:Adler Reisen", the
  // address, then the branch, language and three empty fields.
  for (const auto &[name, address] : rows)
    for (const std::string &line : {"N:" + std::string(name), "A:" + address, std::string("B:RE"), std::string("S:D"),
                                    std::string("I:"), std::string("G:"), std::string("P:"), std::string()})
      lines.push_back(line);
  program.write("NETLISTE.TXT", crlf(lines));

  std::unique_ptr<mainwin::TNetForm> form = mainwin::startProgram();
  settle(500);
  form->ComboBox1->setCurrentIndex(mainwin::CritName);
  linkcheck::CheckSession &session = form->LinkCheck();
  std::vector<std::string> addresses;
  for (const auto &[name, address] : rows) addresses.push_back(address);
  linkcheck::CheckOptions options;
  options.allowLocal = true;
  // The address at /hang gets no answer, so this limit is what ends its check and the waiting loop
  // below. It lies far beyond the 800 ms wait, which keeps the check running in the first picture.
  options.timeLimitMs = 4000;
  session.start(addresses, options);
  settle(800);  // everything but the hanging address is done
  shoot(session.progressForm(), out + QStringLiteral("/progress.png"));
  while (session.running()) settle(100);
  shoot(session.progressForm(), out + QStringLiteral("/progress-end.png"));

  // Lives on the stack with form as its parent. Locals are destroyed in reverse order, so it goes
  // before form could delete it as a child; keep it declared after form.
  linkcheck::TMovedLinksForm moved(session.movedRows(), form.get());
  // topLevelItem returns null for a line that is not there. The two rows at /alt, answered with a
  // 301 to /neu, are there to fill this list.
  moved.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  moved.show();
  shoot(&moved, out + QStringLiteral("/moved.png"));
  // Both windows are hidden before the last picture, because shoot copies a piece of the screen
  // and a window left on top would show in it.
  moved.hide();
  session.progressForm()->hide();

  form->ComboBox1->setCurrentIndex(mainwin::CritUnreachable);
  settle(300);
  shoot(form.get(), out + QStringLiteral("/unreachable.png"));
  form->hide();
  ::unsetenv("LINKORB_DRIVES");
  linkcheck::HostResolver::setStandard(nullptr);
  return 0;
}
