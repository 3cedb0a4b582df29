/*
 * Checks the install steps that make the target directory and copy the script's files into it,
 * using host directories in place of the drives. The copy tests write a script and source files
 * under "a", run the step, and compare its result, the messages and events recorded in ui, and the
 * files left under "c". The result alone does not tell success from failure: a copy error still
 * returns true, and only the message and the Installed flag differ. Messages pile up in ui, so
 * tests that run a step repeatedly clear them before looking again.
 */
#include "InstallFixture.h"

#include "platform/RunError.h"

#include "install/tools/SzddWriter.h"
#include "platform/FileFaults.h"

#include <sys/stat.h>
#include <algorithm>
#include <optional>

using install::Sound;
using install_test::InstallFixture;
using platform::MbCancel;
using platform::MbOk;

namespace {

using Texts = std::vector<std::string>;
// Texts are single-byte strings: \xDF is the sharp s and \xFC the u umlaut, so they must be
// compared byte for byte and not as UTF-8.
const std::string NoDrive = "Ziellaufwerk mu\xDF angegeben werden!";
const std::string Exists = "Es existiert schon ein Verzeichnis gleichen Namens!";
const std::string CannotMake = "Zielverzeichnis kann nicht angelegt werden!";
const std::string Copied = "     Die Programmdateien wurden kopiert     ";
const std::string CopyFailed = "Fehler beim Kopieren einer oder mehrerer Dateien";

// Walks the tree below dir and returns paths relative to it, hidden files and directories
// included. A link to a directory is listed but not entered, which is the iterator's default.
std::vector<std::string> entries(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(dir))
    names.push_back(std::filesystem::relative(entry.path(), dir).string());
  // The iterator promises no order, so the names are sorted to be comparable with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Reads the permission bits through links. A failed stat gives 0, so a file that has vanished
// cannot pass a comparison with 0444.
mode_t modeOf(const std::string &path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Looks at the owner's write bit instead of trying to write, so the answer is the same for a user
// whom permissions do not stop.
bool writable(const std::string &path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR);
}

// One call of BuildPath with the state before and after it. The path is spelled as the program
// sees it, while existing and made are relative to the host directory of drive C and use forward
// slashes.
struct BuildCase {
  const char *path;
  std::vector<std::string> existing;  // directories on drive C before
  std::vector<platform::MsgButton> answers;
  bool result;
  Texts messages;
  // An empty string skips this check.
  std::string made;  // a directory on drive C that exists afterwards
};

}  // namespace

class BuildPathTest : public InstallFixture {};

TEST_F(BuildPathTest, TargetPaths) {
  // Without a colon in second place there is no drive, so "CX\LINKORB" is rejected like "C". An
  // existing C:\ALT brings a question whose answer decides the result, but an existing
  // C:\EINS\ZWEI passes without one. In "C:\NEU\\TIEF" the empty part between the backslashes
  // stops the step after NEU was made, and NEU stays.
  const BuildCase cases[] = {
      {"C", {}, {}, false, {NoDrive}, ""},
      {"CX\\LINKORB", {}, {}, false, {NoDrive}, ""},
      {"C:", {}, {}, true, {}, ""},
      {"C:\\", {}, {}, true, {}, ""},
      {"C:\\NEU", {}, {}, true, {}, "NEU"},
      {"C:\\NEU\\", {}, {}, true, {}, "NEU"},
      {"C:\\ALT", {"ALT"}, {MbOk}, true, {Exists}, "ALT"},
      {"C:\\ALT", {"ALT"}, {MbCancel}, false, {Exists}, "ALT"},
      {"C:\\WINDOWS\\LINKORB", {}, {}, true, {}, "WINDOWS/LINKORB"},
      {"C:\\EINS\\ZWEI", {"EINS/ZWEI"}, {}, true, {}, "EINS/ZWEI"},
      {"C:\\windows\\netz", {}, {}, true, {}, "WINDOWS/netz"},
      {"C:\\NEU\\\\TIEF", {}, {}, false, {CannotMake}, "NEU"},
      // A drive that is not in the table cannot be entered.
      {"q:\\stray", {}, {}, false, {CannotMake}, ""},
      {"Q:\\EINS\\ZWEI", {}, {}, false, {CannotMake}, ""},
      {"Q:", {}, {}, false, {CannotMake}, ""},
      {"Q:\\", {}, {}, false, {CannotMake}, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    for (const auto &dir : c.existing) std::filesystem::create_directories(host("c/" + dir));
    ui.messages.clear();
    // An answer is supplied only for the rows that reach the question about an existing directory.
    ui.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(installation().BuildPath(c.path), c.result);
    EXPECT_EQ(ui.texts(), c.messages);
    // The host path is checked in its exact case. "WINDOWS/netz" thus shows that "windows" found
    // the existing directory, while the new part kept the spelling it was given.
    if (!c.made.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(host("c/" + c.made)));
    }
    // Cases that fail halfway must also end on A:\, because later relative paths depend on the
    // current directory.
    EXPECT_EQ(drives->currentDirectory(), "A:\\");
    // Nothing is made on the medium, whatever the current directory.
    EXPECT_EQ(entries(host("a")), std::vector<std::string>{});
    // Drive C goes back to a lone WINDOWS directory. Otherwise the NEU made by "C:\NEU" would
    // still be there for "C:\NEU\", which would then ask about an existing directory.
    std::filesystem::remove_all(host("c"));
    std::filesystem::create_directories(host("c/WINDOWS"));
  }
}

