#include "catalog/Catalog.h"

#include <gtest/gtest.h>
#include <functional>

using namespace catalog;

namespace {
ProviderEntry named(const std::string &name) { return ProviderEntry{name, "http://" + name, "", "", "", "", ""}; }
std::vector<std::string> names(const Catalog &c) {
  std::vector<std::string> out;
  for (std::size_t r = 0; r < c.count(); ++r) out.emplace_back(c.get(r, Field::Name));
  return out;
}
}  // namespace

TEST(Catalog, InsertAndRemoveKeepEveryColumnInStepAcrossBlocks) {
  Catalog catalog;
  std::vector<std::string> expected;
  for (int i = 0; i < 5000; ++i) {
    catalog.append(named("n" + std::to_string(i)));
    expected.push_back("n" + std::to_string(i));
  }
  // Enough insertions at one place to split a block, then deletions that empty one.
  for (int i = 0; i < 3000; ++i) {
    catalog.insert(100, named("x" + std::to_string(i)));
    expected.insert(expected.begin() + 100, "x" + std::to_string(i));
  }
  for (int i = 0; i < 2500; ++i) {
    catalog.remove(4000);
    expected.erase(expected.begin() + 4000);
  }
  catalog.insert(catalog.count(), named("last"));
  expected.push_back("last");
  ASSERT_EQ(names(catalog), expected);
  for (std::size_t r = 0; r < catalog.count(); r += 97)
    EXPECT_EQ(catalog.get(r, Field::Address), "http://" + expected[r]);
}

TEST(Catalog, SetCutsAt255AndKeepsTheOtherFields) {
  Catalog catalog;
  catalog.append(ProviderEntry{"N", "A", "B", "S", "I", "G", "P"});
  catalog.set(0, Field::Info, std::string(300, 'i'));
  ProviderEntry e = catalog.entry(0);
  EXPECT_EQ(e.Info, std::string(255, 'i'));
  EXPECT_EQ(e.Name, "N");
  EXPECT_EQ(e.Profiles, "P");
}

TEST(Catalog, ResultLineIsEmptyTextUntilSet) {
  Catalog catalog;
  catalog.append(named("a"));
  EXPECT_EQ(catalog.resultLineText(0), "");
  catalog.setResultLine(0, 12);
  EXPECT_EQ(catalog.resultLineText(0), "12");
  catalog.insert(0, named("b"));
  EXPECT_EQ(catalog.resultLine(1), 12) << "the result line moves with its row";
}

TEST(Catalog, DeletingEveryRowOfABlockDropsTheBlockAndKeepsTheRest) {
  Catalog catalog;
  std::vector<std::string> expected;
  for (int i = 0; i < 5000; ++i) {  // blocks of 2048, 2048 and 904 rows
    catalog.append(named("n" + std::to_string(i)));
    expected.push_back("n" + std::to_string(i));
  }
  ASSERT_EQ(catalog.blockCount(), 3u);
  for (int i = 0; i < 2048; ++i) catalog.remove(2048);  // the whole middle block
  expected.erase(expected.begin() + 2048, expected.begin() + 4096);
  EXPECT_EQ(catalog.blockCount(), 2u);
  // The rows behind the dropped block are found, changed, inserted before and removed.
  catalog.insert(2048, named("mitte"));
  expected.insert(expected.begin() + 2048, "mitte");
  catalog.set(2050, Field::Address, "http://geaendert");
  catalog.remove(catalog.count() - 1);
  expected.pop_back();
  ASSERT_EQ(names(catalog), expected);
  EXPECT_EQ(catalog.get(2050, Field::Address), "http://geaendert");
  EXPECT_EQ(catalog.get(2049, Field::Address), "http://" + expected[2049]);
  for (std::size_t i = 0; i < 2048; ++i) catalog.remove(0);  // the first block
  EXPECT_EQ(catalog.get(0, Field::Name), "mitte");
}

