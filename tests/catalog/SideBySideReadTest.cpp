// The reader that reads parts of the file's text side by side against the reader of one
// pass, on random damaged catalogues and on files in the written form: the same rows, the
// same profile list (the one pass hands each value to PrivComboAdd, the parts count theirs),
// the same state, the same bytes after a save (also after the same changes of rows), and the
// same rows before a read error.
#include "catalog/OnePassReference.h"
#include "catalog/ParallelRead.h"
#include "catalog/ProfileList.h"
#include "platform/FileFaults.h"
#include "platform/RunError.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace catalog;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// Produces a stream of catalogue texts from one seed, so a failing round comes up again when the
// test is run again. All draws come from the one generator, so adding or removing a draw changes
// every text after it.
class DamagedCatalogs {
 public:
  explicit DamagedCatalogs(unsigned seed) : random_(seed) {}

  // Builds one text of up to 39 records. The damage flag governs the records and what is done to
  // the finished text; the lines before the header and the header's own line end vary even when it
  // is off.
  std::string next() {
    std::string text;
    if (chance(8)) text += pick({"Linkorb Datenbank\r\n", "\r\n", "[net-daten]\r\n", "N:vor dem Kopf\r\n"});
    if (!chance(30)) text += pick({"[NET-DATEN]\r\n", "[NET-DATEN]\n", "[NET-DATEN]\r"});
    const int records = int(random_() % 40);
    // Three texts in four are damaged. In the others each record has its seven tags in order, CR
    // LF ends and one empty line, so well-formed records get tested too.
    const bool damaged = !chance(4);
    for (int r = 0; r < records; ++r) {
      for (int f = 0; f < 7; ++f) {
        if (damaged && chance(25)) continue;  // a missing tag
        int times = damaged && chance(25) ? 2 : 1;
        for (int t = 0; t < times; ++t) text += fieldLine(f, damaged) + lineEnd(damaged);
        if (damaged && chance(30))
          text += pick({"; Kommentar", " N:eingerueckt", "X", "", " \t", "Z:fremd"}) + lineEnd(damaged);
      }
      text += lineEnd(damaged);
      if (damaged && chance(15)) text += lineEnd(damaged);
    }
    // The + 1 lets the insertion point be the very end of the text. The cut comes last, so it can
    // split a line, a CR LF pair or an inserted Ctrl-Z sequence.
    if (damaged && chance(10)) text.insert(random_() % (text.size() + 1), "\x1a");
    if (damaged && chance(10)) text.insert(random_() % (text.size() + 1), "\x1a\r\n");
    if (damaged && chance(6)) text.resize(random_() % (text.size() + 1));
    return text;
  }

 private:
  // True in about one of the given number of draws. Where a call stands behind "damaged &&", an
  // undamaged text takes no draw for it.
  bool chance(int in) { return random_() % unsigned(in) == 0; }
  std::string pick(std::initializer_list<const char *> from) {
    return *(from.begin() + std::ptrdiff_t(random_() % from.size()));
  }
  std::string lineEnd(bool damaged) {
    if (!damaged || !chance(12)) return "\r\n";
    return pick({"\n", "\r", "\r\r\n", "\n\r"});
  }
  std::string fieldLine(int field, bool damaged) {
    static const char Tags[] = "NABSIGP";
    std::string line(1, Tags[field]);
    // Turns the tag into its small letter, for example 'N' into 'n'.
    if (damaged && chance(10)) line[0] = char(line[0] - 'A' + 'a');
    line += ':';
    if (damaged && chance(10)) line += ' ';
    std::size_t length = random_() % 12;
    // Tag and colon take 2 characters, so 253 is the longest value that fits a line of 255; the
    // lengths drawn here, 249 to 256, lie on both sides of it. The profile field draws a length as
    // well but does not use it.
    if (damaged && chance(10)) length = 249 + random_() % 8;  // lines of 251 to 258 characters
    if (field == 6) {
      // Holds the same name in different case, also with an umlaut as a single Windows-1252 byte,
      // and an empty name that leaves only blanks, so that the comparison covers how profile names
      // are told apart.
      const char *names[] = {"Standard", "web", "WEB", "Reisen", "\xe4rzte", "\xc4rzte", ""};
      for (int n = int(random_() % 3); n-- > 0;) line += std::string(names[random_() % 7]) + (chance(5) ? "  " : " ");
    } else {
      for (std::size_t i = 0; i < length; ++i) line += char('a' + random_() % 26);
    }
    if (damaged && chance(10)) line += ' ';
    return line;
  }
  std::mt19937 random_;
};

