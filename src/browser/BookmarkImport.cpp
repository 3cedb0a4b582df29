#include "browser/BookmarkImport.h"

#include "maintenance/RowOperations.h"
#include "platform/Ansi.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace browser {
using catalog::Field;

namespace {

// The transparent hash, with std::equal_to<>, lets the map be searched by string_view without
// building a string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The rows of one address: those of the catalogue at the start, and those this import added.
struct Matches {
  std::vector<std::size_t> original;
  // These are ids from RowPlaces::insertAt, not row numbers.
  std::vector<std::size_t> inserted;
};

// The key of an address into `out`; reuses its buffer.
void keyInto(std::string_view address, std::string &out) {
  out.assign(address);
  for (char &c : out) c = platform::upperAscii(c);
  std::size_t scheme = out.find("://");
  if (!out.empty() && out.back() == '/' && scheme != std::string::npos && out.find('/', scheme + 3) == out.size() - 1)
    out.pop_back();
}

// A fingerprint that equal keys share: the length of the address without its trailing '/'s
// and some of its last and middle bytes, upper-cased. It lets the pass over the catalogue
// skip nearly every row without building the row's key.
std::uint64_t fingerprint(std::string_view address) {
  std::size_t n = address.size();
  while (n > 0 && address[n - 1] == '/') --n;
  // The last 16 bytes fill places 0 to 15, and up to 8 bytes ending at the middle fill the rest;
  // for n = 20 these are bytes 4 to 19 and 2 to 9. Short addresses leave zeros, so equal keys
  // still give equal words.
  unsigned char bytes[24] = {};
  std::size_t tail = std::min<std::size_t>(n, 16);
  std::size_t middle = std::min<std::size_t>(n / 2, 8);
  for (std::size_t i = 0; i < tail; ++i) bytes[i] = static_cast<unsigned char>(address[n - tail + i]);
  for (std::size_t i = 0; i < middle; ++i) bytes[16 + i] = static_cast<unsigned char>(address[n / 2 - middle + i]);
  for (unsigned char &c : bytes)
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
  std::uint64_t words[3];
  std::memcpy(words, bytes, sizeof bytes);
  std::uint64_t hash = n * 0x9E3779B97F4A7C15ull;
  for (std::uint64_t word : words) hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 32);
}

// Two addresses sharing a bit cost only a key and a lookup; the map compares whole keys, so no
// wrong match results.
constexpr std::size_t FilterBits = std::size_t(1) << 20;

}  // namespace

std::string matchKey(std::string_view address) {
  std::string key;
  keyInto(address, key);
  return key;
}

