#pragma once
// NETLISTE.TXT: a header line "[NET-DATEN]" and records of seven tagged lines
// (N: A: B: S: I: G: P:) each followed by an empty line.
#include "catalog/Catalog.h"

#include <functional>
#include <string>
#include <string_view>

namespace catalog {

inline constexpr const char *CatalogFileName = "NETLISTE.TXT";
inline constexpr const char *CatalogHeader = "[NET-DATEN]";

// Appends the file's records to the catalogue. A record is the run of lines up to its empty
// line; a field it lacks is empty, and a second line with the same tag replaces the first.
// `onProfiles` receives every non-empty Profiles value, in file order. Throws RunError when
// the file cannot be read; then nothing is appended.
void AnbieterRead(const std::string &path, Catalog &catalog, const std::function<void(std::string_view)> &onProfiles);

// Replaces the file with the rows whose Name and Address are both non-empty. The old file
// stays untouched when the new one cannot be written completely (RunError::cannotWrite).
void AnbieterWrite(const std::string &path, const Catalog &catalog);

}  // namespace catalog