struct Read {
  CatalogReadState state = CatalogReadState::NotRead;
  QString error;
  std::vector<ProviderEntry> rows;
  std::vector<std::pair<std::string, int>> profiles;  // the profile list as start-up leaves it
  bool sorted = true;                                 // and its mode
};

// `reader` (path, catalog, profile list) reads the file and counts its profiles into the list.
template <typename Reader>
Read readWith(const std::string &path, Reader &&reader) {
  Read result;
  Catalog catalog;
  favourites::ProfileList list;
  list.clear();
  list.addEntry("Standard;0");
  try {
    result.state = reader(path, catalog, list);
  } catch (const platform::RunError &e) {
    result.error = e.text();
  }
  for (std::size_t row = 0; row < catalog.count(); ++row) result.rows.push_back(catalog.entry(row));
  for (const auto &entry : list.entries()) result.profiles.emplace_back(entry.name, entry.count);
  result.sorted = list.sorted();
  return result;
}

CatalogReadState onePass(const std::string &path, Catalog &catalog, favourites::ProfileList &list) {
  return AnbieterReadInOnePass(path, catalog, [&](std::string_view value) { list.PrivComboAdd(value); });
}

// A reader that gives the tallies of its parts, as start-up merges them: also when it fails.
template <typename Reader>
auto counted(Reader reader) {
  return [reader](const std::string &path, Catalog &catalog, favourites::ProfileList &list) {
    ProfileTallies tallies;
    try {
      const CatalogReadState state = reader(path, catalog, &tallies);
      list.PrivComboAddTallies(tallies);
      return state;
    } catch (...) {
      list.PrivComboAddTallies(tallies);
      throw;
    }
  };
}

// The file's bytes held by the catalogue and read from there in parts cut as `how` says.
CatalogReadState readHeld(const std::string &path, Catalog &catalog, ProfileTallies *profiles, const SideBySide &how) {
  auto text = std::make_shared<const std::string>(readBytes(path));
  catalog.holdText(text);
  return readHeldTextSideBySide(*text, catalog, profiles, how);
}

// The same random changes of rows in each catalogue.
void changeRows(std::vector<Catalog *> catalogs, unsigned seed) {
  std::mt19937 random(seed);
  const std::size_t count = catalogs[0]->count();
  for (int step = 0; step < 6 && count > 0; ++step) {
    // Row, kind, field and value are drawn once per step, outside the inner loop, so each
    // catalogue gets the identical change. The row is drawn from the current count, which never
    // falls to 0 because a removal needs more than one row.
    const std::size_t row = random() % catalogs[0]->count();
    const int what = int(random() % 3);
    const Field field = Field(random() % FieldCount);
    const std::string value(random() % 4, char('a' + random() % 26));
    for (Catalog *catalog : catalogs) {
      if (what == 0) catalog->set(row, field, value);
      if (what == 1 && catalog->count() > 1) catalog->remove(row);
      if (what == 2) catalog->insert(row, ProviderEntry{"n" + value, "a" + value, "", "", "", "", value});
    }
  }
}

void expectSame(const Read &one, const Read &sides, const std::string &what) {
  EXPECT_EQ(sides.state, one.state) << what;
  EXPECT_EQ(sides.error, one.error) << what;
  EXPECT_EQ(sides.profiles, one.profiles) << what;
  EXPECT_EQ(sides.sorted, one.sorted) << what;
  ASSERT_EQ(sides.rows.size(), one.rows.size()) << what;
  for (std::size_t row = 0; row < one.rows.size(); ++row) ASSERT_EQ(sides.rows[row], one.rows[row]) << what;
}

}  // namespace

TEST(SideBySideRead, ReadsDamagedCatalogsAsTheOnePassDoes) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  DamagedCatalogs catalogs(11);
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = catalogs.next();
    writeBytes(path, text);
    const Read one = readWith(path, onePass);
    SideBySide how;
    how.threads = 1 + random() % 4;
    how.leastPart = random() % 2 ? 0 : 300;
    const Read held = readWith(path, counted([&](auto &&...args) { return readHeld(args..., how); }));
    expectSame(one, held, "held, round " + std::to_string(round));
    const Read read = readWith(path, counted([](auto &&...args) { return AnbieterRead(args...); }));
    expectSame(one, read, "AnbieterRead, round " + std::to_string(round));
    if (HasFatalFailure() || HasFailure()) {
      ADD_FAILURE() << "input: " << ::testing::PrintToString(text);
      return;
    }
  }
}

