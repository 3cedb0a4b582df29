/*
 * Decides whether a catalogue row belongs to a search. The RowMatcher constructor turns the query
 * into a prepared form (a needle, a table of 256 letters or a callback) and sets matchNothing_
 * when no row can match. matches() then tests row by row from that form alone, so a changed query
 * needs a new matcher. Text searches fold both sides through UpperCaseUmlaut().
 */
#include "search/SearchCriteria.h"

#include "catalog/CodeList.h"

#include <cstring>

namespace mainwin {
using catalog::Field;

namespace {
constexpr unsigned char UpperAe = 0xC4, UpperOe = 0xD6, UpperUe = 0xDC;

// The caller passes `first` already upper-cased. Selection 0 takes 'A' and 0xC4; selection 26
// takes what no letter entry takes, such as the digit '3', which lies below 'A'.
bool letterMatches(unsigned char first, int selection) {
  if (selection == OtherLetters)
    return first < 'A' || (first > 'Z' && first != UpperAe && first != UpperOe && first != UpperUe);
  unsigned char letter = static_cast<unsigned char>('A' + selection);
  if (first == letter) return true;
  return (letter == 'A' && first == UpperAe) || (letter == 'O' && first == UpperOe) ||
         (letter == 'U' && first == UpperUe);
}
}  // namespace

const char *criterionCaption(int criterion) {
  static const char *const captions[] = {"A - Z", "Name", "Adresse (URL)",   "Branche",         "Sprache",
                                         "Infos", "Neu",  "Priv. Favoriten", "Nicht erreichbar"};
  // There is no bounds check: the criterion must be 0 to 8.
  return captions[criterion];
}

std::string letterEntry(int index) {
  if (index == OtherLetters) return "Sonstige";
  return std::string(1, char('A' + index)) + "..";
}

bool usesSelectionBox(int c) { return c == CritAtoZ || c == CritBranch || c == CritLanguage || c == CritFavourites; }
bool usesSearchField(int c) { return c == CritName || c == CritAddress || c == CritInfo; }

RowMatcher::RowMatcher(const SearchQuery &query, const catalog::CategoryTable &languages,
                       const catalog::CategoryTable &branches)
    : criterion_(query.criterion), selection_(query.selection) {
  switch (criterion_) {
    case CritAtoZ:
      matchNothing_ = selection_ < 0 || selection_ >= LetterEntries;
      // Each possible first byte is decided once here, so that a row costs one table lookup.
      if (!matchNothing_)
        for (int c = 0; c < 256; ++c)
          letters_[std::size_t(c)] =
              letterMatches(static_cast<unsigned char>(catalog::UpperCaseUmlaut(char(c))), selection_);
      break;
    case CritName:
    case CritAddress:
    case CritInfo:
      needle_ = catalog::UpperCaseUmlaut(query.searchText);
      matchNothing_ = needle_.empty();
      break;
    case CritBranch:
    case CritLanguage: {
      const catalog::CategoryTable &table = criterion_ == CritBranch ? branches : languages;
      matchNothing_ = selection_ < 0 || std::size_t(selection_) >= table.size();
      if (!matchNothing_) {
        needle_ = table.Codes[std::size_t(selection_)];
        // The last entry of the language table also takes the rows without any language code.
        // matches() reads this flag for languages only.
        lastLanguage_ = std::size_t(selection_) + 1 == table.size();
      }
      break;
    }
    case CritNew:
      // This code is looked up among a row's branch codes.
      needle_ = "NE";
      break;
    case CritFavourites:
      needle_ = query.profileName;
      break;
    case CritUnreachable:
      addressFails_ = query.addressFails;
      // Calling an empty std::function would throw, so without one no row gets that far.
      matchNothing_ = !addressFails_;
      break;
    default:
      matchNothing_ = true;
  }
}

bool RowMatcher::containsText(std::string_view haystack) const {
  // needle_ is folded already, so only the haystack needs work, and a text that is too short needs
  // none.
  if (haystack.size() < needle_.size()) return false;
  char upper[512];
  // The fixed buffer saves an allocation per row and bounds the search to 512 bytes: an address of
  // 255, the blank and 255 bytes of codes make 511 and fit.
  std::size_t n = haystack.size() < sizeof upper ? haystack.size() : sizeof upper;
  for (std::size_t i = 0; i < n; ++i) upper[i] = catalog::UpperCaseUmlaut(haystack[i]);
  return std::string_view(upper, n).find(needle_) != std::string_view::npos;
}

bool RowMatcher::matches(const catalog::Catalog &catalog, std::size_t row) const {
  if (matchNothing_) return false;
  std::string_view name = catalog.get(row, Field::Name);
  std::string_view address = catalog.get(row, Field::Address);
  // A row with neither name nor address is in no result, whatever the criterion.
  if (name.empty() && address.empty()) return false;
  switch (criterion_) {
    case CritAtoZ:
      // An empty name counts as its first character being below "A".
      return letters_[catalog.nameFirst(row)];
    case CritName:
      return containsText(name);
    case CritAddress: {
      std::string text;
      text.reserve(address.size() + 1 + 255);
      // Address and branch codes form one text, so the search text may hit either; the blank keeps
      // the end of one from running into the start of the other.
      text.append(address).append(" ").append(catalog.get(row, Field::BranchCodes));
      return containsText(text);
    }
    case CritInfo:
      return containsText(catalog.get(row, Field::Info));
    case CritBranch: {
      std::string_view codes = catalog.get(row, Field::BranchCodes);
      return !codes.empty() && catalog::StringExist(needle_, codes);
    }
    case CritLanguage: {
      std::string_view codes = catalog.get(row, Field::LanguageCodes);
      // An empty code is in every text; it stands for no language and matches no row.
      return (!needle_.empty() && codes.find(needle_) != std::string_view::npos) || (lastLanguage_ && codes.empty());
    }
    case CritNew:
      return catalog::StringExist(needle_, catalog.get(row, Field::BranchCodes));
    case CritFavourites: {
      std::string_view profiles = catalog.get(row, Field::Profiles);
      return !profiles.empty() && catalog::StringExist(needle_, profiles);
    }
    case CritUnreachable:
      return addressFails_(address);
  }
  return false;
}

}  // namespace mainwin
