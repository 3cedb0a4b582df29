#include "catalog/ProfileList.h"

#include <gtest/gtest.h>
#include <random>

using namespace favourites;

namespace {
ProfileList startOfRun() {
  ProfileList list;
  list.clear();
  list.addEntry("Standard;0");
  return list;
}
std::vector<std::pair<std::string, int>> contents(const ProfileList &list) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto &p : list.entries()) out.emplace_back(p.name, p.count);
  return out;
}
}  // namespace

TEST(ProfileList, CountsNamesInTheCaseOfTheirFirstOccurrence) {
  ProfileList list = startOfRun();
  for (const char *value : {"Standard Web", "standard web", "WEB"}) list.PrivComboAdd(value);
  EXPECT_EQ(contents(list), (std::vector<std::pair<std::string, int>>{{"Standard", 2}, {"Web", 3}}));
}

TEST(ProfileList, SortedModeEndsWithTheFirstRaisedCount) {
  ProfileList list = startOfRun();
  list.PrivComboAdd("Zeta Alpha");
  EXPECT_TRUE(list.sorted());
  list.PrivComboAdd("Standard Beta");
  EXPECT_FALSE(list.sorted());
  EXPECT_EQ(contents(list),
            (std::vector<std::pair<std::string, int>>{{"Alpha", 1}, {"Standard", 1}, {"Zeta", 1}, {"Beta", 1}}));
}

// Values of names that differ only in case, in umlauts (equal in the sorted order, distinct
// as names), with double and outer blanks.
TEST(ProfileList, AddingAllValuesAtOnceEndsAsAddingThemOneByOne) {
  const std::vector<std::string> names = {"a",  "A",  "b", "B",  "\xe4", "\xc4", "Standard", "STANDARD", "\xe4x",
                                          "Ax", "ab", "",  "zz", "Z",    "\xdf", "ss",       "m\xfc",    "M\xdc"};
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> values;
    int count = int(random() % 12);
    for (int v = 0; v < count; ++v) {
      std::string value = random() % 4 == 0 ? " " : "";
      int tokens = 1 + int(random() % 4);
      for (int t = 0; t < tokens; ++t) {
        if (t) value += random() % 5 == 0 ? "  " : " ";
        value += names[random() % names.size()];
      }
      if (random() % 4 == 0) value += " ";
      values.push_back(value);
    }
    ProfileList one = startOfRun(), all = startOfRun();
    if (round % 3 == 0) {
      one.addEntry("web;2");
      all.addEntry("web;2");
    }
    for (const auto &value : values) one.PrivComboAdd(value);
    all.PrivComboAddAll(std::vector<std::string_view>(values.begin(), values.end()));
    ASSERT_EQ(contents(all), contents(one)) << "round " << round;
    ASSERT_EQ(all.sorted(), one.sorted()) << "round " << round;
  }
}

TEST(ProfileList, FortyThousandNewNamesStandInOrder) {
  std::vector<std::string> values;
  for (int i = 40000; i-- > 0;) values.push_back("p" + std::to_string(i));
  ProfileList list = startOfRun();
  list.PrivComboAddAll(std::vector<std::string_view>(values.begin(), values.end()));
  ASSERT_EQ(list.size(), 40001u);
  EXPECT_TRUE(list.sorted());
  EXPECT_EQ(list.entries().front().name, "p0");
  EXPECT_EQ(list.entries()[1].name, "p1");
  EXPECT_EQ(list.entries()[2].name, "p10");
  EXPECT_EQ(list.entries().back().name, "Standard");
}
