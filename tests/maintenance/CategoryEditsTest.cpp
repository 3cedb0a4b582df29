// Codes for new categories and the removal of a deleted category's code from the entries.
#include "maintenance/CategoryEdits.h"

#include <gtest/gtest.h>
#include <cctype>

using catalog::CategoryTable;
using maintenance::BranchSelector;
using maintenance::LanguageSelector;

namespace {

// Names each category after its code, so the cases need to list only the codes that are taken.
CategoryTable tableOf(const std::vector<std::string> &codes) {
  CategoryTable table;
  for (const std::string &code : codes) table.append("Name " + code, code);
  return table;
}

// The codes `prefix` followed by each character from `first` to `last`.
std::vector<std::string> run(const std::string &prefix, int first, int last = 255) {
  // The counter is an int because a char could never exceed 255 and the loop would not end. With
  // the default `last`, run("", 'A') yields the 191 one-character codes from 65 to 255.
  std::vector<std::string> codes;
  for (int c = first; c <= last; ++c) codes.push_back(prefix + char(c));
  return codes;
}

// `taken` holds the codes already in the table and `code` the one expected for `name`. `what` also
// becomes part of the test's name, so two cases must not share the same text.
struct CodeCase {
  const char *what;
  int selector;
  std::vector<std::string> taken;
  std::string name;
  std::string code;
};

class GetKuerzelTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GetKuerzelTest, YieldsTheFirstFreeCandidate) {
  const CodeCase &c = GetParam();
  // The result is empty when no candidate is free, so the ASSERT has to stop the test before the
  // value is read.
  std::optional<std::string> code = maintenance::GetKuerzel(tableOf(c.taken), c.name, c.selector);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, c.code);
}

