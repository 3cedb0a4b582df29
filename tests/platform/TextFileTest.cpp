#include "platform/RunError.h"
#include "platform/TextFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {
std::vector<std::string> allLines(const std::string &path, std::size_t max = 255) {
  LineReader reader(path, max);
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.emplace_back(reader.nextLine());
  return lines;
}
}  // namespace

TEST(LineReader, EndsLinesAtCrLfLoneLfAndLoneCrAndStopsAtCtrlZ) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n\nc", {"a", "b", "", "c"}},
      {"a\rb\r\n\r\n", {"a", "b", ""}},
      {"a\r\nb\x1A"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"", {}},
      {"a\r", {"a"}},
      {"a\r\nb\r", {"a", "b"}},
      {"\x1A"
       "a\r\n",
       {}},
  };
  for (const auto &c : cases) {
    writeBytes(path, c.bytes);
    EXPECT_EQ(allLines(path), c.lines) << c.bytes;
  }
}

TEST(LineReader, CutsLongLinesAndSkipsTheirRest) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  writeBytes(path, std::string(300, 'x') + "\r\nnext\r\n");
  auto lines = allLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(LineReader, MissingFileIsFileNotFound) {
  try {
    LineReader reader("/nonexistent/NETLISTE.TXT");
    FAIL();
  } catch (const RunError &error) {
    EXPECT_STREQ(error.what(), "Datei nicht gefunden");
  }
}

TEST(AtomicFileWriter, ReplacesOnlyOnCommit) {
  QTemporaryDir dir;
  std::string path = dir.filePath("F.TXT").toStdString();
  writeBytes(path, "old\r\n");
  {
    AtomicFileWriter writer(path);
    writer.writeLine("new");
    EXPECT_EQ(readBytes(path), "old\r\n");
  }
  EXPECT_EQ(readBytes(path), "old\r\n") << "an abandoned write leaves the old file";
  AtomicFileWriter writer(path);
  writer.writeLine("new");
  writer.commit();
  EXPECT_EQ(readBytes(path), "new\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file remains";
}

TEST(AtomicFileWriter, WriteProtectedFileStaysAndNamesThePath) {
  QTemporaryDir dir;
  std::string path = dir.filePath("F.TXT").toStdString();
  writeBytes(path, "old\r\n");
  ::chmod(path.c_str(), 0444);
  try {
    AtomicFileWriter writer(path);
    writer.writeLine("new");
    writer.commit();
    FAIL();
  } catch (const RunError &error) {
    EXPECT_EQ(std::string(error.what()), "Kann nicht nach " + path + " schreiben");
  }
  EXPECT_EQ(readBytes(path), "old\r\n");
}

TEST(LineReader, LineEndsAcrossReadChunksAndLinesLongerThanAChunk) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  const std::size_t chunk = 1 << 18;
  for (std::size_t first : {chunk - 1, chunk, chunk + 1, 3 * chunk + 5}) {
    writeBytes(path, std::string(first, 'a') + "\r\nb\r\n" + std::string(10, 'c'));
    auto lines = allLines(path, std::string::npos);
    ASSERT_EQ(lines.size(), 3u) << first;
    EXPECT_EQ(lines[0].size(), first);
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], std::string(10, 'c'));
  }
}

TEST(LineReader, ChunksAreWholeLinesAlsoAroundLinesLongerThanTheBuffer) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  const std::size_t chunk = 1 << 18;
  for (std::size_t longLine : {chunk - 1, 2 * chunk, 9 * chunk + 3}) {
    std::string text = "[NET-DATEN]\r\nI:" + std::string(longLine, 'x') + "\r\nN:a\rA:b\n\r\n" +
                       std::string(longLine, 'y') + "\r" + std::string(chunk + 7, 'z');
    writeBytes(path, text);
    LineReader reader(path, std::string::npos);
    std::string joined;
    for (std::string_view part = reader.nextChunk(); !part.empty(); part = reader.nextChunk()) {
      joined.append(part);
      if (joined.size() < text.size()) {
        ASSERT_TRUE(part.back() == '\n' || part.back() == '\r') << longLine;
        // A CR that ends a chunk is no CR whose LF follows.
        ASSERT_FALSE(part.back() == '\r' && text[joined.size()] == '\n') << longLine;
      }
    }
    EXPECT_TRUE(joined == text) << longLine;
  }
}
