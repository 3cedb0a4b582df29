/*
 * Checks that a provider catalogue kept as tagged text lines under a [NET-DATEN] header is read
 * leniently, written in one fixed form and not overwritten after an incomplete read. Most tests
 * put exact bytes into a temporary file, let AnbieterRead fill a Catalog, save it with
 * AnbieterWrite and compare the bytes again. The read also returns a state, and mayWriteCatalog
 * and catalogNotSavedMessage are tested on how they turn that state into a save, a silent skip or
 * a warning. Text is compared as Windows-1252 bytes, so umlauts appear as escapes such as \xC4.
 */
#include "catalog/CatalogFile.h"
#include "catalog/ProfileList.h"
#include "platform/RunError.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>

using namespace catalog;
using testing_support::crlf;
using testing_support::readBytes;
using testing_support::writeBytes;

// GoogleTest builds a new fixture for every test, so each starts with an empty catalogue and its
// own folder, which QTemporaryDir removes at the end. The declaration order matters: path is
// initialised from dir, so dir must stay above it.
class CatalogFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  Catalog catalog;
  ProfileTallies profiles;

  // Writes the bytes to path first and then reads them into the shared catalogue, dropping the
  // returned state. Tests that load repeatedly clear the catalogue before each load.
  void load(const std::string &bytes) {
    writeBytes(path, bytes);
    AnbieterRead(path, catalog, &profiles);
  }
  // The profile list as start-up leaves it after this read.
  std::vector<std::pair<std::string, int>> profileList() const {
    favourites::ProfileList list;
    // The list starts with Standard at zero, so a count above zero can only come from the tallies
    // added next.
    list.addEntry("Standard;0");
    list.PrivComboAddTallies(profiles);
    std::vector<std::pair<std::string, int>> out;
    for (const auto &entry : list.entries()) out.emplace_back(entry.name, entry.count);
    return out;
  }
};

// The written form, with umlauts, an empty field and a favourite.
const std::string WrittenForm =
    crlf({"[NET-DATEN]", "N:\xC4rzteblatt", "A:http://www.aerzteblatt.de", "B:GE ZS", "S:D",
          "I:Nachrichten f\xFCr \xC4rzte", "G:", "P:Standard Web", "", "N:Yahoo", "A:http://www.yahoo.com", "B:SU NE",
          "S:E", "I:Suchdienst", "G:kostenlos", "P:", ""});

TEST_F(CatalogFileTest, WrittenFormLoadsAndSavesByteForByte) {
  load(WrittenForm);
  ASSERT_EQ(catalog.count(), 2u);
  EXPECT_EQ(catalog.entry(0), (ProviderEntry{"\xC4rzteblatt", "http://www.aerzteblatt.de", "GE ZS", "D",
                                             "Nachrichten f\xFCr \xC4rzte", "", "Standard Web"}));
  // The P line "Standard Web" names two profiles parted by a blank. Standard rises from 0 to 1 and
  // Web joins with 1, while Yahoo's empty P line adds nothing.
  EXPECT_EQ(profileList(), (std::vector<std::pair<std::string, int>>{{"Standard", 1}, {"Web", 1}}));
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), WrittenForm);
}

TEST_F(CatalogFileTest, TextBeforeTheHeaderIsSkippedAndNotWrittenAgain) {
  load(crlf({"Linkorb Katalog", "Stand 1997"}) + WrittenForm);
  EXPECT_EQ(catalog.count(), 2u);
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), WrittenForm);
}

TEST_F(CatalogFileTest, HeaderMustMatchExactly) {
  for (const char *header : {"[net-daten]", "[NET-DATEN] ", " [NET-DATEN]"}) {
    catalog.clear();
    // The record below the header is well formed, so a count of 0 can only come from the rejected
    // header: wrong case, a trailing blank or a leading blank.
    load(crlf({header, "N:A", "A:B", "B:", "S:", "I:", "G:", "P:", ""}));
    EXPECT_EQ(catalog.count(), 0u) << header;
  }
}

