/*
 * Pins down how text files are read as lines or chunks and how they are replaced as a whole. The
 * reading tests write raw bytes and compare what comes back across line ends, Ctrl-Z, length
 * limits and read sizes. The saving tests construct a writer, write lines and commit, then look at
 * the target's bytes and, where it matters, its mode, owner, inode or kind, and at which files
 * remain in the directory. Planted faults bring about failures of the file system; each one acts
 * while its object lives, so its scope decides which saves it hits.
 */
#include "platform/FileFaults.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <csignal>
#include <functional>

using namespace platform;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {
// Collects lines until the reader reports its end, copying each into a string of its own so that
// the result outlives the reader. The limit of 255 cuts longer lines; std::string::npos lifts it.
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
  // A line end closes a line and opens none: "a\r\n" is one line, while "a\n\nc" holds an empty
  // one in the middle. Text without a final line end still counts as a line. The literals are
  // split after \x1A because a following a, b or c would be read as another digit of the hex
  // escape.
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
  // Of the 300 characters 255 are delivered; the other 45 must be dropped and not turn up as a
  // line before "next".
  writeBytes(path, std::string(300, 'x') + "\r\nnext\r\n");
  auto lines = allLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(LineReader, MissingFileIsFileNotFound) {
  try {
    // The error comes from the constructor, before any line is asked for.
    LineReader reader("/nonexistent/NETLISTE.TXT");
    FAIL();
  } catch (const RunError &error) {
    EXPECT_EQ(error.text(), QStringLiteral("Datei nicht gefunden"));
  }
}

TEST(AtomicFileWriter, ReplacesOnlyOnCommit) {
  QTemporaryDir dir;
  std::string path = dir.filePath("F.TXT").toStdString();
  writeBytes(path, "old\r\n");
  {
    // This writer goes out of scope without a commit, so its destructor has to discard what was
    // written.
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
  // The whole save stands inside the try: the test demands that it fails, not at which of the
  // three steps.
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
  // Counted in blocks of 262144 bytes, a first line of chunk - 1 puts its CR on the last byte of a
  // block and the LF on the first byte of the next. The pair must still end one line, or an empty
  // line would appear and the count would be 4.
  for (std::size_t first : {chunk - 1, chunk, chunk + 1, 3 * chunk + 5}) {
    writeBytes(path, std::string(first, 'a') + "\r\nb\r\n" + std::string(10, 'c'));
    auto lines = allLines(path, std::string::npos);
    ASSERT_EQ(lines.size(), 3u) << first;
    EXPECT_EQ(lines[0].size(), first);
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], std::string(10, 'c'));
  }
}

namespace {
// Uses lstat, so a symbolic link is reported as itself and not as the file it names; the link and
// pipe tests depend on that. The zeroed struct means that a missing path yields mode 0, which
// matches no expected kind.
struct stat statOf(const std::string &path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}
// System and Hidden bring in pipes, dangling links and dot files, so a leftover of an unusual kind
// or name is seen too. Sorting by name makes the list comparable as it stands.
QStringList filesIn(const QTemporaryDir &dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}
// One complete save. An error from any of the three steps reaches the caller.
void save(const std::string &path, std::string_view line) {
  AtomicFileWriter writer(path);
  writer.writeLine(line);
  writer.commit();
}
QString cannotWrite(const std::string &path) {
  return QStringLiteral("Kann nicht nach %1 schreiben").arg(QString::fromStdString(path));
}
}  // namespace

TEST(AtomicFileWriter, TheNewFileTakesTheOldPermissionBits) {
  QTemporaryDir dir;
  std::string path = dir.filePath("NETKATEG.INI").toStdString();
  for (mode_t mode : {0600, 0640, 0664, 0604}) {
    writeBytes(path, "old\r\n");
    ::chmod(path.c_str(), mode);
    save(path, "new");
    // The mask drops the file type bits and keeps the permissions together with setuid, setgid and
    // sticky.
    EXPECT_EQ(statOf(path).st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(readBytes(path), "new\r\n");
  }
}

TEST(AtomicFileWriter, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir(QStringLiteral("shared"));
  std::string target = dir.filePath(QStringLiteral("shared/NETLISTE.TXT")).toStdString();
  std::string link = dir.filePath(QStringLiteral("NETLISTE.TXT")).toStdString();
  writeBytes(target, "old\r\n");
  // The link's text is relative and resolves against the directory the link lies in, not the
  // working directory of the test.
  ASSERT_EQ(::symlink("shared/NETLISTE.TXT", link.c_str()), 0);
  save(link, "new");
  EXPECT_TRUE(S_ISLNK(statOf(link).st_mode));
  EXPECT_EQ(readBytes(target), "new\r\n");
  // Nothing may be left beside the link, nor, by the next check, beside the file it names.
  EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("NETLISTE.TXT")});
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("shared"))).entryList(QDir::Files),
            QStringList{QStringLiteral("NETLISTE.TXT")});
}