std::string GetSprache(std::string_view url) {
  static constexpr std::pair<std::string_view, std::string_view> Table[] = {{".DE", "D"}, {".AT", "D"}, {".CH", "D"},
                                                                            {".FR", "F"}, {".ES", "S"}, {".JP", "J"}};
  // The host is the text between "://" and the first "/", "?", "#" or ":"; its last label
  // names the country. A text of the table found elsewhere ("WWW.FREITAG", "/de/") says
  // nothing about the language.
  std::string_view host = url;
  if (auto scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
  host = host.substr(0, host.find_first_of("/?#:"));
  const auto dot = host.rfind('.');
  const std::string label = dot == std::string_view::npos ? std::string() : platform::upperAscii(host.substr(dot));
  std::string_view code = "E";
  for (const auto &[text, language] : Table)
    if (label == text) code = language;
  return std::string(code);
}

std::size_t AnbieterAdd(catalog::Catalog &catalog, std::string_view name, std::string_view url,
                        std::string_view description) {
  std::size_t row = maintenance::FindInsertRow(catalog, name);
  catalog::ProviderEntry entry;
  entry.Name = name;
  entry.Address = url;
  entry.BranchCodes = maintenance::NewMarker;
  entry.LanguageCodes = GetSprache(url);
  entry.Info = description;
  maintenance::AnbInsert(catalog, row, entry);
  return row;
}

// Gap g lies before original row g, and the last gap behind all of them. The tree is a Fenwick
// tree of insertions per gap, counted from 1, hence originalRows + 2 places with place 0 unused.
RowPlaces::RowPlaces(std::size_t originalRows) : originalRows_(originalRows), tree_(originalRows + 2, 0) {}

std::size_t RowPlaces::insertedUpTo(std::size_t gap) const {
  std::size_t sum = 0;
  // i & (~i + 1) is the lowest set bit. For gap 5 the sum takes tree_[6] and tree_[4], which
  // together cover gaps 0 to 5.
  for (std::size_t i = gap + 1; i > 0; i -= i & (~i + 1)) sum += tree_[i];
  return sum;
}

void RowPlaces::countInsertion(std::size_t gap) {
  for (std::size_t i = gap + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
}

// With one insertion in gap 1, original rows 0, 1 and 2 now stand at 0, 2 and 3.
std::size_t RowPlaces::originalRow(std::size_t row) const { return row + insertedUpTo(row); }

std::size_t RowPlaces::insertedRow(std::size_t id) const {
  std::size_t gap = gapOf_[id];
  const std::vector<std::size_t> &rows = gapRows_.at(gap);
  std::size_t within = std::size_t(std::find(rows.begin(), rows.end(), id) - rows.begin());
  return gap + (gap == 0 ? 0 : insertedUpTo(gap - 1)) + within;
}

// The index is a row number from before this insertion is counted. The binary search works because
// originalRow rises strictly; if no original row qualifies, the gap is the one at the end.
std::size_t RowPlaces::insertAt(std::size_t index) {
  // The gap is that of the first original row at or after the index.
  std::size_t low = 0, high = originalRows_;
  while (low < high) {
    std::size_t mid = low + (high - low) / 2;
    if (originalRow(mid) >= index)
      high = mid;
    else
      low = mid + 1;
  }
  std::size_t gap = low;
  std::size_t gapStart = gap + (gap == 0 ? 0 : insertedUpTo(gap - 1));
  std::vector<std::size_t> &rows = gapRows_[gap];
  std::size_t id = gapOf_.size();
  // With rows o0, x, o1 and index 2, the gap is 1 and starts at row 1, so the new id goes to place
  // 1, behind x.
  rows.insert(rows.begin() + std::ptrdiff_t(std::min(index - gapStart, rows.size())), id);
  gapOf_.push_back(gap);
  countInsertion(gap);
  return id;
}

ImportCounts ImportBookmarks(catalog::Catalog &catalog, const std::vector<Bookmark> &bookmarks, NameOption option,
                             const ImportHooks &hooks) {
  // This comes before any row number is recorded, since RowPlaces would not notice rows moved by
  // it.
  maintenance::DeleteNewAnb(catalog);

  // One pass over the catalogue finds the rows of every address in the list.
  std::unordered_map<std::string, Matches, KeyHash, std::equal_to<>> byKey;
  std::vector<bool> filter(FilterBits);
  std::string key;
  for (const Bookmark &bookmark : bookmarks) {
    if (bookmark.url.size() > AddressMax) continue;
    keyInto(bookmark.url, key);
    filter[fingerprint(key) % FilterBits] = true;
    // Every address within the limit gets an entry here, so the lookup in the second loop can use
    // its result unchecked.
    byKey.try_emplace(key);
  }
  const std::size_t originalRows = catalog.count();
  for (std::size_t row = 0; row < originalRows; ++row) {
    std::string_view address = catalog.get(row, Field::Address);
    // A key can be one character shorter than its address, so a row of AddressMax + 1 characters
    // may still match.
    if (address.size() > AddressMax + 1 || !filter[fingerprint(address) % FilterBits]) continue;
    keyInto(address, key);
    if (auto found = byKey.find(std::string_view(key)); found != byKey.end()) found->second.original.push_back(row);
  }

  RowPlaces places(originalRows);
  ImportCounts counts;
  std::vector<std::size_t> rows;
  for (const Bookmark &bookmark : bookmarks) {
    keyInto(bookmark.url, key);
    // An address that no catalogue line can hold is neither cut nor added.
    if (bookmark.url.size() <= AddressMax) {
      Matches &matches = byKey.find(std::string_view(key))->second;
      // Row numbers are worked out anew for each bookmark, because an earlier one may have added a
      // row.
      rows.clear();
      for (std::size_t row : matches.original) rows.push_back(places.originalRow(row));
      for (std::size_t id : matches.inserted) rows.push_back(places.insertedRow(id));
      // Sorting makes the name questions come in catalogue order.
      std::sort(rows.begin(), rows.end());
      for (std::size_t row : rows) {
        maintenance::AddNeu(catalog, row);
        if (catalog.get(row, Field::Info).empty()) catalog.set(row, Field::Info, bookmark.description);
        // An untitled bookmark never takes a name: a row without one is not saved.
        if (bookmark.name.empty()) continue;
        std::string_view name = catalog.get(row, Field::Name);
        bool take =
            option == NameOption::TakeBookmark || (option == NameOption::AskEach && bookmark.name != name &&
                                                   hooks.askName && hooks.askName(bookmark.url, name, bookmark.name));
        if (take) catalog.set(row, Field::Name, bookmark.name);
      }
      // A later bookmark with the same address finds the row added here through matches.inserted
      // and updates it instead of adding another.
      if (rows.empty() && !bookmark.name.empty() && !bookmark.url.empty()) {
        std::size_t row = AnbieterAdd(catalog, bookmark.name, bookmark.url, bookmark.description);
        matches.inserted.push_back(places.insertAt(row));
        ++counts.added;
      }
    }
    // Bookmarks that were too long or not added count as read too, so the progress reaches the
    // size of the list.
    ++counts.read;
    if (hooks.progress) hooks.progress(counts.read);
  }
  return counts;
}

}  // namespace browser
