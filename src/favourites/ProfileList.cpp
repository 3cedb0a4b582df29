/*
 * Keeps a list of named favourite profiles with their counts. Entries arrive either ready-made as
 * "name;count" or one by one from blank-separated names, where a name already listed only raises
 * its count. New entries go in by name while sorted_ holds; the first raised count ends that, and
 * later ones are appended until clear() starts afresh.
 */
#include "favourites/ProfileList.h"

#include "platform/Ansi.h"
#include "platform/RunError.h"

#include <QString>

namespace favourites {
namespace {
// The platform's case-insensitive order of names in sorted mode.
bool orderedBefore(std::string_view a, std::string_view b) {
  return platform::fromAnsi(a).compare(platform::fromAnsi(b), Qt::CaseInsensitive) < 0;
}
}  // namespace

// This equality, not orderedBefore, decides whether a name is already in the list.
bool sameProfileName(std::string_view a, std::string_view b) { return platform::equalsIgnoreAsciiCase(a, b); }

void ProfileList::clear() {
  entries_.clear();
  sorted_ = true;
}

void ProfileList::addEntry(std::string_view nameAndCount) {
  // The last semicolon splits, so "A;B;3" gives the name "A;B" and the count 3. Without one the
  // whole text is the name and count keeps its initial value.
  auto semicolon = nameAndCount.rfind(';');
  FavouriteProfile profile;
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
  // Steps past equal names too, so a new entry lands behind those that compare equal.
  if (sorted_) {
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
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    // With an empty list, "Standard Reise standard" gives Reise 1 and Standard 2; the third word
    // clears sorted_, so the next new name goes to the end.
    int index = indexOf(name);
    if (index < 0) {
      insertNew(FavouriteProfile{std::string(name), 1});
    } else {
      ++entries_[std::size_t(index)].count;
      sorted_ = false;
    }
  }
}

}  // namespace favourites
