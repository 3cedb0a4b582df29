#pragma once
// The import of a list of bookmarks into the catalogue: every bookmark whose address the
// catalogue holds marks those rows new (and may complete their info or change their name),
// every other one becomes a new provider at its place in name order. No widgets here: the
// question about differing names and the progress are handed to the caller.
#include "browser/BookmarkFile.h"
#include "catalog/Catalog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace browser {

// The longest address a catalogue line holds after its tag.
inline constexpr std::size_t AddressMax = 253;

// What happens to the catalogue's name when a bookmark of its address names it otherwise.
enum class NameOption { KeepCatalogue, TakeBookmark, AskEach };

struct ImportHooks {
  // True when the bookmark's name is to replace the catalogue's.
  std::function<bool(std::string_view url, std::string_view catalogueName, std::string_view bookmarkName)> askName;
  // After each bookmark, with the number handled so far.
  std::function<void(std::size_t handled)> progress;
};

struct ImportCounts {
  std::size_t read = 0;
  std::size_t added = 0;
};

// Clears every new-mark, then handles the bookmarks in order.
ImportCounts ImportBookmarks(catalog::Catalog &catalog, const std::vector<Bookmark> &bookmarks, NameOption option,
                             const ImportHooks &hooks);

// The language code of an address: D, F, S or J when the last label of its host name is
// .DE, .AT, .CH, .FR, .ES or .JP, else E.
std::string GetSprache(std::string_view url);
// A new provider marked new, at the place of its name; returns its row.
std::size_t AnbieterAdd(catalog::Catalog &catalog, std::string_view name, std::string_view url,
                        std::string_view description);

// Addresses match upper-cased in a-z; the '/' that browsers add to an address without a
// path is left out.
std::string matchKey(std::string_view address);

// Where the rows of a catalogue stand while rows are inserted into it: the rows it had at
// the start by their first index, the inserted ones by the number insertAt gave them.
class RowPlaces {
 public:
  explicit RowPlaces(std::size_t originalRows);
  std::size_t originalRow(std::size_t row) const;
  std::size_t insertedRow(std::size_t id) const;
  // Notes a row inserted at `index`; returns its number.
  std::size_t insertAt(std::size_t index);

 private:
  // Rows inserted into the gaps 0..gap; gap g lies before the original row g.
  std::size_t insertedUpTo(std::size_t gap) const;
  void countInsertion(std::size_t gap);
  std::size_t originalRows_;
  std::vector<std::uint32_t> tree_;                                    // a Fenwick tree of the insertions per gap
  std::vector<std::size_t> gapOf_;                                     // by number
  std::unordered_map<std::size_t, std::vector<std::size_t>> gapRows_;  // the numbers in a gap, in row order
};

}  // namespace browser
