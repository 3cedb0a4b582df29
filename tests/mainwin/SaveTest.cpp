// What a save at exit or on "Datenbank speichern" does to the files in the program
// directory: a file not read completely is never written over, a missing catalogue is
// created once it holds a row, a file keeps its mode and its link, a shared installation
// saves in place, and every failure leaves the old files and nothing beside them.
#include "support/MainWindowFixture.h"

#include "platform/FileFaults.h"
#include "platform/ProgramDir.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;
using catalog::ProviderEntry;
using platform::FileFault;
using platform::MsgType;
using platform::PlantedFileFault;

namespace {
// Names run from "Anbieter 100" upwards, so row i is found by searching for 100 + i. Rows with an
// odd i carry the favourites entry "Standard" and even ones an empty field, which puts both shapes
// into every catalogue of two or more rows.
std::vector<ProviderEntry> providers(int count) {
  std::vector<ProviderEntry> out;
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(100 + i);
    out.push_back({"Anbieter " + n, "http://a" + n + ".de", "CO", "D", "Info " + n, "", i % 2 ? "Standard" : ""});
  }
  return out;
}
const std::vector<std::string> Categories = {"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Computer;CO"};
const std::vector<std::string> Config = {"[KONFIGURATION]",
                                         "Decoderverzeichnis=",
                                         "Splash-Anzeige=False",
                                         "[MAIN WINDOW]",
                                         "Height=500",
                                         "Width=600",
                                         "Left=10",
                                         "Top=10"};
}  // namespace

class SaveTest : public MainWindowTest {
 protected:
  // Has to run before start(), because the program reads these files while it starts. Calling it
  // again puts all three files back to a known state for the next case of a loop.
  void writeAll(const std::string &catalogue) {
    program.write("NETLISTE.TXT", catalogue);
    writeCategories(Categories);
    program.write("NTCONFIG.INI", crlf(Config));
  }
  // The data files of the program directory (the help file the fixture writes aside).
  QStringList files() const {
    // Hidden and system entries are listed too, so a temporary file left behind by a save shows up
    // whatever its name. A symbolic link to a file counts as a file here, while subdirectories are
    // left out.
    QStringList names =
        QDir(QString::fromStdString(program.dir())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeOne(QStringLiteral("LINKORB.HLP"));
    return names;
  }
  QString path(const char *name) const { return QString::fromStdString(program.file(name)); }
  std::vector<MsgType> types() const {
    std::vector<MsgType> out;
    for (const auto &box : messages.boxes()) out.push_back(box.type);
    return out;
  }
};

TEST_F(SaveTest, ACatalogueNotReadCompletelyIsNeverWrittenOver) {
  const std::string written = catalogFile(providers(12));
  const std::string records = written.substr(std::string("[NET-DATEN]\r\n").size());
  // "Anbieter 110" is i = 10, the eleventh record. The offset of 5 skips "N:" and "Anb", so the
  // cut falls in the middle of the name. The case below expects 11 rows: the ten whole records and
  // the one that was cut short.
  const std::size_t inRecord11 = written.find("N:Anbieter 110") + 5;
  struct Case {
    const char *name;
    std::string bytes;
    std::size_t rowsRead;
    const char16_t *why;
  } cases[] = {
      {"a byte-order mark before the header", "\xEF\xBB\xBF" + written, 0, u"Kopfzeile"},
      {"a blank behind the header", "[NET-DATEN] \r\n" + records, 0, u"Kopfzeile"},
      {"a lower-case header", "[net-daten]\r\n" + records, 0, u"Kopfzeile"},
      {"a Ctrl-Z inside record 11", written.substr(0, inRecord11) + "\x1A" + written.substr(inRecord11), 11, u"Strg+Z"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    writeAll(c.bytes);
    start();
    EXPECT_EQ(form->Catalog.count(), c.rowsRead);
    // Reading such a file raises no message. The user hears of it at the first attempt to save.
    EXPECT_TRUE(messages.boxes().empty());
    // Two saves by hand and the one at exit make three attempts on the same file, yet the count
    // below allows a single box.
    form->Datenbankspeichern1Click();
    form->Datenbankspeichern1Click();
    ASSERT_TRUE(exitProgram());
    EXPECT_EQ(program.read("NETLISTE.TXT"), c.bytes);
    ASSERT_EQ(messages.boxes().size(), 1u) << "one warning a run";
    EXPECT_EQ(messages.boxes()[0].type, MsgType::Warning);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith(
        QStringLiteral("Die Datei %1 wurde nicht gespeichert: ").arg(path("NETLISTE.TXT"))));
    EXPECT_TRUE(messages.boxes()[0].text.contains(QString::fromUtf16(c.why)));
    EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories)) << "the other files are saved";
    // The recorder outlives the form, so its boxes are emptied here; otherwise the next case would
    // count this one's warning as well.
    messages.clear();
    form.reset();
  }
}