TEST(Catalog, SetOverwritesInPlaceAndCompactsOnceDeadBytesPassTheLiveOnes) {
  Catalog catalog;
  for (int i = 0; i < 20000; ++i)
    catalog.append(ProviderEntry{"n" + std::to_string(i), "http://a", "", "", "", "", ""});
  // Ten passes as adding to a profile and deleting it again do them: after the first has
  // moved every record, the rest write in place.
  std::size_t afterFirstPass = 0;
  for (int pass = 0; pass < 10; ++pass) {
    for (std::size_t row = 0; row < catalog.count(); ++row)
      catalog.set(row, Field::Profiles, pass % 2 == 0 ? "Reisen " : "");
    if (pass == 0) afterFirstPass = catalog.arenaBytes();
    EXPECT_LE(catalog.deadBytes(), catalog.arenaBytes() - catalog.deadBytes()) << pass;
  }
  EXPECT_EQ(catalog.arenaBytes(), afterFirstPass);
  // Growing every record each pass: memory stays bounded by twice the live bytes.
  for (int pass = 0; pass < 5; ++pass)
    for (std::size_t row = 0; row < catalog.count(); ++row)
      catalog.set(
          row, Field::Info,
          std::string(std::size_t(10 * (pass + 1)), char('a' + pass)) + catalog.get(row, Field::Name).data()[0]);
  EXPECT_LE(catalog.deadBytes(), catalog.arenaBytes() - catalog.deadBytes());
  for (std::size_t row = 0; row < catalog.count(); row += 1999) {
    ProviderEntry e = catalog.entry(row);
    EXPECT_EQ(e.Name, "n" + std::to_string(row));
    EXPECT_EQ(e.Info, std::string(50, 'e') + "n");
    EXPECT_EQ(e.Profiles, "");
    EXPECT_EQ(e.Address, "http://a");
  }
}

TEST(Catalog, SetTakesAValueFromAnotherFieldOfTheSameRecord) {
  Catalog catalog;
  catalog.append(ProviderEntry{"Name", "http://adresse", "AB", "D", "Info", "Gebuehr", "Standard"});
  catalog.set(0, Field::Info, catalog.get(0, Field::Address));         // longer: the record moves
  catalog.set(0, Field::Address, catalog.get(0, Field::BranchCodes));  // shorter: in place
  EXPECT_EQ(catalog.entry(0), (ProviderEntry{"Name", "AB", "AB", "D", "http://adresse", "Gebuehr", "Standard"}));
}

// The change count decides whether an exit may leave the file alone, and the name stamp
// whether the insert-position index holds: every change to the rows moves the first, every
// change to the names or the row order the second.
TEST(Catalog, EveryChangeOfTheRowsIsCounted) {
  struct Case {
    const char *name;
    std::function<void(Catalog &)> change;
    bool namesChange;
  } cases[] = {
      {"set of a name", [](Catalog &c) { c.set(1, Field::Name, "x"); }, true},
      {"set of another field", [](Catalog &c) { c.set(1, Field::Profiles, "Web"); }, false},
      {"append", [](Catalog &c) { c.append(named("d")); }, true},
      {"insert", [](Catalog &c) { c.insert(0, named("0")); }, true},
      {"remove", [](Catalog &c) { c.remove(2); }, true},
      {"removeRows",
       [](Catalog &c) {
         c.removeRows({0, 2});
       },
       true},
      {"clear", [](Catalog &c) { c.clear(); }, true},
      {"takeRows",
       [](Catalog &c) {
         Catalog other;
         other.append(named("e"));
         c.takeRows(other);
         c.takeArena(other);
       },
       true},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    Catalog catalog;
    for (const char *n : {"a", "b", "c"}) catalog.append(named(n));
    const auto changes = catalog.changes();
    const auto stamp = catalog.nameStamp();
    k.change(catalog);
    EXPECT_GT(catalog.changes(), changes);
    EXPECT_EQ(!(catalog.nameStamp() == stamp), k.namesChange);
  }
}
