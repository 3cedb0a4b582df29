#pragma once
// NETNEU.TXT, the publisher's file of new providers: lines before the header "[ANBIETER+]"
// are skipped; after it come records of tagged lines (the tags of NETLISTE.TXT), each ended
// by an empty line or by the end of the file. Every record becomes a row at its place in
// name order, marked new, after the marker has been taken off every other row.
#include "catalog/Catalog.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace maintenance {

inline constexpr const char *NetNeuFileName = "NETNEU.TXT";
inline constexpr std::string_view NetNeuHeader = "[ANBIETER+]";

// Where the merge reads its lines from; lines come without their line ends, cut at 255.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool atEnd() = 0;
  // Valid until the next call.
  virtual std::string_view nextLine() = 0;
};

// The file as a line source; throws RunError when it cannot be opened for reading (also
// when the name is a directory's).
std::unique_ptr<LineSource> OpenNetNeu(const std::string &path);

// Reads up to and including the header line; false when the input ends without it.
bool SkipToHeader(LineSource &source);

// One record: lines up to an empty line or the end of the input. A value is the rest of its
// line after the tag, untrimmed, with every control character made a blank; a later line
// with the same tag replaces an earlier one; lines without a tag are skipped.
catalog::ProviderEntry ReadRecord(LineSource &source);

struct MergeHooks {
  // Before record k (from 1) is read.
  std::function<void(std::size_t k)> onRecord;
  // Every non-empty Profiles value of a merged record.
  std::function<void(std::string_view)> onProfiles;
};

// The merge behind the header: takes the marker off every row, then reads the records to
// the end of the input and inserts each at FindInsertRow of its name, marked new. Returns
// the number of records. An error of the source ends it; rows merged until then stay.
std::size_t ReadNetNeu(catalog::Catalog &catalog, LineSource &source, const MergeHooks &hooks = {});

}  // namespace maintenance