TEST_F(CatalogFileTest, ReaderTrimsValuesFoldsTagsAndSkipsOtherLines) {
  // The lower-case n: and a: still count as tags, but " A:" with a leading blank does not, so it
  // neither sets the address nor starts a record. The line of blanks before "B:AB" does not split
  // the record either.
  load(crlf({"[NET-DATEN]", "n:  Name mit Blanks  ", " A:not a tag", "x", "; Kommentar", "a:http://x\t", "   ", "B:AB",
             "S:D", "I:" + std::string(300, 'i'), "G:", "P:", ""}));
  ASSERT_EQ(catalog.count(), 1u);
  ProviderEntry e = catalog.entry(0);
  EXPECT_EQ(e.Name, "Name mit Blanks");
  EXPECT_EQ(e.Address, "http://x\t") << "a tab is no blank";
  // The line is "I:" plus 300 characters, 302 in all. Cut to 255 and without the two characters of
  // the tag, it leaves 253.
  EXPECT_EQ(e.Info, std::string(253, 'i')) << "255 characters of the line, tag included";
}

namespace {
// Every field gets a value built from its own prefix and the name, so a field that lands in the
// wrong place or with the wrong provider shows up in the comparison.
ProviderEntry full(const std::string &name) {
  return {name, "http://" + name, "B" + name, "S" + name, "I" + name, "G" + name, "P" + name};
}
// Writes the chosen fields as tagged lines, in the order of tags, so a case can leave some out or
// split a record. The position in Order serves as the Field value, 'S' giving Field(3), so Order
// must follow the enum and tags may hold only its letters.
std::vector<std::string> fieldLines(const ProviderEntry &e, const std::string &tags = "NABSIGP") {
  std::vector<std::string> lines;
  for (char tag : tags) {
    static const std::string Order = "NABSIGP";
    lines.push_back(std::string(1, tag) + ":" + e[Field(Order.find(tag))]);
  }
  return lines;
}
// Takes the left side by value and appends to that copy, so head can begin every case unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

// Damaged separators lose no well-formed record and move no field to another provider;
// the save writes every record whole.
TEST_F(CatalogFileTest, DamagedSeparatorsKeepEveryRecordWholeAlsoThroughASave) {
  const ProviderEntry a = full("Alpha"), b = full("Beta");
  ProviderEntry aWithoutProfiles = a;
  aWithoutProfiles.Profiles = "";
  ProviderEntry bWithoutName = b;
  bWithoutName.Name = "";
  const std::vector<std::string> head{"[NET-DATEN]"};
  struct Case {
    const char *name;
    std::vector<std::string> lines;
    std::vector<ProviderEntry> read;
  } cases[] = {
      {"a line of blanks between records",
       head + fieldLines(a) + std::vector<std::string>{"   "} + fieldLines(b),
       {a, b}},
      {"a tab line between records", head + fieldLines(a) + std::vector<std::string>{"\t"} + fieldLines(b), {a, b}},
      {"an empty line inside a record",
       head + fieldLines(a, "NAB") + std::vector<std::string>{""} + fieldLines(a, "SIGP") +
           std::vector<std::string>{""} + fieldLines(b),
       {a, b}},
      {"two empty lines and a blank line inside a record",
       head + fieldLines(a, "NA") + std::vector<std::string>{"", " "} + fieldLines(a, "BS") +
           std::vector<std::string>{""} + fieldLines(a, "IGP") + std::vector<std::string>{""} + fieldLines(b),
       {a, b}},
      {"no empty line between records", head + fieldLines(a) + fieldLines(b), {a, b}},
      {"a record without its P line",
       head + fieldLines(a, "NABSIG") + std::vector<std::string>{""} + fieldLines(b),
       {aWithoutProfiles, b}},
      {"a run that repeats a tag opens the next record",
       head + fieldLines(a, "NABSIG") + std::vector<std::string>{""} + fieldLines(b, "ABSIGP"),
       {aWithoutProfiles, bWithoutName}},
  };
  // A gap alone does not end a record; a tag the record already has does. With "NAB", an empty
  // line and "SIGP", nothing repeats and Alpha stays whole. In the last case Alpha has NABSIG, so
  // the A of "ABSIGP" opens a new record and the P that follows goes to it, not to Alpha, which
  // still lacks one.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    catalog.clear();
    load(crlf(c.lines));
    ASSERT_EQ(catalog.count(), c.read.size());
    for (std::size_t row = 0; row < c.read.size(); ++row) EXPECT_EQ(catalog.entry(row), c.read[row]) << row;

    std::vector<std::string> written{"[NET-DATEN]"};
    // The expected file follows the rule for saving: a row without name or address is left out, so
    // the last case saves Alpha alone. Alpha without profiles is still written with all seven
    // tags, its P line empty.
    for (const ProviderEntry &e : c.read)
      if (!e.Name.empty() && !e.Address.empty()) written = written + fieldLines(e) + std::vector<std::string>{""};
    AnbieterWrite(path, catalog);
    EXPECT_EQ(readBytes(path), crlf(written));
  }
}