// Three calls produce the three kinds of message in turn: no drive, directory exists, and
// directory cannot be made.
TEST_F(BuildPathTest, MessagesSoundAndOfferTheirButtons) {
  installation().BuildPath("X");
  std::filesystem::create_directories(host("c/ALT"));
  ui.answers = {MbCancel};
  installation().BuildPath("C:\\ALT");
  installation().BuildPath("C:\\A\\\\B");
  // Stops here on a wrong count, since the lines below index the messages.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].sound, Sound::Hand);
  EXPECT_EQ(ui.messages[0].buttons, MbCancel);
  EXPECT_EQ(ui.messages[1].sound, Sound::Exclamation);
  EXPECT_EQ(ui.messages[1].buttons, MbOk | MbCancel);
  EXPECT_EQ(ui.messages[2].sound, Sound::Asterisk);
  EXPECT_EQ(ui.messages[2].type, platform::MsgType::Error);
  // The cancelled call before must not leave ALT as the current directory, or the A of the next
  // path could be made inside it.
  EXPECT_FALSE(exists("c/ALT/A"));
}

class CopyProgramTest : public InstallFixture {
 protected:
  // The target is made directly, so the copy tests do not depend on BuildPath.
  void SetUp() override { std::filesystem::create_directories(host("c/ZIEL")); }
  bool copy() { return installation().CopyProgram("A:", "C:\\ZIEL"); }
};

TEST_F(CopyProgramTest, SpaceCheck) {
  struct SpaceCase {
    const char *size;
    std::int64_t freeSpace;
    bool result;
  };
  // The script gives kilobytes and the drive reports bytes: 10 KB needs 10 * 1024 = 10240, so
  // exactly that much is enough and 10239 is one byte short. A free space of -1 fails even for
  // size 0, because 0 is still more than -1.
  const SpaceCase cases[] = {
      {"0", 0, true},
      {"10", 10240, true},
      {"10", 10239, false},
      {"0", -1, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.size) + " KB, free " + std::to_string(c.freeSpace));
    writeScript({"[SIZE]", c.size, "[FILES]", "A.TXT"});
    writeFile("a/A.TXT", "a");
    drives->freeSpace = c.freeSpace;
    ui.messages.clear();
    // Starts as true so that the false expected after a refusal must come from the step itself.
    installation().Installed = true;
    EXPECT_EQ(copy(), c.result);
    if (c.result) {
      EXPECT_EQ(ui.texts(), Texts{Copied});
      EXPECT_TRUE(installation().Installed);
    } else {
      EXPECT_EQ(ui.texts(), Texts{"Zu wenig freier Speicher f\xFCr die \nInstallation auf Ziellaufwerk C:"});
      EXPECT_EQ(ui.messages[0].sound, Sound::Exclamation);
      EXPECT_EQ(ui.messages[0].buttons, MbCancel);
      EXPECT_FALSE(installation().Installed);
    }
  }
}

// Leaves drives->freeSpace alone, so the figure is the one for the host file system.
TEST_F(CopyProgramTest, RealFreeSpaceOfTheTargetDrive) {
  writeScript({"[SIZE]", "1", "[FILES]", "A.TXT"});
  writeFile("a/A.TXT", "a");
  EXPECT_TRUE(copy());
  // 2147483647 KB is 2199023254528 bytes, just under 2 TiB. In 32 bits the product would wrap to
  // -1024 and pass the check, so it has to be worked out in 64 bits. The refusal expected here
  // holds while the host has less than that free.
  writeScript({"[SIZE]", "2147483647", "[FILES]", "A.TXT"});
  EXPECT_FALSE(copy());
}