// The start reports the missing file once. A save with no rows creates nothing, and the save at
// exit writes the file after a row was added. The final count of one box shows that neither save
// raised a message of its own.
TEST_F(SaveTest, AMissingCatalogueIsCreatedByTheFirstSaveThatHasARow) {
  writeCategories(Categories);
  start();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Datei nicht gefunden")});
  form->Datenbankspeichern1Click();
  EXPECT_FALSE(QFile::exists(path("NETLISTE.TXT"))) << "nothing to save yet";
  form->Catalog.append(providers(1)[0]);
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(providers(1)));
  EXPECT_EQ(messages.boxes().size(), 1u);
}

TEST_F(SaveTest, ASaveKeepsEachFilesModeAndASymbolicLink) {
  // The real catalogue lies in a subdirectory and the program directory holds a link to it. A save
  // that renamed a new file over the link would replace the link and leave the shared file with
  // its old content.
  QDir().mkpath(QString::fromStdString(program.dir() + "shared"));
  const std::string shared = program.dir() + "shared/NETLISTE.TXT";
  writeBytes(shared, catalogFile(providers(2)));
  ASSERT_EQ(::symlink(shared.c_str(), program.file("NETLISTE.TXT").c_str()), 0);
  writeCategories(Categories);
  program.write("NTCONFIG.INI", crlf(Config));
  ::chmod(program.file("NETKATEG.INI").c_str(), 0600);
  ::chmod(program.file("NTCONFIG.INI").c_str(), 0640);
  ::chmod(shared.c_str(), 0664);
  start();
  // Without a changed row, the shared file would not have to be written, and the checks on link
  // and mode would prove nothing about a save.
  form->Catalog.set(0, catalog::Field::Info, "neu");
  ASSERT_TRUE(exitProgram());
  // lstat describes the link itself, whereas the stat calls further down follow it to the file.
  // Both are needed to tell a kept link from a regular file put in its place.
  struct stat info {};
  ::lstat(program.file("NETLISTE.TXT").c_str(), &info);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays";
  EXPECT_NE(readBytes(shared).find("I:neu\r\n"), std::string::npos) << "the shared file has the change";
  ::stat(shared.c_str(), &info);
  // The mask drops the file type and keeps the permission bits. 0664, 0600 and 0640 all differ
  // from 0644, the mode a newly created file gets under the common umask 022, so a replacement
  // that did not copy the old mode would be noticed.
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  ::stat(program.file("NETKATEG.INI").c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  ::stat(program.file("NTCONFIG.INI").c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(files(), (QStringList{"NETKATEG.INI", "NETLISTE.TXT", "NTCONFIG.INI"}));
}

TEST_F(SaveTest, AProgramDirectoryWithoutWriteAccessSavesTheWritableFilesInPlace) {
  writeAll(catalogFile(providers(3)));
  start();
  form->Catalog.set(2, catalog::Field::Info, "ge\xE4ndert");
  // Planted after start() and in force until the end of the test, so it covers the save at exit.
  // The empty name ties it to no particular file.
  PlantedFileFault noNewFiles({FileFault::NoNewFile, "", 0});
  ASSERT_TRUE(exitProgram());
  EXPECT_TRUE(messages.boxes().empty());
  // The change must arrive in the existing file, since a save that gave up without a message would
  // also leave the box list empty.
  EXPECT_NE(program.read("NETLISTE.TXT").find("I:ge\xE4ndert\r\n"), std::string::npos);
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories));
  EXPECT_EQ(files(), (QStringList{"NETKATEG.INI", "NETLISTE.TXT", "NTCONFIG.INI"}));
}

TEST_F(SaveTest, AfterAFailedSaveAtExitTheUserMayEndWithoutSaving) {
  writeAll(catalogFile(providers(3)));
  start();
  form->Catalog.set(0, catalog::Field::Info, "verloren");
  PlantedFileFault fault({FileFault::RenameFails, "NETLISTE.TXT", 0});
  // The answers are used in the order of the boxes: OK closes the error, then Yes agrees to end
  // without saving. The list of types below checks that same order.
  messages.answerNext(platform::MbOk);
  messages.answerNext(platform::MbYes);
  EXPECT_TRUE(exitProgram());
  EXPECT_EQ(types(), (std::vector<MsgType>{MsgType::Error, MsgType::Confirmation}));
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(providers(3)));
  EXPECT_EQ(program.read("NTCONFIG.INI"), crlf(Config)) << "the save stopped at the catalogue";
}

