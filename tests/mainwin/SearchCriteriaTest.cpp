/*
 * Runs single search queries against a small catalogue in memory, without a window or files. A
 * query names a criterion, a selection and a text; the matcher is built from it and the two
 * category tables and is then asked about each row in turn. The row numbers it accepts are
 * compared with a fixed list, so the order of the rows in the fixture is part of every
 * expectation.
 */
#include "search/SearchCriteria.h"

#include <gtest/gtest.h>

using namespace mainwin;
using catalog::ProviderEntry;

namespace {

struct Fixture {
  catalog::Catalog catalog;
  catalog::CategoryTable languages, branches;
  Fixture() {
    languages.append("Deutsch", "D");
    languages.append("Englisch", "E");
    branches.append("Computer", "CO");
    branches.append("Reisen", "RE");
    // The expected lists refer to these rows by position, starting at 0, so new rows belong at the
    // end. Some literals are split because a hex escape takes in every hex digit that follows:
    // "\xDFe" would be read as one too large character.
    const ProviderEntry rows[] = {
        {"Apfel", "http://apfel.de", "COM AB", "D", "Obst und \xD6ko", "", "Standard"},
        {"\xE4rzte", "http://aerzte.de", "RE NE", "DE", "", "", "web"},
        {"\xD6ko", "http://oeko.de", "CO", "E",
         "Stra\xDF"
         "e",
         "", ""},
        {"1&1", "http://1und1.de", "", "", "", "", "Web Standard"},
        {"\xDF"
         "bahn",
         "http://sbahn.de", "RE", "", "", "", ""},
        {"", "http://ohne-name.de", "", "", "", "", ""},
        {"", "", "RE", "D", "leer", "", ""},
        {"\xE9"
         "cole",
         "", "CO", "F", "", "", ""},
    };
    for (const auto &r : rows) catalog.append(r);
  }
  // Rows are tried in ascending order, so results can be compared as whole vectors without
  // sorting.
  std::vector<int> run(SearchQuery q) const {
    RowMatcher matcher(q, languages, branches);
    std::vector<int> rows;
    for (std::size_t r = 0; r < catalog.count(); ++r)
      if (matcher.matches(catalog, r)) rows.push_back(int(r));
    return rows;
  }
};

// A selection of -1 stands for a criterion without a selection box. For the letters the selection
// counts from A, so 'O' - 'A' gives 14.
SearchQuery query(int criterion, int selection, std::string text = {}, std::string profile = {}) {
  SearchQuery q;
  q.criterion = criterion;
  q.selection = selection;
  q.searchText = std::move(text);
  q.profileName = std::move(profile);
  return q;
}

}  // namespace

TEST(RowMatcher, EachCriterionListsItsRows) {
  Fixture f;
  struct Case {
    const char *what;
    SearchQuery q;
    std::vector<int> rows;
  } cases[] = {
      {"A.. also takes \xC4", query(CritAtoZ, 0), {0, 1}},
      {"O.. also takes \xD6", query(CritAtoZ, 'O' - 'A'), {2}},
      {"Sonstige: digits, sharp s, accents, empty name", query(CritAtoZ, OtherLetters), {3, 4, 5, 7}},
      {"Name: umlaut folds both ways", query(CritName, -1, "\xF6"), {2}},
      {"Name: ss does not find sharp s", query(CritName, -1, "ss"), {}},
      {"Name: empty text matches nothing", query(CritName, -1, ""), {}},
      {"Address also searches the branch codes", query(CritAddress, -1, "com"), {0}},
      {"Address and codes are joined by one blank", query(CritAddress, -1, "aerzte.de re"), {1}},
      {"Infos", query(CritInfo, -1, "\xF6ko"), {0}},
      {"Branche matches tokens, not substrings", query(CritBranch, 0), {2, 7}},
      {"Branche RE", query(CritBranch, 1), {1, 4}},
      {"Branche without a table entry", query(CritBranch, 5), {}},
      {"Sprache is a substring match", query(CritLanguage, 0), {0, 1}},
      {"the last language also lists rows without one", query(CritLanguage, 1), {1, 2, 3, 4, 5}},
      {"Neu", query(CritNew, -1), {1}},
      {"Priv. Favoriten folds a-z", query(CritFavourites, 0, "", "WEB"), {1, 3}},
  };
  // For example, the last language has code E. It finds row 2 by "E", row 1 because "DE" contains
  // it, and rows 3, 4 and 5 by their empty field; row 7 with "F" stays out.
  for (const auto &c : cases) EXPECT_EQ(f.run(c.q), c.rows) << c.what;
}

TEST(RowMatcher, RowsWithoutNameAndAddressNeverMatch) {
  Fixture f;
  for (int criterion : {CritAtoZ, CritBranch, CritLanguage, CritInfo}) {
    // Row 6 has an empty name, the branch RE and the info "leer", so the letter, branch and info
    // queries would list it if its missing name and address did not rule it out.
    auto rows = f.run(query(criterion, criterion == CritAtoZ ? OtherLetters : 1, "leer"));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 6), 0) << criterion;
  }
}
