// The installation as "&Installation beginnen" runs it, without a screen: the dialog's
// fields go in, the outcome and the fields to show come out.
#include "InstallFixture.h"

#include "install/InstallScript.h"
#include "install/tools/SzddWriter.h"
#include "platform/ProgMan.h"
#include "platform/ProgramDir.h"
#include "platform/RunError.h"

#include <filesystem>

using install::InstallFields;
using install_test::InstallFixture;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;
const std::string Copied = "     Die Programmdateien wurden kopiert     ";
// The messages are compared as Windows-1252 bytes, hence the escape for the ü.
const std::string Identical = "Quell- und Zielverzeichnis d\xFCrfen\n      nicht identisch sein!";
const std::string OnlyGroup =
    "Eine Gruppe kann nur angelegt werden, wenn\ngleichzeitig auch die Programme installiert\n              werden!";

// The host path in the spelling of drive Z:, the host's root.
std::string onDriveZ(const std::string &hostPath) {
  // "/tmp/a" becomes "Z:\tmp\a". The host path must be absolute, because its leading slash
  // supplies the backslash after the colon.
  std::string path = "Z:" + hostPath;
  for (char &c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

class InstallFlowTest : public InstallFixture {
 protected:
  InstallFlowTest() {
    writeScript({"[GROUP]", "Netz", "[SIZE]", "1", "[FILES]", "LINKORB", "NETLISTE.TXT", "[ICON]", "Netz,LINKORB,0"});
    // This file lies compressed on the medium and the next one plain, so finding "the program" in
    // the target shows that the copy was unpacked.
    writeFile("a/LINKORB", szdd::compress("the program"));
    writeFile("a/NETLISTE.TXT", "[ANBIETER]\r\n");
    // The follow-up program is noted instead of started; true reports that the start succeeded.
    // This call also builds the shared installation, with the drives as they are now.
    installation().StartProgram = [this](const std::string &program) {
      started.push_back(program);
      return true;
    };
  }
  // Fields that lead to a full installation: both check boxes keep their defaults, which are on.
  // The tests then change just what they are about.
  InstallFields fields(const std::string &target = "C:\\ZIEL") const {
    InstallFields f;
    f.source = "A:";
    f.target = target;
    f.group = "Netz";
    return f;
  }
  void run(InstallFields &f) { installation().StartInstallation(f, conv); }
  // The contents of both program files in one string, to compare the medium before and after a
  // run.
  std::string medium() const { return readFile("a/LINKORB") + readFile("a/NETLISTE.TXT"); }

  platform::DdeClientConv conv;
  std::vector<std::string> started;
};

TEST_F(InstallFlowTest, AnInstallationCopiesMakesTheGroupAndStartsTheFollowUp) {
  InstallFields f = fields("c:\\ziel\\netz");
  run(f);
  EXPECT_TRUE(installation().Installed);
  // The target comes back in capitals, the form in which it was used.
  EXPECT_EQ(f.target, "C:\\ZIEL\\NETZ");
  EXPECT_EQ(ui.texts(), Texts{Copied});
  EXPECT_EQ(readFile("c/ZIEL/NETZ/LINKORB"), "the program");
  EXPECT_TRUE(exists("home/data/applications/linkorb-Netz-Netz.desktop"));
  // Drive A's path arrives as a host path. The file need not exist, since the callback only notes
  // the name.
  EXPECT_EQ(started, Texts{host("a/DISK1/SETUP.EXE")});
}

TEST_F(InstallFlowTest, RefusalsLeaveEverythingAsItWas) {
  // The medium in every spelling that names its directory, and the two check-box refusals.
  fs::create_directories(host("a/SUB"));
  struct Refusal {
    std::string name;
    std::function<void(InstallFields &)> change;
    Texts messages;
  };
  // Source and target are compared by the directory they lead to, not by spelling: "a:\", "A:\."
  // and the host path on Z: all name the medium. With both boxes unchecked the run ends without
  // any message.
  const Refusal cases[] = {
      {"both boxes unchecked", [](InstallFields &f) { f.installPrograms = f.createGroup = false; }, {}},
      {"only the group box", [](InstallFields &f) { f.installPrograms = false; }, {OnlyGroup}},
      {"the drive of the medium", [](InstallFields &f) { f.target = "a:\\"; }, {Identical}},
      {"a trailing dot", [](InstallFields &f) { f.target = "A:\\."; }, {Identical}},
      {"into a directory and out", [](InstallFields &f) { f.target = "A:\\SUB\\.."; }, {Identical}},
      {"not yet made and out", [](InstallFields &f) { f.target = "A:\\NEU\\.."; }, {Identical}},
      {"its host path on Z:", [this](InstallFields &f) { f.target = onDriveZ(host("a")); }, {Identical}},
      {"its host path on Z: in other case",
       [this](InstallFields &f) { f.target = install::UpperPath(onDriveZ(host("a"))) + "\\"; },
       {Identical}},
      {"a control character in the target",
       [](InstallFields &f) { f.target = "C:\\ZI\tEL"; },
       {"Das Zielverzeichnis darf keine Steuerzeichen enthalten!"}},
      {"a control character in the group",
       [](InstallFields &f) { f.group = "Ne\x01tz"; },
       {"Der Gruppenname darf keine Steuerzeichen enthalten!"}},
      {"DEL in the group",
       [](InstallFields &f) { f.group = "Netz\x7F"; },
       {"Der Gruppenname darf keine Steuerzeichen enthalten!"}},
      {"the source as a host path on Z:",
       [this](InstallFields &f) {
         f.source = onDriveZ(host("a"));
         f.target = "A:\\";
       },
       {Identical}},
  };
  const std::string before = medium();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    InstallFields f = fields();
    c.change(f);
    // Taken after the case has made its change. A refusal must leave the field as it was typed, so
    // "a:\" may not come back in capitals.
    const std::string typed = f.target;
    ui.messages.clear();
    run(f);
    EXPECT_EQ(ui.texts(), c.messages);
    EXPECT_FALSE(installation().Installed);
    EXPECT_EQ(f.target, typed);
    // Written as a plain comparison, which keeps the compressed bytes out of the report of a
    // failure.
    EXPECT_TRUE(medium() == before);
    EXPECT_FALSE(exists("c/ZIEL"));
    EXPECT_FALSE(exists("home/data/applications"));
    EXPECT_TRUE(started.empty());
  }
  for (const auto &m : ui.messages) EXPECT_EQ(m.buttons, platform::MbCancel);
}

TEST_F(InstallFlowTest, AnItemWhoseProgramLiesOutsideTheTargetIsNotCreated) {
  // The count of 3 is needed, as without it only the first item would be looked at. From C:\ZIEL
  // the first path goes into sub, back, and up to C:\, so it ends at C:\tmp\x, outside the target;
  // the second names another drive.
  writeScript({"[GROUP]", "Netz", "[SIZE]", "1", "[FILES]", "LINKORB", "[ENTRIES]", "3", "[ICON]",
               "Aus,sub\\..\\..\\tmp\\x,0", "Laufwerk,D:\\x,0", "Netz,LINKORB,0"});
  InstallFields f = fields();
  run(f);
  // Items that are left out neither fail the installation nor stop the valid one after them.
  EXPECT_TRUE(installation().Installed);
  EXPECT_TRUE(exists("home/data/applications/linkorb-Netz-Netz.desktop"));
  EXPECT_FALSE(exists("home/data/applications/linkorb-Netz-Aus.desktop"));
  EXPECT_FALSE(exists("home/data/applications/linkorb-Netz-Laufwerk.desktop"));
}

TEST_F(InstallFlowTest, DoubledBackslashesOfTheGroupNameAreCollapsedAndShown) {
  InstallFields f = fields();
  // Three backslashes in the name, of which one remains.
  f.group = "Netz\\\\\\Gruppe";
  run(f);
  EXPECT_EQ(f.group, "Netz\\Gruppe");
  EXPECT_TRUE(exists("home/data/desktop-directories/" + platform::menuFileStem("Netz\\Gruppe") + ".directory"));

  // Collapsed also when the installation is then refused.
  f = fields();
  f.group = "A\\\\B";
  f.installPrograms = false;
  run(f);
  EXPECT_EQ(f.group, "A\\B");
}

TEST_F(InstallFlowTest, AStepThatStopsLeavesTheRestUndone) {
  struct Stop {
    const char *name;
    std::vector<std::string> script;
    std::string target;
  };
  // The first two cases stop at the target, the last two at the size in the script: one far too
  // large, one not given at all.
  const Stop cases[] = {
      {"target without a drive", {"[SIZE]", "1", "[FILES]", "LINKORB"}, "ZIEL"},
      {"unknown drive", {"[SIZE]", "1", "[FILES]", "LINKORB"}, "Q:\\ZIEL"},
      {"no space", {"[SIZE]", "2147483647", "[FILES]", "LINKORB"}, "C:\\ZIEL"},
      {"no size", {"[FILES]", "LINKORB"}, "C:\\ZIEL"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    writeScript(c.script);
    InstallFields f = fields(c.target);
    run(f);
    EXPECT_FALSE(installation().Installed);
    EXPECT_FALSE(exists("home/data/applications"));
    EXPECT_TRUE(started.empty());
  }
}

TEST_F(InstallFlowTest, AFailedGroupStillCountsAsInstalled) {
  fs::remove_all(host("home/data"));
  // A plain file where the menu folder should be, so that the group step fails after the copying
  // has succeeded.
  writeFile("home/data", "no folder");
  InstallFields f = fields();
  run(f);
  // Installed speaks of the copied programs and not of the group, and the follow-up program is
  // started all the same.
  EXPECT_TRUE(installation().Installed);
  EXPECT_EQ(ui.texts(), (Texts{Copied, "Kann Gruppendatei nicht anlegen!"}));
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(InstallFlowTest, EntriesThatAreNoNumberEndTheInstallationBeforeTheFollowUp) {
  writeScript({"[SIZE]", "1", "[FILES]", "LINKORB", "[ENTRIES]", "zwei", "[ICON]", "Netz,LINKORB,0"});
  InstallFields f = fields();
  f.group = "G\\\\H";
  // The error comes out of the group step and is not caught on the way, so the start of the
  // follow-up program after it is never reached.
  EXPECT_THROW(run(f), platform::RunError);
  // The copy was done and the group made; the field shows the name as it was used.
  EXPECT_TRUE(installation().Installed);
  EXPECT_EQ(f.group, "G\\H");
  EXPECT_EQ(readFile("c/ZIEL/LINKORB"), "the program");
  EXPECT_TRUE(started.empty());
}

TEST_F(InstallFlowTest, WithoutADriveOfItsOwnTheMediumRootIsTheInstallersDirectory) {
  // The default drive table: the medium lies on Z:, whose root is the host's root.
  ::setenv("LINKORB_DRIVES", ("C=" + host("c")).c_str(), 1);
  // Built again because the table is read from the environment, which has just changed. The
  // fixture's destructor puts the variable back.
  drives = std::make_unique<install_test::TestDrives>(platform::DriveTable::fromEnvironment());
  platform::setProgramPath(host("a/install"));
  const std::string source = install::InstallerDirectory();
  // The program path is set outside the fixture, which does not restore it, so it is cleared as
  // soon as the directory has been asked for.
  platform::setProgramPath({});
  EXPECT_EQ(source, onDriveZ(host("a")));
  drives->changeDirectory(source);
  // The shared installation was built on the earlier drives, so this test needs one of its own,
  // with its own StartProgram.
  install::Installation z(*drives, install::InstallScript(host("a/INSTALL.CFG")), ui);
  z.StartProgram = [this](const std::string &program) {
    started.push_back(program);
    return true;
  };
  InstallFields f = fields();
  f.source = source;
  z.StartInstallation(f, conv);
  EXPECT_TRUE(z.Installed);
  EXPECT_EQ(started, Texts{host("a/DISK1/SETUP.EXE")});
  // A medium mapped as a drive keeps the root of that drive.
  EXPECT_EQ(z.FollowUpProgram("A:", 'A'), "A:\\DISK1\\SETUP.EXE");
}

TEST_F(InstallFlowTest, AMediumPathThatWindows1252CannotSpellStaysExact) {
  // "mędium": the e with ogonek has no Windows-1252 code.
  const std::string mediumDir = host(
      "media/m\xC4\x99"
      "dium");
  fs::create_directories(mediumDir);
  fs::copy(host("a/INSTALL.CFG"), mediumDir + "/INSTALL.CFG");
  fs::copy(host("a/LINKORB"), mediumDir + "/LINKORB");
  fs::copy(host("a/NETLISTE.TXT"), mediumDir + "/NETLISTE.TXT");
  ::setenv("LINKORB_DRIVES", ("C=" + host("c")).c_str(), 1);
  drives = std::make_unique<install_test::TestDrives>(platform::DriveTable::fromEnvironment());
  platform::setProgramPath(mediumDir + "/install");
  const std::string source = install::InstallerDirectory();
  // The script's name has to be asked for while the program path is still set. It is turned into a
  // UTF-8 host path, which keeps the letter that Windows-1252 lacks.
  const std::string script = drives->table().toHostPathUtf8(install::ScriptFileName());
  platform::setProgramPath({});
  EXPECT_EQ(source, onDriveZ(mediumDir));
  EXPECT_EQ(script, mediumDir + "/INSTALL.CFG");

  drives->changeDirectory(source);
  install::Installation fromMedium(*drives, install::InstallScript(script), ui);
  fromMedium.StartProgram = [this](const std::string &program) {
    started.push_back(program);
    return true;
  };
  EXPECT_EQ(fromMedium.script().DefaultGroupName(), "Netz");
  InstallFields f = fields();
  f.source = source;
  fromMedium.StartInstallation(f, conv);
  EXPECT_EQ(ui.texts(), Texts{Copied});
  EXPECT_EQ(readFile("c/ZIEL/LINKORB"), "the program");
  EXPECT_EQ(readFile("c/ZIEL/NETLISTE.TXT"), "[ANBIETER]\r\n");
  EXPECT_EQ(started, Texts{mediumDir + "/DISK1/SETUP.EXE"});

  // Into a target of that spelling as well: the launcher runs the program there.
  ui.messages.clear();
  // In capitals except for that one letter. The folder is then looked up under the same bytes, so
  // putting the target in capitals must leave the letter alone.
  f = fields(
      "C:\\M\xC4\x99"
      "DIUM");
  f.source = source;
  fromMedium.StartInstallation(f, conv);
  EXPECT_EQ(ui.texts(), Texts{Copied});
  EXPECT_EQ(readFile("c/M\xC4\x99"
                     "DIUM/LINKORB"),
            "the program");
  // The launcher of the first run has the same name and is replaced, so Exec must now hold the
  // second target, with the letter's bytes unchanged.
  const std::string launcher = readFile("home/data/applications/linkorb-Netz-Netz.desktop");
  EXPECT_NE(launcher.find("Exec=\"" +
                          host("c/M\xC4\x99"
                               "DIUM/LINKORB") +
                          "\""),
            std::string::npos)
      << launcher;
}
