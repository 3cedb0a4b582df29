// A real Firefox ESR makes a profile in a private home, headless, and takes the bookmarks of
// a fixture file through its own HTML import; the import then reads that profile's
// places.sqlite, once after Firefox has ended and once while it runs. Skipped where Firefox
// ESR is not installed or cannot run.
#include "support/MainWindowFixture.h"

#include "browser/BrowserStores.h"
#include "browser/gui/TImportForm.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QUrl>

using namespace testing_support;
using browser::TImportForm;
using catalog::ProviderEntry;
using platform::ModalRunner;

namespace {

// Both addresses are among the six bookmarks, apart from letter case and a final slash. That
// leaves four new providers, and these two keep their names and their spelling of the address.
const std::vector<ProviderEntry> Catalogue = {
    {"Bahn", "https://www.bahn.de", "RE", "D", "Fahrplan", "", ""},
    {"Heise", "HTTPS://WWW.HEISE.DE/", "CO", "D", "", "", ""},
};

// What the fixture's bookmarks become in the catalogue file, with the catalogue's names kept.
const QStringList ExpectedRecords = {
    "N:Bahn|A:https://www.bahn.de|B:RE NE |S:D|I:Fahrplan|G:|P:",
    "N:Heise|A:HTTPS://WWW.HEISE.DE/|B:CO NE |S:D|I:|G:|P:",
    "N:Rock 'n' Roll \"Live\"|A:https://example.com/|B:NE|S:E|I:|G:|P:",
    QStringLiteral(
        "N:SBB <Z\u00fcrich> Bahnhof|A:https://www.sbb.ch/de/fahrplan.html?von=Z%C3%BCrich&nach=Gen%C3%A8ve|") +
        "B:NE|S:D|I:|G:|P:",
    QStringLiteral("N:Stra\u00dfe \u2013 Wikipedia|A:https://de.wikipedia.org/wiki/Stra%C3%9Fe|B:NE|S:E|I:|G:|P:"),
    QStringLiteral("N:\u00d6BB|A:http://www.oebb.at/|B:NE|S:D|I:|G:|P:"),
};

}  // namespace

// Gives Firefox a home and a profile of its own in a temporary directory. The process is declared
// after that directory and so is destroyed before it, which keeps the directory in place as long
// as Firefox may use it.
class FirefoxProfileTest : public MainWindowTest {
 protected:
  QString firefox;
  QTemporaryDir home;
  QString profile;
  QProcess process;

  // A skip here leaves out the test body, but TearDown still runs. It touches nothing but the
  // process, which has not been started then.
  void SetUp() override {
    firefox = QStandardPaths::findExecutable(QStringLiteral("firefox-esr"));
    if (firefox.isEmpty()) GTEST_SKIP() << "Firefox ESR is not installed";
    profile = home.filePath(QStringLiteral(".mozilla/firefox/linkorb.default-esr"));
    // The profile directory must exist before user.js is written into it, and user.js before
    // Firefox starts, because Firefox reads it at its start.
    QDir().mkpath(profile);
    const QString source = home.filePath(QStringLiteral("lesezeichen.html"));
    QFile::copy(QStringLiteral(LINKORB_BROWSER_FIXTURES "/firefox-source.html"), source);
    // Firefox takes the bookmarks of that file at its first start, and may close its window
    // from a page.
    writeBytes((profile + QStringLiteral("/user.js")).toStdString(),
               "user_pref(\"browser.places.importBookmarksHTML\", true);\n"
               "user_pref(\"browser.bookmarks.file\", \"" +
                   source.toStdString() +
                   "\");\n"
                   "user_pref(\"dom.allow_scripts_to_close_windows\", true);\n"
                   "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                   "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                   "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
                   "user_pref(\"browser.aboutwelcome.enabled\", false);\n");
    writeCatalog(Catalogue);
    start();
  }
  // Asks Firefox to end, gives it 30 seconds, and kills it only after that. Waiting matters as
  // much as the signal: a living process would go on writing into the directory that is about to
  // be removed.
  void TearDown() override {
    if (process.state() != QProcess::NotRunning) {
      process.terminate();
      if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(10000);
      }
    }
  }

  // Keeps the system's environment but turns HOME and the XDG directories to the private home. The
  // XDG variables are set as well because an inherited value would win over HOME and lead to the
  // user's own files.
  void startFirefox(const QString &page) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("MOZ_HEADLESS"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // Joins the error output to the normal output, so that readAll() in the skip message shows
    // what Firefox complained about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // --no-remote keeps the call from being handed to a Firefox that is already running with
    // another profile.
    process.start(firefox, {QStringLiteral("--headless"), QStringLiteral("--no-remote"), QStringLiteral("-profile"),
                            profile, page});
  }
  QString places() const { return profile + QStringLiteral("/places.sqlite"); }

  // The driver is pushed before the click, because the click returns only when the dialog has
  // closed. The import runs inside the click on OK, so the dialog can be closed right after it.
  // Any other dialog makes the cast throw.
  void importPlaces() {
    ModalRunner::pushDriver([this](QDialog &d) {
      auto &dialog = dynamic_cast<TImportForm &>(d);
      dialog.BookmarkEdit->setText(places());
      dialog.OKButton->click();
      dialog.AbortButton->click();
    });
    form->ImportButton->click();
  }
  QStringList savedRecords() {
    form->Datenbankspeichern1Click();
    QStringList records;
    QStringList lines = platform::fromAnsi(program.read("NETLISTE.TXT")).split(QStringLiteral("\r\n"));
    for (qsizetype i = 1; i + 7 < lines.size(); i += 8) records << lines.mid(i, 7).join(u'|');
    return records;
  }
};

