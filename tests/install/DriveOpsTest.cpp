/*
 * Checks the layer that maps paths with drive letters onto host directories, both ways. Drive A is
 * the host's "a", C is "c", and Z covers the rest of the host from its root. The table finds the
 * directory behind a letter, and DriveOps adds a current directory for the drives on top of it, so
 * the outcome of a relative path depends on the calls before it. Tests of the defaults change
 * environment variables first and build the table afterwards.
 */
#include "InstallFixture.h"

#include "platform/ProgMan.h"

#include <cstdlib>
#include <filesystem>

using install_test::InstallFixture;

class DriveOpsTest : public InstallFixture {};

TEST_F(DriveOpsTest, HostPathsBecomeProgramPathsOfTheClosestDrive) {
  const platform::DriveTable &table = drives->table();
  // A directory beside drive A whose name starts like it lies on drive Z.
  std::string beside = "Z:" + host("ab/install");
  for (char &c : beside)
    if (c == '/') c = '\\';
  // A, C and Z can all hold "a/install", as Z is the host root; the deepest root wins and gives
  // "A:\install". A trailing slash is dropped and "x/.." cancels out.
  const std::pair<std::string, std::string> cases[] = {
      {host("a"), "A:\\"},
      {host("a/install"), "A:\\install"},
      {host("c/WINDOWS/"), "C:\\WINDOWS"},
      {host("c/x/../WINDOWS"), "C:\\WINDOWS"},
      {"/usr/bin", "Z:\\usr\\bin"},
      {host("ab/install"), beside},
  };
  for (const auto &[hostPath, programPath] : cases) EXPECT_EQ(table.toProgramPath(hostPath), programPath) << hostPath;
}

TEST_F(DriveOpsTest, EveryDriveKeepsItsCurrentDirectory) {
  std::filesystem::create_directories(host("c/WINDOWS/SYSTEM"));
  std::filesystem::create_directories(host("a/DISK1"));
  // Finds WINDOWS in another case, but the current directory is reported as it was typed.
  EXPECT_TRUE(drives->changeDirectory("C:\\windows"));
  EXPECT_TRUE(drives->changeDirectory("system"));
  EXPECT_EQ(drives->currentDirectory(), "C:\\windows\\system");
  // Without a backslash after the colon, the path starts from A's own current directory.
  EXPECT_TRUE(drives->changeDirectory("A:DISK1"));
  EXPECT_EQ(drives->currentDirectory(), "A:\\DISK1");
  // A bare drive letter returns to where C was left, while "\" below goes to the root of the
  // current drive.
  EXPECT_TRUE(drives->changeDirectory("C:"));
  EXPECT_EQ(drives->currentDirectory(), "C:\\windows\\system");
  EXPECT_TRUE(drives->changeDirectory("\\"));
  EXPECT_EQ(drives->currentDirectory(), "C:\\");
  // Failed changes must leave both the drive and its directory as they were, which the line after
  // them checks.
  EXPECT_FALSE(drives->changeDirectory("FEHLT"));
  EXPECT_FALSE(drives->changeDirectory("Q:\\"));
  EXPECT_FALSE(drives->changeDirectory(""));
  EXPECT_EQ(drives->currentDirectory(), "C:\\");
  // Existing parts take their spelling from the disk; the last name does not exist and keeps the
  // one given.
  EXPECT_EQ(drives->hostPath("windows\\System\\neu.ini"), host("c/WINDOWS/SYSTEM/neu.ini"));

  EXPECT_TRUE(drives->makeDirectory("NEU"));
  EXPECT_FALSE(drives->makeDirectory("neu"));  // exists, in another case
  // Only the last part is made, so a missing parent is a failure.
  EXPECT_FALSE(drives->makeDirectory("A:\\FEHLT\\TIEF"));
  EXPECT_TRUE(std::filesystem::is_directory(host("c/NEU")));
}

