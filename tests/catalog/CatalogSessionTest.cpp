// The save protocol of a run beside other programs: what another program does to
// NETLISTE.TXT or NETKATEG.INI while Linkorb runs, with and without a change in the run,
// and which bytes then end up in which file. No version may be lost, whatever the answer.
#include "catalog/CatalogSession.h"

#include "support/TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

using namespace catalog;
using testing_support::crlf;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

const std::vector<ProviderEntry> Entries = {
    {"Atlas", "http://atlas.de", "RE", "D", "Karten", "", "Standard"},
    {"Bahn", "http://bahn.de", "RE NE", "D", "Fahrpl\xe4ne", "frei", ""},
    {"Zoo", "http://zoo.de", "TI", "E", "", "", "Standard Web"},
};

std::string writtenFile(const std::vector<ProviderEntry> &entries) {
  std::string text = "[NET-DATEN]\r\n";
  for (const ProviderEntry &e : entries)
    text += "N:" + e.Name + "\r\nA:" + e.Address + "\r\nB:" + e.BranchCodes + "\r\nS:" + e.LanguageCodes +
            "\r\nI:" + e.Info + "\r\nG:" + e.Fee + "\r\nP:" + e.Profiles + "\r\n\r\n";
  return text;
}

const std::string AddedRecord = "N:Zug\r\nA:http://zug.de\r\nB:\r\nS:D\r\nI:\r\nG:\r\nP:\r\n\r\n";

// What another program does to a file, and the bytes it leaves there (none: no file).
struct OutsideChange {
  const char *what;
  std::function<std::optional<std::string>(const std::string &path, const std::string &before)> apply;
  bool changesBytes = true;
};

void fail(const char *what) { ADD_FAILURE() << what; }

const OutsideChange OutsideChanges[] = {
    {"an editor's save: a new file renamed over the old one",
     [](const std::string &path, const std::string &before) -> std::optional<std::string> {
       const std::string bytes = before + AddedRecord;
       writeBytes(path + ".tmp", bytes);
       if (std::rename((path + ".tmp").c_str(), path.c_str()) != 0) fail("rename");
       return bytes;
     }},
    {"an append",
     [](const std::string &path, const std::string &before) -> std::optional<std::string> {
       const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
       if (fd < 0 || ::write(fd, AddedRecord.data(), AddedRecord.size()) != ssize_t(AddedRecord.size())) fail("append");
       ::close(fd);
       return before + AddedRecord;
     }},
    {"a rewrite in place of the same size",
     [](const std::string &path, const std::string &before) -> std::optional<std::string> {
       std::string bytes = before;
       bytes.replace(bytes.find("Atlas"), 5, "Alpen");
       const int fd = ::open(path.c_str(), O_WRONLY);
       if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) fail("pwrite");
       ::close(fd);
       return bytes;
     }},
    {"a truncate",
     [](const std::string &path, const std::string &before) -> std::optional<std::string> {
       if (::truncate(path.c_str(), 40) != 0) fail("truncate");
       return before.substr(0, 40);
     }},
    {"a delete",
     [](const std::string &path, const std::string &) -> std::optional<std::string> {
       if (std::remove(path.c_str()) != 0) fail("remove");
       return std::nullopt;
     }},
    {"a change of mode",
     [](const std::string &path, const std::string &before) -> std::optional<std::string> {
       if (::chmod(path.c_str(), 0600) != 0) fail("chmod");
       return before;
     },
     false},
};

std::optional<std::string> bytesOf(const std::string &path) {
  if (!QFileInfo::exists(QString::fromStdString(path))) return std::nullopt;
  return readBytes(path);
}

