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

TEST(LineReader, LinesAcrossItsReadsComeWholeAtEveryReadSize) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  const std::string longLine(300, 'x');
  writeBytes(path, "ab\r\n" + longLine + "\r\n\r\nc\rd\ne\x1A" + "f\r\n");
  const std::vector<std::string> expected{"ab", std::string(255, 'x'), "", "c", "d", "e"};
  for (std::size_t readSize : {1, 2, 3, 5, 64, 4096}) {
    LineReader reader(path, 255, LineReader::ReadSize{readSize});
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.emplace_back(reader.nextLine());
    EXPECT_EQ(lines, expected) << "read size " << readSize;
    LineReader chunks(path, 255, LineReader::ReadSize{readSize});
    std::vector<std::string> chunked;
    for (std::string_view chunk = chunks.nextChunk(); !chunk.empty(); chunk = chunks.nextChunk())
      forEachLine(chunk, [&](std::string_view line) { chunked.emplace_back(line.substr(0, 255)); });
    EXPECT_EQ(chunked, expected) << "chunks, read size " << readSize;
  }
}