TEST_F(CopyProgramTest, ThreeFilesMoveTheBarBy50UpTo100) {
  writeScript({"[SIZE]", "1", "[FILES]", "A.TXT", "B.TXT", "SUB\\C.TXT"});
  writeFile("a/A.TXT", "erste\r\n");
  writeFile("a/B.TXT", "zweite\r\n");
  // The directory is "sub" on the medium but "SUB" in the script, so the source is found only if
  // case is ignored.
  writeFile("a/sub/C.TXT", "dritte\r\n");
  // The subdirectory is there before the copy, so this test does not show whether the step would
  // make it.
  std::filesystem::create_directories(host("c/ZIEL/SUB"));
  EXPECT_TRUE(copy());
  // Steps of 50 from 0 would give 150 for the third file; the record stays at 100 instead.
  EXPECT_EQ(ui.bar, (std::vector<int>{0, 50, 100, 100, 100}));
  // The file name is hidden after the last file and before the window closes.
  EXPECT_EQ(ui.events,
            (std::vector<std::string>{"show", "file A.TXT", "file B.TXT", "file SUB\\C.TXT", "hide file", "close"}));
  EXPECT_EQ(ui.texts(), Texts{Copied});
  EXPECT_EQ(ui.messages[0].type, platform::MsgType::Information);
  EXPECT_EQ(readFile("c/ZIEL/A.TXT"), "erste\r\n");
  EXPECT_EQ(readFile("c/ZIEL/B.TXT"), "zweite\r\n");
  EXPECT_EQ(readFile("c/ZIEL/SUB/C.TXT"), "dritte\r\n");
  EXPECT_TRUE(installation().Installed);
}

TEST_F(CopyProgramTest, AMissingSourceIsOneErrorAndLeavesAnEmptyTarget) {
  writeScript({"[SIZE]", "1", "[FILES]", "A.TXT", "FEHLT.TXT", "C.TXT"});
  writeFile("a/A.TXT", "a");
  writeFile("a/C.TXT", "c");
  // The result is true although a file failed. The loop goes on after the gap, so C.TXT arrives
  // too, and one message covers the whole run.
  EXPECT_TRUE(copy());
  EXPECT_EQ(ui.texts(), Texts{CopyFailed});
  EXPECT_EQ(ui.messages[0].sound, Sound::Asterisk);
  EXPECT_EQ(readFile("c/ZIEL/A.TXT"), "a");
  EXPECT_EQ(readFile("c/ZIEL/C.TXT"), "c");
  ASSERT_TRUE(exists("c/ZIEL/FEHLT.TXT"));
  EXPECT_EQ(readFile("c/ZIEL/FEHLT.TXT"), "");
  EXPECT_FALSE(installation().Installed);
}

// The first run fails on the read-only file and keeps its content, but leaves it writable. That is
// what lets the second run replace it.
TEST_F(CopyProgramTest, AReadOnlyTargetIsReplacedOnTheSecondAttempt) {
  writeScript({"[SIZE]", "1", "[FILES]", "A.TXT"});
  writeFile("a/A.TXT", "neu");
  writeFile("c/ZIEL/A.TXT", "alt");
  ::chmod(host("c/ZIEL/A.TXT").c_str(), 0444);
  EXPECT_TRUE(copy());
  EXPECT_EQ(ui.texts(), Texts{CopyFailed});
  EXPECT_EQ(readFile("c/ZIEL/A.TXT"), "alt");
  EXPECT_TRUE(writable(host("c/ZIEL/A.TXT")));
  ui.messages.clear();
  EXPECT_TRUE(copy());
  EXPECT_EQ(ui.texts(), Texts{Copied});
  EXPECT_EQ(readFile("c/ZIEL/A.TXT"), "neu");
}

TEST_F(CopyProgramTest, WithoutSizeNothingIsCopiedButTheOldFileIsGone) {
  // The script spells the old file "alt.ini" and the disk has ALT.INI, so the deletion ignores
  // case. Mode 0444 does not protect it either, as removing a name needs write permission on the
  // directory, not on the file.
  writeScript({"INI-FILE", "alt.ini", "[FILES]", "A.TXT"});
  writeFile("a/A.TXT", "a");
  writeFile("c/WINDOWS/ALT.INI", "[x]\r\n");
  ::chmod(host("c/WINDOWS/ALT.INI").c_str(), 0444);
  EXPECT_FALSE(copy());
  EXPECT_TRUE(ui.messages.empty());
  // The progress window is never shown, so the step ends before the copying part begins.
  EXPECT_TRUE(ui.events.empty());
  EXPECT_FALSE(exists("c/ZIEL/A.TXT"));
  EXPECT_FALSE(exists("c/WINDOWS/ALT.INI"));
}

