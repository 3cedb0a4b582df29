#pragma once
// The eight search criteria and the test of one catalogue row against the chosen one.
#include "catalog/Catalog.h"
#include "catalog/Categories.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace mainwin {

enum SearchCriterion : int {
  CritAtoZ = 0,
  CritName = 1,
  CritAddress = 2,
  CritBranch = 3,
  CritLanguage = 4,
  CritInfo = 5,
  CritNew = 6,
  CritFavourites = 7,
  CritUnreachable = 8,  // the rows whose address failed its last check
};

inline constexpr int LetterEntries = 27;  // "A.." to "Z.." and "Sonstige"
inline constexpr int OtherLetters = 26;   // index of "Sonstige"

// The captions of the criterion box, in index order, and the 27 letter entries.
const char *criterionCaption(int criterion);
std::string letterEntry(int index);

// Whether the criterion shows the selection box, the search field, or neither.
bool usesSelectionBox(int criterion);
bool usesSearchField(int criterion);

struct SearchQuery {
  int criterion = CritAtoZ;
  int selection = -1;       // selected index of the selection box, -1 for none
  std::string searchText;   // the search field, Windows-1252
  std::string profileName;  // the selected profile (criterion 7)
  // Whether an address failed its last check (criterion 8); no row matches without it.
  std::function<bool(std::string_view)> addressFails;
};

// Tests rows against one query. Built once per search pass; cheap per row.
class RowMatcher {
 public:
  RowMatcher(const SearchQuery &query, const catalog::CategoryTable &languages, const catalog::CategoryTable &branches);
  bool matches(const catalog::Catalog &catalog, std::size_t row) const;

 private:
  bool containsText(std::string_view haystack) const;
  int criterion_;
  int selection_;
  std::string needle_;  // upper-cased search text, or the code / profile name
  bool lastLanguage_ = false;
  bool matchNothing_ = false;
  std::array<bool, 256> letters_{};  // "A - Z": whether a name's first byte is the chosen letter
  std::function<bool(std::string_view)> addressFails_;
};

}  // namespace mainwin
