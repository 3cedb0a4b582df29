/*
 * Moves the catalogue between its text file and rows in memory, and decides whether a save may
 * replace that file. Reading skips to the header, then puts the lines behind it through the record
 * rules, side by side or in one pass. The state a read returns matters later, because
 * mayWriteCatalog and catalogNotSavedMessage judge a save by it. Writing copies rows that stand in
 * a held text and composes the others from their fields.
 */
#include "catalog/CatalogFile.h"

#include "catalog/CodeList.h"
#include "catalog/ParallelRead.h"
#include "catalog/RecordReader.h"
#include "catalog/WrittenForm.h"
#include "platform/Ansi.h"
#include "platform/MappedFile.h"
#include "platform/TextFile.h"

#include <cstring>
#include <optional>

namespace catalog {
using detail::isEmptyLine;
using detail::RecordReader;
using detail::Tags;

namespace detail {

// An empty optional means the header was found and reading goes on behind it; a value is the final
// state, which the caller returns as it is.
std::optional<CatalogReadState> readToHeader(platform::LineReader &reader, bool &headerFirst) {
  HeaderScan scan;
  bool headerFound = false;
  while (!headerFound && !reader.atEnd()) headerFound = scan.line(reader.nextLine());
  headerFirst = scan.headerFirst();
  if (headerFound) return std::nullopt;
  return scan.withoutHeader(reader.textAfterCtrlZ());
}

}  // namespace detail

CatalogReadState AnbieterReadInOnePass(const std::string &path, Catalog &catalog,
                                       const std::function<void(std::string_view)> &onProfiles,
                                       std::size_t *writtenSize) {
  if (writtenSize) *writtenSize = std::size_t(-1);
  platform::LineReader reader(path, std::string::npos);
  bool headerFirst = true;
  if (auto state = detail::readToHeader(reader, headerFirst)) return *state;

  RecordReader records(catalog, onProfiles);
  WrittenFormCheck form;
  for (std::string_view chunk = reader.nextChunk(); !chunk.empty(); chunk = reader.nextChunk()) {
    platform::forEachLine(chunk, [&](std::string_view line) {
      records.line(line);
      form.line(line, chunk);
    });
    records.endOfChunk();
  }
  // Comes before the Ctrl-Z check, so the last open record is ended in either outcome.
  records.endOfFile();
  if (reader.textAfterCtrlZ()) return CatalogReadState::TextAfterEnd;
  // A save puts the header on the first line, so the size stays npos for a file where it stands
  // further down.
  if (writtenSize && headerFirst) *writtenSize = form.writtenSize();
  return CatalogReadState::Complete;
}

CatalogReadState AnbieterRead(const std::string &path, Catalog &catalog,
                              const std::function<void(std::string_view)> &onProfiles, std::size_t *writtenSize) {
  // Rows read from a mapping of the file point into it: the load takes little fresh memory.
  if (std::shared_ptr<platform::MappedFile> file = platform::MappedFile::open(path)) {
    const std::string_view text = file->text();
    catalog.holdText(file, [file] { file->dropCachedPages(); });
    return readHeldTextSideBySide(text, catalog, onProfiles, writtenSize, SideBySide{});
  }
  return readCatalogSideBySide(path, catalog, onProfiles, writtenSize, SideBySide{});
}

void AnbieterWrite(const std::string &path, const Catalog &catalog, bool lastSave) {
  platform::AtomicFileWriter writer(path);
  writer.writeLine(CatalogHeader);
  // Rows that stand in a held text as written follow each other there: such a run goes out
  // as one piece.
  std::string_view run;
  catalog.forEachRowText([&](std::size_t row, std::string_view written, bool named) {
    // A row left out leaves a gap in the held text, so the row after it starts a new run.
    if (!named) return;
    if (!written.empty()) {
      // A run of 50 bytes at offset 100 and a row of 40 bytes at offset 150 become one run of 90
      // bytes.
      if (run.data() + run.size() == written.data()) {
        run = std::string_view(run.data(), run.size() + written.size());
      } else {
        writer.write(run);
        run = written;
      }
      return;
    }
    // The pending run goes out first to keep the row order, and is then cleared so that it is not
    // written twice.
    writer.write(run);
    run = {};
    const auto fields = catalog.fields(row);
    std::size_t size = 2;  // the empty line that ends the record
    // Each field adds its tag, colon, CR and LF: seven fields holding 100 characters in total need
    // 2 + 28 + 100 = 130 bytes.
    for (const auto &field : fields) size += field.size() + 4;
    char *out = writer.appendSpace(size);
    for (int f = 0; f < FieldCount; ++f) {
      *out++ = Tags[f];
      *out++ = ':';
      // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
      if (!fields[f].empty()) std::memcpy(out, fields[f].data(), fields[f].size());
      out += fields[f].size();
      *out++ = '\r';
      *out++ = '\n';
    }
    out[0] = '\r';
    out[1] = '\n';
  });
  writer.write(run);
  // Everything is taken from the held texts: their pages go while the file is synced.
  if (lastSave) catalog.dropHeldPagesInBackground();
  writer.commit();
}

bool mayWriteCatalog(CatalogReadState state, bool fileExistsNow, std::size_t rows) {
  switch (state) {
    case CatalogReadState::Complete:
      return true;
    case CatalogReadState::NotRead:
    case CatalogReadState::Missing:
      // A file that is there now was not read at start-up, so replacing it would lose its records.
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
  // Both texts go into one arg call, so a "%2" within the path is not taken for a placeholder.
  return QStringLiteral(
             "Die Datei %1 wurde nicht gespeichert: %2. Sie bleibt unver\u00e4ndert, damit keine Anbieter "
             "verloren gehen.")
      .arg(QString::fromStdString(hostPath), QString::fromUtf16(reason));
}

}  // namespace catalog