TEST_F(CopyProgramTest, ASizeThatIsNoNumberEndsTheStepAfterTheOldFileIsGone) {
  // INI-FILE stands after [SIZE] here, yet the old file is gone when the number is rejected. The
  // order of work is therefore fixed by the step and not by the order of sections in the script.
  writeScript({"[SIZE]", "viel", "INI-FILE", "ALT.INI", "[FILES]", "A.TXT"});
  writeFile("a/A.TXT", "a");
  writeFile("c/WINDOWS/ALT.INI", "");
  EXPECT_THROW(copy(), platform::RunError);
  EXPECT_FALSE(exists("c/WINDOWS/ALT.INI"));
  EXPECT_FALSE(exists("c/ZIEL/A.TXT"));
}

TEST_F(CopyProgramTest, WithoutFilesTheStepEndsSilently) {
  writeScript({"[SIZE]", "1"});
  EXPECT_TRUE(copy());
  EXPECT_TRUE(ui.messages.empty());
  // The window opens and closes without a file event, and no success message follows.
  EXPECT_EQ(ui.events, (std::vector<std::string>{"show", "close"}));
}

TEST_F(CopyProgramTest, NamesThatReachOutsideAreRefusedAsCopyErrors) {
  // Covers a parent directory, a drive letter, a leading backslash, a climb out through a
  // subdirectory and a leading slash. "SUB\..\..\ZURUECK.TXT" goes down one level and up two,
  // ending one above the start. GUT.TXT comes last to show that refusals do not end the loop.
  writeScript({"INI-FILE", "..\\KEEP.INI", "[SIZE]", "1", "[FILES]", "..\\AUSSEN.TXT", "C:\\WINDOWS\\WIN.INI",
               "\\WURZEL.TXT", "SUB\\..\\..\\ZURUECK.TXT", "/WURZEL.TXT", "GUT.TXT"});
  // Sources exist where some of these names would lead, so a refusal there cannot be mistaken for
  // a missing file.
  writeFile("AUSSEN.TXT", "medium outside");
  writeFile("a/GUT.TXT", "gut");
  writeFile("a/WURZEL.TXT", "root of A");
  writeFile("c/KEEP.INI", "keep");
  writeFile("c/WINDOWS/WIN.INI", "win");
  EXPECT_TRUE(copy());
  EXPECT_EQ(ui.texts(), Texts{CopyFailed});
  EXPECT_EQ(readFile("c/ZIEL/GUT.TXT"), "gut");
  EXPECT_EQ(readFile("c/KEEP.INI"), "keep");
  EXPECT_EQ(readFile("c/WINDOWS/WIN.INI"), "win");
  EXPECT_FALSE(exists("c/AUSSEN.TXT"));
  EXPECT_FALSE(exists("c/WURZEL.TXT"));
  EXPECT_FALSE(exists("c/ZURUECK.TXT"));
  EXPECT_FALSE(exists("ZURUECK.TXT"));
  // Only GUT.TXT is in the target. A refused name leaves no empty file, unlike a missing source.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host("c/ZIEL")), std::filesystem::directory_iterator()),
            1);
}

TEST_F(CopyProgramTest, AFailedCopyKeepsTheInstalledFileAndLeavesNothingBehind) {
  const std::string program(300000, 'P');
  const std::string packed = szdd::compress(program);
  struct Failure {
    const char *name;
    std::string source;  // the bytes on the medium
    // Empty when the source bytes themselves are the damage and nothing else has to go wrong.
    std::optional<platform::FileFault> fault;
  };
  using platform::FileFault;
  // Damage comes in three forms: a source cut short, a write or rename that fails, and a read that
  // ends early. Plain and compressed sources both appear, as they must give the same outcome.
  const Failure cases[] = {
      {"compressed file cut short", packed.substr(0, packed.size() / 2), {}},
      {"compressed header only", packed.substr(0, 14), {}},
      {"write fails part way", packed, FileFault{FileFault::WriteFailsAfter, "LINKORB", 1000}},
      {"write fails on a plain file", program, FileFault{FileFault::WriteFailsAfter, "LINKORB", 1000}},
      {"rename fails", packed, FileFault{FileFault::RenameFails, "LINKORB"}},
      {"short read of a plain file", program, FileFault{FileFault::ShortRead, "LINKORB", 5000}},
      {"short read of a compressed file", packed, FileFault{FileFault::ShortRead, "LINKORB", 5000}},
  };
  writeScript({"[SIZE]", "1", "[FILES]", "LINKORB"});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("a/LINKORB", c.source);
    writeFile("c/ZIEL/LINKORB", "the installed program");
    ui.messages.clear();
    installation().Installed = false;
    // The fault acts by file name, so it is planted after the source and the old target are
    // written and removed before they are read back. Only copy() runs under it.
    std::optional<platform::PlantedFileFault> planted;
    if (c.fault) planted.emplace(*c.fault);
    EXPECT_TRUE(copy());
    planted.reset();
    EXPECT_EQ(ui.texts(), Texts{CopyFailed});
    EXPECT_FALSE(installation().Installed);
    EXPECT_EQ(readFile("c/ZIEL/LINKORB"), "the installed program");
    // The listing includes hidden names, so a leftover temporary file would show up beside
    // LINKORB.
    EXPECT_EQ(entries(host("c/ZIEL")), std::vector<std::string>{"LINKORB"});
  }
  // The same file whole installs.
  writeFile("a/LINKORB", packed);
  ui.messages.clear();
  EXPECT_TRUE(copy());
  EXPECT_EQ(ui.texts(), Texts{Copied});
  // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 bytes.
  EXPECT_TRUE(readFile("c/ZIEL/LINKORB") == program);
}