// The owner's, the group's or the others' write bit decides, as for every user; root too.
TEST(AtomicFileWriter, AFileThisUserMayNotWriteIsNotReplaced) {
  QTemporaryDir dir;
  std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  const uid_t me = ::geteuid();
  const uid_t other = me == 0 ? 65534 : me;  // only root can give a file away
  // One row is one combination of owner, group and mode. Run as root, a file of owner and group
  // 65534 with mode 0644 puts the caller among the others, whose bits are r--, so the save is
  // refused; with 0646 those bits are rw- and it goes through.
  struct Case {
    const char *name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool replaced;
  } cases[] = {
      {"own file without the owner's write bit", me, ::getegid(), 0444, false},
      {"own file", me, ::getegid(), 0644, true},
      {"another user's file, writable by its owner only", other, 65534, 0644, false},
      {"another user's file, writable by my group", other, ::getegid(), 0664, true},
      {"another user's file, writable by everyone", other, 65534, 0646, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.owner != me && me != 0) continue;
    ::unlink(path.c_str());
    // Each case starts from a newly created file, so the owner and mode of the case before have no
    // influence.
    writeBytes(path, "old\r\n");
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ::chmod(path.c_str(), c.mode);
    try {
      save(path, "new");
      EXPECT_TRUE(c.replaced);
    } catch (const RunError &error) {
      EXPECT_FALSE(c.replaced);
      EXPECT_EQ(error.text(), cannotWrite(path));
    }
    EXPECT_EQ(readBytes(path), c.replaced ? "new\r\n" : "old\r\n");
    if (c.replaced) {
      // A new file would belong to the user who saves, so the old owner has to be carried over to
      // it.
      EXPECT_EQ(statOf(path).st_uid, c.owner) << "the owner stays";
    }
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("NETLISTE.TXT")});
  }
}

// Only a regular file is replaced: a directory, a named pipe or a device (also behind a
// symbolic link) stays what it is, and the save fails.
TEST(AtomicFileWriter, WhatIsNotARegularFileIsNotReplaced) {
  // make builds the object inside the given directory, and the save always aims at Linkorb.htm. In
  // the link case the thing that must survive is the pipe behind the link, which is why kept is a
  // separate column.
  struct Case {
    const char *name;
    std::function<void(const std::string &dir)> make;
    const char *kept;  // the file that stays of its kind
    mode_t kind;
  } cases[] = {
      {"directory", [](const std::string &dir) { ::mkdir((dir + "/Linkorb.htm").c_str(), 0755); }, "Linkorb.htm",
       S_IFDIR},
      {"named pipe", [](const std::string &dir) { ::mkfifo((dir + "/Linkorb.htm").c_str(), 0644); }, "Linkorb.htm",
       S_IFIFO},
      {"link to a named pipe",
       [](const std::string &dir) {
         ::mkfifo((dir + "/pipe").c_str(), 0644);
         ::symlink("pipe", (dir + "/Linkorb.htm").c_str());
       },
       "pipe", S_IFIFO},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string path = dir.filePath("Linkorb.htm").toStdString();
    c.make(dir.path().toStdString());
    // The save has to fail without waiting: a plain open of a pipe for writing blocks until a
    // reader comes, and none ever does here.
    EXPECT_THROW(save(path, "new"), RunError);
    EXPECT_EQ(statOf(dir.filePath(QString::fromLatin1(c.kept)).toStdString()).st_mode & S_IFMT, c.kind);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Linkorb.htm.~new"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pipe.~new"))));
  }
}

