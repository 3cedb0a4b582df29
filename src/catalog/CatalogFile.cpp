#include "catalog/CatalogFile.h"

#include "catalog/CodeList.h"
#include "platform/Ansi.h"
#include "platform/TextFile.h"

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

void AnbieterRead(const std::string &path, Catalog &catalog,
                  const std::function<void(std::string_view)> &onProfiles) {
  platform::LineReader reader(path);
  bool headerFound = false;
  while (!reader.atEnd() && !headerFound) headerFound = reader.nextLine() == CatalogHeader;
  if (!headerFound) return;

  // A line lives only until the next one is read, so a record's values are kept here.
  std::array<std::string, FieldCount> values;
  bool recordOpen = false;
  auto finishRecord = [&] {
    if (!recordOpen) return;
    std::array<std::string_view, FieldCount> fields;
    for (int f = 0; f < FieldCount; ++f) fields[f] = values[f];
    catalog.append(fields);
    if (!values[int(Field::Profiles)].empty() && onProfiles) onProfiles(values[int(Field::Profiles)]);
    for (auto &value : values) value.clear();
    recordOpen = false;
  };
  while (!reader.atEnd()) {
    std::string_view line = reader.nextLine();
    if (line.empty()) {
      finishRecord();
      continue;
    }
    int field = fieldOfTag(line);
    if (field < 0) continue;
    values[field] = platform::trimBlanks(line.substr(2));
    recordOpen = true;
  }
  finishRecord();
}

void AnbieterWrite(const std::string &path, const Catalog &catalog) {
  platform::AtomicFileWriter writer(path);
  writer.writeLine(CatalogHeader);
  char tag[2] = {0, ':'};
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    if (catalog.get(row, Field::Name).empty() || catalog.get(row, Field::Address).empty()) continue;
    for (int f = 0; f < FieldCount; ++f) {
      tag[0] = Tags[f];
      writer.write(std::string_view(tag, 2));
      writer.writeLine(catalog.get(row, Field(f)));
    }
    writer.write("\r\n");
  }
  writer.commit();
}

}  // namespace catalog
