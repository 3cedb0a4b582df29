/*
 * Keeps the profile names with their counts in one vector, where a linear search by name leads to
 * each change of a count. New names go through insertNew, which places them by the shared sorted_
 * flag: in order while it is set, at the end afterwards. PrivComboAdd clears that flag on the
 * first raise of an existing entry, so the order of calls decides the order of the list.
 */
#include "catalog/ProfileList.h"

#include "catalog/CodeList.h"

#include "platform/Ansi.h"
#include "platform/RunError.h"

#include <QString>

namespace favourites {
namespace {
// The platform's case-insensitive order of names in sorted mode.
bool orderedBefore(std::string_view a, std::string_view b) {
  // Unlike sameProfileName this folds umlauts too, so names differing only in an umlaut's case tie
  // here yet stay two profiles.
  return platform::fromAnsi(a).compare(platform::fromAnsi(b), Qt::CaseInsensitive) < 0;
}
}  // namespace

bool sameProfileName(std::string_view a, std::string_view b) { return platform::equalsIgnoreAsciiCase(a, b); }

void ProfileList::clear() {
  entries_.clear();
  sorted_ = true;
}

void ProfileList::addEntry(std::string_view nameAndCount) {
  auto semicolon = nameAndCount.rfind(';');
  FavouriteProfile profile;
  // Without a semicolon the position is npos: the whole text becomes the name and the count stays
  // 0.
  profile.name = std::string(nameAndCount.substr(0, semicolon));
  if (semicolon != std::string_view::npos)
    profile.count = int(platform::parseInteger(nameAndCount.substr(semicolon + 1)));
  insertNew(std::move(profile));
}

int ProfileList::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (sameProfileName(entries_[i].name, name)) return int(i);
  return -1;
}

void ProfileList::insertNew(FavouriteProfile profile) {
  auto at = entries_.end();
  if (sorted_) {
    // The walk passes names that compare equal, so a new name lands behind its ties.
    at = entries_.begin();
    while (at != entries_.end() && !orderedBefore(profile.name, at->name)) ++at;
  }
  entries_.insert(at, std::move(profile));
}

void ProfileList::PrivComboAdd(std::string_view value) {
  std::string_view rest = platform::trimBlanks(value);
  while (!rest.empty()) {
    auto blank = rest.find(' ');
    std::string_view name = rest.substr(0, blank);
    // Just one blank is dropped, so "A  B" gives "A", an empty name and "B".
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    int index = indexOf(name);
    if (index < 0) {
      insertNew(FavouriteProfile{std::string(name), 1});
    } else {
      ++entries_[std::size_t(index)].count;
      // "Web web" into an empty list gives one entry "Web" with count 2, and later new names are
      // appended.
      sorted_ = false;
    }
  }
}

void ProfileList::PrivComboSub(std::string_view name) {
  name = platform::trimBlanks(name);
  for (std::size_t i = entries_.size(); i-- > 0;) {
    FavouriteProfile &entry = entries_[i];
    if (!sameProfileName(entry.name, name)) continue;
    // From 1, "Standard" goes to 0 and others are erased; from 0 this gives -1, which no branch
    // takes, so the entry stays.
    int lowered = entry.count - 1;
    if (lowered > 0)
      entry.count = lowered;
    else if (lowered == 0 && !sameProfileName(entry.name, StandardProfile))
      entries_.erase(entries_.begin() + std::ptrdiff_t(i));
    else if (lowered == 0)
      entry.count = 0;
    return;  // names are unique in the list
  }
}

void ProfileList::PrivComboClear(std::string_view name) {
  name = platform::trimBlanks(name);
  for (std::size_t i = entries_.size(); i-- > 0;) {
    if (!sameProfileName(entries_[i].name, name)) continue;
    bool standard = sameProfileName(entries_[i].name, StandardProfile);
    entries_.erase(entries_.begin() + std::ptrdiff_t(i));
    if (standard) insertNew(FavouriteProfile{StandardProfile, 0});
    return;  // names are unique; going on could meet the "Standard" just put back
  }
}

void ProfileList::DelPrivCombo(std::string_view value) {
  // The walk goes over the names as they stood at its start, so that an entry dropped by
  // an earlier step neither hides nor repeats another.
  std::vector<std::string> names;
  for (const auto &entry : entries_) names.push_back(entry.name);
  for (const std::string &name : names)
    if (catalog::StringExist(name, value)) PrivComboSub(name);
}

}  // namespace favourites
