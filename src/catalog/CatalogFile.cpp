#include "catalog/CatalogFile.h"

#include "catalog/CodeList.h"
#include "platform/Ansi.h"
#include "platform/TextFile.h"

#include <cstring>

namespace catalog {
namespace {

constexpr char Tags[FieldCount] = {'N', 'A', 'B', 'S', 'I', 'G', 'P'};

int fieldOfTag(std::string_view line) {
  if (line.size() < 2 || line[1] != ':') return -1;
  char tag = UpperCaseUmlaut(line[0]);
  for (int f = 0; f < FieldCount; ++f)
    if (Tags[f] == tag) return f;
  return -1;
}

}  // namespace

void AnbieterRead(const std::string &path, Catalog &catalog, const std::function<void(std::string_view)> &onProfiles) {
  platform::LineReader reader(path);
  bool headerFound = false;
  while (!headerFound && !reader.atEnd()) headerFound = reader.nextLine() == CatalogHeader;
  if (!headerFound) return;

  // The record's values point into the current chunk; before the next chunk replaces it,
  // the values of an unfinished record are copied into `kept`.
  std::array<std::string_view, FieldCount> fields{};
  std::array<std::string, FieldCount> kept;
  bool recordOpen = false;
  auto finishRecord = [&] {
    catalog.append(fields);
    if (!fields[int(Field::Profiles)].empty() && onProfiles) onProfiles(fields[int(Field::Profiles)]);
    fields = {};
    recordOpen = false;
  };
  for (std::string_view chunk = reader.nextChunk(); !chunk.empty(); chunk = reader.nextChunk()) {
    platform::forEachLine(chunk, [&](std::string_view line) {
      if (line.empty()) {
        if (recordOpen) finishRecord();
        return;
      }
      int field = fieldOfTag(line);
      if (field < 0) return;
      if (line.size() > platform::ShortStringMax) line = line.substr(0, platform::ShortStringMax);
      fields[field] = platform::trimBlanks(line.substr(2));
      recordOpen = true;
    });
    if (recordOpen)
      for (int f = 0; f < FieldCount; ++f) {
        kept[f].assign(fields[f]);
        fields[f] = kept[f];
      }
  }
  if (recordOpen) finishRecord();
}

void AnbieterWrite(const std::string &path, const Catalog &catalog) {
  platform::AtomicFileWriter writer(path);
  writer.writeLine(CatalogHeader);
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    auto fields = catalog.fields(row);
    if (fields[int(Field::Name)].empty() || fields[int(Field::Address)].empty()) continue;
    std::size_t size = 2;  // the empty line that ends the record
    for (const auto &field : fields) size += field.size() + 4;
    char *out = writer.appendSpace(size);
    for (int f = 0; f < FieldCount; ++f) {
      *out++ = Tags[f];
      *out++ = ':';
      if (!fields[f].empty()) std::memcpy(out, fields[f].data(), fields[f].size());
      out += fields[f].size();
      *out++ = '\r';
      *out++ = '\n';
    }
    out[0] = '\r';
    out[1] = '\n';
  }
  writer.commit();
}

}  // namespace catalog