TEST_F(CatalogFileTest, TellsWhetherTheFileWasReadCompletely) {
  // The records without their header line, so that the cases can put a faulty header in front of
  // them.
  const std::string records = WrittenForm.substr(std::string("[NET-DATEN]\r\n").size());
  struct Case {
    const char *name;
    std::string bytes;
    CatalogReadState state;
    std::size_t rows;
  } cases[] = {
      {"the written form", WrittenForm, CatalogReadState::Complete, 2},
      {"an empty file", "", CatalogReadState::Complete, 0},
      {"blanks and line ends only", " \r\n   \r\n\r\n", CatalogReadState::Complete, 0},
      {"a tab and no header", " \r\n\t\r\n", CatalogReadState::NoHeader, 0},
      {"a byte-order mark before the header", "\xEF\xBB\xBF" + WrittenForm, CatalogReadState::NoHeader, 0},
      {"a blank behind the header", "[NET-DATEN] \r\n" + records, CatalogReadState::NoHeader, 0},
      {"a lower-case header", "[net-daten]\r\n" + records, CatalogReadState::NoHeader, 0},
      {"a Ctrl-Z at the end", WrittenForm + "\x1A", CatalogReadState::Complete, 2},
      {"a Ctrl-Z and line ends at the end", WrittenForm + "\x1A\r\n\r\n", CatalogReadState::Complete, 2},
      {"a Ctrl-Z inside the second record", WrittenForm.substr(0, 125) + "\x1A" + WrittenForm.substr(125),
       CatalogReadState::TextAfterEnd, 2},
      {"a Ctrl-Z before the header", "\x1A" + WrittenForm, CatalogReadState::TextAfterEnd, 0},
  };
  // Ctrl-Z ends the text, and only line ends may follow it for the read to count as complete. The
  // first 125 bytes of the written form reach just past "N:Yahoo" and its carriage return, so the
  // second record has only a name but still counts as a row.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    catalog.clear();
    writeBytes(path, c.bytes);
    // The tallies are optional: a null pointer reads the catalogue without counting profiles.
    EXPECT_EQ(AnbieterRead(path, catalog, nullptr), c.state);
    EXPECT_EQ(catalog.count(), c.rows);
  }
}

TEST(CatalogSave, WritesOnlyAFileReadCompletelyOrCreatesAMissingOneWithRows) {
  using S = CatalogReadState;
  struct Case {
    S state;
    bool fileThere;
    std::size_t rows;
    bool write;
    bool warn;
  } cases[] = {
      {S::Complete, true, 0, true, false},  {S::Missing, false, 0, false, false},
      {S::Missing, false, 1, true, false},  {S::Missing, true, 1, false, true},
      {S::NotRead, true, 0, false, true},   {S::NotRead, false, 3, true, false},
      {S::NoHeader, true, 0, false, true},  {S::TextAfterEnd, true, 5, false, true},
      {S::ReadError, true, 5, false, true}, {S::TextAfterEnd, false, 5, false, true},
  };
  // A complete read may be saved even with 0 rows. After Missing or NotRead a save is allowed only
  // while no file is there, and Missing with 0 rows then creates nothing and gives no warning.
  // NoHeader, ReadError and TextAfterEnd block the save, the last one even when the file has gone.
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.state));
    EXPECT_EQ(mayWriteCatalog(c.state, c.fileThere, c.rows), c.write);
    QString warning = catalogNotSavedMessage(c.state, "/daten/NETLISTE.TXT", c.fileThere);
    // The message matters only when nothing is written, so its content is not checked for the
    // other states.
    if (c.write) continue;
    EXPECT_EQ(!warning.isEmpty(), c.warn);
    if (c.warn) {
      EXPECT_TRUE(warning.startsWith(QStringLiteral("Die Datei /daten/NETLISTE.TXT wurde nicht gespeichert")));
    }
  }
}

TEST_F(CatalogFileTest, LoneLineFeedsAreLineEnds) {
  // The last record has just its N and A lines and no empty line after it, yet it counts.
  load("[NET-DATEN]\nN:A\nA:http://a\nB:\nS:\nI:\nG:\nP:\n\nN:B\nA:http://b\n");
  EXPECT_EQ(catalog.count(), 2u);
}

