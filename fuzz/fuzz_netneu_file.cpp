// NETNEU.TXT from outside, merged into a small catalogue in name order.
//
// Input: one control byte (bit 0: pad the file so that it straddles the reader's first
// buffer refill; bit 1: the catalogue starts out of name order), then the file's bytes.
#include "FuzzSupport.h"

#include "catalog/Catalog.h"
#include "maintenance/NetNeu.h"
#include "maintenance/RowOperations.h"

#include <string>
#include <vector>

namespace {
using catalog::Field;
using catalog::ProviderEntry;

std::size_t linearRow(const catalog::Catalog &catalog, std::string_view name) {
  return maintenance::FindInsertPosition(
      catalog.count(), [&](std::size_t row) { return catalog.get(row, Field::Name); }, name);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  const bool padded = data[0] & 1;
  const bool unordered = data[0] & 2;
  std::string_view payload(reinterpret_cast<const char *>(data + 1), size - 1);
  std::string bytes;
  if (padded) bytes = fuzzing::fillerLines(fuzzing::paddingFor(0, payload.size()));
  bytes.append(payload);
  const std::string path = fuzzing::scratch().write("NETNEU.TXT", bytes);

  catalog::Catalog catalog;
  std::vector<std::string> names = {"Beta", "delta", "Gamma", "\xC4rger"};
  if (unordered) std::swap(names[0], names[3]);
  for (const std::string &name : names) catalog.append(ProviderEntry{name, "http://x", "CO NE", "D", "", "", ""});

  auto source = maintenance::OpenNetNeu(path);
  if (!maintenance::SkipToHeader(*source)) return 0;
  std::size_t profiles = 0, withProfiles = 0;
  maintenance::MergeHooks hooks;
  hooks.onProfiles = [&](std::string_view value) {
    fuzzing::check(!value.empty(), "an empty Profiles value is reported");
    ++profiles;
  };
  hooks.onRecord = [&](std::size_t) {
    // Before each record the insert place must be the walk's, for names of the file too.
    for (std::size_t row = 0; row < catalog.count(); row += 7) {
      std::string name(catalog.get(row, Field::Name));
      fuzzing::check(maintenance::FindInsertRow(catalog, name) == linearRow(catalog, name),
                     "the insert place differs from the walk");
    }
  };
  std::size_t records = maintenance::ReadNetNeu(catalog, *source, hooks);

  fuzzing::check(records >= 1, "a file with its header merges no record");
  fuzzing::check(catalog.count() == names.size() + records, "rows and records do not add up");
  std::size_t marked = 0;
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    ProviderEntry entry = catalog.entry(row);
    for (int f = 0; f < catalog::FieldCount; ++f)
      fuzzing::check(entry[Field(f)].size() <= 253 || f == int(Field::BranchCodes), "a value is longer than its line");
    if (maintenance::IsNewProvider(entry.BranchCodes)) ++marked;
    if (!entry.Profiles.empty()) ++withProfiles;
    if (row > 0 && !unordered)
      fuzzing::check(!maintenance::NameLess(entry.Name, catalog.get(row - 1, Field::Name)),
                     "a merge into a catalogue in name order left it out of order");
  }
  // A long branch list may lose its marker to the cut at 255; every other record keeps it.
  fuzzing::check(marked <= records, "an old row kept its marker");
  fuzzing::check(profiles == withProfiles, "a merged Profiles value was not reported");
  return 0;
}