// The page closes its own window after 8 seconds, which gives Firefox time to take in the
// bookmarks and then lets it end normally.
TEST_F(FirefoxProfileTest, ImportsTheProfileOfAnEndedFirefox) {
  const QString page = home.filePath(QStringLiteral("schliessen.html"));
  writeBytes(page.toStdString(),
             "<html><body><script>setTimeout(function () { window.close(); }, 8000);</script>"
             "</body></html>\n");
  startFirefox(QUrl::fromLocalFile(page).toString());
  // A guard against a Firefox that hangs, not a measurement.
  if (!process.waitForFinished(120000) || process.exitCode() != 0 || !QFile::exists(places()))
    GTEST_SKIP() << "Firefox ESR cannot run here: " << process.readAll().toStdString();

  // Taken after Firefox has ended, since until then Firefox itself changes these files.
  const std::string before = readBytes(places().toStdString());
  const QStringList filesBefore = QDir(profile).entryList(QDir::Files | QDir::Hidden);
  importPlaces();
  EXPECT_EQ(messages.texts(), QStringList{"6 Bookmarks in Datenbank eingelesen. 4 Anbieter neu aufgenommen."});
  EXPECT_EQ(savedRecords(), ExpectedRecords);
  EXPECT_EQ(readBytes(places().toStdString()), before);  // the profile is never written
  EXPECT_EQ(QDir(profile).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

TEST_F(FirefoxProfileTest, ImportsTheProfileWhileFirefoxRuns) {
  startFirefox(QStringLiteral("about:blank"));
  if (!process.waitForStarted(30000)) GTEST_SKIP() << "Firefox ESR cannot start here";
  // Firefox takes the fixture's bookmarks shortly after its start; they stand in the
  // database's log while it runs.
  QElapsedTimer waited;
  waited.start();
  // The reader itself is the probe: no database yet, or one without the bookmarks, gives fewer
  // than six and the loop waits on. It gives up when Firefox ends or two minutes have passed.
  while (browser::readFirefoxPlaces(places()).bookmarks.size() < 6) {
    if (process.state() == QProcess::NotRunning || waited.elapsed() > 120000)
      GTEST_SKIP() << "Firefox ESR cannot run here: " << process.readAll().toStdString();
    QThread::msleep(250);
  }
  // If Firefox had ended by now, the import would meet a closed profile and merely repeat the
  // other test.
  ASSERT_EQ(process.state(), QProcess::Running);
  importPlaces();
  // The import must not disturb the running browser. The profile's bytes are not compared here,
  // because Firefox may write to them at any moment.
  EXPECT_EQ(process.state(), QProcess::Running);
  EXPECT_EQ(messages.texts(), QStringList{"6 Bookmarks in Datenbank eingelesen. 4 Anbieter neu aufgenommen."});
  EXPECT_EQ(savedRecords(), ExpectedRecords);
}