TEST_F(CatalogFileTest, RowsWithoutNameOrAddressStayInMemoryButAreNotWritten) {
  catalog.append(ProviderEntry{"Ohne Adresse", "", "", "", "", "", ""});
  catalog.append(ProviderEntry{"", "http://ohne-name", "", "", "", "", ""});
  catalog.append(ProviderEntry{"Voll", "http://voll", "", "", "", "", ""});
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), crlf({"[NET-DATEN]", "N:Voll", "A:http://voll", "B:", "S:", "I:", "G:", "P:", ""}));
  // Saving skips the two incomplete rows without removing them from the catalogue.
  EXPECT_EQ(catalog.count(), 3u);
}

TEST_F(CatalogFileTest, EmptyCatalogIsTheHeaderAlone) {
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), "[NET-DATEN]\r\n");
}

TEST_F(CatalogFileTest, FailedWriteLeavesTheOldFile) {
  // The load must come before the file is made read-only, because load writes the file itself.
  load(WrittenForm);
  ::chmod(path.c_str(), 0444);
  catalog.append(ProviderEntry{"Neu", "http://neu", "", "", "", "", ""});
  EXPECT_THROW(AnbieterWrite(path, catalog), platform::RunError);
  EXPECT_EQ(readBytes(path), WrittenForm);
}

// The message names the file exactly, also with letters that the catalogue's code page
// lacks, while the catalogue text itself stays Windows-1252.
TEST_F(CatalogFileTest, FailedWriteNamesTheFileExactly) {
  // Windows-1252 has the umlaut and the euro sign, but not the Polish or the Japanese letters, so
  // those two names would be damaged if the path passed through that code page.
  for (const QString &name : {QStringLiteral("daten"), QStringLiteral("\u0142ukasz"),
                              QStringLiteral("\u00c4rger \u20ac"), QStringLiteral("\u65e5\u672c")}) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = dir.filePath(name);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/NETLISTE.TXT");
    // AnbieterWrite takes the path as bytes in the system's file name encoding, while the expected
    // message is built from the QString.
    const std::string hostPath = QFile::encodeName(file).toStdString();
    writeBytes(hostPath, WrittenForm);
    ::chmod(hostPath.c_str(), 0444);
    Catalog one;
    one.append(ProviderEntry{"Neu", "http://neu", "", "", "", "", ""});
    try {
      AnbieterWrite(hostPath, one);
      ADD_FAILURE() << "the save succeeded";
    } catch (const platform::RunError &error) {
      EXPECT_EQ(error.text().toStdString(), QStringLiteral("Kann nicht nach %1 schreiben").arg(file).toStdString());
    }
    EXPECT_EQ(readBytes(hostPath), WrittenForm);
  }
}

TEST_F(CatalogFileTest, LargeFilesReadWholeAcrossReadChunksWithEitherLineEnd) {
  std::string crlfText = "[NET-DATEN]\r\n", savedText = crlfText;
  auto recordOf = [](int i, std::size_t infoLength) {
    return crlf({"N:Anbieter " + std::to_string(i), "A:http://a" + std::to_string(i) + ".de", "B:CO", "S:D",
                 "I:" + std::string(infoLength, 'x'), "G:", "P:", ""});
  };
  for (int i = 0; i < 20000; ++i) {
    crlfText += recordOf(i, std::size_t(i % 300));
    // Info lengths run from 0 to 299, and the saved form holds at most 253 of them. Row 7777 has
    // 277 and is cut to 253; row 19999 has 199 and stays whole.
    savedText += recordOf(i, std::min<std::size_t>(std::size_t(i % 300), 253));
  }
  std::string lfText = crlfText;
  lfText.erase(std::remove(lfText.begin(), lfText.end(), '\r'), lfText.end());
  for (const std::string *text : {&crlfText, &lfText}) {
    catalog.clear();
    load(*text);
    ASSERT_EQ(catalog.count(), 20000u);
    for (std::size_t row : {0u, 7777u, 19999u}) {
      EXPECT_EQ(catalog.get(row, Field::Name), "Anbieter " + std::to_string(row));
      EXPECT_EQ(catalog.get(row, Field::Info).size(), std::min<std::size_t>(row % 300, 253));
    }
  }
  // The catalogue now holds the text read last, the one with bare line feeds, and the save must
  // still give CR LF line ends.
  AnbieterWrite(path, catalog);
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts, several megabytes long,
  // on a failure.
  EXPECT_TRUE(readBytes(path) == savedText) << "only the long info lines are cut";
}
