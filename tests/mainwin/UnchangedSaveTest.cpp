// An exit leaves a catalogue that it would write byte for byte as it is, and writes every
// other one in full.
#include "catalog/UnchangedCatalog.h"
#include "mainwin/SearchCriteria.h"
#include "support/MainWindowFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <thread>

using namespace testing_support;
using catalog::ProviderEntry;

namespace {
const std::vector<ProviderEntry> Entries = {
    {"Atlas", "http://atlas.de", "RE", "D", "Karten", "", "Standard"},
    {"Bahn", "http://bahn.de", "RE NE", "D", "Fahrpl\xe4ne", "frei", ""},
    {"Zoo", "http://zoo.de", "TI", "E", "", "", "Standard Web"},
};

struct stat statOf(const std::string &path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info;
}

// A file is kept only when it was older than the time stamps' grain at start-up.
void waitPastTheGrain() {
  std::this_thread::sleep_for(std::chrono::nanoseconds(catalog::TimeStampGrainNs + 100'000'000));
}

// What another program does to the file: new bytes of the same size, written in place,
// with the modification time put back.
void overwriteInPlaceKeepingTheTime(const std::string &path) {
  struct stat before = statOf(path);
  int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  std::string other(std::size_t(before.st_size), 'x');
  ASSERT_EQ(::pwrite(fd, other.data(), other.size(), 0), ssize_t(other.size()));
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::futimens(fd, times), 0);
  ::close(fd);
}
}  // namespace

class UnchangedSaveTest : public MainWindowTest {
 protected:
  std::string catalogPath() const { return program.file("NETLISTE.TXT"); }
};

TEST_F(UnchangedSaveTest, AnUnchangedRunLeavesTheFileAndAChangeWritesItInFull) {
  writeCatalog(Entries);
  const std::string written = program.read("NETLISTE.TXT");
  waitPastTheGrain();
  struct stat before = statOf(catalogPath());

  start();
  ASSERT_TRUE(exitProgram());
  struct stat after = statOf(catalogPath());
  EXPECT_TRUE(program.read("NETLISTE.TXT") == written);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
  EXPECT_TRUE(messages.boxes().empty());

  // One favourite removed through its command: the next exit writes the whole file.
  start();
  chooseCriterion(mainwin::CritFavourites);
  ASSERT_EQ(listLines(), (QStringList{"Atlas", "Zoo"}));
  form->SelectLine(1);
  messages.answerNext(platform::MbYes);
  form->PersSubButtonClick();
  ASSERT_TRUE(exitProgram());
  std::vector<ProviderEntry> changed = Entries;
  changed[2].Profiles = "Web";
  EXPECT_TRUE(program.read("NETLISTE.TXT") == catalogFile(changed));
  EXPECT_NE(statOf(catalogPath()).st_ino, before.st_ino);
}

TEST_F(UnchangedSaveTest, AFileChangedByAnotherProgramWhileLoadedIsWrittenInFull) {
  writeCatalog(Entries);
  const std::string written = program.read("NETLISTE.TXT");
  waitPastTheGrain();

  // Overwritten in place with the same size and modification time: the change time tells.
  start();
  overwriteInPlaceKeepingTheTime(catalogPath());
  ASSERT_TRUE(exitProgram());
  EXPECT_TRUE(program.read("NETLISTE.TXT") == written);

  // Truncated: the rows stay as they were read, and the exit writes them all.
  start();
  ASSERT_EQ(::truncate(catalogPath().c_str(), 0), 0);
  chooseCriterion(mainwin::CritNew);
  EXPECT_EQ(listLines(), QStringList{"Bahn"});
  ASSERT_EQ(form->Catalog.count(), Entries.size());
  for (std::size_t row = 0; row < Entries.size(); ++row) EXPECT_EQ(form->Catalog.entry(row), Entries[row]);
  ASSERT_TRUE(exitProgram());
  EXPECT_TRUE(program.read("NETLISTE.TXT") == written);

  // Replaced by another file of the same bytes: another inode, so it is written anew.
  waitPastTheGrain();
  start();
  const std::string moved = catalogPath() + ".other";
  writeBytes(moved, written);
  ASSERT_EQ(::rename(moved.c_str(), catalogPath().c_str()), 0);
  const ino_t replaced = statOf(catalogPath()).st_ino;
  ASSERT_TRUE(exitProgram());
  EXPECT_NE(statOf(catalogPath()).st_ino, replaced);
  EXPECT_TRUE(program.read("NETLISTE.TXT") == written);
}
