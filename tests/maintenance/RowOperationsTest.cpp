// The row operations of the catalogue: the insert position against the linear walk over the
// names, in and out of name order and while rows come and go, and the new-provider marker.
#include "maintenance/RowOperations.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using catalog::Catalog;
using catalog::Field;
using catalog::ProviderEntry;
using namespace maintenance;

namespace {

void fill(Catalog &catalog, const std::vector<std::string> &names) {
  catalog.clear();
  for (const std::string &name : names) catalog.append(ProviderEntry{name, "http://x", "", "", "", "", ""});
}

// The walk of the rule itself, row by row.
std::size_t linearRow(const Catalog &catalog, std::string_view name) {
  return FindInsertPosition(
      catalog.count(), [&](std::size_t row) { return catalog.get(row, Field::Name); }, name);
}

std::vector<std::string> names(const Catalog &catalog) {
  std::vector<std::string> out;
  for (std::size_t row = 0; row < catalog.count(); ++row) out.emplace_back(catalog.get(row, Field::Name));
  return out;
}

}  // namespace

TEST(FindInsertRowTest, FollowsTheWalkOverTheNames) {
  struct Case {
    std::vector<std::string> catalogue;
    std::string name;
    std::size_t row;
  };
  const Case cases[] = {
      {{}, "Alpha", 0},
      {{""}, "Alpha", 1},
      {{"Alpha", "Beta", "Gamma"}, "Aaron", 0},
      {{"Alpha", "Beta", "Gamma"}, "Delta", 2},
      {{"Alpha", "Beta", "Gamma"}, "Zulu", 3},
      // Equal names go before the first equal row, except when that row is the last.
      {{"Alpha", "Beta", "Beta", "Gamma"}, "BETA", 1},
      {{"Alpha", "Beta", "Gamma"}, "gamma", 3},
      {{"Gamma"}, "GAMMA", 1},
      {{"Gamma"}, "Beta", 0},
      // Only a-z fold; umlauts and every other byte compare by their code, unsigned.
      {{"Zeta"}, "\xC4rger", 1},
      {{"zeta"}, "\xC4rger", 1},
      {{"Zeta", "zeta", "\xE4pfel"}, "\xC4rger", 2},
      {{"a", "z"}, "\xE9t\xE9", 2},
      {{"[Klammer]", "Zeta"}, "_unten", 2},
      // A text that is a prefix of a longer one is smaller.
      {{"Ab", "Abc", "Abd"}, "Ab", 0},
      {{"Ab", "Abc", "Abd"}, "Abb", 1},
      {{"Ab", "Abc", "Abd"}, "ABCD", 2},
      // Out of name order the walk stops at the first row not smaller.
      {{"Mango", "Apple", "Zebra", "Kiwi"}, "Banana", 0},
      {{"Mango", "Apple", "Zebra", "Kiwi"}, "Nut", 2},
      {{"Mango", "Apple", "Zebra", "Kiwi"}, "Zz", 4},
      {{"Mango", "Apple", "Zebra", "Kiwi"}, "Zebra", 2},
      {{"Apple", "Zebra", "Kiwi"}, "Lemon", 1},
      {{"Apple", "Banana", "Kiwi", "Cherry"}, "Date", 2},
      {{"Apple", "Banana", "Cherry", "Aal"}, "Ab", 0},
      {{"Apple", "Banana", "Cherry", "Aal"}, "Aa", 0},
      {{"Banana", "Cherry", "Aal"}, "Ab", 0},
      {{"Apple", "Banana", "Cherry", "Aal"}, "Date", 4},
  };
  for (const Case &c : cases) {
    Catalog catalog;
    fill(catalog, c.catalogue);
    EXPECT_EQ(linearRow(catalog, c.name), c.row) << c.name;
    EXPECT_EQ(FindInsertRow(catalog, c.name), c.row) << c.name;
  }
}

