/*
 * Reads a catalogue in one pass on the calling thread: lines go to the header scan until it finds
 * the header, and the rest goes in chunks to a RecordReader that fills the catalogue.
 */
#include "catalog/OnePassReference.h"

#include "catalog/RecordReader.h"
#include "platform/TextFile.h"

namespace catalog {

CatalogReadState AnbieterReadInOnePass(const std::string &path, Catalog &catalog,
                                       const std::function<void(std::string_view)> &onProfiles) {
  platform::LineReader reader(path, std::string::npos);
  detail::HeaderScan scan;
  bool headerFound = false;
  while (!headerFound && !reader.atEnd()) headerFound = scan.line(reader.nextLine());
  // Without a header no RecordReader is made, and the scan decides the state.
  if (!headerFound) return scan.withoutHeader(reader.textAfterCtrlZ());

  detail::RecordReader records(catalog, onProfiles);
  for (std::string_view chunk = reader.nextChunk(); !chunk.empty(); chunk = reader.nextChunk()) {
    platform::forEachLine(chunk, [&](std::string_view line) { records.line(line); });
    records.endOfChunk();
  }
  records.endOfFile();
  return reader.textAfterCtrlZ() ? CatalogReadState::TextAfterEnd : CatalogReadState::Complete;
}

}  // namespace catalog
