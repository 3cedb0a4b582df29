/*
 * Reads a catalogue file into a Catalog, writes one back, and decides whether a save may replace
 * the file. Reading hands the file's text to the catalogue, whose rows may go on pointing into it,
 * and the writer sends such stretches out unchanged. The state that reading returns is what
 * mayWriteCatalog and catalogNotSavedMessage judge by later, so it has to be kept until the save.
 */
#include "catalog/CatalogFile.h"

#include "catalog/CodeList.h"
#include "catalog/ParallelRead.h"
#include "catalog/RecordReader.h"
#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <cstring>

namespace catalog {
using detail::Tags;

CatalogReadState AnbieterReadText(std::shared_ptr<const platform::FileText> text, bool complete, Catalog &catalog,
                                  ProfileTallies *profiles) {
  // The view is taken before the pointer is moved away and stays valid because the catalogue keeps
  // the text alive.
  const std::string_view bytes = text->text();
  catalog.holdText(std::move(text));
  if (!complete) {
    readTextBeforeError(bytes, catalog, profiles);
    throw platform::RunError::readError();
  }
  return readHeldTextSideBySide(bytes, catalog, profiles);
}

CatalogReadState AnbieterRead(const std::string &path, Catalog &catalog, ProfileTallies *profiles) {
  platform::FileText::End end = platform::FileText::End::Failed;
  auto text = platform::FileText::read(path, end);
  return AnbieterReadText(std::move(text), end == platform::FileText::End::Complete, catalog, profiles);
}

void AnbieterWrite(const std::string &path, const Catalog &catalog, ContentHash *written) {
  platform::AtomicFileWriter writer(path);
  auto write = [&](std::string_view bytes) {
    if (written) written->add(bytes);
    writer.write(bytes);
  };
  write("[NET-DATEN]\r\n");
  // Rows that stand in a held text as written follow each other there: such a run goes out
  // as one piece.
  std::string_view run;
  catalog.forEachRowText([&](std::size_t row, std::string_view text, bool named) {
    // The text of a skipped row is not added to the run, so the next row's text no longer starts
    // at the run's end and opens a new one.
    if (!named) return;
    if (!text.empty()) {
      if (run.data() + run.size() == text.data()) {
        run = std::string_view(run.data(), run.size() + text.size());
      } else {
        write(run);
        run = text;
      }
      return;
    }
    // Earlier rows may still wait in the run; they have to go out first to keep the row order.
    write(run);
    run = {};
    const auto fields = catalog.fields(row);
    std::size_t size = 2;  // the empty line that ends the record
    // The 4 covers the tag, the colon, CR and LF: values of 5 and 10 bytes and five empty ones
    // give 2 + 15 + 28 = 45.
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
    // These bytes did not pass through the lambda, so the hash takes them here. `out` stands 2
    // bytes before the record's end, which makes out + 2 - size its start.
    if (written) written->add(std::string_view(out + 2 - size, size));
  });
  // The last run has no row behind it that would push it out.
  write(run);
  writer.commit();
}

bool mayWriteCatalog(CatalogReadState state, bool fileExistsNow, std::size_t rows) {
  switch (state) {
    case CatalogReadState::Complete:
      // Holds for 0 rows as well, so a catalogue that was emptied can be saved.
      return true;
    case CatalogReadState::NotRead:
    case CatalogReadState::Missing:
      // A file that is there now was not read in these states, so its records are not in the
      // catalogue and would be lost.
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
      // A file can have turned up since start-up; without one there is nothing to warn about.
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
