// The section format of NETINFO.TXT: titles and the text that each section copies.
#include "info/InfoFiles.h"
#include "platform/RunError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <filesystem>

using namespace testing_support;

// The first character is dropped, and the last one only if it is a closing bracket. "[a]b]"
// therefore gives "a]b", while the blank at the end of "[ Blanks ] " keeps that bracket in the
// title.
TEST(SectionTitle, TakesTheTextBetweenTheBracketsAndKeepsAnUnclosedTitleWhole) {
  const struct {
    const char *header, *title;
  } cases[] = {
      {"[Sicher im Netz]", "Sicher im Netz"},
      {"[Ohne Klammer", "Ohne Klammer"},
      {"[", ""},
      {"[]", ""},
      {"[a]b]", "a]b"},
      {"[ Blanks ] ", " Blanks ] "},
      {"[\xC4rger]", "\xC4rger"},
  };
  for (const auto &c : cases) EXPECT_EQ(info::SectionTitle(c.header), c.title) << c.header;
  // Only a bracket in the very first column makes a header; an empty line or an indented bracket
  // is ordinary text.
  EXPECT_FALSE(info::IsSectionHeader(""));
  EXPECT_FALSE(info::IsSectionHeader(" [Kopf]"));
}

// The directory is declared first because both paths are built from it. Neither file exists until
// a test or a copy creates it.
class CopySectionTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string source = dir.filePath(QStringLiteral("NETINFO.TXT")).toStdString();
  std::string target = dir.filePath(QStringLiteral("NETTEMP.TXT")).toStdString();
};

TEST_F(CopySectionTest, CopiesTheLinesOfOneSectionOnly) {
  writeBytes(source, crlf({"Vorspann", "[Eins]", "a", "", "b", "[Zwei]", "[Drei", "c", "[Vier]"}));
  // Sections are numbered from 1. An empty or absent section still succeeds and leaves a target
  // with one empty line.
  const struct {
    int section;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"a", "", "b"}},             // the empty line is text; the lines before the first header are none
      {2, {""}},                       // a header right behind another
      {3, {"c"}},          {4, {""}},  // the last header ends the file
      {5, {""}},                       // no such section
  };
  for (const auto &c : cases) {
    // The target is the same for each case, so a copy must replace the text of the one before.
    ASSERT_TRUE(info::CopySection(source, c.section, target));
    EXPECT_EQ(readBytes(target), crlf(c.lines)) << "section " << c.section;
  }
}

TEST_F(CopySectionTest, LastSectionRunsToTheEndOfTheFile) {
  // The last line has no line end in the source, yet it is copied and gets one in the target.
  writeBytes(source, "[Eins]\r\nx\r\n[Zwei]\r\ny\r\nz");
  ASSERT_TRUE(info::CopySection(source, 2, target));
  EXPECT_EQ(readBytes(target), crlf({"y", "z"}));
}

TEST_F(CopySectionTest, MissingSourceCreatesNothing) {
  // A missing source is told by the return value, not by an exception.
  EXPECT_FALSE(info::CopySection(source, 1, target));
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(CopySectionTest, TargetThatCannotBeWrittenIsReported) {
  writeBytes(source, crlf({"[Eins]", "a"}));
  // A directory under the target's name makes opening it for writing fail.
  std::filesystem::create_directory(target);
  try {
    info::CopySection(source, 1, target);
    FAIL() << "no error";
  } catch (const platform::RunError &error) {
    EXPECT_EQ(error.text(), QStringLiteral("Kann nicht nach %1 schreiben").arg(QString::fromStdString(target)));
  }
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_TRUE(std::filesystem::is_empty(target));
}

TEST(ReadSectionTitles, ReadsTheFirstSevenTitlesInFileOrder) {
  QTemporaryDir dir;
  std::string path = dir.filePath(QStringLiteral("NETINFO.TXT")).toStdString();
  std::vector<std::string> lines{"Vorspann", "[Nicht [Kopf]"};
  // Together with "[Nicht [Kopf]" this makes ten headers, of which T7 to T9 must be left out.
  for (int i = 1; i <= 9; ++i) lines.insert(lines.end(), {"[T" + std::to_string(i) + "]", "Zeile"});
  writeBytes(path, crlf(lines));
  EXPECT_EQ(info::ReadSectionTitles(path),
            (std::vector<std::string>{"Nicht [Kopf", "T1", "T2", "T3", "T4", "T5", "T6"}));
  // Unlike CopySection, reading the titles throws when the file is missing.
  EXPECT_THROW(info::ReadSectionTitles(path + ".fehlt"), platform::RunError);
}
