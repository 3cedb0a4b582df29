#pragma once
// The catalogue reader for large files: the text behind the header is read in windows,
// each window is cut into parts at record starts (an "N:" line behind an empty line, where
// the record rules hold no state), and threads read the parts side by side into catalogues
// of their own, which are joined in file order inside the call. The result is exactly that
// of AnbieterReadInOnePass: the same rows, the same profile values in the same order, the
// same state, the same written size, and on a read error the same rows read before it.
#include "catalog/CatalogFile.h"

namespace catalog {

struct SideBySide {
  unsigned threads = 0;                            // 0: the machine's cores, at most 8
  std::size_t windowBytes = std::size_t(2) << 20;  // text read before its parts are read
  std::size_t leastPart = std::size_t(256) << 10;  // a window smaller than this is read in one part
};

CatalogReadState readCatalogSideBySide(const std::string &path, Catalog &catalog,
                                       const std::function<void(std::string_view)> &onProfiles,
                                       std::size_t *writtenSize, const SideBySide &how);

// The same over a text in memory that the catalogue holds (Catalog::holdText): the whole
// file, from its first byte. Records that stand there as written are left in it.
CatalogReadState readHeldTextSideBySide(std::string_view text, Catalog &catalog,
                                        const std::function<void(std::string_view)> &onProfiles,
                                        std::size_t *writtenSize, const SideBySide &how);

// The reader of one pass over the lines.
CatalogReadState AnbieterReadInOnePass(const std::string &path, Catalog &catalog,
                                       const std::function<void(std::string_view)> &onProfiles,
                                       std::size_t *writtenSize = nullptr);

}  // namespace catalog
