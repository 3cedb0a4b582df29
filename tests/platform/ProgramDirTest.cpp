/*
 * Checks which directory programDirectory() picks for a given layout and what
 * prepareProgramDirectory() copies into it. A test builds the layout in a temporary tree,
 * registers the program's path and compares the resulting directory and files. The program path,
 * the override and the two XDG variables belong to the whole process, so the fixture sets the
 * variables before a test and clears all four after it.
 */
#include "platform/ProgramDir.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// A temporary tree in which a program lies in one of several layouts, with its own
// XDG_DATA_HOME and XDG_DATA_DIRS.
class ProgramDirTest : public testing::Test {
 protected:
  // temp_ is constructed before this body runs, so root() is usable here. The middle entry of
  // XDG_DATA_DIRS is a relative path, which the XDG base directory specification tells programs to
  // ignore.
  ProgramDirTest() {
    ::setenv("XDG_DATA_HOME", (root() + "home/data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root() + "xdg:relative:" + root() + "other").c_str(), 1);
  }
  ~ProgramDirTest() override {
    platform::setProgramPath({});
    platform::setProgramDirectoryOverride({});
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }
  std::string root() const { return temp_.path().toStdString() + "/"; }
  // Missing parent directories are made first; the one-byte default serves cases where only the
  // file's presence counts.
  void put(const std::string &relative, const std::string &bytes = "x") const {
    fs::create_directories(fs::path(root() + relative).parent_path());
    writeBytes(root() + relative, bytes);
  }
  void placeProgram(const std::string &relative) const {
    put(relative, "program");
    platform::setProgramPath(root() + relative);
  }
  // Every file below a directory with its content.
  std::map<std::string, std::string> snapshot(const std::string &relative) const {
    // Keyed by path, so two snapshots differ when an entry is added, removed or changed in
    // content; times and permissions are not part of it.
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(root() + relative))
      files[entry.path().string()] = entry.is_regular_file() ? readBytes(entry.path().string()) : "<dir>";
    return files;
  }
  std::string userDir() const { return root() + "home/data/linkorb/"; }

  QTemporaryDir temp_;
};

}  // namespace

