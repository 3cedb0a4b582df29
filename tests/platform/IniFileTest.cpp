/*
 * Checks INI reading and writing at two levels: an object bound to a path, whose writes show in
 * the file at once, and an in-memory document that is loaded or built up, changed and then saved
 * by an explicit call. Where a test compares the whole file byte for byte, it also pins line
 * order, spelling, blank lines and CRLF ends, not just the value that was changed.
 */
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
  // Built from dir, so dir has to stay declared above it: members are initialised in declaration
  // order.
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
  // Section and key match without regard to case, but the line is rewritten in the caller's
  // spelling: y=2 becomes Y=20 while the header stays [A].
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
  // Construction has to succeed even for an impossible path; only the write below may throw.
  IniFile ini("/nonexistent-dir/TEST.INI");
  EXPECT_THROW(ini.writeString("A", "b", "c"), RunError);
}

// One document through many changes: every read sees the writes before it.
TEST_F(IniFileTest, ADocumentReadsItsOwnWritesThroughEveryKindOfChange) {
  writeBytes(path, crlf({"[A]", "x=1", "x=shadowed", "[B]", "k = b", "", "[a]", "x=second A", "[C]", "c=1"}));
  IniDocument ini = IniDocument::load(path);
  EXPECT_EQ(ini.readString("a", "X", "d"), "1") << "the first of two equal keys, in the first of two sections";
  ini.writeString("B", "new", "n");  // inserted behind k, before the blank line
  EXPECT_EQ(ini.readString("b", "NEW", "d"), "n");
  EXPECT_EQ(ini.readString("C", "c", "d"), "1") << "lines behind an insertion are found where they moved";
  ini.writeString("C", "tail", "t");  // at the file's end
  ini.writeString("C", "tail", "t2");
  EXPECT_EQ(ini.readString("c", "tail", "d"), "t2");
  ini.writeString("D", "k=x", "v");  // a key with '=' reads back as key "k"
  EXPECT_EQ(ini.readString("D", "k", "d"), "x=v");
  ini.writeString("D", "[E]", "1");  // a key that reads as a section line
  EXPECT_EQ(ini.readString("E", "anything", "d"), "d");
  // Takes away the first [A] with both its x lines; the separate [a] further down survives.
  ini.eraseSection("A");
  EXPECT_EQ(ini.readString("A", "x", "d"), "second A") << "the second [A] is the first now";
  ini.writeString("A", "x", "3");
  ini.save(path);
  EXPECT_EQ(readBytes(path),
            crlf({"[B]", "k = b", "new=n", "", "[a]", "x=3", "[C]", "c=1", "tail=t2", "[D]", "k=x=v", "[E]=1"}));
}

TEST_F(IniFileTest, TwentyThousandKeysReadAndWriteBack) {
  IniDocument ini;
  // Every value carries its own key number, so a lookup that lands on a wrong line shows.
  for (int key = 1; key <= 20000; ++key) ini.writeString("Branchen", std::to_string(key), "B" + std::to_string(key));
  ini.writeString("Sprache", "1", "Deutsch;D");
  ini.save(path);
  IniDocument read = IniDocument::load(path);
  EXPECT_EQ(read.readString("BRANCHEN", "1", ""), "B1");
  EXPECT_EQ(read.readString("Branchen", "20000", ""), "B20000");
  EXPECT_EQ(read.readString("Branchen", "20001", "none"), "none");
  EXPECT_EQ(read.readString("sprache", "1", ""), "Deutsch;D");
}

TEST_F(IniFileTest, ACtrlZIsACharacterSoAWriteKeepsWhatFollowsIt) {
  // The 0x1A byte belongs to x's value and goes when the value is replaced. Were it taken as the
  // end of the file, the rewrite would lose [B].
  writeBytes(path, crlf({"[A]", "x=1\x1A", "[B]", "z=3"}));
  IniFile ini(path);
  ini.writeString("A", "x", "2");
  EXPECT_EQ(readBytes(path), crlf({"[A]", "x=2", "[B]", "z=3"}));
  EXPECT_EQ(ini.readString("B", "z", ""), "3");
}
