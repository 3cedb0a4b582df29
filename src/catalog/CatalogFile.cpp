#include "catalog/CatalogFile.h"

#include "catalog/CodeList.h"
#include "catalog/WrittenForm.h"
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

bool isEmptyLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The record rules of AnbieterRead (see CatalogFile.h), fed one line at a time.
class RecordReader {
 public:
  RecordReader(Catalog &catalog, const std::function<void(std::string_view)> &onProfiles)
      : catalog_(catalog), onProfiles_(onProfiles) {}

  void line(std::string_view line) {
    if (isEmptyLine(line)) {
      if (runHeld_) mergeRun();
      if (held_) afterEmptyLine_ = true;
      return;
    }
    int field = fieldOfTag(line);
    if (field < 0) return;
    if (line.size() > platform::ShortStringMax) line = line.substr(0, platform::ShortStringMax);
    std::string_view value = platform::trimBlanks(line.substr(2));
    const unsigned bit = 1u << field;
    if (afterEmptyLine_) {
      if (field != int(Field::Name) && !(held_ & bit) && !(runHeld_ & bit)) {
        runValues_[field].assign(value);
        runHeld_ |= bit;
        return;
      }
      // The run does not belong to the record before the empty line: it opens the next one.
      finishRecord();
      takeRun();
    }
    if (held_ & bit) finishRecord();
    fields_[field] = value;
    held_ |= bit;
    inChunk_ |= bit;
  }

  // The values of the open record point into the chunk that is about to be replaced.
  void endOfChunk() {
    for (int f = 0; f < FieldCount; ++f)
      if (inChunk_ & (1u << f)) {
        kept_[f].assign(fields_[f]);
        fields_[f] = kept_[f];
      }
    inChunk_ = 0;
  }

  void endOfFile() {
    if (runHeld_) mergeRun();
    if (held_) finishRecord();
  }

 private:
  void finishRecord() {
    catalog_.append(fields_);
    std::string_view profiles = fields_[int(Field::Profiles)];
    if (!profiles.empty() && onProfiles_) onProfiles_(profiles);
    fields_ = {};
    held_ = inChunk_ = 0;
    afterEmptyLine_ = false;
  }

  // Moves the kept run into the record: into the one before it (mergeRun) or into a new one.
  void takeRun() {
    for (int f = 0; f < FieldCount; ++f)
      if (runHeld_ & (1u << f)) {
        kept_[f].swap(runValues_[f]);
        fields_[f] = kept_[f];
        held_ |= 1u << f;
        inChunk_ &= ~(1u << f);
      }
    runHeld_ = 0;
  }
  void mergeRun() { takeRun(); }

  Catalog &catalog_;
  const std::function<void(std::string_view)> &onProfiles_;
  std::array<std::string_view, FieldCount> fields_{};
  std::array<std::string, FieldCount> kept_;
  std::array<std::string, FieldCount> runValues_;
  unsigned held_ = 0;     // tags of the open record
  unsigned inChunk_ = 0;  // its values that point into the current chunk
  unsigned runHeld_ = 0;  // tags of the run kept after an empty line
  bool afterEmptyLine_ = false;
};

}  // namespace

CatalogReadState AnbieterRead(const std::string &path, Catalog &catalog,
                              const std::function<void(std::string_view)> &onProfiles, std::size_t *writtenSize) {
  if (writtenSize) *writtenSize = std::size_t(-1);
  platform::LineReader reader(path, std::string::npos);
  bool headerFound = false, textBeforeHeader = false;
  bool headerFirst = true;
  while (!headerFound && !reader.atEnd()) {
    std::string_view line = reader.nextLine();
    headerFound = line == CatalogHeader;
    if (!headerFound) headerFirst = false;
    // Anything but blanks (a tab included) is text that a save would lose.
    if (line.find_first_not_of(' ') != std::string_view::npos) textBeforeHeader = true;
  }
  if (!headerFound) {
    if (textBeforeHeader) return CatalogReadState::NoHeader;
    return reader.textAfterCtrlZ() ? CatalogReadState::TextAfterEnd : CatalogReadState::Complete;
  }

  RecordReader records(catalog, onProfiles);
  WrittenFormCheck form;
  for (std::string_view chunk = reader.nextChunk(); !chunk.empty(); chunk = reader.nextChunk()) {
    platform::forEachLine(chunk, [&](std::string_view line) {
      records.line(line);
      form.line(line, chunk);
    });
    records.endOfChunk();
  }
  records.endOfFile();
  if (reader.textAfterCtrlZ()) return CatalogReadState::TextAfterEnd;
  if (writtenSize && headerFirst) *writtenSize = form.writtenSize();
  return CatalogReadState::Complete;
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

bool mayWriteCatalog(CatalogReadState state, bool fileExistsNow, std::size_t rows) {
  switch (state) {
    case CatalogReadState::Complete:
      return true;
    case CatalogReadState::NotRead:
    case CatalogReadState::Missing:
      return !fileExistsNow && rows > 0;
    default:
      return false;
  }
}

QString catalogNotSavedMessage(CatalogReadState state, const std::string &hostPath, bool fileExistsNow) {
  const char16_t *reason = nullptr;
  switch (state) {
    case CatalogReadState::Complete:
      return {};
    case CatalogReadState::NotRead:
    case CatalogReadState::Missing:
      if (!fileExistsNow) return {};
      reason = u"sie wurde beim Start nicht gelesen";
      break;
    case CatalogReadState::NoHeader:
      reason = u"die Kopfzeile [NET-DATEN] wurde darin nicht gefunden, daher wurde beim Start kein Anbieter gelesen";
      break;
    case CatalogReadState::TextAfterEnd:
      reason = u"hinter einem Dateiende-Zeichen (Strg+Z) steht noch Text, der beim Start nicht gelesen wurde";
      break;
    case CatalogReadState::ReadError:
      reason = u"sie konnte beim Start nicht vollst\u00e4ndig gelesen werden";
      break;
  }
  return QStringLiteral(
             "Die Datei %1 wurde nicht gespeichert: %2. Sie bleibt unver\u00e4ndert, damit keine Anbieter "
             "verloren gehen.")
      .arg(QString::fromStdString(hostPath), QString::fromUtf16(reason));
}

}  // namespace catalog
