/*
 * Checks how drive letters from the environment become host directories and how paths on those
 * drives are translated.
 */
#include "platform/Drives.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

using namespace platform;

TEST(DriveTable, MapsLettersAndMatchesExistingEntriesWithoutRegardToCase) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("Windows/System"));
  std::string root = dir.path().toStdString();
  ::setenv("LINKORB_DRIVES", ("c=" + root + ";A=/media/cdrom").c_str(), 1);
  // The table keeps what it read, so the variable can be unset at once.
  DriveTable table = DriveTable::fromEnvironment();
  ::unsetenv("LINKORB_DRIVES");
  EXPECT_EQ(table.root('Z'), "/");
  EXPECT_EQ(table.root('a'), "/media/cdrom");
  EXPECT_FALSE(table.root('Q'));
  // "WINDOWS" takes the spelling found on disk; WIN.INI does not exist and keeps the one given.
  EXPECT_EQ(table.toHostPath("C:\\WINDOWS\\WIN.INI"), root + "/Windows/WIN.INI");
  EXPECT_EQ(table.toHostPath("c:/windows/system/NEU"), root + "/Windows/System/NEU");
  EXPECT_EQ(table.toHostPath("/etc/hosts"), "/etc/hosts");
}

TEST(DriveTable, DefaultDriveCLiesUnderTheDataHome) {
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  DriveTable table = DriveTable::fromEnvironment();
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(table.root('C'), "/tmp/xdg-test/linkorb/drive_c");
}
