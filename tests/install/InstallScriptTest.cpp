/*
 * Writes small installation scripts to a temporary folder, reads each through InstallScript and
 * compares what a lookup returns. The section rules sit in one table, where a Lookup turns each
 * kind of result into text, so one loop can write the script, build the reader and compare. The
 * remaining tests cover a script that does not exist, values that are no numbers, and the
 * functions that fold a line to upper case and derive the script's name from the program's.
 */
#include "install/InstallScript.h"

#include "platform/RunError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <functional>

using install::InstallScript;
using testing_support::crlf;

namespace {

// Shows the result of a lookup as one text, so that every case fits one table.
using Lookup = std::function<std::string(const InstallScript &)>;

// The brackets keep an empty value, "<>", apart from a missing section, "absent", and make spaces
// at either end visible in a failure.
std::string showOptional(const std::optional<std::string> &value) { return value ? "<" + *value + ">" : "absent"; }

const Lookup target = [](const InstallScript &s) { return "<" + s.TargetDirName() + ">"; };
const Lookup group = [](const InstallScript &s) { return "<" + s.DefaultGroupName() + ">"; };
const Lookup iniFile = [](const InstallScript &s) { return showOptional(s.IniFileName()); };
const Lookup size = [](const InstallScript &s) {
  auto value = s.Size();
  return value ? std::to_string(*value) : std::string("absent");
};
// A list that is present but empty gives an empty text, while a missing section gives "absent".
const Lookup files = [](const InstallScript &s) {
  auto list = s.Files();
  if (!list) return std::string("absent");
  std::string text;
  for (const auto &name : *list) text += "<" + name + ">";
  return text;
};
// Passes the script's own Entries() to Icons(), so a wrong entry count shows up here as too many
// or too few items.
const Lookup icons = [](const InstallScript &s) {
  auto items = s.Icons(s.Entries());
  if (!items) return std::string("absent");
  std::string text;
  for (const auto &item : *items) text += "<" + item.title + "|" + item.fileName + "|" + item.iconIndex + ">";
  return text;
};

// The script holds raw bytes with its line ends already in place, which lets a case use LF alone
// or a byte such as 0x1A. The name appears just in failure messages.
struct ScriptCase {
  const char *name;
  std::string script;
  Lookup lookup;
  std::string expected;
};

// Longer than what is kept of it: the case expects 69 characters, which together with the 10 of
// "SOURCEDIR=" make 79.
const std::string longValue(80, 'x');

}  // namespace

// A header with anything after its bracket, even one space, is not recognised, so those cases
// expect the default LINKORB instead of NETZ. In the icon case with a single comma the file name
// is empty and the index is "E", the last character of the line.
TEST(InstallScript, SectionLookups) {
  const ScriptCase cases[] = {
      {"install header in lower case", crlf({"[install]", "SourceDir=netz"}), target, "<NETZ>"},
      {"install header with a comment", crlf({"[INSTALL] ; Ziel", "SOURCEDIR=NETZ"}), target, "<LINKORB>"},
      {"install header with a trailing space", crlf({"[INSTALL] ", "SOURCEDIR=NETZ"}), target, "<LINKORB>"},
      {"sourcedir mixed case, spaces round =", crlf({"[INSTALL]", "  SourceDir =   Linkorb neu  "}), target,
       "<LINKORB NEU  >"},
      {"sourcedir with umlaut", crlf({"[INSTALL]", "SOURCEDIR=b\xFCro"}), target, "<B\xDCRO>"},
      {"sourcedir without =", crlf({"[INSTALL]", "SOURCEDIR NETZ", "SOURCEDIR=SPAETER"}), target, "<LINKORB>"},
      {"sourcedir before the header", crlf({"SOURCEDIR=VORHER", "[INSTALL]"}), target, "<LINKORB>"},
      {"sourcedir of 80 characters", crlf({"[INSTALL]", "SOURCEDIR=" + longValue}), target,
       "<" + std::string(69, 'X') + ">"},
      {"group with leading spaces", crlf({"[GROUP]", "  Meine Gruppe "}), group, "<  Meine Gruppe >"},
      {"group value empty", crlf({"[GROUP]", "", "Linkorb"}), group, "<Neue Gruppe>"},
      {"group key as last line", crlf({"[FILES]", "A", "[GROUP]"}), group, "<Neue Gruppe>"},
      {"group absent", crlf({"[FILES]", "A"}), group, "<Neue Gruppe>"},
      {"ini-file as a bracketed header", crlf({"[ini-file]", "ALT.INI"}), iniFile, "<ALT.INI>"},
      {"ini-file absent", crlf({"[GROUP]", "G"}), iniFile, "absent"},
      {"size with leading spaces", crlf({"[SIZE]", "   1200"}), size, "1200"},
      {"size absent", crlf({"[GROUP]", "G"}), size, "absent"},
      {"size key as last line", crlf({"[SIZE]"}), size, "absent"},
      {"files end before the next header, empty line skipped",
       crlf({"[FILES]", "linkorb", "", "NETLISTE.TXT", "[ENTRIES]", "1"}), files, "<linkorb><NETLISTE.TXT>"},
      {"a file name with [ ends the list", crlf({"[FILES]", "A.TXT", "B[1].TXT", "C.TXT"}), files, "<A.TXT>"},
      {"files to the end of the script", crlf({"[Files]", "A.TXT", "B.TXT"}), files, "<A.TXT><B.TXT>"},
      {"files absent", crlf({"[SIZE]", "1"}), files, "absent"},
      {"sections in any order", crlf({"[FILES]", "A", "[SIZE]", "7", "[GROUP]", "G"}), size, "7"},
      {"entries absent, two icon lines", crlf({"[ICON]", "Eins,EINS.EXE,0", "Zwei,ZWEI.EXE,1"}), icons,
       "<Eins|EINS.EXE|0>"},
      {"entries 2", crlf({"[ENTRIES]", "2", "[ICON]", "Eins,EINS.EXE,0", "Zwei,ZWEI.EXE,1"}), icons,
       "<Eins|EINS.EXE|0><Zwei|ZWEI.EXE|1>"},
      {"icon spaces after the first comma go, before the second stay", crlf({"[ICON]", "Mein Titel,  PROG.EXE ,3"}),
       icons, "<Mein Titel|PROG.EXE |3>"},
      {"icon line with one comma has no file", crlf({"[ICON]", "Titel,PROG.EXE"}), icons, "<Titel||E>"},
      {"fewer icon lines than entries", crlf({"[ENTRIES]", "5", "[ICON]", "Eins,EINS.EXE,0"}), icons,
       "<Eins|EINS.EXE|0>"},
      {"entries 0", crlf({"[ENTRIES]", "0", "[ICON]", "Eins,EINS.EXE,0"}), icons, ""},
      {"icons absent", crlf({"[ENTRIES]", "1"}), icons, "absent"},
      {"ctrl-z ends the script", crlf({"[GROUP]"}) + "\x1A" + crlf({"Dahinter"}), group, "<Neue Gruppe>"},
      {"lines ended by LF alone", "[GROUP]\nLinkorb\n", group, "<Linkorb>"},
  };
  QTemporaryDir dir;
  for (const auto &c : cases) {
    // The cases share one file that is overwritten each time, so the script has to be written
    // before its InstallScript is built.
    std::string path = dir.filePath(QStringLiteral("INSTALL.CFG")).toStdString();
    testing_support::writeBytes(path, c.script);
    EXPECT_EQ(c.lookup(InstallScript(path)), c.expected) << c.name;
  }
}