TEST_F(ProgramDirTest, TheLayoutDecidesWhereTheDataFilesLie) {
  struct Case {
    const char *name;
    std::vector<std::string> files;  // beside the program
    std::string program;
    std::string expected;  // below root(); "user" for the per-user directory
  };
  // In the third row a catalogue lies both beside the program and in usr/share/linkorb, and the
  // one beside the program wins, giving usr/bin/. In the last row the data directory holds
  // NETKATEG.INI alone, which does not qualify it, so the program's own opt/bin/ is expected.
  const std::vector<Case> cases = {
      {"an installed tree", {"usr/share/linkorb/NETLISTE.TXT"}, "usr/bin/linkorb", "user"},
      {"shipped data found through XDG_DATA_DIRS", {"other/linkorb/NETLISTE.TXT"}, "opt/bin/linkorb", "user"},
      {"the medium's target inside a prefix",
       {"usr/bin/NETLISTE.TXT", "usr/share/linkorb/NETLISTE.TXT"},
       "usr/bin/linkorb",
       "usr/bin/"},
      {"a build directory", {}, "build/linkorb", "build/"},
      {"XDG_DATA_DIRS is not asked outside a bin directory", {"other/linkorb/NETLISTE.TXT"}, "build/linkorb", "build/"},
      {"a data directory without the catalogue", {"xdg/linkorb/NETKATEG.INI"}, "opt/bin/linkorb", "opt/bin/"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one tree. A catalogue left in other/ by the fifth row would turn the last
    // row's opt/bin/ into the per-user directory.
    fs::remove_all(root() + "usr");
    fs::remove_all(root() + "opt");
    fs::remove_all(root() + "other");
    fs::remove_all(root() + "xdg");
    fs::remove_all(root() + "build");
    for (const std::string &file : c.files) put(file);
    placeProgram(c.program);
    EXPECT_EQ(platform::programDirectory(), c.expected == "user" ? userDir() : root() + c.expected);
  }
}

TEST_F(ProgramDirTest, TheCommandLineNamesTheDirectoryWhateverTheLayout) {
  put("usr/share/linkorb/NETLISTE.TXT");
  placeProgram("usr/bin/linkorb");
  fs::create_directories(root() + "mine");
  // Given with a detour and no trailing slash, the path comes back as mine/.
  platform::setProgramDirectoryOverride(root() + "mine/../mine");
  EXPECT_EQ(platform::programDirectory(), root() + "mine/");
  std::string error;
  EXPECT_TRUE(platform::prepareProgramDirectory(&error));
  // A directory named this way is not filled, although shipped files are at hand.
  EXPECT_TRUE(fs::is_empty(root() + "mine"));
  EXPECT_FALSE(fs::exists(userDir()));
}

TEST_F(ProgramDirTest, TheFirstStartCopiesTheShippedFilesAndLaterStartsCopyNothing) {
  put("usr/share/linkorb/NETLISTE.TXT", "[NET-DATEN]\r\n");
  put("usr/share/linkorb/NETKATEG.INI", "[Sprache]\r\n");
  put("usr/share/linkorb/LINKORB.HLP", "<html>");
  ::chmod((root() + "usr/share/linkorb/LINKORB.HLP").c_str(), 0444);
  placeProgram("usr/bin/linkorb");
  const auto installed = snapshot("usr");

  std::string error;
  ASSERT_TRUE(platform::prepareProgramDirectory(&error)) << error;
  for (const char *name : {"NETLISTE.TXT", "NETKATEG.INI", "LINKORB.HLP"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readBytes(userDir() + name), readBytes(root() + "usr/share/linkorb/" + name));
    // The user's copy can be saved over, whatever the shipped file's bits.
    EXPECT_NE(fs::status(userDir() + name).permissions() & fs::perms::owner_write, fs::perms::none);
  }
  // Three entries and no more: the copying leaves no helper file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(userDir()), fs::directory_iterator()), 3);
  struct stat info {};
  ASSERT_EQ(::stat(userDir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // What the user changed or removed stays so.
  writeBytes(userDir() + "NETKATEG.INI", "mine");
  fs::remove(userDir() + "LINKORB.HLP");
  // The catalogue is in place now, so this call neither restores the removed file nor overwrites
  // the changed one.
  ASSERT_TRUE(platform::prepareProgramDirectory(&error)) << error;
  EXPECT_EQ(readBytes(userDir() + "NETKATEG.INI"), "mine");
  EXPECT_FALSE(fs::exists(userDir() + "LINKORB.HLP"));
  EXPECT_EQ(snapshot("usr"), installed);
}

TEST_F(ProgramDirTest, AStartBeforeTheCatalogueWasCopiedCompletesTheDirectoryAndKeepsItsFiles) {
  put("usr/share/linkorb/NETLISTE.TXT", "shipped catalogue");
  put("usr/share/linkorb/NTCONFIG.INI", "shipped settings");
  // The per-user directory exists but lacks the catalogue, so its mere existence must not count as
  // a finished copy.
  put("home/data/linkorb/NTCONFIG.INI", "settings of an earlier start");
  put("home/data/linkorb/drive_c/WINDOWS/WIN.INI", "");
  placeProgram("usr/bin/linkorb");
  std::string error;
  ASSERT_TRUE(platform::prepareProgramDirectory(&error)) << error;
  EXPECT_EQ(readBytes(userDir() + "NETLISTE.TXT"), "shipped catalogue");
  EXPECT_EQ(readBytes(userDir() + "NTCONFIG.INI"), "settings of an earlier start");
  EXPECT_FALSE(fs::exists(userDir() + "NETLISTE.TXT.part"));
}

TEST_F(ProgramDirTest, ADataHomeThatCannotBeMadeIsReported) {
  put("usr/share/linkorb/NETLISTE.TXT");
  // A regular file in this place stops the directory from being made even for root, whom missing
  // write permission would not stop.
  put("home/data", "a file where the directory should be");
  placeProgram("usr/bin/linkorb");
  std::string error;
  EXPECT_FALSE(platform::prepareProgramDirectory(&error));
  EXPECT_NE(error.find(root() + "home/data"), std::string::npos) << error;
}
