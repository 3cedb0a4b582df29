#include "catalog/Catalog.h"

#include <gtest/gtest.h>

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
