#include "catalog/ProfileList.h"

#include <gtest/gtest.h>
#include <random>

using namespace favourites;

namespace {
// The count behind the semicolon is 0, so the first use of Standard already raises an existing
// entry.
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
  // Standard goes from 0 to 1 and ends sorted mode, so Beta lands behind Zeta instead of after
  // Alpha.
  list.PrivComboAdd("Standard Beta");
  EXPECT_FALSE(list.sorted());
  EXPECT_EQ(contents(list),
            (std::vector<std::pair<std::string, int>>{{"Alpha", 1}, {"Standard", 1}, {"Zeta", 1}, {"Beta", 1}}));
}

// The values cut into parts, each part counted on its own as a reader thread counts it, and
// the parts' tallies merged in order: the list ends as the values one by one leave it. Names
// differ only in case, in umlauts (equal in the sorted order, distinct as names), come with
// double and outer blanks; in half the rounds many more names keep sorted mode on across parts.
TEST(ProfileList, TalliesOfPartsEndAsAddingTheValuesOneByOne) {
  const std::vector<std::string> few = {"a",  "A",  "b", "B",  "\xe4", "\xc4", "Standard", "STANDARD", "\xe4x",
                                        "Ax", "ab", "",  "zz", "Z",    "\xdf", "ss",       "m\xfc",    "M\xdc"};
  std::vector<std::string> many = few;
  for (int i = 0; i < 60; ++i) many.push_back((i % 2 ? "n" : "N") + std::to_string(i * 7 % 60));
  std::mt19937 random(7);
  for (int round = 0; round < 1500; ++round) {
    const std::vector<std::string> &names = round % 2 ? many : few;
    std::vector<std::string> values;
    int count = int(random() % 14);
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
    // Parts of any size, empty ones too.
    std::vector<catalog::ProfileTally> parts(1 + random() % 5);
    for (const auto &value : values) {
      if (random() % 3 == 0) parts.emplace_back();
      parts.back().add(value);
    }
    ProfileList one = startOfRun(), merged = startOfRun();
    for (ProfileList *list : {&one, &merged}) {
      if (round % 3 == 0) list->addEntry("web;2");
      if (round % 7 == 1) {
        // A list in sorted mode whose entries are out of order.
        list->setSorted(false);
        list->addEntry("Alpha;1");
        list->setSorted(true);
      }
    }
    for (const auto &value : values) one.PrivComboAdd(value);
    merged.PrivComboAddTallies(parts);
    ASSERT_EQ(contents(merged), contents(one)) << "round " << round << ": " << ::testing::PrintToString(values);
    ASSERT_EQ(merged.sorted(), one.sorted()) << "round " << round;
  }
}

TEST(ProfileList, FortyThousandNewNamesStandInOrder) {
  std::vector<std::string> values;
  // Counts down from 39999 to 0, so the names arrive in nearly reversed order.
  for (int i = 40000; i-- > 0;) values.push_back("p" + std::to_string(i));
  ProfileList list = startOfRun();
  list.PrivComboAddAll(std::vector<std::string_view>(values.begin(), values.end()));
  ASSERT_EQ(list.size(), 40001u);
  EXPECT_TRUE(list.sorted());
  // Order is by text, not number, so p10 precedes p2. Standard comes last because case is folded:
  // s sorts after p, though a capital S would come before it bytewise.
  EXPECT_EQ(list.entries().front().name, "p0");
  EXPECT_EQ(list.entries()[1].name, "p1");
  EXPECT_EQ(list.entries()[2].name, "p10");
  EXPECT_EQ(list.entries().back().name, "Standard");
}
