// A catalogue read from a mapping of its file: another program that overwrites or cuts the
// file while it is loaded changes nothing in the rows, and a save writes them all.
#include "catalog/CatalogFile.h"
#include "platform/BackgroundWork.h"
#include "platform/FileFaults.h"
#include "platform/MappedFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

using namespace catalog;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// Enough rows to fill many pages of the mapping.
std::vector<ProviderEntry> someEntries() {
  std::vector<ProviderEntry> entries;
  for (int r = 0; r < 3000; ++r)
    entries.push_back({"Anbieter " + std::to_string(r), "http://a" + std::to_string(r) + ".de", "RE", "D",
                       "Info " + std::to_string(r), r % 3 ? "" : "frei", r % 5 ? "" : "Standard"});
  return entries;
}

std::string writtenFile(const std::vector<ProviderEntry> &entries) {
  std::string text = "[NET-DATEN]\r\n";
  for (const ProviderEntry &e : entries)
    text += "N:" + e.Name + "\r\nA:" + e.Address + "\r\nB:" + e.BranchCodes + "\r\nS:" + e.LanguageCodes +
            "\r\nI:" + e.Info + "\r\nG:" + e.Fee + "\r\nP:" + e.Profiles + "\r\n\r\n";
  return text;
}

std::vector<ProviderEntry> rowsOf(const Catalog &catalog) {
  std::vector<ProviderEntry> rows;
  for (std::size_t row = 0; row < catalog.count(); ++row) rows.push_back(catalog.entry(row));
  return rows;
}

// What another program does, through the shell.
void runOutside(const std::string &command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

class MappedCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath("NETLISTE.TXT").toStdString();
    writeBytes(path, writtenFile(entries));
    // Where this user gets no lease on the file (another owner, a file system without
    // leases), the catalogue is read into private memory and there is no mapping to test.
    auto probe = platform::MappedFile::open(path);
    if (!probe || !probe->leased()) GTEST_SKIP() << "no read lease on " << path;
  }
  QTemporaryDir dir;
  std::string path;
  const std::vector<ProviderEntry> entries = someEntries();
};

}  // namespace

TEST_F(MappedCatalogTest, RowsStayAsReadWhenAnotherProgramChangesTheFile) {
  const std::string original = writtenFile(entries);
  const struct {
    const char *what;
    std::string command;
  } changes[] = {
      {"overwritten", "printf 'N:fremd\\r\\n' > '" + path + "'"},
      {"cut", "dd if=/dev/null of='" + path + "' bs=1 seek=100 2>/dev/null"},
      {"emptied", ": > '" + path + "'"},
      {"written in place",
       "printf 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX' | dd of='" + path + "' bs=1 seek=20 conv=notrunc 2>/dev/null"},
  };
  for (const auto &change : changes) {
    SCOPED_TRACE(change.what);
    writeBytes(path, original);
    Catalog catalog;
    std::size_t writtenSize = 0;
    ASSERT_EQ(AnbieterRead(path, catalog, nullptr, &writtenSize), CatalogReadState::Complete);
    EXPECT_EQ(writtenSize, original.size());
    EXPECT_FALSE(catalog.writtenText(0).empty()) << "the rows stand in the mapping";

    runOutside(change.command);
    EXPECT_FALSE(readBytes(path) == original);
    EXPECT_EQ(rowsOf(catalog), entries);

    AnbieterWrite(path, catalog);
    EXPECT_TRUE(readBytes(path) == original);
  }
}

TEST_F(MappedCatalogTest, TheMappingKeepsItsTextWhenTheFileIsWrittenAndTheLeaseIsGivenBack) {
  const std::string original = readBytes(path);
  auto file = platform::MappedFile::open(path);
  ASSERT_TRUE(file && file->leased());
  const char *before = file->text().data();
  runOutside("printf 'neu' > '" + path + "'");
  EXPECT_FALSE(file->leased());
  EXPECT_EQ(file->text().data(), before) << "the copy stands at the same address";
  EXPECT_TRUE(file->text() == original);
  // The writer could go on: the file holds its bytes, and a new mapping shows them.
  EXPECT_EQ(readBytes(path), "neu");
  auto again = platform::MappedFile::open(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), "neu");
}

// Whether this process maps the file at `path`.
bool mapped(const std::string &path) { return readBytes("/proc/self/maps").find(path) != std::string::npos; }

TEST_F(MappedCatalogTest, ACatalogueClearedInTheBackgroundLetsGoOfItsFile) {
  Catalog catalog;
  ASSERT_EQ(AnbieterRead(path, catalog, nullptr), CatalogReadState::Complete);
  ASSERT_TRUE(mapped(path));
  catalog.clearInBackground();
  EXPECT_EQ(catalog.count(), 0u);
  catalog.append(entries[1]);
  EXPECT_EQ(rowsOf(catalog), std::vector<ProviderEntry>{entries[1]});
  platform::waitForBackgroundWork();
  EXPECT_FALSE(mapped(path));
}

TEST_F(MappedCatalogTest, PagesLetGoOfReadTheSameBeforeAndAfterTheLeaseBreaks) {
  const std::string original = readBytes(path);
  auto file = platform::MappedFile::open(path);
  ASSERT_TRUE(file && file->leased());
  file->dropCachedPages();
  EXPECT_TRUE(file->text() == original) << "the pages come back from the disk";
  file->dropCachedPages();
  runOutside("printf 'neu' > '" + path + "'");
  ASSERT_FALSE(file->leased());
  EXPECT_TRUE(file->text() == original) << "the copy was made from the pages let go of";
  // Letting go of the private copy's pages would lose them: they must stay.
  file->dropCachedPages();
  EXPECT_TRUE(file->text() == original);
}

