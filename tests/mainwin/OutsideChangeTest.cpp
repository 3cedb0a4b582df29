// The main window beside other programs that change its files: an unchanged run writes
// nothing, a change made outside is asked about at the save and kept, a file that cannot
// be read to its end gives "Lesefehler", and the rows stay as read on any file system
// (a FUSE mount, tmpfs) whatever happens to the file underneath.
#include "platform/FileFaults.h"
#include "platform/ProgramDir.h"
#include "search/SearchCriteria.h"
#include "support/MainWindowFixture.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <filesystem>

using namespace testing_support;
using catalog::ProviderEntry;
using platform::MsgType;

namespace {
const std::vector<ProviderEntry> Entries = {
    {"Atlas", "http://atlas.de", "RE", "D", "Karten", "", "Standard"},
    {"Bahn", "http://bahn.de", "RE NE", "D", "Fahrpl\xe4ne", "frei", ""},
    {"Zoo", "http://zoo.de", "TI", "E", "", "", "Standard Web"},
};
const std::vector<std::string> Categories = {"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Reisen;RE"};

struct stat statOf(const std::string &path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info;
}

// Many rows, so that the text read spans many pages.
std::vector<ProviderEntry> manyEntries() {
  std::vector<ProviderEntry> entries;
  for (int r = 0; r < 3000; ++r)
    entries.push_back({"Anbieter " + std::to_string(100000 + r), "http://a" + std::to_string(r) + ".de", "RE", "D",
                       "Info " + std::to_string(r), "", r % 5 ? "" : "Standard"});
  return entries;
}

// An editor's save: the new content in a file of its own, renamed over the old one.
void saveAsAnEditorDoes(const std::string &path, const std::string &bytes) {
  writeBytes(path + ".tmp", bytes);
  ASSERT_EQ(std::rename((path + ".tmp").c_str(), path.c_str()), 0);
}
}  // namespace

class OutsideChangeTest : public MainWindowTest {
 protected:
  // The run on another program directory, which other programs change through `outside`.
  void runBesideOtherPrograms(const std::string &dir, const std::string &outside);
};

TEST_F(OutsideChangeTest, AnUnchangedRunWritesNeitherTheCatalogueNorTheCategories) {
  writeCatalog(Entries);
  writeCategories(Categories);
  const struct stat catalogueBefore = statOf(program.file("NETLISTE.TXT"));
  const struct stat categoriesBefore = statOf(program.file("NETKATEG.INI"));
  start();
  ASSERT_TRUE(exitProgram());
  EXPECT_TRUE(messages.boxes().empty());
  for (const auto &[name, before] :
       {std::pair{"NETLISTE.TXT", catalogueBefore}, std::pair{"NETKATEG.INI", categoriesBefore}}) {
    const struct stat after = statOf(program.file(name));
    EXPECT_EQ(after.st_ino, before.st_ino) << name;
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << name;
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec) << name;
  }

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
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories));
}

// The question comes as a confirmation whose Enter (and an unattended answer) is Ja; the
// other program's version stays beside the file under the name it gives.
TEST_F(OutsideChangeTest, AnEditorsSaveWhileLinkorbRunsIsAskedAboutAndKept) {
  writeCatalog(Entries);
  start();
  std::vector<ProviderEntry> theirs = Entries;
  theirs.push_back({"Zug", "http://zug.de", "", "D", "", "", ""});
  saveAsAnEditorDoes(program.file("NETLISTE.TXT"), catalogFile(theirs));
  form->Catalog.set(0, catalog::Field::Info, "Landkarten");
  ASSERT_TRUE(exitProgram());

  ASSERT_EQ(messages.boxes().size(), 1u);
  const platform::MessageBox &box = messages.boxes()[0];
  EXPECT_EQ(box.type, MsgType::Confirmation);
  EXPECT_EQ(box.buttons, platform::MbYes | platform::MbNo);
  EXPECT_EQ(box.defaultButton, platform::MbYes);
  EXPECT_TRUE(box.text.startsWith(QStringLiteral(
      "Die Datei NETLISTE.TXT wurde seit dem Start von Linkorb von einem anderen Programm ge\u00e4ndert.")))
      << box.text.toStdString();
  EXPECT_TRUE(box.text.contains(QString::fromStdString(program.file("NETLISTE-1.TXT"))));
  std::vector<ProviderEntry> ours = Entries;
  ours[0].Info = "Landkarten";
  EXPECT_TRUE(program.read("NETLISTE.TXT") == catalogFile(ours));
  EXPECT_TRUE(program.read("NETLISTE-1.TXT") == catalogFile(theirs));
}