TEST(AtomicFileWriter, ASaveKilledHalfWayLeavesNoFileBehind) {
  QTemporaryDir dir;
  std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  writeBytes(path, "old\r\n");
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child writes 300000 lines of 35 bytes, about 10.5 MB, and then kills itself. SIGKILL runs
  // no destructor, so no code of the writer can tidy up, and the unfinished file must not show in
  // the directory at that moment.
  if (child == 0) {
    AtomicFileWriter writer(path);
    for (int i = 0; i < 300000; ++i) writer.writeLine("N:Anbieter mit einer langen Zeile");  // past the buffer
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Proves that the child got as far as the kill and did not end in some other way, which would
  // make the checks below worthless.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("NETLISTE.TXT")});
  EXPECT_EQ(readBytes(path), "old\r\n");
}

TEST(AtomicFileWriter, WithoutANewFileBesideItAWritableFileIsOverwrittenInPlace) {
  QTemporaryDir dir;
  std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  writeBytes(path, std::string(5000, 'x'));
  ::chmod(path.c_str(), 0640);
  // An unchanged inode number afterwards shows that the same file was overwritten; a replacement
  // would have brought another inode.
  const ino_t inode = statOf(path).st_ino;
  PlantedFileFault noNewFile({FileFault::NoNewFile, "", 0});
  save(path, "kurz");
  EXPECT_EQ(readBytes(path), "kurz\r\n") << "the old content's rest is cut off";
  EXPECT_EQ(statOf(path).st_ino, inode);
  EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);

  // Without the file there is nothing to overwrite; a protected one stays as it is.
  std::string missing = dir.filePath("NEU.TXT").toStdString();
  EXPECT_THROW(save(missing, "neu"), RunError);
  ::chmod(path.c_str(), 0444);
  EXPECT_THROW(save(path, "neu"), RunError);
  EXPECT_EQ(readBytes(path), "kurz\r\n");
  // A failure while writing in place comes before the old file is touched.
  ::chmod(path.c_str(), 0644);
  {
    AtomicFileWriter writer(path);
    writer.writeLine("abgebrochen");
  }
  EXPECT_EQ(readBytes(path), "kurz\r\n");
  EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("NETLISTE.TXT")});
}

// In place, a file that may not grow to its new size (the disk is full, or a limit on the
// file size holds) keeps its old content whole: the part beyond the old end comes first.
TEST(AtomicFileWriter, InPlaceAFileThatCannotGrowKeepsItsOldContent) {
  QTemporaryDir dir;
  std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  // 13 + 4000 + 2 = 4015 bytes. The limit below is 4115 and the new content needs 6002, so growing
  // the file fails before the first 4015 bytes have been changed.
  const std::string old = "[NET-DATEN]\r\n" + std::string(4000, 'a') + "\r\n";
  writeBytes(path, old);
  PlantedFileFault noNewFile({FileFault::NoNewFile, "", 0});
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
  // Only the soft limit is lowered, so the process may raise it again without privileges. Limit
  // and signal handling apply to the whole process and are put back before the results are
  // checked.
  struct rlimit limit = saved;
  limit.rlim_cur = old.size() + 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  EXPECT_THROW(save(path, std::string(6000, 'b')), RunError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(readBytes(path), old);
  EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("NETLISTE.TXT")});
}

// Each planted fault: the old file stays, the message names the file, nothing is left behind.
TEST(AtomicFileWriter, EveryFailureKeepsTheOldFileAndLeavesNothingBehind) {
  // Each save writes 1000 lines of 12 bytes, 12000 in all, so a limit of 3000 strikes in the
  // middle and one of 10 within the first line. "f.txt" has to hit F.TXT as well: fault names
  // match without regard to case.
  struct Case {
    const char *name;
    FileFault fault;
  } cases[] = {
      {"disk full at once", {FileFault::WriteFailsAfter, "F.TXT", 0}},
      {"disk full after some bytes", {FileFault::WriteFailsAfter, "f.txt", 3000}},
      {"sync fails", {FileFault::SyncFails, "", 0}},
      {"rename fails", {FileFault::RenameFails, "F.TXT", 0}},
      {"disk full while overwriting in place", {FileFault::WriteFailsAfter, "", 10}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    std::string path = dir.filePath("F.TXT").toStdString();
    writeBytes(path, "old\r\n");
    PlantedFileFault fault(c.fault);
    // Overwriting in place needs a second fault at the same time, held here until the pass ends.
    // It is switched on by the words "in place" in the case's name, so rewording that name changes
    // what is tested.
    std::optional<PlantedFileFault> inPlace;
    if (std::string(c.name).find("in place") != std::string::npos)
      inPlace.emplace(FileFault{FileFault::NoNewFile, "", 0});
    try {
      AtomicFileWriter writer(path);
      for (int i = 0; i < 1000; ++i) writer.writeLine("eine Zeile");
      writer.commit();
      // Not fatal, so the state of the file is still checked after an unexpected success.
      ADD_FAILURE() << "the save succeeded";
    } catch (const RunError &error) {
      EXPECT_EQ(error.text(), cannotWrite(path));
    }
    EXPECT_EQ(readBytes(path), "old\r\n");
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("F.TXT")});
  }
  // A fault named for another file leaves this one alone.
  QTemporaryDir dir;
  std::string path = dir.filePath("F.TXT").toStdString();
  PlantedFileFault elsewhere({FileFault::RenameFails, "NETLISTE.TXT", 0});
  save(path, "new");
  EXPECT_EQ(readBytes(path), "new\r\n");
}

