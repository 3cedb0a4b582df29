// The changes of Profiles values behind the favourite commands and dialogs.
#include "favourites/ProfileEdits.h"

#include <gtest/gtest.h>

using namespace favourites;
using catalog::Field;

namespace {
using Contents = std::vector<std::pair<std::string, int>>;

// Holds a catalog and the profile list that belongs to it. Each value passed in becomes one row,
// in order, so the row numbers handed to the edits below are positions in the initializer list.
// The list starts with only Standard at 0, and the names in the values are then counted on top of
// it.
struct Fixture {
  catalog::Catalog catalog;
  ProfileList profiles;
  explicit Fixture(std::initializer_list<const char *> values) {
    profiles.clear();
    profiles.addEntry("Standard;0");
    int n = 0;
    for (const char *value : values) {
      catalog::ProviderEntry e;
      e.Name = "Anbieter " + std::to_string(n++);
      e.Address = "http://example.org/";
      e.Profiles = value;
      catalog.append(e);
      // An empty value holds no name, so it makes a row but leaves the counts alone.
      if (*value) profiles.PrivComboAdd(value);
    }
  }
  std::vector<std::string> values() const {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < catalog.count(); ++r) out.emplace_back(catalog.get(r, Field::Profiles));
    return out;
  }
  Contents contents() const {
    Contents out;
    for (const auto &p : profiles.entries()) out.emplace_back(p.name, p.count);
    return out;
  }
};
}  // namespace

