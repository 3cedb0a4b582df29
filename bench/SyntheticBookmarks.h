#pragma once
// Synthetic bookmark collections as today's browsers hold them, for benchmarks: folders,
// mostly https, umlauts and ampersands in names, a favicon on every tenth bookmark, and a
// share of addresses taken from the catalogue (some in other letter case or with a '/').
#include <string>
#include <vector>

namespace bench {

struct SyntheticBookmark {
  std::string folder;  // UTF-8
  std::string url;
  std::string name;  // UTF-8
  std::size_t iconBytes = 0;
};

// `count` bookmarks; `fromCatalogue` of them use the given catalogue addresses in turn.
std::vector<SyntheticBookmark> makeSyntheticBookmarks(std::size_t count, const std::vector<std::string> &catalogue,
                                                      std::size_t fromCatalogue);

// The bookmarks as Firefox exports them: UTF-8, LF, one folder after the other.
void writeBookmarkHtml(const std::string &path, const std::vector<SyntheticBookmark> &bookmarks);

// The same bookmarks in a Firefox places.sqlite, one folder of the menu per folder.
void writePlacesDatabase(const std::string &path, const std::vector<SyntheticBookmark> &bookmarks);

}  // namespace bench