TEST(LineReader, AFileThatEndsBeforeItsSizeIsAReadError) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  writeBytes(path, "a\r\nb\r\nc\r\n");
  // The file has 9 bytes but reading ends after 4, just behind the b. Without the error, "a" and
  // "b" would pass for the complete file.
  PlantedFileFault fault({FileFault::ShortRead, "T.TXT", 4});
  try {
    allLines(path);
    FAIL();
  } catch (const RunError &error) {
    EXPECT_EQ(error.text(), QStringLiteral("Lesefehler"));
  }
}

TEST(LineReader, TellsWhetherTextFollowsTheCtrlZ) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  // Line ends behind the Ctrl-Z are not text, while any other byte is, a second Ctrl-Z included.
  // The last case hides its x behind 5000 line feeds, so looking at only the first few bytes would
  // miss it.
  struct Case {
    std::string bytes;
    bool textAfter;
  } cases[] = {{"a\r\n", false},
               {"a\r\n\x1A", false},
               {"a\r\n\x1A\r\n\n", false},
               {"a\x1A"
                "b\r\n",
                true},
               {"a\r\n\x1A\r\n\x1A", true},
               {"a\r\n\x1A" + std::string(5000, '\n') + "x", true}};
  for (const Case &c : cases) {
    writeBytes(path, c.bytes);
    LineReader reader(path);
    while (!reader.atEnd()) reader.nextLine();
    // Asked only after the reader has reached its end.
    EXPECT_EQ(reader.textAfterCtrlZ(), c.textAfter) << c.bytes.size();
  }
}

TEST(LineReader, LinesAcrossItsReadsComeWholeAtEveryReadSize) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  const std::string longLine(300, 'x');
  writeBytes(path, "ab\r\n" + longLine + "\r\n\r\nc\rd\ne\x1A" + "f\r\n");
  const std::vector<std::string> expected{"ab", std::string(255, 'x'), "", "c", "d", "e"};
  // At read size 1 every CR arrives without the byte after it, so the reader must look ahead
  // before it knows whether an LF belongs to the same line end.
  for (std::size_t readSize : {1, 2, 3, 5, 64, 4096}) {
    LineReader reader(path, 255, true, LineReader::ReadSize{readSize});
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.emplace_back(reader.nextLine());
    EXPECT_EQ(lines, expected) << "read size " << readSize;
    LineReader chunks(path, 255, true, LineReader::ReadSize{readSize});
    std::vector<std::string> chunked;
    // An empty chunk means the end. Chunks carry their lines uncut, so the limit of 255 is applied
    // here to make both ways of reading comparable.
    for (std::string_view chunk = chunks.nextChunk(); !chunk.empty(); chunk = chunks.nextChunk())
      forEachLine(chunk, [&](std::string_view line) { chunked.emplace_back(line.substr(0, 255)); });
    EXPECT_EQ(chunked, expected) << "chunks, read size " << readSize;
  }
}

TEST(LineReader, ChunksAreWholeLinesAlsoAroundLinesLongerThanTheBuffer) {
  QTemporaryDir dir;
  std::string path = dir.filePath("t.txt").toStdString();
  const std::size_t chunk = 1 << 18;
  for (std::size_t longLine : {chunk - 1, 2 * chunk, 9 * chunk + 3}) {
    // Mixes CRLF, lone CR and lone LF around the long lines and ends without a line end. The last
    // chunk is therefore exempt from the check of its final byte.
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
    // Compared as a bool, so a failure does not print two strings of up to several million
    // characters.
    EXPECT_TRUE(joined == text) << longLine;
  }
}
