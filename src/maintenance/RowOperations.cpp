#include "maintenance/RowOperations.h"

#include "catalog/CodeList.h"
#include "platform/Ansi.h"

#include <algorithm>
#include <string>

namespace maintenance {
namespace {

unsigned char foldAz(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Position of the first token of `text` equal to NE, or npos.
std::size_t findMarkerToken(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (platform::equalsIgnoreAsciiCase(text.substr(start, end - start), NewMarker)) return start;
    start = end + 1;
  }
  return std::string_view::npos;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = foldAz(static_cast<unsigned char>(a[i]));
    unsigned char y = foldAz(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t FindInsertRow(const catalog::Catalog &catalog, std::string_view name) {
  return FindInsertPosition(
      catalog.count(), [&](std::size_t row) { return catalog.get(row, catalog::Field::Name); }, name);
}

void AnbInsert(catalog::Catalog &catalog, std::size_t index, const catalog::ProviderEntry &entry) {
  catalog.insert(index, entry);
}

void AnbDelete(catalog::Catalog &catalog, std::size_t row) { catalog.remove(row); }

bool IsNewProvider(std::string_view branchCodes) { return findMarkerToken(branchCodes) != std::string_view::npos; }

void AddNeu(catalog::Catalog &catalog, std::size_t row) {
  std::string codes(catalog.get(row, catalog::Field::BranchCodes));
  if (!codes.empty() && codes.back() != ' ') codes += ' ';
  codes += NewMarker;
  codes += ' ';
  catalog.set(row, catalog::Field::BranchCodes, codes);
}

void DeleteNewMarker(std::string &branchCodes) {
  for (std::size_t at = findMarkerToken(branchCodes); at != std::string::npos; at = findMarkerToken(branchCodes))
    branchCodes.erase(at, std::min(NewMarker.size() + 1, branchCodes.size() - at));
}

void DeleteNewAnb(catalog::Catalog &catalog) {
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    std::string_view codes = catalog.get(row, catalog::Field::BranchCodes);
    if (!IsNewProvider(codes)) continue;
    std::string kept(codes);
    DeleteNewMarker(kept);
    catalog.set(row, catalog::Field::BranchCodes, kept);
  }
}

}  // namespace maintenance
