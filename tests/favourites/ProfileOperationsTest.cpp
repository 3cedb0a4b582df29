// PrivComboSub, PrivComboClear and DelPrivCombo on the run's profile list.
#include "catalog/ProfileList.h"

#include <gtest/gtest.h>

using namespace favourites;

namespace {
using Contents = std::vector<std::pair<std::string, int>>;

// The list as start-up leaves it after reading these Profiles values in file order.
ProfileList listFrom(std::initializer_list<const char *> values) {
  ProfileList list;
  list.clear();
  list.addEntry("Standard;0");
  for (const char *value : values) list.PrivComboAdd(value);
  return list;
}
Contents contents(const ProfileList &list) {
  Contents out;
  for (const auto &p : list.entries()) out.emplace_back(p.name, p.count);
  return out;
}
}  // namespace

TEST(PrivComboSub, LowersDropsAtZeroAndKeepsStandard) {
  struct Case {
    const char *name;
    Contents expected;
  } cases[] = {
      {"Web", {{"Standard", 0}, {"Web", 1}, {"Zeta", 1}}},
      {" zeta ", {{"Standard", 0}, {"Web", 2}}},                 // trimmed, any case; count 1 drops it
      {"Standard", {{"Standard", 0}, {"Web", 2}, {"Zeta", 1}}},  // already at 0: stays 0
      {"Reisen", {{"Standard", 0}, {"Web", 2}, {"Zeta", 1}}},    // unknown: nothing
  };
  for (const Case &c : cases) {
    ProfileList list = listFrom({"Web Zeta", "Web"});
    list.PrivComboSub(c.name);
    EXPECT_EQ(contents(list), c.expected) << c.name;
  }
}

TEST(PrivComboSub, StandardFallsToZeroAndIsNotDropped) {
  ProfileList list = listFrom({"Standard"});
  list.PrivComboSub("STANDARD");
  list.PrivComboSub("standard");
  EXPECT_EQ(contents(list), (Contents{{"Standard", 0}}));
}

TEST(PrivComboClear, DropsTheProfileAndPutsStandardBackAtZero) {
  // Outside sorted mode "Standard" comes back at the end of the list.
  ProfileList list = listFrom({"Standard Web", "Alpha Web"});
  ASSERT_FALSE(list.sorted());
  list.PrivComboClear("standard");
  EXPECT_EQ(contents(list), (Contents{{"Web", 2}, {"Alpha", 1}, {"Standard", 0}}));
  list.PrivComboClear(" WEB ");
  list.PrivComboClear("Nichts");
  EXPECT_EQ(contents(list), (Contents{{"Alpha", 1}, {"Standard", 0}}));
  EXPECT_FALSE(list.sorted());
}

TEST(PrivComboClear, InSortedModeStandardReturnsToItsPlace) {
  ProfileList list = listFrom({"Zeta Alpha"});
  ASSERT_TRUE(list.sorted());
  list.PrivComboClear("Standard");
  EXPECT_EQ(contents(list), (Contents{{"Alpha", 1}, {"Standard", 0}, {"Zeta", 1}}));
  EXPECT_TRUE(list.sorted());
}

TEST(DelPrivCombo, LowersEveryProfileOfTheLeavingProviderOnce) {
  // Both entries fall to zero during the walk; the second must still be found.
  ProfileList list = listFrom({"Web Zeta", "Standard"});
  list.DelPrivCombo("Web Zeta");
  EXPECT_EQ(contents(list), (Contents{{"Standard", 1}}));

  // A name held twice, in another case, lowers its profile once; Standard at 0 stays.
  list = listFrom({"Web", "Web Alpha", "Web"});
  list.DelPrivCombo("web WEB alpha standard");
  EXPECT_EQ(contents(list), (Contents{{"Standard", 0}, {"Web", 2}}));
}

TEST(DelPrivCombo, WalksEntriesThatFollowADroppedOne) {
  // Alpha drops first; Beta and Gamma behind it must each be visited exactly once.
  ProfileList list = listFrom({"Alpha Beta Gamma", "Beta Gamma"});
  list.DelPrivCombo("Gamma Beta Alpha");
  EXPECT_EQ(contents(list), (Contents{{"Beta", 1}, {"Gamma", 1}, {"Standard", 0}}));
}
