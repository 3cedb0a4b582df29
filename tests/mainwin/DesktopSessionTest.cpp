// Linkorb beside other programs and other starts of itself: a second start on a program
// directory in use brings the running window to the front and writes nothing, a lock left
// by a program that died is taken over, and SIGTERM, SIGHUP and SIGINT end the program as
// Alt+X does, with nobody asked.
#include "support/MainWindowFixture.h"

#include "maintenance/gui/TInsertForm.h"
#include "mainwin/gui/DesktopSession.h"
#include "platform/ExitSignals.h"
#include "platform/FileFaults.h"
#include "platform/ProgramDir.h"
#include "platform/SingleInstance.h"
#include "platform/gui/Messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <map>

using namespace testing_support;
using catalog::ProviderEntry;
namespace fs = std::filesystem;

namespace {

const std::vector<ProviderEntry> Providers = {
    {"Alpha", "http://alpha.de", "CO", "D", "Info A", "", ""},
    {"Beta", "http://beta.de", "CO", "D", "Info B", "", "Standard"},
};
const std::vector<std::string> Categories = {"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Computer;CO"};
const std::string LockFile = platform::SingleInstance::LockFileName;

// What a directory holds: each file's bytes and time of change.
using Snapshot = std::map<std::string, std::pair<std::string, std::int64_t>>;
Snapshot snapshot(const std::string &dir) {
  Snapshot files;
  for (const auto &entry : fs::directory_iterator(dir)) {
    struct stat st = {};
    ::lstat(entry.path().c_str(), &st);
    std::int64_t changed = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    files[entry.path().filename()] = {entry.is_regular_file() ? readBytes(entry.path()) : std::string(), changed};
  }
  return files;
}

}  // namespace

class DesktopSessionTest : public MainWindowTest {
 protected:
  std::unique_ptr<mainwin::DesktopSession> session;

  DesktopSessionTest() {
    writeCatalog(Providers);
    writeCategories(Categories);
  }
  ~DesktopSessionTest() override {
    if (form) form->hide();
    session.reset();
    platform::MessageService::setUnattended(false);
    platform::ModalRunner::setUnattended(false);
  }

  // Start-up as main() does it: the directory is claimed first.
  void startWatched() {
    session = std::make_unique<mainwin::DesktopSession>();
    ASSERT_EQ(session->claimProgramDirectory(), std::nullopt);
    start();
    session->watch(*form);
  }

  // The built linkorb, copied into the program directory: its directory is its own.
  void placeProgram() { fs::copy_file(LINKORB_PROGRAM, program.file("linkorb"), fs::copy_options::overwrite_existing); }

  struct Run {
    int status = -1;  // -1: killed by a signal or did not end
    std::string errors;
  };
  // Runs the copied linkorb with its start-up check: it ends right after start-up, and at
  // once when another one runs with its directory. The event loop runs meanwhile.
  Run runSecond(const QString &runtimeDir = {}) {
    QProcess linkorb;
    linkorb.setProcessEnvironment(environment(true, runtimeDir));
    linkorb.start(QString::fromStdString(program.file("linkorb")), {});
    EXPECT_TRUE(linkorb.waitForStarted(10000)) << linkorb.errorString().toStdString();
    waitFor([&] { return linkorb.state() == QProcess::NotRunning; });
    if (linkorb.state() != QProcess::NotRunning) {
      linkorb.kill();
      linkorb.waitForFinished(10000);
    }
    Run run;
    run.errors = linkorb.readAllStandardError().toStdString();
    if (linkorb.exitStatus() == QProcess::NormalExit) run.status = linkorb.exitCode();
    return run;
  }

  static QProcessEnvironment environment(bool startupCheck, const QString &runtimeDir = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (startupCheck) env.insert(QStringLiteral("LINKORB_STARTUP_CHECK"), QStringLiteral("1"));
    if (!runtimeDir.isEmpty()) env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return env;
  }

  bool lockThere() const { return fs::exists(program.file(LockFile)); }

  // Starts the copied linkorb as a user does; true once it holds its directory.
  bool startRunning(QProcess &linkorb) {
    linkorb.setProcessEnvironment(environment(false));
    linkorb.start(QString::fromStdString(program.file("linkorb")), {});
    return linkorb.waitForStarted(10000) && waitFor([&] { return lockThere(); });
  }
};