TEST_F(MappedCatalogTest, PagesLetGoOfWhileTheLeaseBreaksKeepTheText) {
  const std::string original = readBytes(path);
  for (int round = 0; round < 5; ++round) {
    writeBytes(path, original);
    auto file = platform::MappedFile::open(path);
    ASSERT_TRUE(file && file->leased());
    std::atomic<bool> stop{false};
    std::vector<std::jthread> droppers;
    for (int t = 0; t < 4; ++t)
      droppers.emplace_back([&] {
        while (!stop.load()) file->dropCachedPages();
      });
    runOutside("printf 'neu' > '" + path + "'");
    stop = true;
    droppers.clear();
    EXPECT_FALSE(file->leased());
    EXPECT_TRUE(file->text() == original) << "round " << round;
  }
}

TEST_F(MappedCatalogTest, TheLastSaveLetsThePagesGoAndTheRowsStayForALaterSave) {
  Catalog catalog;
  ASSERT_EQ(AnbieterRead(path, catalog, nullptr), CatalogReadState::Complete);
  catalog.set(7, Field::Info, "neu");
  std::vector<ProviderEntry> changed = entries;
  changed[7].Info = "neu";
  AnbieterWrite(path, catalog, true);
  platform::waitForBackgroundWork();
  EXPECT_TRUE(readBytes(path) == writtenFile(changed));
  // Should the program go on after all (a settings file could not be written), the rows
  // are still there, and the next save writes them all.
  EXPECT_EQ(rowsOf(catalog), changed);
  catalog.set(8, Field::Fee, "teuer");
  changed[8].Fee = "teuer";
  AnbieterWrite(path, catalog);
  EXPECT_TRUE(readBytes(path) == writtenFile(changed));
}

TEST_F(MappedCatalogTest, ASaveInPlaceOverTheMappedFileKeepsTheRows) {
  Catalog catalog;
  ASSERT_EQ(AnbieterRead(path, catalog, nullptr), CatalogReadState::Complete);
  // Rows removed and changed, so that the file's records move when it is overwritten.
  catalog.remove(0);
  catalog.set(1, Field::Info, "anders");
  std::vector<ProviderEntry> expected(entries.begin() + 1, entries.end());
  expected[1].Info = "anders";
  {
    // No new file beside the old one: the save overwrites the file this catalogue maps.
    platform::PlantedFileFault inPlace({platform::FileFault::NoNewFile, "NETLISTE.TXT", 0});
    AnbieterWrite(path, catalog);
  }
  EXPECT_TRUE(readBytes(path) == writtenFile(expected));
  EXPECT_EQ(rowsOf(catalog), expected);
  AnbieterWrite(path, catalog);
  EXPECT_TRUE(readBytes(path) == writtenFile(expected));
}

TEST_F(MappedCatalogTest, ChangedAndInsertedRowsAreWrittenBetweenTheRunsOfTheMapping) {
  Catalog catalog;
  ASSERT_EQ(AnbieterRead(path, catalog, nullptr), CatalogReadState::Complete);
  std::vector<ProviderEntry> expected = entries;
  const ProviderEntry added{"Neu", "http://neu.de", "", "E", "", "", ""};
  catalog.insert(10, added);
  expected.insert(expected.begin() + 10, added);
  catalog.set(500, Field::Name, "");  // no name: not written
  expected.erase(expected.begin() + 500);
  catalog.set(700, Field::Profiles, "Web");
  expected[699].Profiles = "Web";
  catalog.remove(2000);
  expected.erase(expected.begin() + 1999);
  AnbieterWrite(path, catalog);
  EXPECT_TRUE(readBytes(path) == writtenFile(expected));
}

// Each change alone, as the only one in its part of the rows: the rows around it still
// come from the mapping in one piece.
TEST_F(MappedCatalogTest, EachKindOfChangeAloneIsWrittenAmidTheRowsOfTheMapping) {
  const ProviderEntry added{"Neu", "http://neu.de", "", "E", "", "", ""};
  const struct {
    const char *what;
    std::function<void(Catalog &)> change;
    std::function<void(std::vector<ProviderEntry> &)> expect;
  } changes[] = {
      {"set", [](Catalog &c) { c.set(2500, Field::Fee, "teuer"); }, [](auto &e) { e[2500].Fee = "teuer"; }},
      {"insert", [&](Catalog &c) { c.insert(2500, added); }, [&](auto &e) { e.insert(e.begin() + 2500, added); }},
      {"remove", [](Catalog &c) { c.remove(2500); }, [](auto &e) { e.erase(e.begin() + 2500); }},
      {"remove rows",
       [](Catalog &c) {
         c.removeRows({100, 2500});
       },
       [](auto &e) {
         e.erase(e.begin() + 2500);
         e.erase(e.begin() + 100);
       }},
      {"append", [&](Catalog &c) { c.append(added); }, [&](auto &e) { e.push_back(added); }},
  };
  for (const auto &change : changes) {
    SCOPED_TRACE(change.what);
    writeBytes(path, writtenFile(entries));
    Catalog catalog;
    ASSERT_EQ(AnbieterRead(path, catalog, nullptr), CatalogReadState::Complete);
    std::vector<ProviderEntry> expected = entries;
    change.change(catalog);
    change.expect(expected);
    AnbieterWrite(path, catalog);
    EXPECT_TRUE(readBytes(path) == writtenFile(expected));
  }
}
