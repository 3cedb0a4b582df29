/*
 * Keeps two mappings in step: rows_ gives the catalogue row of each result line, and the
 * catalogue's ResultLine column gives the line of each row, -1 for none. append() and removeLine()
 * write both sides, and checkInvariants() compares them. detailLines() stands apart and only
 * formats one row for display.
 */
#include "search/ResultIndex.h"

#include "platform/Ansi.h"

namespace mainwin {
using catalog::Field;

std::size_t ResultIndex::append(catalog::Catalog &catalog, std::size_t row) {
  rows_.push_back(row);
  std::size_t line = rows_.size() - 1;
  catalog.setResultLine(row, int(line));
  return line;
}

void ResultIndex::removeLine(catalog::Catalog &catalog, std::size_t line, bool rowDeleted) {
  if (line >= rows_.size()) return;
  std::size_t row = rows_[line];
  rows_.erase(rows_.begin() + std::ptrdiff_t(line));
  if (rowDeleted)
    DecListBox3(line, rows_.size());
  else
    catalog.setResultLine(row, -1);
  for (std::size_t k = line; k < rows_.size(); ++k) catalog.setResultLine(rows_[k], catalog.resultLine(rows_[k]) - 1);
}

void ResultIndex::DecListBox3(std::size_t first, std::size_t count) {
  // Right only while rows_ rises: later lines then name rows behind the deleted one.
  for (std::size_t k = first; k < count && k < rows_.size(); ++k) --rows_[k];
}

std::string ResultIndex::checkInvariants(const catalog::Catalog &catalog) const {
  std::vector<bool> listed(catalog.count(), false);
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    std::size_t row = rows_[k];
    if (row >= catalog.count()) return "line " + std::to_string(k) + " names a missing row";
    // This also catches a row listed twice, since its one ResultLine cannot equal both lines.
    if (catalog.resultLine(row) != int(k))
      return "row " + std::to_string(row) + " has ResultLine '" + catalog.resultLineText(row) + "', not " +
             std::to_string(k);
    listed[row] = true;
  }
  for (std::size_t row = 0; row < catalog.count(); ++row)
    if (!listed[row] && catalog.resultLine(row) >= 0)
      return "unlisted row " + std::to_string(row) + " has a ResultLine";
  return {};
}

std::vector<std::string> detailLines(const catalog::Catalog &catalog, std::size_t row,
                                     const std::vector<std::string> &languageNames,
                                     const std::vector<std::string> &languageCodes) {
  std::string_view code = catalog.get(row, Field::LanguageCodes);
  std::string language;
  // An unknown code leaves the language empty. languageNames must be at least as long as
  // languageCodes.
  for (std::size_t i = 0; i < languageCodes.size(); ++i)
    if (languageCodes[i] == code) language = languageNames[i];
  return {platform::cut255("Adresse: " + std::string(catalog.get(row, Field::Address))),
          platform::cut255("Sprache: " + language),
          platform::cut255("Geb\xFChr : " + std::string(catalog.get(row, Field::Fee))),
          platform::cut255("Infos  : " + std::string(catalog.get(row, Field::Info)))};
}

}  // namespace mainwin