TEST_F(DriveOpsTest, FreeSpaceOfADrive) {
  // Drives are numbered from 1 for A, which makes Q 17; 0 is no drive and gives -1. The qualified
  // call skips an override in the fixture's class and asks DriveOps itself.
  EXPECT_GT(drives->DriveOps::diskFree(1), 0);    // A
  EXPECT_EQ(drives->DriveOps::diskFree(17), -1);  // Q is not in the table
  EXPECT_EQ(drives->DriveOps::diskFree(0), -1);
}

TEST_F(DriveOpsTest, OurOwnDriveCIsMadeWhenFirstNeeded) {
  ::unsetenv("LINKORB_DRIVES");
  // With LINKORB_DRIVES unset, the table falls back to a drive C below the data home.
  platform::DriveOps own(platform::DriveTable::fromEnvironment());
  EXPECT_EQ(own.table().root('C'), host("home/data/linkorb/drive_c"));
  EXPECT_TRUE(own.changeDirectory("C:\\"));
  EXPECT_TRUE(std::filesystem::is_directory(host("home/data/linkorb/drive_c")));
}

TEST_F(DriveOpsTest, BaseDirectoriesFollowTheFreedesktopRules) {
  // Absolute values are used; relative or empty ones are ignored for the home's defaults,
  // by the drive table and the menu folders alike.
  ::unsetenv("LINKORB_DRIVES");
  ::setenv("HOME", host("home").c_str(), 1);
  struct Case {
    const char *data;
    const char *config;
    std::string dataHome;
    std::string configHome;
  };
  // A null pointer means the variable is unset and "" means it is set but empty. Both must lead to
  // the same defaults.
  const Case cases[] = {
      {nullptr, nullptr, host("home/.local/share"), host("home/.config")},
      {"", "", host("home/.local/share"), host("home/.config")},
      {"relative/data", "relative/config", host("home/.local/share"), host("home/.config")},
      {"/abs/data", "/abs/config", "/abs/data", "/abs/config"},
  };
  const char *home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.data ? c.data : "unset");
    for (auto [name, value] : {std::pair{"XDG_DATA_HOME", c.data}, std::pair{"XDG_CONFIG_HOME", c.config}}) {
      if (value)
        ::setenv(name, value, 1);
      else
        ::unsetenv(name);
    }
    // Table and folders are built anew in each round, because they have to see the values just
    // set.
    EXPECT_EQ(platform::DriveTable::fromEnvironment().root('C'), c.dataHome + "/linkorb/drive_c");
    platform::MenuFolders folders = platform::MenuFolders::fromEnvironment();
    EXPECT_EQ(folders.applications, c.dataHome + "/applications");
    EXPECT_EQ(folders.directories, c.dataHome + "/desktop-directories");
    EXPECT_EQ(folders.menus, c.configHome + "/menus/applications-merged");
  }
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(DriveOpsTest, OneDirectoryInEverySpelling) {
  std::filesystem::create_directories(host("a/SUB"));
  std::string onZ = "Z:" + host("a");
  for (char &c : onZ)
    if (c == '/') c = '\\';
  // Dots, "..", letter case and the detour over drive Z all end at the same host directory.
  for (const std::string &spelling : {std::string("A:\\"), std::string("a:\\."), std::string("A:\\SUB\\.."),
                                      std::string("A:\\sub\\..\\"), onZ, onZ + "\\SUB\\.."})
    EXPECT_TRUE(drives->sameDirectory("A:\\", spelling)) << spelling;
  // Directories that cannot be found count as different. So does "A:\\" with its doubled
  // backslash, since the empty part is not skipped.
  for (const std::string &other : {std::string("A:\\SUB"), std::string("C:\\"), std::string("Q:\\"),
                                   std::string("A:\\FEHLT"), std::string("A:\\\\")})
    EXPECT_FALSE(drives->sameDirectory("A:\\", other)) << other;
}
