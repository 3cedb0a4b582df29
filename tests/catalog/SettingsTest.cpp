/*
 * Exercises the reading and writing of settings and category tables through real INI files in a
 * temporary directory. The tests put exact bytes on disk, call a reader, and compare the filled
 * structures; where a writer is called, the resulting bytes are compared too, or the file is read
 * back with the same reader. The browser directory has a second source, a WIN.INI reached through
 * a drive table, and one test covers how it ranks against the value already in the settings.
 */
#include "catalog/Categories.h"
#include "catalog/Settings.h"
#include "platform/RunError.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <cstdlib>

using namespace catalog;
using testing_support::crlf;
using testing_support::readBytes;
using testing_support::writeBytes;

class SettingsTest : public ::testing::Test {
 protected:
  // Must stay declared before the two paths: members are initialised in order of declaration, and
  // both paths are built from it.
  QTemporaryDir dir;
  std::string config = dir.filePath("NTCONFIG.INI").toStdString();
  std::string kateg = dir.filePath("NETKATEG.INI").toStdString();
};

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
  AppSettings settings;
  // Set to the opposite of the default, so the test fails if a missing file merely leaves the
  // structure alone.
  settings.ShowWelcomePage = false;
  ConfigRead(config, settings);
  EXPECT_EQ(settings.BrowserDirectory, QStringLiteral(""));
  EXPECT_TRUE(settings.ShowWelcomePage);
  EXPECT_FALSE(settings.hasStoredRect());
}

TEST_F(SettingsTest, OnlyTrueInAnyCaseSwitchesTheWelcomePageOn) {
  struct Case {
    const char *value;
    bool on;
  } cases[] = {{"TRUE", true},   {"True", true}, {"true", true}, {"false", false},
               {"FALSE", false}, {"", false},    {"1", false},   {"Ja", false}};
  for (const auto &c : cases) {
    writeBytes(config, crlf({"[KONFIGURATION]", std::string("Splash-Anzeige=") + c.value}));
    AppSettings settings;
    ConfigRead(config, settings);
    EXPECT_EQ(settings.ShowWelcomePage, c.on) << c.value;
  }
}

TEST_F(SettingsTest, BadWindowValueStopsReadingAtThatKey) {
  // Height is stored before Width throws, and Left comes after the bad value, so its 7 must never
  // arrive.
  writeBytes(config, crlf({"[MAIN WINDOW]", "Height=300", "Width=abc", "Left=7"}));
  AppSettings settings;
  try {
    ConfigRead(config, settings);
    FAIL();
  } catch (const platform::RunError &e) {
    EXPECT_EQ(e.text(), QStringLiteral("'abc' ist kein g\u00fcltiger Integerwert"));
  }
  EXPECT_EQ(settings.WindowHeight, 300);
  EXPECT_EQ(settings.WindowLeft, 0);
}

TEST_F(SettingsTest, WriteConfigWritesTheKeysAndKeepsOtherLines) {
  // Splash-Anzeige is present and gets replaced where it stands, while the directory key is absent
  // and must be added at the end of its section, behind Extra.
  writeBytes(config, crlf({"; eigene Notiz", "[KONFIGURATION]", "Splash-Anzeige=TRUE", "Extra=1"}));
  AppSettings settings;
  settings.BrowserDirectory = QStringLiteral("C:\\NETSCAPE");
  WriteConfig(config, settings, WindowRect{400, 600, 50, -20});
  EXPECT_EQ(readBytes(config), crlf({"; eigene Notiz", "[KONFIGURATION]", "Splash-Anzeige=True", "Extra=1",
                                     "Decoderverzeichnis=C:\\NETSCAPE", "[MAIN WINDOW]", "Height=400", "Width=600",
                                     "Left=50", "Top=-20"}));
  AppSettings back;
  ConfigRead(config, back);
  EXPECT_EQ(back.WindowTop, -20);
  EXPECT_EQ(back.BrowserDirectory, QStringLiteral("C:\\NETSCAPE"));
}