TEST(SideBySideRead, WritesTheSameBytesAndStopsAtAReadErrorWhereTheOnePassStops) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  const std::string saved = dir.filePath("SAVED.TXT").toStdString();
  DamagedCatalogs catalogs(3);
  std::mt19937 random(9);
  for (int round = 0; round < 300; ++round) {
    const std::string text = catalogs.next();
    writeBytes(path, text);
    SideBySide how;
    how.threads = 2 + random() % 3;
    how.leastPart = 0;

    Catalog one, held;
    AnbieterReadInOnePass(path, one, nullptr);
    readHeld(path, held, nullptr, how);
    AnbieterWrite(saved, one);
    const std::string fromOne = readBytes(saved);
    AnbieterWrite(saved, held);
    EXPECT_TRUE(readBytes(saved) == fromOne) << "held, round " << round;
    changeRows({&one, &held}, unsigned(round));
    AnbieterWrite(saved, one);
    const std::string changedOne = readBytes(saved);
    AnbieterWrite(saved, held);
    EXPECT_TRUE(readBytes(saved) == changedOne) << "held and changed, round " << round;

    // The file ends early, as when it is cut while being read. (Behind a Ctrl-Z the reader of
    // one pass reads no further, where the program's reader has met the error already.)
    const std::size_t cut = random() % (text.size() + 1);
    if (text.find('\x1a') < cut) continue;
    platform::PlantedFileFault shortRead({platform::FileFault::ShortRead, "NETLISTE.TXT", cut});
    const Read cutOne = readWith(path, onePass);
    const Read cutRead = readWith(path, counted([](auto &&...args) { return AnbieterRead(args...); }));
    expectSame(cutOne, cutRead, "cut, round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

TEST(SideBySideRead, AFileInTheWrittenFormReadsWhole) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  std::string text = "[NET-DATEN]\r\n";
  for (int r = 0; r < 5000; ++r)
    text += "N:Name " + std::to_string(r) + "\r\nA:http://a" + std::to_string(r) +
            ".de\r\nB:RE\r\nS:D\r\nI:\r\nG:\r\nP:" + (r % 7 ? "" : "Standard") + "\r\n\r\n";
  writeBytes(path, text);
  SideBySide how;
  how.threads = 4;
  how.leastPart = 0;
  const Read one = readWith(path, onePass);
  const Read held = readWith(path, counted([&](auto &&...args) { return readHeld(args..., how); }));
  ASSERT_EQ(held.rows.size(), 5000u);
  EXPECT_EQ(held.rows[4999].Name, "Name 4999");
  expectSame(one, held, "written form, held");
  // Every row stands in the held text, and a save writes the file as it was.
  Catalog catalog;
  readHeld(path, catalog, nullptr, how);
  for (std::size_t row = 0; row < catalog.count(); ++row) ASSERT_FALSE(catalog.writtenText(row).empty()) << row;
  AnbieterWrite(path, catalog);
  EXPECT_TRUE(readBytes(path) == text);
}

TEST(SideBySideRead, ALineLongerThanManyWindowsAndRecordsWithoutSeparators) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  std::string text = "[NET-DATEN]\r\nI:" + std::string(1 << 20, 'x') + "\r\n";
  for (int r = 0; r < 300; ++r) text += "N:n" + std::to_string(r) + "\r\nA:a\r\nP:Web\r\n";  // no empty lines
  text += "\r\n" + std::string(300000, ' ') + "\r\nN:last\r\nA:b\r\n";
  writeBytes(path, text);
  SideBySide how;
  how.threads = 3;
  how.leastPart = 0;
  const Read one = readWith(path, onePass);
  ASSERT_EQ(one.rows.size(), 301u);
  EXPECT_EQ(one.rows[0].Info, std::string(253, 'x'));
  expectSame(one, readWith(path, counted([&](auto &&...args) { return readHeld(args..., how); })), "long line, held");
}