QStringList filesIn(const QTemporaryDir &dir) { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

// Answers every question with `answer` and records it.
struct Answers {
  bool answer = true;
  QStringList questions, warnings;
  SessionPrompts prompts() {
    return {[this](const QString &q) {
              questions << q;
              return answer;
            },
            [this](const QString &w) { warnings << w; }};
  }
};

// Sets the file's times an hour back, so that its stamp tells whether it changed.
void ageFile(const std::string &path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  const timespec times[2] = {{info.st_atim.tv_sec - 3600, 0}, {info.st_mtim.tv_sec - 3600, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

// Each outside change, without and with a change in the run, with either answer; the
// grain of zero over an aged file lets the stamp decide, the real grain over a fresh file
// makes the session compare bytes.
TEST(CatalogSession, OutsideChangesOfTheCatalogueAreNeverLost) {
  const std::string original = writtenFile(Entries);
  std::vector<ProviderEntry> changedEntries = Entries;
  changedEntries[1].Info = "ge\xe4ndert";
  const std::string ours = writtenFile(changedEntries);
  for (const bool stampDecides : {false, true})
    for (const OutsideChange &change : OutsideChanges)
      for (const bool changedInRun : {false, true})
        for (const bool answer : {true, false}) {
          if (!changedInRun && !answer) continue;  // nothing is asked
          SCOPED_TRACE(std::string(change.what) + (changedInRun ? ", changed in the run" : ", no change in the run") +
                       (answer ? ", Ja" : ", Nein") + (stampDecides ? ", by the stamp" : ", by the bytes"));
          QTemporaryDir dir;
          const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
          const std::string kept = dir.filePath("NETLISTE-1.TXT").toStdString();
          writeBytes(path, original);
          if (stampDecides) ageFile(path);
          CatalogSession session(stampDecides ? 0 : TimeStampGrainNs);
          Catalog catalog;
          session.loadCatalog(path, catalog, nullptr);
          ASSERT_EQ(session.catalogState(), CatalogReadState::Complete);

          const std::optional<std::string> theirs = change.apply(path, original);
          if (changedInRun) catalog.set(1, Field::Info, "ge\xe4ndert");
          Answers answers;
          answers.answer = answer;
          session.saveCatalog(path, catalog, answers.prompts());

          if (!changedInRun) {
            EXPECT_TRUE(answers.questions.isEmpty());
            EXPECT_EQ(bytesOf(path), theirs) << "an unchanged run writes nothing";
            EXPECT_EQ(filesIn(dir).size(), theirs ? 1 : 0);
            continue;
          }
          if (!change.changesBytes) {
            EXPECT_TRUE(answers.questions.isEmpty());
            EXPECT_EQ(bytesOf(path), ours);
            struct stat info {};
            ::stat(path.c_str(), &info);
            EXPECT_EQ(info.st_mode & 07777, 0600u) << "the save keeps the mode the file has now";
            EXPECT_EQ(filesIn(dir), QStringList{"NETLISTE.TXT"});
            continue;
          }
          ASSERT_EQ(answers.questions.size(), 1);
          EXPECT_TRUE(answers.questions[0].contains(QStringLiteral("von einem anderen Programm")));
          EXPECT_TRUE(answers.questions[0].contains(QString::fromStdString(kept))) << "the question names the file";
          if (answer) {
            EXPECT_EQ(bytesOf(path), ours);
            EXPECT_EQ(bytesOf(kept), theirs) << "the other program's version is kept";
          } else {
            EXPECT_EQ(bytesOf(path), theirs);
            EXPECT_EQ(bytesOf(kept), ours) << "this run's version is kept";
          }
          EXPECT_EQ(filesIn(dir).size(), 1 + int(theirs.has_value())) << filesIn(dir).join(' ').toStdString();

          // Nothing changed since: the exit after it writes and asks nothing.
          const auto before = bytesOf(path);
          session.saveCatalog(path, catalog, answers.prompts());
          EXPECT_EQ(answers.questions.size(), 1);
          EXPECT_EQ(bytesOf(path), before);
        }
}

// After a save, the file as written is what a later save holds the disk against; an
// earlier kept version is never written over.
TEST(CatalogSession, AfterASaveTheWrittenFileIsTheOneKnown) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  writeBytes(path, writtenFile(Entries));
  writeBytes(dir.filePath("NETLISTE-1.TXT").toStdString(), "alt");
  CatalogSession session;
  Catalog catalog;
  session.loadCatalog(path, catalog, nullptr);
  Answers answers;

  catalog.set(0, Field::Fee, "1");
  session.saveCatalog(path, catalog, answers.prompts());
  catalog.set(0, Field::Fee, "2");
  session.saveCatalog(path, catalog, answers.prompts());
  EXPECT_TRUE(answers.questions.isEmpty()) << "the run's own saves are no outside change";

  std::vector<ProviderEntry> expected = Entries;
  expected[0].Fee = "2";
  const std::string second = writtenFile(expected);
  ASSERT_EQ(readBytes(path), second);
  std::string theirs = second;
  theirs.replace(theirs.find("Zoo"), 3, "Zeh");  // in place, the same size, at once
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_EQ(::pwrite(fd, theirs.data(), theirs.size(), 0), ssize_t(theirs.size()));
  ::close(fd);
  catalog.set(0, Field::Fee, "3");
  session.saveCatalog(path, catalog, answers.prompts());
  ASSERT_EQ(answers.questions.size(), 1);
  EXPECT_EQ(readBytes(dir.filePath("NETLISTE-1.TXT").toStdString()), "alt");
  EXPECT_EQ(readBytes(dir.filePath("NETLISTE-2.TXT").toStdString()), theirs);
  expected[0].Fee = "3";
  EXPECT_EQ(readBytes(path), writtenFile(expected));
}

// A file that start-up did not find, created by another program meanwhile: a run that
// added rows asks, and keeps both.
TEST(CatalogSession, AFileCreatedMeanwhileIsKeptToo) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  CatalogSession session;
  Catalog catalog;
  EXPECT_ANY_THROW(session.loadCatalog(path, catalog, nullptr));
  ASSERT_EQ(session.catalogState(), CatalogReadState::Missing);
  Answers answers;
  writeBytes(path, writtenFile({Entries[0]}));
  session.saveCatalog(path, catalog, answers.prompts());
  EXPECT_TRUE(answers.questions.isEmpty());
  EXPECT_EQ(readBytes(path), writtenFile({Entries[0]})) << "no row, no change: nothing written";

  catalog.append(Entries[2]);
  answers.answer = false;
  session.saveCatalog(path, catalog, answers.prompts());
  ASSERT_EQ(answers.questions.size(), 1);
  EXPECT_EQ(readBytes(path), writtenFile({Entries[0]}));
  EXPECT_EQ(readBytes(dir.filePath("NETLISTE-1.TXT").toStdString()), writtenFile({Entries[2]}));
}

// NETKATEG.INI, written by the category editor and at the exit: the same rules.
TEST(CatalogSession, OutsideChangesOfTheCategoriesAreNeverLost) {
  const std::string original = crlf({"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Reisen;RE"});
  const std::string theirs =
      crlf({"[Sprache]", "1=Deutsch;D", "2=Englisch;E", "[Branchen]", "1=Reisen;RE", "[Notiz]", "Text=von Hand"});
  const std::string oursOverOriginal = crlf({"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Reisen;RE", "2=Tiere;TI"});
  // The run's tables replace their sections; what else the other program wrote stays.
  const std::string oursOverTheirs =
      crlf({"[Notiz]", "Text=von Hand", "[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Reisen;RE", "2=Tiere;TI"});
  enum Outside { Nothing, Rewritten, Deleted };
  struct Case {
    const char *what;
    Outside outside;
    bool changedInRun, answer;
    std::optional<std::string> file, kept;
  } cases[] = {
      {"nothing changed", Nothing, false, true, original, std::nullopt},
      {"changed outside only", Rewritten, false, true, theirs, std::nullopt},
      {"changed in the run only", Nothing, true, true, oursOverOriginal, std::nullopt},
      {"both, Ja", Rewritten, true, true, oursOverTheirs, theirs},
      {"both, Nein", Rewritten, true, false, theirs, oursOverOriginal},
      {"deleted, Ja", Deleted, true, true, oursOverOriginal, std::nullopt},
      {"deleted, Nein", Deleted, true, false, std::nullopt, oursOverOriginal},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const std::string path = dir.filePath("NETKATEG.INI").toStdString();
    writeBytes(path, original);
    CatalogSession session;
    CategoryTable languages, branches;
    session.loadCategories(path, languages, branches);
    ASSERT_EQ(branches.size(), 1u);
    if (c.outside == Rewritten) writeBytes(path, theirs);
    if (c.outside == Deleted) std::remove(path.c_str());
    if (c.changedInRun) branches.append("Tiere", "TI");
    Answers answers;
    answers.answer = c.answer;
    session.saveCategories(path, languages, branches, answers.prompts());
    ASSERT_EQ(answers.questions.size(), c.outside != Nothing && c.changedInRun ? 1 : 0);
    if (c.outside == Deleted) {
      EXPECT_TRUE(answers.questions[0].contains(QStringLiteral("gel\u00f6scht")));
    }
    EXPECT_EQ(bytesOf(path), c.file);
    EXPECT_EQ(bytesOf(dir.filePath("NETKATEG-1.INI").toStdString()), c.kept);
  }
}

// The catalogue read ahead while start-up runs: the load takes that read only for its own
// path, and with the stamp taken before that read, so an outside change between the read
// and the load is seen as any other. A read ahead that found no file leaves the load to
// read, and report, as it always does.
TEST(CatalogSession, AReadAheadKeepsTheStampOfItsRead) {
  const std::string original = writtenFile(Entries);
  for (const OutsideChange *change : {&OutsideChanges[0], &OutsideChanges[2]}) {
    SCOPED_TRACE(change->what);
    QTemporaryDir dir;
    const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
    writeBytes(path, original);
    ageFile(path);
    auto prefetch = std::make_unique<CatalogPrefetch>(path);
    prefetch->wait();
    const std::optional<std::string> theirs = change->apply(path, original);
    CatalogSession session(0);  // the stamp decides
    session.usePrefetch(std::move(prefetch));
    Catalog catalog;
    session.loadCatalog(path, catalog, nullptr);
    ASSERT_EQ(session.catalogState(), CatalogReadState::Complete);
    EXPECT_EQ(catalog.entry(0), Entries[0]) << "the rows are those read ahead";

    catalog.set(1, Field::Info, "ge\xe4ndert");
    Answers answers;
    session.saveCatalog(path, catalog, answers.prompts());
    ASSERT_EQ(answers.questions.size(), 1) << "the change after the read ahead is seen";
    EXPECT_EQ(bytesOf(dir.filePath("NETLISTE-1.TXT").toStdString()), theirs);
  }

  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  const std::string other = dir.filePath("ANDERE.TXT").toStdString();
  writeBytes(other, writtenFile({Entries[2]}));
  for (const std::string &ahead : {other, path}) {
    SCOPED_TRACE(ahead);
    std::remove(path.c_str());
    auto prefetch = std::make_unique<CatalogPrefetch>(ahead);
    prefetch->wait();
    writeBytes(path, writtenFile({Entries[0]}));
    CatalogSession session;
    session.usePrefetch(std::move(prefetch));
    Catalog catalog;
    session.loadCatalog(path, catalog, nullptr);
    ASSERT_EQ(catalog.count(), 1u);
    EXPECT_EQ(catalog.entry(0), Entries[0]) << "the load reads its own file";
  }
}
