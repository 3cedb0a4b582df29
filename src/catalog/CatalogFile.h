#pragma once
// NETLISTE.TXT: a header line "[NET-DATEN]" and records of seven tagged lines
// (N: A: B: S: I: G: P:) each followed by an empty line.
#include "catalog/Catalog.h"
#include "catalog/ContentHash.h"
#include "catalog/ProfileTally.h"
#include "platform/FileText.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace catalog {

inline constexpr const char *CatalogFileName = "NETLISTE.TXT";
inline constexpr const char *CatalogHeader = "[NET-DATEN]";

// How far the file was read at start-up. A file that was not read completely is never
// written over, since the save would drop what the reader left.
enum class CatalogReadState {
  NotRead,       // start-up ended before the catalogue was read
  Missing,       // there was no file
  Complete,      // read to its end
  NoHeader,      // text, but no header line: nothing was read
  TextAfterEnd,  // a Ctrl-Z ended the reading before text that follows it
  ReadError,     // the file could not be read to its end
};

// Appends the file's records to the catalogue and tells how far it read. `profiles`, when
// given, takes the tallies of the Profiles values read, in file order. Throws RunError when the file
// cannot be opened or read; the records read before stay appended.
//
// The reader's rules, in one pass over the lines behind the header:
// - A line of length 0, or of blanks (32) and tabs only, is an empty line.
// - A field line is one whose first two characters are a tag ("N:" ... "P:", the letter
//   in either case); its value is the rest of the line, cut to 255 characters of line, with
//   blanks (not tabs) removed at both ends. Every other line is skipped.
// - A record is open from its first field line. A field line whose tag the open record
//   holds already ends that record and opens the next one.
// - An empty line does not end the record at once: the record is ended by the next field
//   line that is "N:" or whose tag it holds already. A run of field lines that comes after
//   an empty line, holds no "N:" line and only tags the record lacks (each once) belongs to
//   that record; such a run is only known once it ends (an empty line or the end of the
//   file), so its lines are kept until then.
// - Missing fields are empty; the end of the file ends the last record.
// A file in the written form therefore reads as written, whatever the separators.
//
//
// The whole file is read into the catalogue's own memory first (platform/FileText.h), and
// rows that stand there as a save writes them stay in it.
CatalogReadState AnbieterRead(const std::string &path, Catalog &catalog, ProfileTallies *profiles);
// The same over a file's text read already: the catalogue holds it from now on. A text
// that is not `complete` appends what was read before the error and throws RunError
// ("Lesefehler").
CatalogReadState AnbieterReadText(std::shared_ptr<const platform::FileText> text, bool complete, Catalog &catalog,
                                  ProfileTallies *profiles);

// Replaces the file with the rows whose Name and Address are both non-empty. The old file
// stays untouched when the new one cannot be written completely (RunError::cannotWrite).
// `written`, when given, takes every byte written.
void AnbieterWrite(const std::string &path, const Catalog &catalog, ContentHash *written = nullptr);

// Whether a save may write the catalogue file, given how start-up read it, whether a file
// is there now, and how many rows the catalogue holds. A file that was missing is created
// once the catalogue holds a row.
bool mayWriteCatalog(CatalogReadState state, bool fileExistsNow, std::size_t rows);
// The warning shown when a save leaves the file as it was; empty when there is nothing to
// say (no file, no rows). `hostPath` is the file's path as the system names it.
QString catalogNotSavedMessage(CatalogReadState state, const std::string &hostPath, bool fileExistsNow);

}  // namespace catalog