TEST_F(DesktopSessionTest, ASecondStartOnTheSameDirectoryRaisesTheRunningWindowAndWritesNothing) {
  placeProgram();
  // The running one knows its directory by another spelling, through a link.
  QTemporaryDir elsewhere;
  const std::string alias = elsewhere.path().toStdString() + "/alias";
  fs::create_directory_symlink(program.dir(), alias);
  platform::setProgramPath(alias + "/linkorb");
  startWatched();
  ASSERT_TRUE(lockThere());
  // It runs for hours: its lock is old, and still not taken over.
  const std::string lock = program.file(LockFile);
  struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, lock.c_str(), anHourAgo, 0), 0);
  form->showMinimized();
  QCoreApplication::processEvents();
  const Snapshot before = snapshot(program.dir());

  Run second = runSecond();
  EXPECT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(second.errors.find("l\xC3\xA4uft bereits"), std::string::npos) << second.errors;
  EXPECT_TRUE(waitFor([&] { return !(form->windowState() & Qt::WindowMinimized); }))
      << "the running window came to the front";
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(snapshot(program.dir()), before);
  EXPECT_TRUE(messages.boxes().empty());
  session.reset();
  EXPECT_FALSE(lockThere()) << "the end gives the directory free, also by the other spelling";
}

TEST_F(DesktopSessionTest, ASecondStartThatCannotReachTheRunningOneSaysSoAndEnds) {
  placeProgram();
  startWatched();
  const Snapshot before = snapshot(program.dir());
  // Another session: its own runtime directory, where the running one's socket is not.
  QTemporaryDir otherSession;
  Run second = runSecond(otherSession.path());
  EXPECT_EQ(second.status, 1) << second.errors;
  const std::string message =
      "Information: " + platform::SingleInstance::alreadyRunningMessage(program.dir()).toStdString();
  EXPECT_NE(second.errors.find(message), std::string::npos) << second.errors;
  EXPECT_NE(message.find("Linkorb l\xC3\xA4uft bereits mit dem Verzeichnis " + program.dir()), std::string::npos);
  EXPECT_EQ(snapshot(program.dir()), before);
}

TEST_F(DesktopSessionTest, ALockLeftByAProgramThatDiedIsTakenOver) {
  placeProgram();
  {
    QProcess first;
    ASSERT_TRUE(startRunning(first));
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
  }
  ASSERT_TRUE(lockThere()) << "a killed program leaves its lock";
  startWatched();
  // And this one holds the directory now: the next start raises it.
  form->showMinimized();
  Run second = runSecond();
  EXPECT_EQ(second.status, 0) << second.errors;
  EXPECT_TRUE(waitFor([&] { return !(form->windowState() & Qt::WindowMinimized); }));
  EXPECT_TRUE(exitProgram());
  session.reset();
  EXPECT_FALSE(lockThere()) << "the end gives the directory free";
}

// A copy that died between making its lock file and writing its process into it left an
// empty lock: it is taken over as well.
TEST_F(DesktopSessionTest, ALockThatNamesNoProcessIsTakenOver) {
  const std::string lock = program.file(LockFile);
  writeBytes(lock, "");
  struct timespec aMinuteAgo[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, lock.c_str(), aMinuteAgo, 0), 0);
  ASSERT_NO_FATAL_FAILURE(startWatched());
  EXPECT_NE(readBytes(lock), "") << "the lock names this process now";
  EXPECT_TRUE(messages.boxes().empty());
  EXPECT_TRUE(exitProgram());
}

// An installed linkorb (bin/linkorb beside share/linkorb) makes its own directory at its
// first start: that first run holds the directory as any later one does.
TEST_F(DesktopSessionTest, TheFirstStartOfAnInstalledProgramHoldsItsNewDirectory) {
  QTemporaryDir tree;
  const std::string root = tree.path().toStdString();
  fs::create_directories(root + "/usr/bin");
  fs::create_directories(root + "/usr/share/linkorb");
  fs::copy_file(LINKORB_PROGRAM, root + "/usr/bin/linkorb");
  for (const char *name : {"NETLISTE.TXT", "NETKATEG.INI"})
    fs::copy_file(program.file(name), root + "/usr/share/linkorb/" + name);
  const std::string userDir = root + "/home/.local/share/linkorb/";
  QProcessEnvironment env = environment(false);
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(root + "/home/.local/share"));

  QProcess first;
  first.setProcessEnvironment(env);
  first.start(QString::fromStdString(root + "/usr/bin/linkorb"), {});
  ASSERT_TRUE(first.waitForStarted(10000));
  EXPECT_TRUE(waitFor([&] { return fs::exists(userDir + LockFile); })) << "the new directory is held";
  EXPECT_EQ(readBytes(userDir + "NETLISTE.TXT"), readBytes(program.file("NETLISTE.TXT")));

  // A second start finds it in use and ends.
  env.insert(QStringLiteral("LINKORB_STARTUP_CHECK"), QStringLiteral("1"));
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(QString::fromStdString(root + "/usr/bin/linkorb"), {});
  ASSERT_TRUE(second.waitForStarted(10000));
  EXPECT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }));
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

  ::kill(pid_t(first.processId()), SIGTERM);
  EXPECT_TRUE(first.waitForFinished(20000));
  EXPECT_FALSE(fs::exists(userDir + LockFile));
}