// Large catalogues in and out of name order, changed by inserts at the found place and at
// any place, deletes and renames; after every change the index must give the walk's row.
TEST(FindInsertRowTest, AgreesWithTheWalkWhileTheCatalogueChanges) {
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  // Few letters and short names: many equal names, also in other letter case.
  auto randomName = [&] {
    static const char letters[] = {'a', 'A', 'b', 'B', 'c', '\xC4', '\xE4', ' ', '1'};
    std::string name;
    for (std::size_t n = 1 + pick(4); n > 0; --n) name += letters[pick(sizeof letters)];
    return name;
  };
  enum Order { Sorted, Shuffled, Reversed, NearlySorted };
  for (Order order : {Sorted, Shuffled, Reversed, NearlySorted}) {
    std::vector<std::string> start(3000);
    for (auto &name : start) name = randomName();
    if (order != Shuffled) std::sort(start.begin(), start.end(), NameLess);
    if (order == Reversed) std::reverse(start.begin(), start.end());
    if (order == NearlySorted)
      for (int swaps = 0; swaps < 20; ++swaps) std::swap(start[pick(start.size())], start[pick(start.size())]);
    Catalog catalog;
    fill(catalog, start);
    for (int step = 0; step < 4000; ++step) {
      std::string existing = catalog.count() ? std::string(catalog.get(pick(catalog.count()), Field::Name)) : "";
      for (const std::string &probe : {randomName(), existing, existing + "a"})
        ASSERT_EQ(FindInsertRow(catalog, probe), linearRow(catalog, probe))
            << "order " << order << ", step " << step << ", name '" << probe << "'";
      std::string name = randomName();
      std::size_t action = pick(50);
      if (action < 10) {
        AnbInsert(catalog, pick(catalog.count() + 1), ProviderEntry{randomName(), "", "", "", "", "", ""});
        continue;
      }
      switch (action) {
        case 10:
          if (catalog.count() > 0) AnbDelete(catalog, pick(catalog.count()));
          break;
        case 11:
          if (catalog.count() > 0) catalog.set(pick(catalog.count()), Field::Name, randomName());
          break;
        case 12:
          if (catalog.count() > 0) catalog.set(pick(catalog.count()), Field::Info, "keine Namens\xE4nderung");
          break;
        default:
          // Most inserts into one region, so that one chunk of the index outgrows its size.
          if (step % 2) name.insert(0, "b");
          AnbInsert(catalog, FindInsertRow(catalog, name), ProviderEntry{name, "", "", "", "", "", ""});
      }
    }
  }
}

TEST(FindInsertRowTest, SeesEveryCatalogueAsItIsNow) {
  Catalog first, second;
  fill(first, {"Alpha", "Gamma"});
  fill(second, {"Zeta"});
  EXPECT_EQ(FindInsertRow(first, "Beta"), 1u);
  EXPECT_EQ(FindInsertRow(second, "Beta"), 0u);
  EXPECT_EQ(FindInsertRow(first, "Beta"), 1u);
  fill(first, {"Delta", "Epsilon"});
  EXPECT_EQ(FindInsertRow(first, "Beta"), 0u);
  first.set(0, Field::Name, "Alpha");
  EXPECT_EQ(FindInsertRow(first, "Beta"), 1u);
}

TEST(RowOperationsTest, InsertAndDeleteMoveTheLaterRows) {
  Catalog catalog;
  fill(catalog, {"Alpha", "Gamma"});
  catalog.setResultLine(1, 1);
  AnbInsert(catalog, 1);
  EXPECT_EQ(catalog.entry(1), ProviderEntry{});
  EXPECT_EQ(catalog.resultLineText(1), "");
  EXPECT_EQ(catalog.resultLine(2), 1);  // Gamma keeps its own line number
  AnbInsert(catalog, 3, ProviderEntry{"Zeta", "http://zeta", "AB", "D", "i", "g", "Web"});
  EXPECT_EQ(names(catalog), (std::vector<std::string>{"Alpha", "", "Gamma", "Zeta"}));
  EXPECT_EQ(catalog.entry(3).Profiles, "Web");
  AnbDelete(catalog, 1);
  AnbDelete(catalog, 0);
  EXPECT_EQ(names(catalog), (std::vector<std::string>{"Gamma", "Zeta"}));
}