// A read that ends before the file's size, at its start, amid it or at its last byte: the
// error box says "Lesefehler", the window runs with the rows read before, and a save never
// writes over the file.
TEST_F(OutsideChangeTest, AShortReadOfTheCatalogueGivesLesefehler) {
  const std::string file = catalogFile(Entries);
  for (const std::size_t readable : {std::size_t(0), file.size() / 2, file.size() - 1}) {
    SCOPED_TRACE("readable " + std::to_string(readable));
    program.write("NETLISTE.TXT", file);
    {
      platform::PlantedFileFault shortRead({platform::FileFault::ShortRead, "NETLISTE.TXT", readable});
      start();
    }
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Lesefehler")});
    EXPECT_LT(form->Catalog.count(), Entries.size());
    if (form->Catalog.count() > 0) form->Catalog.set(0, catalog::Field::Info, "neu");
    messages.clear();
    ASSERT_TRUE(exitProgram());
    EXPECT_TRUE(program.read("NETLISTE.TXT") == file);
    EXPECT_TRUE(form->Catalog.count() == 0 || messages.boxes().size() == 1u) << "the warning that it stays unsaved";
    messages.clear();
    form.reset();
  }
}

void OutsideChangeTest::runBesideOtherPrograms(const std::string &dir, const std::string &outside) {
  const std::vector<ProviderEntry> entries = manyEntries();
  const std::string file = catalogFile(entries);
  writeBytes(dir + "NETLISTE.TXT", file);
  writeBytes(dir + "NETKATEG.INI", crlf(Categories));
  writeBytes(dir + "NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False"}));
  platform::setProgramPath(dir + "linkorb");
  start();
  ASSERT_EQ(form->Catalog.count(), entries.size());

  // Cut to nothing underneath, then filled with other bytes: the rows stay as they were read.
  ASSERT_EQ(::truncate((outside + "NETLISTE.TXT").c_str(), 0), 0);
  chooseCriterion(mainwin::CritName);
  typeSearchText(QStringLiteral("Anbieter 10299"));
  EXPECT_EQ(listLines().size(), 10);
  const std::string theirs = catalogFile({{"Fremd", "http://fremd.de", "", "D", "", "", ""}});
  writeBytes(outside + "NETLISTE.TXT", theirs);
  for (std::size_t row = 0; row < entries.size(); row += 499) ASSERT_EQ(form->Catalog.entry(row), entries[row]);

  form->Catalog.set(1, catalog::Field::Fee, "frei");
  ASSERT_TRUE(exitProgram());
  ASSERT_EQ(messages.boxes().size(), 1u) << messages.texts().join('|').toStdString();
  EXPECT_EQ(messages.boxes()[0].type, MsgType::Confirmation);
  std::vector<ProviderEntry> ours = entries;
  ours[1].Fee = "frei";
  EXPECT_TRUE(readBytes(dir + "NETLISTE.TXT") == catalogFile(ours));
  EXPECT_TRUE(readBytes(dir + "NETLISTE-1.TXT") == theirs);
}

TEST_F(OutsideChangeTest, OnTmpfsTheRowsStayAsReadAndNothingIsLost) {
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no tmpfs at /dev/shm";
  QTemporaryDir dir(QStringLiteral("/dev/shm/linkorb-test-XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.path().toStdString() + "/";
  runBesideOtherPrograms(path, path);
}

// bindfs shows a directory through FUSE; the file is changed underneath the mount, as a
// network share or a shared folder of a virtual machine is changed by its other side.
TEST_F(OutsideChangeTest, OnAFuseMountTheRowsStayAsReadAndNothingIsLost) {
  if (::access("/dev/fuse", R_OK | W_OK) != 0)
    GTEST_SKIP() << "no /dev/fuse on this machine: FUSE mounts cannot be tested";
  if (std::system("command -v bindfs >/dev/null 2>&1") != 0) GTEST_SKIP() << "bindfs is not installed";
  QTemporaryDir under, mount;
  const std::string underPath = under.path().toStdString() + "/", mountPath = mount.path().toStdString() + "/";
  const std::string mountCommand = "bindfs '" + under.path().toStdString() + "' '" + mount.path().toStdString() + "'";
  if (std::system((mountCommand + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "bindfs cannot mount here (" << mountCommand << " failed)";
  struct Unmount {
    std::string path;
    ~Unmount() { (void)!std::system(("fusermount -u '" + path + "' || umount '" + path + "'").c_str()); }
  } unmount{mount.path().toStdString()};
  runBesideOtherPrograms(mountPath, underPath);
}
