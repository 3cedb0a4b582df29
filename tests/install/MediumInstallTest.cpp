// The whole installation from the built medium: install run from drive A, into drive C,
// with the menu entry in a temporary home.
#include "InstallFixture.h"

#include "install/InstallScript.h"
#include "install/gui/DoInst.h"
#include "install/gui/InstMain.h"
#include "platform/ProgMan.h"
#include "platform/ProgramDir.h"
#include "platform/gui/ModalRunner.h"
#include "support/MessageRecorder.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QThread>
#include <filesystem>
#include <map>

using install_test::InstallFixture;
using install_test::validates;
using platform::ModalRunner;
namespace fs = std::filesystem;

namespace {

// Returns the text after "Exec=" up to the end of its line, or an empty string if there is no such
// line.
std::string execLine(const std::string &desktopFile) {
  std::string text = testing_support::readBytes(desktopFile);
  // The line feed in front keeps keys that merely end in Exec, such as TryExec, from matching.
  auto at = text.find("\nExec=");
  if (at == std::string::npos) return {};
  auto end = text.find('\n', at + 1);
  // Six characters are skipped, the line feed and "Exec=". In "x\nExec=ab\n" the match is at 1 and
  // the next line feed at 9, so 9 - 1 - 6 = 2 characters remain: "ab". If no line feed follows,
  // substr stops at the end of the text.
  return text.substr(at + 6, end - at - 6);
}

}  // namespace

// Copies the built medium into the fixture's drive A, so that a test can add to it or try to
// overwrite it without touching the build.
class MediumInstall : public InstallFixture {
 protected:
  MediumInstall() {
    // The medium as it was built, in drive A, with a follow-up program beside it.
    fs::copy(LINKORB_MEDIUM_DIR, host("a"), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The follow-up program is a small shell script that leaves a marker file, which is how the
    // tests tell whether it was started.
    writeFile("a/DISK1/SETUP.EXE", "#!/bin/sh\necho started > '" + host("setup-started") + "'\n");
    // A newly written file is not executable, and the script could not be started without this.
    fs::permissions(host("a/DISK1/SETUP.EXE"), fs::perms::owner_all);
    platform::setProgramPath(host("a/install"));
  }
  ~MediumInstall() override { platform::setProgramPath({}); }
};

TEST_F(MediumInstall, FromStartToEndInstallsAWorkingLinkorbWithItsMenuEntry) {
  testing_support::MessageRecorder recorder;
  tMain main;
  main.show();
  EXPECT_EQ(main.OkButton->text(), QStringLiteral("&Start"));
  QString source, target, group;
  ModalRunner::pushDriver([&](QDialog &dialog) {
    auto &form = static_cast<tInstallForm &>(dialog);
    source = form.Label2->text();
    target = form.Edit1->text();
    group = form.Edit2->text();
    EXPECT_EQ(form.StartButton->text(), QStringLiteral("&Installation beginnen"));
    form.StartButton->click();
  });
  main.OkButton->click();

  EXPECT_EQ(source, QStringLiteral("A:"));
  EXPECT_EQ(target, QStringLiteral("C:\\WINDOWS\\LINKORB"));
  EXPECT_EQ(group, QStringLiteral("Linkorb"));
  EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("     Die Programmdateien wurden kopiert     ")});
  EXPECT_FALSE(main.OkButton->isVisible());
  EXPECT_TRUE(main.CancelButton->isVisible());
  EXPECT_EQ(main.CancelButton->text(), QStringLiteral("&Ende"));

  // Every file of the script is installed as it was before compression, and the script
  // lists every data file.
  const std::string installed = host("c/WINDOWS/LINKORB/");
  auto files = install::InstallScript(host("a/INSTALL.CFG")).Files();
  ASSERT_TRUE(files);
  for (const std::string &name : *files) {
    SCOPED_TRACE(name);
    std::string original = name == "linkorb" ? std::string(LINKORB_PROGRAM) : std::string(LINKORB_DATA_DIR "/") + name;
    ASSERT_TRUE(fs::exists(installed + name));
    EXPECT_TRUE(testing_support::readBytes(installed + name) == testing_support::readBytes(original));
  }
  for (const auto &entry : fs::directory_iterator(LINKORB_DATA_DIR)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "INSTALL.CFG") continue;
    EXPECT_NE(std::find(files->begin(), files->end(), name), files->end()) << name << " is not in INSTALL.CFG";
  }

  // The menu entry: a directory for the group and a launcher that runs the installed linkorb.
  const std::string launcher =
      host("home/data/applications/" + platform::menuFileStem("Linkorb", "Linkorb") + ".desktop");
  ASSERT_TRUE(fs::exists(launcher));
  EXPECT_TRUE(fs::exists(host("home/data/desktop-directories/linkorb-Linkorb.directory")));
  EXPECT_TRUE(fs::exists(host("home/config/menus/applications-merged/linkorb-Linkorb.menu")));
  EXPECT_EQ(execLine(launcher), "\"" + installed + "linkorb\"");
  std::string output;
  EXPECT_TRUE(validates(launcher, &output)) << output;

  // The installed linkorb starts without an error box; its start-up check ends the run
  // right after start-up and says so in its exit status.
  auto startupCheck = [&](std::string *errors) {
    QProcess linkorb;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LINKORB_STARTUP_CHECK"), QStringLiteral("1"));
    linkorb.setProcessEnvironment(environment);
    linkorb.setWorkingDirectory(QString::fromStdString(host("")));
    linkorb.start(QString::fromStdString(installed + "linkorb"), {});
    EXPECT_TRUE(linkorb.waitForStarted(10000)) << linkorb.errorString().toStdString();
    if (!linkorb.waitForFinished(60000)) {
      linkorb.kill();
      linkorb.waitForFinished(10000);
      return -1;
    }
    *errors = linkorb.readAllStandardError().toStdString();
    return linkorb.exitStatus() == QProcess::NormalExit ? linkorb.exitCode() : -2;
  };
  std::string errors;
  EXPECT_EQ(startupCheck(&errors), 0) << errors;
  // And the check does report an error box: without its catalogue linkorb shows one.
  fs::rename(installed + "NETLISTE.TXT", installed + "NETLISTE.BAK");
  EXPECT_EQ(startupCheck(&errors), 2);
  EXPECT_NE(errors.find("Fehler: Datei nicht gefunden"), std::string::npos) << errors;
  fs::rename(installed + "NETLISTE.BAK", installed + "NETLISTE.TXT");

  // The follow-up program of the medium was started from the root of drive A.
  QDeadlineTimer deadline(20000);
  while (!fs::exists(host("setup-started")) && !deadline.hasExpired()) QThread::msleep(20);
  EXPECT_TRUE(fs::exists(host("setup-started")));

  main.CancelButton->click();
  EXPECT_FALSE(main.isVisible());
  EXPECT_TRUE(ModalRunner::undrivenDialogs().isEmpty());
}