// A real linkorb, ended by each signal during its start-up and once its welcome page is
// open: it saves as Alt+X does and ends normally.
TEST_F(DesktopSessionTest, EachExitSignalEndsTheProgramAsAltXDoes) {
  placeProgram();
  for (int signal : platform::ExitSignals::Signals)
    for (int afterMs : {0, 500}) {
      SCOPED_TRACE(std::string(::strsignal(signal)) + " after " + std::to_string(afterMs) + " ms");
      removeSettings();
      QProcess linkorb;
      ASSERT_TRUE(startRunning(linkorb));
      QThread::msleep(afterMs);
      ::kill(pid_t(linkorb.processId()), signal);
      if (!linkorb.waitForFinished(20000)) {
        linkorb.kill();
        linkorb.waitForFinished(10000);
        FAIL() << "did not end";
      }
      EXPECT_EQ(linkorb.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(linkorb.exitCode(), 0) << linkorb.readAllStandardError().toStdString();
      const std::string settings = program.read("NTCONFIG.INI");
      EXPECT_NE(settings.find("[MAIN WINDOW]\r\n"), std::string::npos) << settings;
      EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(Providers));
      EXPECT_FALSE(lockThere());
    }
}

TEST_F(DesktopSessionTest, SigtermSavesTheChangeAndCancelsTheOpenDialog) {
  startWatched();
  form->Catalog.set(0, catalog::Field::Info, "ge\xE4ndert");
  bool dialogClosedBySignal = false;
  drive<maintenance::TInsertForm>([&](maintenance::TInsertForm &d) {
    d.EdName->setText(QStringLiteral("Zuletzt"));
    d.EdURL->setText(QStringLiteral("http://zuletzt.de"));
    ::kill(::getpid(), SIGTERM);
    waitFor([&] { return !d.isVisible(); });
    dialogClosedBySignal = !d.isVisible();
  });
  form->AddButtonClick();
  EXPECT_TRUE(dialogClosedBySignal);
  EXPECT_TRUE(form->DialogCancelled) << "closed as its cancel button does";
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << "the window closed";
  const std::string saved = program.read("NETLISTE.TXT");
  EXPECT_NE(saved.find("I:ge\xE4ndert\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Zuletzt"), std::string::npos) << saved;
  EXPECT_EQ(form->Catalog.count(), Providers.size());
  EXPECT_NE(program.read("NTCONFIG.INI").find("[MAIN WINDOW]"), std::string::npos);
  EXPECT_TRUE(messages.boxes().empty());
  // A dialog asked for once the end has begun is cancelled without being shown.
  form->AddButtonClick();
  EXPECT_EQ(platform::ModalRunner::undrivenDialogs(), QStringList());
}

TEST_F(DesktopSessionTest, AFailedSaveAtAnEndFromOutsideKeepsTheOldFileAndEnds) {
  startWatched();
  form->Catalog.set(0, catalog::Field::Info, "verloren");
  platform::PlantedFileFault fault({platform::FileFault::RenameFails, "NETLISTE.TXT", 0});
  StderrCapture errors;
  ::kill(::getpid(), SIGTERM);
  EXPECT_TRUE(waitFor([&] { return !form->isVisible(); })) << "no question keeps it open";
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(Providers));
  const std::string text = errors.text();
  EXPECT_NE(text.find("Fehler: Kann nicht nach " + program.file("NETLISTE.TXT") + " schreiben\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Best\xC3\xA4tigen"), std::string::npos) << text;
  EXPECT_TRUE(messages.boxes().empty()) << "no box was shown";
}
