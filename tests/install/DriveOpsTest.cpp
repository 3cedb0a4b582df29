#include "InstallFixture.h"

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
  EXPECT_TRUE(drives->changeDirectory("C:\\windows"));
  EXPECT_TRUE(drives->changeDirectory("system"));
  EXPECT_EQ(drives->currentDirectory(), "C:\\windows\\system");
  EXPECT_TRUE(drives->changeDirectory("A:DISK1"));
  EXPECT_EQ(drives->currentDirectory(), "A:\\DISK1");
  EXPECT_TRUE(drives->changeDirectory("C:"));
  EXPECT_EQ(drives->currentDirectory(), "C:\\windows\\system");
  EXPECT_TRUE(drives->changeDirectory("\\"));
  EXPECT_EQ(drives->currentDirectory(), "C:\\");
  EXPECT_FALSE(drives->changeDirectory("FEHLT"));
  EXPECT_FALSE(drives->changeDirectory("Q:\\"));
  EXPECT_FALSE(drives->changeDirectory(""));
  EXPECT_EQ(drives->currentDirectory(), "C:\\");
  EXPECT_EQ(drives->hostPath("windows\\System\\neu.ini"), host("c/WINDOWS/SYSTEM/neu.ini"));

  EXPECT_TRUE(drives->makeDirectory("NEU"));
  EXPECT_FALSE(drives->makeDirectory("neu"));  // exists, in another case
  EXPECT_FALSE(drives->makeDirectory("A:\\FEHLT\\TIEF"));
  EXPECT_TRUE(std::filesystem::is_directory(host("c/NEU")));
}

TEST_F(DriveOpsTest, FreeSpaceOfADrive) {
  EXPECT_GT(drives->DriveOps::diskFree(1), 0);    // A
  EXPECT_EQ(drives->DriveOps::diskFree(17), -1);  // Q is not in the table
  EXPECT_EQ(drives->DriveOps::diskFree(0), -1);
}

TEST_F(DriveOpsTest, OurOwnDriveCIsMadeWhenFirstNeeded) {
  ::unsetenv("LINKORB_DRIVES");
  platform::DriveOps own(platform::DriveTable::fromEnvironment());
  EXPECT_EQ(own.table().root('C'), host("home/data/linkorb/drive_c"));
  EXPECT_TRUE(own.changeDirectory("C:\\"));
  EXPECT_TRUE(std::filesystem::is_directory(host("home/data/linkorb/drive_c")));
}
