#include "favourites/ProfileList.h"

#include <gtest/gtest.h>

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
