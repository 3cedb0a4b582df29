// Counting the profiles of many Profiles values at once, as the catalogue's load does.
#include "catalog/ProfileList.h"

#include "platform/Ansi.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <unordered_map>

namespace favourites {
namespace {

// Where a name of the walk stands: an entry of the list, a new name met in sorted mode, or
// one met after it.
enum class Among { Entries, Joining, AtEnd };
struct Place {
  Among among;
  std::size_t at;
};
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, Place, NameHash, std::equal_to<>>;

// The platform's order of names in sorted mode, as insertNew applies it.
struct SortKeyed {
  QString key;
  std::size_t from;
};
bool keyBefore(const SortKeyed &a, const SortKeyed &b) { return a.key.compare(b.key, Qt::CaseInsensitive) < 0; }

}  // namespace

void ProfileList::PrivComboAddAll(const std::vector<std::string_view> &values) {
  std::vector<catalog::ProfileTally> one(1);
  for (std::string_view value : values) one.front().add(value);
  PrivComboAddTallies(one);
}

void ProfileList::PrivComboAddTallies(const std::vector<catalog::ProfileTally> &tallies) {
  NameIndex index;
  index.reserve(entries_.size() + 64);
  for (std::size_t i = 0; i < entries_.size(); ++i)
    index.emplace(platform::upperAscii(entries_[i].name), Place{Among::Entries, i});

  // The values one by one would insert every new name at its sorted place until the first
  // raise of a count, and add the later ones at the end: the walk keeps the two kinds apart
  // and counts on into them.
  std::vector<FavouriteProfile> joining, atEnd;
  bool sorted = sorted_;
  for (const catalog::ProfileTally &tally : tallies) {
    const auto &names = tally.names();
    const std::size_t repeatAt = tally.repeats() ? tally.namesBeforeRepeat() : names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The names behind a part's first repeat came after a raise.
      if (i == repeatAt) sorted = false;
      const catalog::ProfileTally::Name &name = names[i];
      auto found = index.find(std::string_view(name.key));
      if (found == index.end()) {
        std::vector<FavouriteProfile> &into = sorted ? joining : atEnd;
        index.emplace(name.key, Place{sorted ? Among::Joining : Among::AtEnd, into.size()});
        into.push_back(FavouriteProfile{name.spelling, name.count});
        continue;
      }
      sorted = false;
      const Place place = found->second;
      std::vector<FavouriteProfile> &in = place.among == Among::Entries   ? entries_
                                          : place.among == Among::Joining ? joining
                                                                          : atEnd;
      in[place.at].count += name.count;
    }
    if (tally.repeats()) sorted = false;
  }

  if (!joining.empty()) {
    std::vector<SortKeyed> order;
    order.reserve(entries_.size() + joining.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) order.push_back({platform::fromAnsi(entries_[i].name), i});
    if (std::is_sorted(order.begin(), order.end(), keyBefore)) {
      // Into a sorted list the insertions one by one put each new name behind the names that
      // compare equal to it, in the order they came: a stable sort.
      for (std::size_t i = 0; i < joining.size(); ++i)
        order.push_back({platform::fromAnsi(joining[i].name), entries_.size() + i});
      std::stable_sort(order.begin(), order.end(), keyBefore);
      std::vector<FavouriteProfile> joined;
      joined.reserve(order.size());
      for (const SortKeyed &item : order)
        joined.push_back(item.from < entries_.size() ? std::move(entries_[item.from])
                                                     : std::move(joining[item.from - entries_.size()]));
      entries_ = std::move(joined);
    } else {
      // A list out of order is no sum of its insertions: they go one by one.
      for (FavouriteProfile &profile : joining) insertNew(std::move(profile));
    }
  }
  for (FavouriteProfile &profile : atEnd) entries_.push_back(std::move(profile));
  sorted_ = sorted;
}

}  // namespace favourites
