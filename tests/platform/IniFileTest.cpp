#include "platform/IniFile.h"
#include "platform/RunError.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::crlf;
using testing_support::readBytes;
using testing_support::writeBytes;

class IniFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string path = dir.filePath("TEST.INI").toStdString();
};

TEST_F(IniFileTest, ReadsWithoutRegardToCaseAndFallsBackToTheDefault) {
  writeBytes(path, crlf({"; comment", "[Konfiguration]", "splash-anzeige = False ", "[Other]", "Key=1"}));
  IniFile ini(path);
  EXPECT_EQ(ini.readString("KONFIGURATION", "Splash-Anzeige", "TRUE"), "False");
  EXPECT_EQ(ini.readString("KONFIGURATION", "Key", "d"), "d") << "a key of another section";
  EXPECT_EQ(ini.readString("Missing", "Key", "d"), "d");
  EXPECT_EQ(IniFile(dir.filePath("NONE.INI").toStdString()).readString("A", "B", "x"), "x");
}

TEST_F(IniFileTest, WriteReplacesOneValueAndKeepsEveryOtherLine) {
  writeBytes(path, crlf({"; my notes", "[A]", "x=1", "", "y=2", "[B]", "z=3"}));
  IniFile ini(path);
  ini.writeString("a", "Y", "20");
  ini.writeString("A", "new", "n");
  ini.writeString("C", "k", "v");
  EXPECT_EQ(readBytes(path), crlf({"; my notes", "[A]", "x=1", "", "Y=20", "new=n", "[B]", "z=3", "[C]", "k=v"}));
}

TEST_F(IniFileTest, WriteCreatesAMissingFile) {
  IniFile(path).writeString("MAIN WINDOW", "Height", "400");
  EXPECT_EQ(readBytes(path), crlf({"[MAIN WINDOW]", "Height=400"}));
}

TEST_F(IniFileTest, EraseSectionRemovesItsHeaderAndLinesOnly) {
  writeBytes(path, crlf({"[Sprache]", "1=Deutsch;D", "4=X;X", "[Branchen]", "1=Reisen;RE"}));
  IniFile(path).eraseSection("sprache");
  EXPECT_EQ(readBytes(path), crlf({"[Branchen]", "1=Reisen;RE"}));
}

TEST_F(IniFileTest, UnwritableFileThrowsCannotWrite) {
  IniFile ini("/nonexistent-dir/TEST.INI");
  EXPECT_THROW(ini.writeString("A", "b", "c"), RunError);
}

TEST_F(IniFileTest, ACtrlZIsACharacterSoAWriteKeepsWhatFollowsIt) {
  writeBytes(path, crlf({"[A]", "x=1\x1A", "[B]", "z=3"}));
  IniFile ini(path);
  ini.writeString("A", "x", "2");
  EXPECT_EQ(readBytes(path), crlf({"[A]", "x=2", "[B]", "z=3"}));
  EXPECT_EQ(ini.readString("B", "z", ""), "3");
}
