#include "install/tools/SzddWriter.h"
#include "platform/Expand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QProcess>
#include <QTemporaryDir>

using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

struct Content {
  const char *name;
  std::string bytes;
};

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
  for (int i = 0; i < 3000; ++i)
    text += "N:Anbieter " + std::to_string(i) + "\r\nA:http://www.beispiel" + std::to_string(i % 97) +
            ".de/\r\nI:M\xFCnchen, Gr\xFC\xDF"
            "e\r\n";
  return text;
}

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
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at byte " << at;
}

bool runTool(const char *program, const QStringList &arguments, const std::string &input = {},
             const std::string &output = {}) {
  QProcess process;
  if (!input.empty()) process.setStandardInputFile(QString::fromStdString(input));
  if (!output.empty()) process.setStandardOutputFile(QString::fromStdString(output));
  process.start(QString::fromUtf8(program), arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class ExpandTest : public ::testing::Test {
 protected:
  std::string path(const std::string &name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(ExpandTest, ReproducesFilesCompressedByMscompress) {
  if (!*MSCOMPRESS_PROGRAM) GTEST_SKIP() << "mscompress is not installed";
  for (const auto &content : contents()) {
    SCOPED_TRACE(content.name);
    writeBytes(path("DATEI.TXT"), content.bytes);
    std::remove(path("DATEI.TXT_").c_str());
    ASSERT_TRUE(runTool(MSCOMPRESS_PROGRAM, {QString::fromStdString(path("DATEI.TXT"))}));
    std::string packed = readBytes(path("DATEI.TXT_"));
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
    if (*MSEXPAND_PROGRAM) {
      ASSERT_TRUE(runTool(MSEXPAND_PROGRAM, {}, path("PACKED"), path("MSOUT")));
      EXPECT_TRUE(sameBytes(readBytes(path("MSOUT")), content.bytes));
    }
  }
  EXPECT_LT(szdd::compress(catalogueLike()).size(), catalogueLike().size() / 2);
}

TEST_F(ExpandTest, PlainFilesAreCopiedUnchanged) {
  const Content plain[] = {{"empty", ""},
                           {"text", "[SIZE]\r\n100\r\n"},
                           {"signature cut short", "SZDD\x88\xF0"},
                           {"nearly the signature", std::string("SZDD\x88\xF0\x27\x34"
                                                                "A\0\5\0\0\0abcde",
                                                                19)}};
  for (const auto &content : plain) {
    SCOPED_TRACE(content.name);
    writeBytes(path("QUELLE"), content.bytes);
    writeBytes(path("ZIEL"), "old content that is longer");
    EXPECT_EQ(platform::expandFile(path("QUELLE"), path("ZIEL")), std::int32_t(content.bytes.size()));
    EXPECT_EQ(readBytes(path("ZIEL")), content.bytes);
  }
}

TEST_F(ExpandTest, FailuresAreNegativeAndLeaveAnEmptyTarget) {
  writeBytes(path("ZIEL"), "old");
  EXPECT_EQ(platform::expandFile(path("FEHLT"), path("ZIEL")), platform::LzErrorBadInHandle);
  EXPECT_EQ(readBytes(path("ZIEL")), "");

  writeBytes(path("QUELLE"), "abc");
  EXPECT_EQ(platform::expandFile(path("QUELLE"), path("KEIN/ZIEL")), platform::LzErrorBadOutHandle);

  // A header whose data never comes.
  writeBytes(path("KAPUTT"), std::string("SZDD\x88\xF0\x27\x33"
                                         "A\0",
                                         10));
  writeBytes(path("ZIEL"), "old");
  EXPECT_LT(platform::expandFile(path("KAPUTT"), path("ZIEL")), 0);
  EXPECT_EQ(readBytes(path("ZIEL")), "");

  // A read-only target stays as it is.
  writeBytes(path("NURLESEN"), "keep");
  ::chmod(path("NURLESEN").c_str(), 0444);
  EXPECT_EQ(platform::expandFile(path("QUELLE"), path("NURLESEN")), platform::LzErrorBadOutHandle);
  EXPECT_EQ(readBytes(path("NURLESEN")), "keep");
}

TEST_F(ExpandTest, AProgramStaysAProgram) {
  writeBytes(path("prog"), szdd::compress("#!/bin/sh\nexit 0\n"));
  ::chmod(path("prog").c_str(), 0755);
  ASSERT_GT(platform::expandFile(path("prog"), path("installed")), 0);
  struct stat info {};
  ASSERT_EQ(::stat(path("installed").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR);
  EXPECT_EQ(QProcess::execute(QString::fromStdString(path("installed")), {}), 0);
}
