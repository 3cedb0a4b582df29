/*
 * Merges tagged text records into the catalogue as new providers. The caller opens a source and
 * runs SkipToHeader, which leaves it at the first record; ReadNetNeu then pulls records through
 * ReadRecord and inserts them one by one. All of them share the source's read position, so the
 * header must be consumed before the merge starts.
 */
#include "maintenance/NetNeu.h"

#include "maintenance/RowOperations.h"
#include "platform/Ansi.h"
#include "platform/TextFile.h"

#include <optional>

namespace maintenance {
namespace {
using catalog::Field;

class FileLineSource : public LineSource {
 public:
  explicit FileLineSource(const std::string &path) : reader_(path, platform::ShortStringMax) {}
  bool atEnd() override { return reader_.atEnd(); }
  std::string_view nextLine() override { return reader_.nextLine(); }

 private:
  platform::LineReader reader_;
};

std::optional<Field> fieldOfTag(std::string_view line) {
  // "N:" alone passes and yields an empty value, while "N" or "N :" carries no tag.
  if (line.size() < 2 || line[1] != ':') return std::nullopt;
  switch (platform::upperAscii(line[0])) {
    case 'N':
      return Field::Name;
    case 'A':
      return Field::Address;
    case 'B':
      return Field::BranchCodes;
    case 'S':
      return Field::LanguageCodes;
    case 'I':
      return Field::Info;
    case 'G':
      return Field::Fee;
    case 'P':
      return Field::Profiles;
    default:
      return std::nullopt;
  }
}

// A value as a catalogue line holds it: control characters (below 32, DEL) and the five
// bytes that Windows-1252 leaves unassigned become blanks, as the bookmark import makes them.
std::string storableValue(std::string_view value) {
  std::string text(value);
  for (char &c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
      c = ' ';
  }
  return text;
}

}  // namespace

std::unique_ptr<LineSource> OpenNetNeu(const std::string &path) { return std::make_unique<FileLineSource>(path); }

bool SkipToHeader(LineSource &source) {
  while (!source.atEnd())
    if (source.nextLine() == NetNeuHeader) return true;
  return false;
}

catalog::ProviderEntry ReadRecord(LineSource &source) {
  catalog::ProviderEntry entry;
  while (!source.atEnd()) {
    std::string_view line = source.nextLine();
    // Just a line of length zero ends the record; one holding a blank is skipped as untagged.
    if (line.empty()) break;
    // storableValue copies the text, which is needed because the view expires with the next
    // nextLine call.
    if (auto field = fieldOfTag(line)) entry[*field] = storableValue(line.substr(2));
  }
  return entry;
}

std::size_t ReadNetNeu(catalog::Catalog &catalog, LineSource &source, const MergeHooks &hooks) {
  // Has to run before the first insert, or it would strip the marker from the merged rows too.
  DeleteNewAnb(catalog);
  std::size_t k = 0;
  do {
    ++k;
    if (hooks.onRecord) hooks.onRecord(k);
    catalog::ProviderEntry entry = ReadRecord(source);
    // Set before inserting so that the row is stored once, complete: "AB" becomes "AB NE ".
    entry.BranchCodes = WithNewMarker(entry.BranchCodes);
    // The row is looked up anew for each record, since earlier inserts shift the positions.
    AnbInsert(catalog, FindInsertRow(catalog, entry.Name), entry);
    if (hooks.onProfiles && !entry.Profiles.empty()) hooks.onProfiles(entry.Profiles);
  } while (!source.atEnd());
  return k;
}

}  // namespace maintenance