TEST(ProfileNameCheck, RefusesShortLongAndBlankNames) {
  struct Case {
    const char *name;
    // The expected message in Windows-1252 bytes; an empty string means that the name is accepted.
    const char *fault;
  } cases[] = {
      {"ab", "Bitte einen mindestens dreistelligen Namen w\xE4hlen"},
      {"abc", ""},
      {"abcdefghijklmno", ""},
      {"abcdefghijklmnop", "Bitte nicht mehr als 15 Zeichen verwenden"},
      {"Reise Ziel", "Bitte keine Leerzeichen verwenden."},
      {" Reiseziel", "Bitte keine Leerzeichen verwenden."},
      {"\xC4rzte", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(profileNameFault(c.name), c.fault) << c.name;
}

TEST(ProfileValueEdits, RemoveWholeWordsWithTheirBlank) {
  struct Case {
    // The name may differ in case from the word in the value. The blank behind a removed word goes
    // with it: from "Web Standard Web ", removing WEB once leaves "Standard Web " and removing it
    // throughout leaves "Standard ". Webseiten stays, because only whole words match.
    const char *value, *name, *first, *every;
  } cases[] = {
      {"Standard Web", "Web", "Standard ", "Standard "},
      {"Webseiten Web", "Web", "Webseiten ", "Webseiten "},
      {"Standard Web Webseiten", "web", "Standard Webseiten", "Standard Webseiten"},
      {"Web Standard Web ", "WEB", "Standard Web ", "Standard "},
      {"Standard", "Web", "Standard", "Standard"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(withFirstProfileRemoved(c.value, c.name), c.first) << c.value;
    EXPECT_EQ(withEveryProfileRemoved(c.value, c.name), c.every) << c.value;
  }
}

TEST(ProfileValueEdits, AddAppendsNameAndBlankWithinTheCapacity) {
  EXPECT_EQ(withProfileAdded("", "Web"), "Web ");
  EXPECT_EQ(withProfileAdded("Standard", "Web"), "Standard Web ");
  EXPECT_EQ(withProfileAdded("Standard ", "Web"), "Standard Web ");
  std::string full(248, 'x');  // "P:", 248 and " Web " make a line of 255, one more does not fit
  // 248 characters plus a blank, three letters and a blank make 253, the longest value that is
  // accepted.
  EXPECT_EQ(withProfileAdded(full, "Web")->size(), 253u);
  // 249 + 5 = 254 is over the limit, so there is no value at all rather than a shortened one.
  EXPECT_FALSE(withProfileAdded(full + "x", "Web").has_value());
}

TEST(AddToProfile, AddsOnceAndCountsEachAddition) {
  Fixture f({"", "Web", "Standard"});
  // Row 2 already holds Standard and is skipped without being reported as refused. Its count rises
  // from 1 to 3, for rows 0 and 1.
  EXPECT_TRUE(addToProfile(f.catalog, f.profiles, {0, 1, 2}, "Standard").empty());
  EXPECT_TRUE(addToProfile(f.catalog, f.profiles, {0}, "Standard").empty());
  // Typed as "web" while Web exists: the value receives "web", Web is counted.
  addToProfile(f.catalog, f.profiles, {0}, "web");
  EXPECT_EQ(f.values(), (std::vector<std::string>{"Standard web ", "Web Standard ", "Standard"}));
  EXPECT_EQ(f.contents(), (Contents{{"Standard", 3}, {"Web", 2}}));
}

TEST(AddToProfile, RefusesARowWhoseValueWouldOutgrowTheCapacity) {
  std::string full(250, 'y');
  Fixture f({"", full.c_str()});
  // The fixture has counted the 250 letter word as a profile. Starting the list afresh leaves only
  // what the call itself adds.
  f.profiles.clear();
  f.profiles.addEntry("Standard;0");
  // Row 1 would need 250 + 8 = 258 characters. It is returned as refused and keeps its value,
  // while row 0 is still changed and is the only one counted.
  EXPECT_EQ(addToProfile(f.catalog, f.profiles, {0, 1}, "Reisen"), (std::vector<std::size_t>{1}));
  EXPECT_EQ(f.values(), (std::vector<std::string>{"Reisen ", full}));
  EXPECT_EQ(f.contents(), (Contents{{"Reisen", 1}, {"Standard", 0}}));
}

TEST(DeleteProfile, TakesTheNameOutOfEveryValue) {
  Fixture f({"Standard Web Webseiten", "web", "Standard", "Webseiten"});
  // Case is ignored, so row 1 with "web" ends up empty, and Web leaves the list with its last use.
  deleteProfile(f.catalog, f.profiles, "Web");
  EXPECT_EQ(f.values(), (std::vector<std::string>{"Standard Webseiten", "", "Standard", "Webseiten"}));
  EXPECT_EQ(f.contents(), (Contents{{"Standard", 2}, {"Webseiten", 2}}));
  // Standard can be taken out of the values too, but its entry survives at 0 and here moves behind
  // Webseiten.
  deleteProfile(f.catalog, f.profiles, "Standard");
  EXPECT_EQ(f.values(), (std::vector<std::string>{"Webseiten", "", "", "Webseiten"}));
  EXPECT_EQ(f.contents(), (Contents{{"Webseiten", 2}, {"Standard", 0}}));
}

TEST(ChangePrivFav, RenamesOntoAnExistingProfileAndMerges) {
  Fixture f({"Web Reisen", "Web", "Reisen Standard"});
  // The old name is cleared from the list first; the rename that follows then counts only what it
  // writes into the values.
  f.profiles.PrivComboClear("Web");
  EXPECT_TRUE(ChangePrivFav(f.catalog, f.profiles, "Web", "Reisen").empty());
  EXPECT_EQ(f.values(), (std::vector<std::string>{"Reisen Reisen", "Reisen", "Reisen Standard"}));
  // Reisen had 2 uses and gains one for each of the two renamed rows. Row 0 now holds it twice,
  // and both count.
  EXPECT_EQ(f.contents(), (Contents{{"Reisen", 4}, {"Standard", 1}}));
}

TEST(ChangePrivFav, SameNameMovesItToTheEnd) {
  Fixture f({"Alpha Standard", "Standard"});
  f.profiles.PrivComboClear("Alpha");
  // A rename takes the old word out and appends the new one, so even an unchanged name changes its
  // place in the value.
  ChangePrivFav(f.catalog, f.profiles, "Alpha", "Alpha");
  EXPECT_EQ(f.values(), (std::vector<std::string>{"Standard Alpha", "Standard"}));
  EXPECT_EQ(f.contents(), (Contents{{"Standard", 2}, {"Alpha", 1}}));
}

TEST(ChangePrivFav, ARowThatWouldOutgrowTheCapacityKeepsTheOldName) {
  std::string longValue = std::string(249, 'z') + " Abc";  // 253; "Abcdefghijklmno" would give 265
  Fixture f({longValue.c_str(), "Abc"});
  f.profiles.PrivComboClear("Abc");
  // Only row 0 is refused. Row 1 is renamed all the same, so one long value does not stop the
  // others.
  EXPECT_EQ(ChangePrivFav(f.catalog, f.profiles, "Abc", "Abcdefghijklmno"), (std::vector<std::size_t>{0}));
  EXPECT_EQ(f.values(), (std::vector<std::string>{longValue, "Abcdefghijklmno"}));
  // Clearing had dropped Abc from the list; the refused row still uses it, so the rename puts it
  // back with a count of 1.
  EXPECT_EQ(f.contents(), (Contents{{"Standard", 0}, {std::string(249, 'z'), 1}, {"Abc", 1}, {"Abcdefghijklmno", 1}}));
}
