#pragma once
// The catalogue print job: the title block, the search that produced the rows, then name
// and address of each row, written line by line into a line sink. Widget-free: the dialog
// hands it what it reads from the main window.
#include "catalog/Catalog.h"
#include "platform/LineDevice.h"

#include <string>
#include <string_view>
#include <vector>

namespace print {

enum class PrintScope { WholeCatalog, SearchResult, TitleOnly };

// The search lines of the main window: the criterion label and entry, and the label and
// text of the search field or the selection box when one of them is shown.
struct SearchHeading {
  std::string criterionLabel, criterion;
  bool hasSelection = false;
  std::string selectionLabel, selection;
};

struct CatalogPrintRequest {
  PrintScope scope = PrintScope::SearchResult;
  std::string marginText;
  SearchHeading heading;
  std::vector<std::size_t> resultRows;  // the catalogue row of each result line, in list order
};

// The margin prefix: n + 1 blanks for a margin n >= 0, at most 255, none for n < 0. A text
// that is no whole number in -32768..32767 throws the conversion error.
std::string marginPrefix(std::string_view marginText);

// Writes the whole document; the margin is read before the printer is opened, so a bad
// margin prints nothing.
void PrintCatalog(platform::LineSink &sink, const catalog::Catalog &catalog, const CatalogPrintRequest &request);

}  // namespace print
