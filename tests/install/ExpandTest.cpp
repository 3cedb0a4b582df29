/*
 * Checks expandFile, which unpacks SZDD files and copies other files unchanged. It returns the
 * number of bytes written or a negative code. Results are compared with the mscompress tools where
 * those are installed and with the project's own compressor. The rest covers what must hold when
 * something goes wrong: the old target survives, no temporary file stays, and links are replaced
 * instead of followed.
 */
#include "install/tools/SzddWriter.h"
#include "platform/Expand.h"
#include "platform/FileFaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

struct Content {
  const char *name;
  std::string bytes;
};

// A linear congruential generator with a fixed seed, so the same bytes come out in each run. Bits
// 23 to 30 are used because the low bits repeat quickly; bit 0 merely alternates. Seed 1 steps to
// 1103527590, which gives 131 as the first byte.
std::string pseudoRandom(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  for (char &c : bytes) {
    seed = seed * 1103515245u + 12345u;
    c = char(seed >> 23);
  }
  return bytes;
}

std::string catalogueLike() {
  std::string text;
  // The addresses recur after 97 records, which gives the compressor much to find. The last
  // literal is split before "e" because that is a hex digit and would be read as part of \xDF.
  for (int i = 0; i < 3000; ++i)
    text += "N:Anbieter " + std::to_string(i) + "\r\nA:http://www.beispiel" + std::to_string(i % 97) +
            ".de/\r\nI:M\xFCnchen, Gr\xFC\xDF"
            "e\r\n";
  return text;
}

// Random bytes hardly compress, and long runs make matches overlap themselves. In the last entry
// the same 5000 bytes return 13192 bytes later, beyond the 4096 bytes that SZDD can look back.
std::vector<Content> contents() {
  return {
      // mscompress 0.4 writes broken files for inputs of 16 bytes or less.
      {"short text", "Linkorb\r\nOffline-Suchsystem\r\n"},
      {"catalogue text", catalogueLike()},
      {"random bytes", pseudoRandom(70000, 7)},
      {"long run", std::string(20000, 'x') + pseudoRandom(300, 3) + std::string(5000, ' ')},
      {"program-like", pseudoRandom(5000, 1) + std::string(8192, '\0') + pseudoRandom(5000, 1)},
  };
}

// Large contents are compared by their first difference, not printed whole.
::testing::AssertionResult sameBytes(const std::string &actual, const std::string &expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // Stops at the end of the shorter string if it is the start of the longer one: "abc" against
  // "abcd" reports byte 3.
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at byte " << at;
}