TEST_F(MediumInstall, IntoTheMediumItselfIsRefusedAndTheMediumStaysIntact) {
  // Maps each file of drive A to its full contents, so that an added, missing or changed file
  // makes two snapshots differ.
  auto snapshot = [this] {
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(host("a")))
      if (entry.is_regular_file()) files[entry.path().string()] = testing_support::readBytes(entry.path().string());
    return files;
  };
  const auto before = snapshot();
  // Names the folder of drive A by its full path on drive Z: a folder "/tmp/t/a" becomes
  // "Z:\tmp\t\a".
  std::string onZ = "Z:" + host("a");
  for (char &c : onZ)
    if (c == '/') c = '\\';
  testing_support::MessageRecorder recorder;
  tMain main;
  main.show();
  // Three spellings of the source folder: the drive itself, the same folder through Z, and a
  // detour into DISK1 and back. Comparing the texts alone would miss the last two.
  for (const std::string &target : {std::string("A:\\"), onZ, onZ + "\\DISK1\\.."}) {
    SCOPED_TRACE(target);
    recorder.clear();
    ModalRunner::pushDriver([&](QDialog &dialog) {
      auto &form = static_cast<tInstallForm &>(dialog);
      form.Edit1->setText(QString::fromStdString(target));
      form.StartButton->click();
    });
    main.OkButton->click();
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("Quell- und Zielverzeichnis d\u00fcrfen\n      nicht identisch sein!")});
    EXPECT_TRUE(main.OkButton->isVisible());
    EXPECT_EQ(main.CancelButton->text(), QStringLiteral("&Beenden"));
    // Checked after each target, so a failure points to the spelling that let something be
    // written.
    EXPECT_TRUE(snapshot() == before);
  }
  // A refused installation must neither start the follow-up program nor create a menu entry.
  EXPECT_FALSE(fs::exists(host("setup-started")));
  EXPECT_FALSE(fs::exists(host("home/data/applications")));
  main.InstallForm->setInstalled(true);  // lets the window go without a question
}