TEST(RowOperationsTest, DeletingManyRowsAtOnceLeavesTheOthersInOrder) {
  Catalog catalog;
  std::vector<std::string> start;
  start.reserve(10000);
  for (int i = 0; i < 10000; ++i) start.push_back("R" + std::to_string(100000 + i));
  fill(catalog, start);
  catalog.setResultLine(9999, 3);
  std::vector<std::size_t> rows{9998, 0, 5, 5};                            // any order, a row twice
  for (std::size_t row = 2048; row < 6200; row += 3) rows.push_back(row);  // across blocks, one emptied
  for (std::size_t row = 2048; row < 4096; ++row) rows.push_back(row);
  std::vector<std::string> expected;
  for (std::size_t row = 0; row < start.size(); ++row)
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) expected.push_back(start[row]);
  AnbDeleteRows(catalog, rows);
  EXPECT_EQ(names(catalog), expected);
  EXPECT_EQ(catalog.resultLine(catalog.count() - 1), 3);
  EXPECT_EQ(catalog.entry(0).Address, "http://x");
  EXPECT_EQ(FindInsertRow(catalog, "R105000"), linearRow(catalog, "R105000"));
  AnbInsert(catalog, catalog.count(), ProviderEntry{"Zeta", "", "", "", "", "", ""});
  EXPECT_EQ(catalog.get(catalog.count() - 1, Field::Name), "Zeta");
  EXPECT_THROW(AnbDeleteRows(catalog, {catalog.count()}), std::out_of_range);
}

TEST(NewMarkerTest, IsTheTokenNeInEveryForm) {
  struct Case {
    std::string codes;
    bool marked;
    std::string cleared;
  };
  const Case cases[] = {
      {"AB NE ", true, "AB "},
      {"AB CD  NE", true, "AB CD  "},
      {"NE ", true, ""},
      {"NE", true, ""},
      {"ONE KU NE", true, "ONE KU "},
      {"KU ne", true, "KU "},
      {"NE AB NE CD", true, "AB CD"},
      {" NE", true, " "},
      {"NEON", false, "NEON"},
      {"ANE BNE", false, "ANE BNE"},
      {"AB CD", false, "AB CD"},
      {"", false, ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(IsNewProvider(c.codes), c.marked) << c.codes;
    std::string codes = c.codes;
    DeleteNewMarker(codes);
    EXPECT_EQ(codes, c.cleared) << c.codes;
  }
}

TEST(NewMarkerTest, AddNeuAppendsTheTokenAndDeleteNewAnbClearsEveryRow) {
  Catalog catalog;
  for (std::string codes : {"AB CD ", "", "AB", "NEON", "CO NE"})
    catalog.append(ProviderEntry{"N", "A", codes, "", "", "", ""});
  for (std::size_t row = 0; row < 4; ++row) AddNeu(catalog, row);
  std::vector<std::string> marked;
  for (std::size_t row = 0; row < catalog.count(); ++row) marked.emplace_back(catalog.get(row, Field::BranchCodes));
  EXPECT_EQ(marked, (std::vector<std::string>{"AB CD NE ", "NE ", "AB NE ", "NEON NE ", "CO NE"}));
  DeleteNewAnb(catalog);
  std::vector<std::string> cleared;
  for (std::size_t row = 0; row < catalog.count(); ++row) cleared.emplace_back(catalog.get(row, Field::BranchCodes));
  EXPECT_EQ(cleared, (std::vector<std::string>{"AB CD ", "", "AB ", "NEON ", "CO "}));
}