// Planted faults for each data file, at the save and at the start-up read: the old file
// stays as it was, the user sees the message, and no other file appears beside them.
TEST_F(SaveTest, EveryFaultOfEveryDataFileKeepsTheOldFile) {
  // Forty records come to more than 1000 bytes, so the fault at 1000 strikes inside the file and
  // not behind its end.
  const std::string catalogue = catalogFile(providers(40));
  struct Case {
    const char *file;
    FileFault::Kind kind;
    std::size_t bytes;
  } cases[] = {
      {"NETLISTE.TXT", FileFault::WriteFailsAfter, 0},  {"NETLISTE.TXT", FileFault::WriteFailsAfter, 1000},
      {"NETLISTE.TXT", FileFault::SyncFails, 0},        {"NETLISTE.TXT", FileFault::RenameFails, 0},
      {"NETLISTE.TXT", FileFault::ShortRead, 500},      {"NETKATEG.INI", FileFault::WriteFailsAfter, 0},
      {"NETKATEG.INI", FileFault::WriteFailsAfter, 20}, {"NETKATEG.INI", FileFault::RenameFails, 0},
      {"NETKATEG.INI", FileFault::ShortRead, 10},       {"NTCONFIG.INI", FileFault::WriteFailsAfter, 30},
      {"NTCONFIG.INI", FileFault::SyncFails, 0},        {"NTCONFIG.INI", FileFault::RenameFails, 0},
      {"NTCONFIG.INI", FileFault::ShortRead, 20},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.file) + " fault " + std::to_string(int(c.kind)) + " at " + std::to_string(c.bytes));
    writeAll(catalogue);
    const std::string before = program.read(c.file);
    std::optional<PlantedFileFault> fault;
    // A read fault must be in place before start(), as that is when the file is read. The other
    // kinds wait until start() has finished, so that the program begins with completely loaded
    // data.
    if (c.kind == FileFault::ShortRead) fault.emplace(FileFault{c.kind, c.file, c.bytes});
    start();
    // emplace destroys a fault that is already there before it plants the new one. A read fault is
    // thus planted afresh for the exit, and the write, sync and rename faults are planted here for
    // the first time.
    fault.emplace(FileFault{c.kind, c.file, c.bytes});
    // A change of the rows and of the categories, so that the exit writes both.
    if (form->Catalog.count() > 0) form->Catalog.set(0, catalog::Field::Info, "neu");
    // The row change above needs a row 0, which a read fault in the catalogue can take away;
    // appending a branch works on an empty table too.
    form->BranchTable.append("Neu", "NN");
    ASSERT_TRUE(exitProgram()) << "the recorder answers Ja: end without saving";
    EXPECT_EQ(program.read(c.file), before);
    EXPECT_EQ(files(), (QStringList{"NETKATEG.INI", "NETLISTE.TXT", "NTCONFIG.INI"}));
    QStringList texts = messages.texts();
    ASSERT_FALSE(texts.isEmpty());
    // The first message tells when the fault struck. A short read is reported during start(), the
    // other kinds at the exit with the full path of the file.
    if (c.kind == FileFault::ShortRead) {
      EXPECT_EQ(texts[0], QStringLiteral("Lesefehler"));
    } else {
      EXPECT_EQ(texts[0], QStringLiteral("Kann nicht nach %1 schreiben").arg(path(c.file)));
    }
    // The fault has to go before the next round calls writeAll() and start(), or it would act on
    // the files of the following case.
    fault.reset();
    messages.clear();
    form.reset();
  }
}

// A program directory whose path has letters that Windows-1252 lacks: the message of a
// failed save at exit names the file exactly as the system spells it.
TEST_F(SaveTest, AFailedSaveNamesTheFileUnderAnyProgramDirectory) {
  // The directory name also contains a blank. The QString is kept for the expected message, while
  // the encoded bytes made from it below serve the file calls.
  const QString dir = QString::fromStdString(program.dir()) + QStringLiteral("\u0142ukasz \u65e5\u672c/");
  ASSERT_TRUE(QDir().mkpath(dir));
  const std::string hostDir = QFile::encodeName(dir).toStdString();
  // The program looks for its files beside the program path, so this has to be set before start().
  // The plain fixture directory is not used from here on.
  platform::setProgramPath(hostDir + "linkorb");
  // Each file takes its turn as the protected one while the other two stay writable. Changing both
  // a row and a branch makes the exit reach the catalogue and the categories as well as the
  // settings.
  for (const char *file : {"NETLISTE.TXT", "NETKATEG.INI", "NTCONFIG.INI"}) {
    SCOPED_TRACE(file);
    const std::string protectedFile = hostDir + file;
    // All three files are written anew in each round. This works because the end of the round
    // before gives the protected file its write permission back.
    writeBytes(hostDir + "NETLISTE.TXT", catalogFile(providers(3)));
    writeBytes(hostDir + "NETKATEG.INI", crlf(Categories));
    writeBytes(hostDir + "NTCONFIG.INI", crlf(Config));
    const std::string before = readBytes(protectedFile);
    ::chmod(protectedFile.c_str(), 0444);
    start();
    form->Catalog.set(0, catalog::Field::Info, "neu");
    form->BranchTable.append("Neu", "NN");
    ASSERT_TRUE(exitProgram()) << "the recorder answers Ja: end without saving";
    ASSERT_FALSE(messages.boxes().empty());
    EXPECT_EQ(messages.boxes()[0].type, MsgType::Error);
    EXPECT_EQ(messages.boxes()[0].text.toStdString(),
              QStringLiteral("Kann nicht nach %1 schreiben").arg(dir + QString::fromLatin1(file)).toStdString());
    EXPECT_EQ(readBytes(protectedFile), before);
    ::chmod(protectedFile.c_str(), 0644);
    messages.clear();
    form.reset();
  }
}