TEST_F(CopyProgramTest, LinksInsideTheTargetAreNotFollowed) {
  // Files outside the target and the Windows directory, which links inside point to.
  writeFile("aussen/ALT.TXT", "outside, writable");
  writeFile("aussen/NURLESEN.TXT", "outside, read-only");
  writeFile("aussen/sub/C.TXT", "outside, in a directory");
  writeFile("aussen/LINKORB.INI", "outside ini");
  // These become read-only because the step may make a read-only target writable, as the test with
  // two attempts shows. Done through a link, that would change the mode of the outside file.
  // ALT.TXT stays writable so that writing through its link would succeed and be noticed in its
  // content.
  for (const char *name : {"aussen/NURLESEN.TXT", "aussen/sub/C.TXT", "aussen/LINKORB.INI"})
    ::chmod(host(name).c_str(), 0444);
  std::filesystem::create_symlink(host("aussen/ALT.TXT"), host("c/ZIEL/A.TXT"));
  std::filesystem::create_symlink(host("aussen/NURLESEN.TXT"), host("c/ZIEL/B.TXT"));
  std::filesystem::create_directory_symlink(host("aussen/sub"), host("c/ZIEL/SUB"));
  std::filesystem::create_symlink(host("aussen/LINKORB.INI"), host("c/WINDOWS/LINKORB.INI"));

  writeScript({"INI-FILE", "LINKORB.INI", "[SIZE]", "1", "[FILES]", "A.TXT", "B.TXT", "SUB\\C.TXT", "SUB\\NEU.TXT"});
  writeFile("a/A.TXT", "neu a");
  writeFile("a/B.TXT", "neu b");
  writeFile("a/SUB/C.TXT", "neu c");
  writeFile("a/SUB/NEU.TXT", "neu");
  EXPECT_TRUE(copy());
  // A link in a file's place is replaced by the file; a file through a linked directory
  // is refused; the old file's link in the Windows directory goes, not what it points to.
  EXPECT_EQ(ui.texts(), Texts{CopyFailed});
  EXPECT_FALSE(std::filesystem::is_symlink(host("c/ZIEL/A.TXT")));
  EXPECT_EQ(readFile("c/ZIEL/A.TXT"), "neu a");
  EXPECT_FALSE(std::filesystem::is_symlink(host("c/ZIEL/B.TXT")));
  EXPECT_EQ(readFile("c/ZIEL/B.TXT"), "neu b");
  // symlink_status looks at the link itself. A plain exists() would follow it and report on the
  // outside file.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(host("c/WINDOWS/LINKORB.INI"))));

  // SUB\NEU.TXT must not have appeared in the linked directory either.
  EXPECT_EQ(entries(host("aussen")),
            (std::vector<std::string>{"ALT.TXT", "LINKORB.INI", "NURLESEN.TXT", "sub", "sub/C.TXT"}));
  EXPECT_EQ(readFile("aussen/ALT.TXT"), "outside, writable");
  EXPECT_EQ(readFile("aussen/NURLESEN.TXT"), "outside, read-only");
  EXPECT_EQ(readFile("aussen/sub/C.TXT"), "outside, in a directory");
  EXPECT_EQ(readFile("aussen/LINKORB.INI"), "outside ini");
  EXPECT_EQ(modeOf(host("aussen/NURLESEN.TXT")), 0444u);
  EXPECT_EQ(modeOf(host("aussen/sub/C.TXT")), 0444u);
  EXPECT_EQ(modeOf(host("aussen/LINKORB.INI")), 0444u);
}