// A language starts with the first letter of the name in upper case and, if that is taken, goes on
// from A by character code, past Z to "[". A branch tries the first two letters, then the first
// letter followed by A, B and so on, and passes over NE. In the last case K with 65 to 96 is
// taken; as case is ignored, Ka to Kz count as taken too, so the next free code is K with 123,
// "K{".
INSTANTIATE_TEST_SUITE_P(
    Codes, GetKuerzelTest,
    ::testing::Values(CodeCase{"first language", LanguageSelector, {}, "Deutsch", "D"},
                      CodeCase{"language letter taken", LanguageSelector, {"D"}, "D\xE4nisch", "A"},
                      CodeCase{"lower-case name", LanguageSelector, {}, "latein", "L"},
                      CodeCase{"umlaut not folded", LanguageSelector, {}, "\xE4gyptisch", "\xE4"},
                      CodeCase{"language codes compare exactly", LanguageSelector, {"d"}, "Deutsch", "D"},
                      CodeCase{"past Z", LanguageSelector, run("", 'A', 'Z'), "Deutsch", "["},
                      CodeCase{"first branch", BranchSelector, {}, "Kunst", "KU"},
                      CodeCase{"branch pair taken", BranchSelector, {"KU"}, "Kultur", "KA"},
                      CodeCase{"next in the run", BranchSelector, {"KU", "KA"}, "Kultur", "KB"},
                      CodeCase{"one letter", BranchSelector, {}, "x", "XA"},
                      CodeCase{"marker is never a code", BranchSelector, {}, "Netz", "NA"},
                      CodeCase{"marker skipped in the run", BranchSelector, {"NA", "NB", "NC", "ND"}, "Netz", "NF"},
                      CodeCase{"marker skipped, NA taken", BranchSelector, {"NA"}, "Nebel", "NB"},
                      CodeCase{"blank in the pair", BranchSelector, {}, "A Cappella", "AA"},
                      CodeCase{"branch codes compare without case", BranchSelector, {"ku"}, "Kunst", "KA"},
                      CodeCase{"a-z of the run taken", BranchSelector, run("K", 'A', 96), "Kunst", "K{"}),
    [](const auto &info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so blanks and hyphens are
      // replaced. The cast keeps std::isalnum from getting a negative value, for which it is
      // undefined.
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(GetKuerzel, NoFreeCandidateGivesNothing) {
  EXPECT_FALSE(maintenance::GetKuerzel(tableOf(run("", 'A')), "Deutsch", LanguageSelector).has_value());
  EXPECT_FALSE(maintenance::GetKuerzel(tableOf(run("K", 'A')), "Kunst", BranchSelector).has_value());
  // One free character left at the very end of the run.
  std::vector<std::string> allButLast = run("", 'A');
  // Takes character 255 out of the table again, so a search that stopped one step early would find
  // nothing here.
  allButLast.pop_back();
  EXPECT_EQ(maintenance::GetKuerzel(tableOf(allButLast), "Deutsch", LanguageSelector), std::string(1, char(255)));
}

struct DeleteCase {
  std::string field;
  std::string code;
  int selector;
  std::string kept;
};

class DeleteCodeTest : public ::testing::TestWithParam<DeleteCase> {};

// DeleteCode changes the string it is given, so the test works on a copy and can still show the
// original field when a case fails.
TEST_P(DeleteCodeTest, RemovesWholeCodesWithTheBlankBehind) {
  const DeleteCase &c = GetParam();
  std::string field = c.field;
  maintenance::DeleteCode(field, c.code, c.selector);
  EXPECT_EQ(field, c.kept) << "'" << c.field << "' without '" << c.code << "'";
}

// One blank behind a removed code goes with it and a blank in front stays: "KU CO  NE" loses "CO "
// and becomes "KU  NE", with the marker's own blank kept. Branch codes match without regard to
// case, language codes exactly, and an empty code removes nothing.
INSTANTIATE_TEST_SUITE_P(
    Fields, DeleteCodeTest,
    ::testing::Values(
        DeleteCase{"AB KU CD ", "KU", BranchSelector, "AB CD "}, DeleteCase{"E", "E", LanguageSelector, ""},
        DeleteCase{"COM KU", "CO", BranchSelector, "COM KU"}, DeleteCase{"ET", "E", LanguageSelector, "ET"},
        DeleteCase{"KU CO  NE", "CO", BranchSelector, "KU  NE"}, DeleteCase{"AB KU", "KU", BranchSelector, "AB "},
        DeleteCase{"KU ku KU ", "KU", BranchSelector, ""}, DeleteCase{"AB ku", "KU", BranchSelector, "AB "},
        DeleteCase{"e", "E", LanguageSelector, "e"}, DeleteCase{" KU", "KU", BranchSelector, " "},
        DeleteCase{"AB KU", "", BranchSelector, "AB KU"}, DeleteCase{"", "KU", BranchSelector, ""}));

TEST(DeleteAnbKuerz, ChangesOnlyTheColumnOfTheTable) {
  catalog::Catalog catalog;
  // KU stands in every column, so a deletion that reached beyond the branch codes would show. In
  // the second entry KUN must survive, because only whole codes count.
  catalog.append(catalog::ProviderEntry{"KU", "KU", "AB KU ", "KU", "KU", "KU", "KU"});
  catalog.append(catalog::ProviderEntry{"Zwei", "http://z", "KUN", "E", "", "", ""});
  maintenance::DeleteAnbKuerz(catalog, "KU", BranchSelector);
  EXPECT_EQ(catalog.entry(0), (catalog::ProviderEntry{"KU", "KU", "AB ", "KU", "KU", "KU", "KU"}));
  EXPECT_EQ(catalog.get(1, catalog::Field::BranchCodes), "KUN");
  maintenance::DeleteAnbKuerz(catalog, "E", LanguageSelector);
  EXPECT_EQ(catalog.get(1, catalog::Field::LanguageCodes), "");
  EXPECT_EQ(catalog.get(0, catalog::Field::LanguageCodes), "KU");
}

}  // namespace
