#pragma once
// The index of the result list: for each line the catalogue row it shows (the hidden list
// box of row numbers), and for each row its line (the catalogue's ResultLine column).
#include "catalog/Catalog.h"

#include <string>
#include <vector>

namespace mainwin {

class ResultIndex {
 public:
  std::size_t ResultCount() const { return rows_.size(); }
  std::size_t rowAt(std::size_t line) const { return rows_.at(line); }
  const std::vector<std::size_t> &rows() const { return rows_; }

  void clear() { rows_.clear(); }
  void reserve(std::size_t lines) { rows_.reserve(lines); }
  // Appends a matching row and records its line in the catalogue.
  std::size_t append(catalog::Catalog &catalog, std::size_t row);
  // The search's step for one row: a matching row is appended, any other loses its line.
  void test(catalog::Catalog &catalog, std::size_t row, bool matches) {
    int line = -1;
    if (matches) {
      line = int(rows_.size());
      rows_.push_back(row);
    }
    catalog.setResultLine(row, line);
  }

  // Takes one line out without a new search. When its row was deleted from the catalogue,
  // the row numbers of the later lines are lowered (DecListBox3); in every case the rows on
  // the later lines get their ResultLine lowered, and a row still present loses its line.
  void removeLine(catalog::Catalog &catalog, std::size_t line, bool rowDeleted);
  // Lowers the row number on every line from `first` to `count` - 1 by one.
  void DecListBox3(std::size_t first, std::size_t count);

  // The invariants between searches: every listed row knows its line, every other row has
  // none. Returns a description of the first breach, or empty.
  std::string checkInvariants(const catalog::Catalog &catalog) const;

 private:
  std::vector<std::size_t> rows_;
};

// The four lines of the details panel for one row.
std::vector<std::string> detailLines(const catalog::Catalog &catalog, std::size_t row,
                                     const std::vector<std::string> &languageNames,
                                     const std::vector<std::string> &languageCodes);

}  // namespace mainwin