// An empty input or output leaves that stream as it is. A tool that does not start, crashes, runs
// past 60 seconds or ends with another code than 0 gives false.
bool runTool(const char *program, const QStringList &arguments, const std::string &input = {},
             const std::string &output = {}) {
  QProcess process;
  if (!input.empty()) process.setStandardInputFile(QString::fromStdString(input));
  if (!output.empty()) process.setStandardOutputFile(QString::fromStdString(output));
  process.start(QString::fromUtf8(program), arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

using Names = std::vector<std::string>;

class ExpandTest : public ::testing::Test {
 protected:
  std::string path(const std::string &name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
  // Every entry of the directory, hidden ones too.
  Names names() const {
    Names result;
    for (const auto &entry : std::filesystem::directory_iterator(dir_.path().toStdString()))
      result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
  }
  // Belongs to the test object, so each test starts in an empty directory that is deleted with it.
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(ExpandTest, ReproducesFilesCompressedByMscompress) {
  // The macro is an empty string when the tool was not found.
  if (!*MSCOMPRESS_PROGRAM) GTEST_SKIP() << "mscompress is not installed";
  for (const auto &content : contents()) {
    SCOPED_TRACE(content.name);
    writeBytes(path("DATEI.TXT"), content.bytes);
    // The name is used again for the next content, so the last result is removed and cannot be
    // taken for a new one.
    std::remove(path("DATEI.TXT_").c_str());
    ASSERT_TRUE(runTool(MSCOMPRESS_PROGRAM, {QString::fromStdString(path("DATEI.TXT"))}));
    std::string packed = readBytes(path("DATEI.TXT_"));
    // Without this check an output that was not compressed would be copied unchanged and pass as
    // well.
    ASSERT_EQ(packed.substr(0, 4), "SZDD");
    EXPECT_EQ(platform::expandFile(path("DATEI.TXT_"), path("ZIEL.TXT")), std::int32_t(content.bytes.size()));
    EXPECT_TRUE(sameBytes(readBytes(path("ZIEL.TXT")), content.bytes));
  }
}

TEST_F(ExpandTest, OurCompressorIsReadByMsexpandAndByTheExpansion) {
  for (const auto &content : contents()) {
    SCOPED_TRACE(content.name);
    std::string packed = szdd::compress(content.bytes);
    writeBytes(path("PACKED"), packed);
    EXPECT_EQ(platform::expandFile(path("PACKED"), path("OUT")), std::int32_t(content.bytes.size()));
    EXPECT_TRUE(sameBytes(readBytes(path("OUT")), content.bytes));
    // Only this cross-check depends on the tool; the round trip above runs without it. msexpand
    // works as a filter here, from standard input to standard output.
    if (*MSEXPAND_PROGRAM) {
      ASSERT_TRUE(runTool(MSEXPAND_PROGRAM, {}, path("PACKED"), path("MSOUT")));
      EXPECT_TRUE(sameBytes(readBytes(path("MSOUT")), content.bytes));
    }
  }
  // A compressor that stored everything as literals would still pass the round trips, so the size
  // is checked too.
  EXPECT_LT(szdd::compress(catalogueLike()).size(), catalogueLike().size() / 2);
}

TEST_F(ExpandTest, PlainFilesAreCopiedUnchanged) {
  // The last entry differs from the SZDD signature only in its eighth byte. Its literal is split
  // because "A" would extend \x34, and the length 19 is given because the text contains zero
  // bytes: 8 for the signature, 6 for the rest of the header and 5 letters.
  const Content plain[] = {{"empty", ""},
                           {"text", "[SIZE]\r\n100\r\n"},
                           {"signature cut short", "SZDD\x88\xF0"},
                           {"nearly the signature", std::string("SZDD\x88\xF0\x27\x34"
                                                                "A\0\5\0\0\0abcde",
                                                                19)}};
  for (const auto &content : plain) {
    SCOPED_TRACE(content.name);
    writeBytes(path("QUELLE"), content.bytes);
    // Longer than the new contents, so a target that was not cut to size would show a remainder.
    writeBytes(path("ZIEL"), "old content that is longer");
    EXPECT_EQ(platform::expandFile(path("QUELLE"), path("ZIEL")), std::int32_t(content.bytes.size()));
    EXPECT_EQ(readBytes(path("ZIEL")), content.bytes);
  }
}

TEST_F(ExpandTest, FailuresAreNegativeKeepTheOldTargetAndLeaveNoTemporaryFile) {
  const std::string program = pseudoRandom(543216, 5);
  const std::string packed = szdd::compress(program);
  std::string headerOnly = packed.substr(0, 14);
  struct Failure {
    const char *name;
    std::optional<std::string> source;  // nullopt: missing
    std::optional<platform::FileFault> fault;
    std::int32_t result;
  };
  using platform::FileFault;
  // The code tells the stage that failed: opening the source, reading or writing. A failed rename
  // counts as a write error. The 14 bytes of a bare header announce 543216 bytes, so the missing
  // data is noticed and reported as a read error, not as an empty file.
  const Failure cases[] = {
      {"missing source", std::nullopt, {}, platform::LzErrorBadInHandle},
      {"compressed file cut short", packed.substr(0, 100000), {}, platform::LzErrorRead},
      {"complete header without data", headerOnly, {}, platform::LzErrorRead},
      {"header cut short", packed.substr(0, 11), {}, platform::LzErrorRead},
      {"plain write fails", std::string(200000, 'p'), FileFault{FileFault::WriteFailsAfter, "ZIEL", 100000},
       platform::LzErrorWrite},
      {"compressed write fails", packed, FileFault{FileFault::WriteFailsAfter, "ZIEL", 4096}, platform::LzErrorWrite},
      {"rename fails", packed, FileFault{FileFault::RenameFails, "ZIEL"}, platform::LzErrorWrite},
      {"plain read short", std::string(200000, 'p'), FileFault{FileFault::ShortRead, "QUELLE", 150000},
       platform::LzErrorRead},
      {"compressed read short", packed, FileFault{FileFault::ShortRead, "QUELLE", 20000}, platform::LzErrorRead},
  };
  for (const auto &c : cases) {
    for (bool hadOld : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (hadOld ? ", old target" : ", new target"));
      std::filesystem::remove(path("QUELLE"));
      std::filesystem::remove(path("ZIEL"));
      if (c.source) writeBytes(path("QUELLE"), *c.source);
      if (hadOld) writeBytes(path("ZIEL"), "old");
      // Planted after the files are prepared and removed before they are checked, so only
      // expandFile meets it.
      std::optional<platform::PlantedFileFault> planted;
      if (c.fault) planted.emplace(*c.fault);
      EXPECT_EQ(platform::expandFile(path("QUELLE"), path("ZIEL")), c.result);
      planted.reset();
      // The old target as it was; where there was none, an empty file of that name.
      EXPECT_EQ(readBytes(path("ZIEL")), hadOld ? "old" : "");
      // Names the whole directory, so a temporary file left behind would fail the comparison.
      const Names expected = c.source ? Names{"QUELLE", "ZIEL"} : Names{"ZIEL"};
      EXPECT_EQ(names(), expected);
    }
  }

  // A read-only target and a directory in its place are refused untouched.
  writeBytes(path("QUELLE"), "abc");
  writeBytes(path("NURLESEN"), "keep");
  ::chmod(path("NURLESEN").c_str(), 0444);
  // The permission counts here although a rename alone could replace the file.
  EXPECT_EQ(platform::expandFile(path("QUELLE"), path("NURLESEN")), platform::LzErrorBadOutHandle);
  EXPECT_EQ(readBytes(path("NURLESEN")), "keep");
  std::filesystem::create_directory(path("VERZ"));
  EXPECT_EQ(platform::expandFile(path("QUELLE"), path("VERZ")), platform::LzErrorBadOutHandle);
  EXPECT_EQ(platform::expandFile(path("QUELLE"), path("KEIN/ZIEL")), platform::LzErrorBadOutHandle);
}

TEST_F(ExpandTest, TheSourceIsNeverItsOwnTarget) {
  const std::string packed = szdd::compress(pseudoRandom(30000, 9));
  writeBytes(path("QUELLE"), packed);
  // Four spellings lead to one file: its own name, a hard link, a path through a linked directory
  // and one with "./". Comparing path texts would miss three of them.
  std::filesystem::create_hard_link(path("QUELLE"), path("HARTLINK"));
  std::filesystem::create_directory_symlink(dir_.path().toStdString(), path("UMWEG"));
  for (const std::string &target : {path("QUELLE"), path("HARTLINK"), path("UMWEG/QUELLE"), path("./QUELLE")}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(platform::expandFile(path("QUELLE"), target), platform::LzErrorBadOutHandle);
    EXPECT_TRUE(readBytes(path("QUELLE")) == packed);
  }
}

TEST_F(ExpandTest, ATargetThatIsALinkIsReplacedNotFollowed) {
  QTemporaryDir outside;
  const std::string elsewhere = outside.filePath(QStringLiteral("ANDERS")).toStdString();
  // Following the link would overwrite a writable file in the first round and be refused by a
  // read-only one in the second. Replacing the link works in both.
  for (mode_t mode : {mode_t(0644), mode_t(0444)}) {
    SCOPED_TRACE(mode);
    writeBytes(elsewhere, "outside");
    ::chmod(elsewhere.c_str(), mode);
    std::filesystem::remove(path("ZIEL"));
    std::filesystem::create_symlink(elsewhere, path("ZIEL"));
    writeBytes(path("QUELLE"), szdd::compress("installed"));
    // 9 is the length of "installed".
    EXPECT_EQ(platform::expandFile(path("QUELLE"), path("ZIEL")), 9);
    EXPECT_FALSE(std::filesystem::is_symlink(path("ZIEL")));
    EXPECT_EQ(readBytes(path("ZIEL")), "installed");
    EXPECT_EQ(readBytes(elsewhere), "outside");
    struct stat info {};
    ASSERT_EQ(::stat(elsewhere.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode);
    ::chmod(elsewhere.c_str(), 0644);
  }
}

// A pipe can neither be rewound nor opened again for the same bytes, so those read to look for the
// signature must also serve as the start of the content.
TEST_F(ExpandTest, ASourceThatIsAPipeIsReadOnce) {
  for (const std::string &content : {std::string("plain text\r\n"), szdd::compress(catalogueLike())}) {
    std::filesystem::remove(path("ROHR"));
    ASSERT_EQ(::mkfifo(path("ROHR").c_str(), 0600), 0);
    // Opening a pipe waits for the other end, so writer and reader need separate threads.
    std::thread writer([&] { writeBytes(path("ROHR"), content); });
    std::int32_t result = platform::expandFile(path("ROHR"), path("ZIEL"));
    writer.join();
    const std::string expected = content.substr(0, 4) == "SZDD" ? catalogueLike() : content;
    EXPECT_EQ(result, std::int32_t(expected.size()));
    EXPECT_TRUE(sameBytes(readBytes(path("ZIEL")), expected));
  }
}

TEST_F(ExpandTest, AProgramStaysAProgram) {
  writeBytes(path("prog"), szdd::compress("#!/bin/sh\nexit 0\n"));
  ::chmod(path("prog").c_str(), 0755);
  ASSERT_GT(platform::expandFile(path("prog"), path("installed")), 0);
  struct stat info {};
  ASSERT_EQ(::stat(path("installed").c_str(), &info), 0);
  // The execute permission comes from the source file and has to survive the expansion.
  EXPECT_TRUE(info.st_mode & S_IXUSR);
  // Running the result shows that content and permission are right together.
  EXPECT_EQ(QProcess::execute(QString::fromStdString(path("installed")), {}), 0);
}
