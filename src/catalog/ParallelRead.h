#pragma once
// The catalogue reader: the file's text, held in memory by the catalogue, is cut into parts
// at record starts (an "N:" line behind an empty line, where the record rules hold no
// state), and threads read the parts side by side into catalogues of their own, which are
// joined in file order inside the call. Records that stand in the text as a save writes
// them are left there instead of being copied. The result is exactly that of the reader of
// one pass over the lines: the same rows and the same state. Each thread counts the profile
// names of its rows (ProfileTally); the tallies of the parts, in file order, give the profile
// list that the one pass's values give one by one.
#include "catalog/CatalogFile.h"
#include "catalog/ProfileTally.h"

namespace catalog {

struct SideBySide {
  unsigned threads = 0;                            // 0: the machine's cores, at most 8
  std::size_t leastPart = std::size_t(256) << 10;  // a text smaller than this is read in one part
};

// `text` is the whole file from its first byte, held by the catalogue (Catalog::holdText).
CatalogReadState readHeldTextSideBySide(std::string_view text, Catalog &catalog, ProfileTallies *profiles,
                                        const SideBySide &how = {});

// For a text that ends where reading the file failed: appends what the reader of one pass
// appends before the error, every record that a later whole line ended, not the one still open.
void readTextBeforeError(std::string_view text, Catalog &catalog, ProfileTallies *profiles);

}  // namespace catalog