// A script that cannot be opened acts like one without sections: the names and the entry count
// fall back to their defaults, the other lookups are empty, and nothing is thrown.
TEST(InstallScript, MissingScriptHasNoSections) {
  InstallScript script("/nonexistent/INSTALL.CFG");
  EXPECT_EQ(script.TargetDirName(), "LINKORB");
  EXPECT_EQ(script.DefaultGroupName(), "Neue Gruppe");
  EXPECT_FALSE(script.IniFileName());
  EXPECT_FALSE(script.Size());
  EXPECT_FALSE(script.Files());
  EXPECT_EQ(script.Entries(), 1);
  EXPECT_FALSE(script.Icons(1));
}

TEST(InstallScript, NumbersThatAreNoNumbersGiveTheConversionError) {
  QTemporaryDir dir;
  std::string path = dir.filePath(QStringLiteral("INSTALL.CFG")).toStdString();
  testing_support::writeBytes(path, crlf({"[SIZE]", "12k", "[ENTRIES]", "zwei"}));
  // Built outside the try block: bad numbers must not disturb the reading of the file, the error
  // belongs to the lookup that needs the number.
  InstallScript script(path);
  try {
    script.Size();
    // Reached when Size() returns normally, for instance with the 12 at the front of "12k".
    FAIL() << "no error";
  } catch (const platform::RunError &error) {
    EXPECT_EQ(error.text(), QStringLiteral("'12k' ist kein g\u00fcltiger Integerwert"));
  }
  // A section that is present but unreadable throws; the default of 1 is for a missing section.
  EXPECT_THROW(script.Entries(), platform::RunError);
}

TEST(InstallScript, UpperLineAndScriptFileName) {
  // The text is in single bytes. The accented letters move by 0x20 just as ASCII letters do, for
  // example 0xE4 to 0xC4.
  EXPECT_EQ(install::UpperLine("abc xyz 09 \xE4\xF6\xFC\xE0\xFD"), "ABC XYZ 09 \xC4\xD6\xDC\xC0\xDD");
  // Eth, the division sign, sharp s and y with diaeresis stay; thorn becomes capital thorn.
  EXPECT_EQ(install::UpperLine("\xF0\xF7\xDF\xFF\xFE"), "\xF0\xF7\xDF\xFF\xDE");

  EXPECT_EQ(install::ScriptFileName("A:\\INSTALL.EXE"), "A:\\INSTALL.CFG");
  EXPECT_EQ(install::ScriptFileName("Z:\\media\\disk1\\install"), "Z:\\MEDIA\\DISK1\\INSTALL.CFG");
  // The dot in "v1.3" belongs to a folder. Cutting at the last dot of the whole path would give
  // "Z:\V1.CFG".
  EXPECT_EQ(install::ScriptFileName("Z:\\v1.3\\install"), "Z:\\V1.3\\INSTALL.CFG");
}