// A directory reads back as it was written; one that Windows-1252 can spell is stored in it,
// so that such a file stays byte for byte.
TEST_F(SettingsTest, TheBrowserDirectoryReadsBackExactly) {
  struct Case {
    QString directory;
    std::string stored;
  } cases[] = {
      {QStringLiteral("C:\\NETSCAPE"), "C:\\NETSCAPE"},
      {QString::fromUtf8("/home/jörg/Lesezeichen €"), "/home/j\xF6rg/Lesezeichen \x80"},
      {QString::fromUtf8("/home/Ã¤"), "/home/\xC3\xA4"},  // Windows-1252 text that looks like UTF-8
      {QString::fromUtf8("/home/łukasz/lesezeichen"), "\xEF\xBB\xBF/home/\xC5\x82ukasz/lesezeichen"},
      {QString::fromUtf8("/daten/") + QString(300, QChar(0x4E2D)), ""},  // cut to 255 characters
  };
  // The third and fourth cases belong together: the bytes C3 A4 without a mark must be read as two
  // Windows-1252 characters, while the UTF-8 form is announced by the leading EF BB BF.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.directory.toStdString());
    writeBytes(config, crlf({"[KONFIGURATION]", "Splash-Anzeige=True"}));
    AppSettings settings;
    settings.BrowserDirectory = c.directory;
    WriteConfig(config, settings, WindowRect{400, 600, 50, 20});
    // An empty stored value means that the bytes are not compared; only the reading back is
    // checked.
    if (!c.stored.empty()) {
      EXPECT_NE(readBytes(config).find("Decoderverzeichnis=" + c.stored + "\r\n"), std::string::npos);
    }
    AppSettings back;
    ConfigRead(config, back);
    // The last directory has 7 + 300 = 307 characters, so 255 come back: the prefix and 248 of the
    // repeated character.
    EXPECT_EQ(back.BrowserDirectory, c.directory.left(255));
    // Written again unchanged, the file stays byte for byte.
    std::string first = readBytes(config);
    WriteConfig(config, back, WindowRect{400, 600, 50, 20});
    if (c.directory.size() <= 255) {
      EXPECT_EQ(readBytes(config), first);
    }
  }
}

TEST_F(SettingsTest, BrowserEntryOfWinIniWinsOverTheStoredDirectory) {
  QDir(dir.path()).mkpath(QStringLiteral("c/windows"));
  ::setenv("LINKORB_DRIVES", ("C=" + dir.path().toStdString() + "/c").c_str(), 1);
  // The table is built while the variable is set and used after it is removed, so the setting does
  // not leak into later tests.
  platform::DriveTable drives = platform::DriveTable::fromEnvironment();
  ::unsetenv("LINKORB_DRIVES");
  AppSettings settings;
  settings.BrowserDirectory = QStringLiteral("C:\\ALT");
  GetNetscapeVerz(drives, settings);
  EXPECT_EQ(settings.BrowserDirectory, QStringLiteral("C:\\ALT")) << "no WIN.INI";
  std::string winIni = dir.path().toStdString() + "/c/windows/WIN.INI";
  // The directory is the part of the INI value before the file name. The section and key change
  // case between the two files written here, and both spellings must be found.
  writeBytes(winIni, crlf({"[netscape]", "INI=C:\\NETSCAPE\\NETSCAPE.INI"}));
  GetNetscapeVerz(drives, settings);
  EXPECT_EQ(settings.BrowserDirectory, QStringLiteral("C:\\NETSCAPE"));
  writeBytes(winIni, crlf({"[Netscape]", "ini=NETSCAPE.INI"}));
  // Put back because the previous call left C:\NETSCAPE here, which would hide whether the value
  // was passed over.
  settings.BrowserDirectory = QStringLiteral("C:\\ALT");
  GetNetscapeVerz(drives, settings);
  EXPECT_EQ(settings.BrowserDirectory, QStringLiteral("C:\\ALT")) << "a value without a directory is passed over";
}

TEST_F(SettingsTest, CategoriesStopAtAGapSplitAtTheFirstSemicolonAndSaveRenumbered) {
  // Number 3 is missing under Sprache, so 4 and 01 are not reached. In Branchen, "3=Deutsch" has
  // no semicolon: the name stays empty and the text becomes the code.
  writeBytes(kateg, crlf({"[Sprache]", "1=Deutsch;D", "2=Englisch;E", "4=Franz\xF6sisch;F", "01=Alt;A", "[Branchen]",
                          "1=Online-Dienste;OD;X", "2=Reisen;RE", "3=Deutsch", "4=Wetter;WE"}));
  CategoryTable languages, branches;
  ReadKateg(kateg, languages, branches);
  EXPECT_EQ(languages.Names, (std::vector<std::string>{"Deutsch", "Englisch"}));
  EXPECT_EQ(branches.Names, (std::vector<std::string>{"Online-Dienste", "Reisen", "", "Wetter"}));
  EXPECT_EQ(branches.Codes, (std::vector<std::string>{"OD;X", "RE", "Deutsch", "WE"}));
  // The entry with the empty name is left out, so Wetter moves from 4 to 3; the lines behind the
  // gap under Sprache are gone as well.
  WriteKateg(kateg, languages, branches);
  EXPECT_EQ(readBytes(kateg), crlf({"[Sprache]", "1=Deutsch;D", "2=Englisch;E", "[Branchen]", "1=Online-Dienste;OD;X",
                                    "2=Reisen;RE", "3=Wetter;WE"}));
}
