// Counting the profiles of many Profiles values at once, as the catalogue's load does.
#include "catalog/ProfileList.h"

#include "platform/Ansi.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <numeric>
#include <unordered_map>

namespace favourites {
namespace {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
// Names as sameProfileName compares them, to the first entry of that name.
using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

void foldInto(std::string &key, std::string_view name) {
  key.resize(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) key[i] = platform::upperAscii(name[i]);
}

NameIndex indexOfEntries(const std::vector<FavouriteProfile> &entries) {
  NameIndex index;
  index.reserve(entries.size() * 2 + 64);
  std::string key;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    foldInto(key, entries[i].name);
    index.emplace(key, i);
  }
  return index;
}

// The platform's order of names in sorted mode, as insertNew applies it.
struct SortKeyed {
  QString key;
  std::size_t from;
};

}  // namespace

void ProfileList::PrivComboAddAll(const std::vector<std::string_view> &values) {
  std::vector<QString> keys;
  if (sorted_) {
    for (const auto &entry : entries_) keys.push_back(platform::fromAnsi(entry.name));
    auto before = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    if (!std::is_sorted(keys.begin(), keys.end(), before)) {
      // Only a sorted list is the sum of its insertions; one out of order takes them one by one.
      for (std::string_view value : values) PrivComboAdd(value);
      return;
    }
  }
  NameIndex index = indexOfEntries(entries_);
  // In sorted mode a new name would move every entry behind it: new names wait here, and
  // join the list in one stable sort, which puts each where its insertion would have put
  // it (behind the names that compare equal, in the order they came).
  std::vector<FavouriteProfile> waiting;
  const std::size_t waitingBase = std::size_t(-1) / 2;
  auto joinWaiting = [&] {
    std::vector<SortKeyed> order;
    order.reserve(entries_.size() + waiting.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) order.push_back({keys[i], i});
    for (std::size_t i = 0; i < waiting.size(); ++i)
      order.push_back({platform::fromAnsi(waiting[i].name), entries_.size() + i});
    std::stable_sort(order.begin(), order.end(), [](const SortKeyed &a, const SortKeyed &b) {
      return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
    });
    std::vector<FavouriteProfile> joined;
    joined.reserve(order.size());
    for (const SortKeyed &item : order)
      joined.push_back(item.from < entries_.size() ? std::move(entries_[item.from])
                                                   : std::move(waiting[item.from - entries_.size()]));
    entries_ = std::move(joined);
    waiting.clear();
    index = indexOfEntries(entries_);
  };

  std::string key;
  for (std::string_view value : values) {
    std::string_view rest = platform::trimBlanks(value);
    while (!rest.empty()) {
      auto blank = rest.find(' ');
      std::string_view name = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      foldInto(key, name);
      auto found = index.find(key);
      if (found == index.end()) {
        if (sorted_) {
          waiting.push_back(FavouriteProfile{std::string(name), 1});
          index.emplace(key, waitingBase + waiting.size() - 1);
        } else {
          entries_.push_back(FavouriteProfile{std::string(name), 1});
          index.emplace(key, entries_.size() - 1);
        }
        continue;
      }
      if (sorted_) {
        // The first raise ends sorted mode: the waiting names take their places first.
        joinWaiting();
        sorted_ = false;
        found = index.find(key);
      }
      ++entries_[found->second].count;
    }
  }
  if (!waiting.empty()) joinWaiting();
}

}  // namespace favourites
