/*
 * Writes the catalogue document to a line sink in one pass: title block, search heading, then the
 * rows that the scope selects. Lines sent through the text lambda start with the margin blanks,
 * while spacing lines go out empty. An exception from the margin or the sink passes straight to
 * the caller.
 */
#include "print/CatalogPrint.h"

#include "platform/RunError.h"

#include <algorithm>

namespace print {

std::string marginPrefix(std::string_view marginText) {
  long margin = platform::parseInteger(marginText);
  if (margin < 0) return {};
  // A margin of 5 gives 6 blanks; 254 and everything above it give 255.
  return std::string(std::min<std::size_t>(std::size_t(margin) + 1, 255), ' ');
}

void PrintCatalog(platform::LineSink &sink, const catalog::Catalog &catalog, const CatalogPrintRequest &request) {
  const std::string prefix = marginPrefix(request.marginText);
  // Lines are not cut: a line wider than the paper continues on the next printed line.
  // One buffer serves every line of the job.
  std::string line;
  auto text = [&](std::string_view value) {
    line.assign(prefix);
    line.append(value);
    sink.line(line);
  };
  auto provider = [&](std::size_t row) {
    text(catalog.get(row, catalog::Field::Name));
    text(catalog.get(row, catalog::Field::Address));
    sink.line({});
  };

  sink.begin("Courier New");
  sink.line({});
  sink.setBold(true);
  text("Linkorb Internet-Anbieter");
  sink.setBold(false);
  sink.line({});

  // TitleOnly matches neither branch, so that document ends after the title block.
  if (request.scope == PrintScope::WholeCatalog) {
    text("Suchkriterium: A - Z");
    sink.line({});
    sink.line({});
    for (std::size_t row = 0; row < catalog.count(); ++row) provider(row);
  } else if (request.scope == PrintScope::SearchResult) {
    const SearchHeading &h = request.heading;
    text(h.criterionLabel + ' ' + h.criterion);
    if (h.hasSelection) text(h.selectionLabel + ' ' + h.selection);
    sink.line({});
    sink.line({});
    for (std::size_t row : request.resultRows) provider(row);
  }
  sink.end();
}

}  // namespace print
