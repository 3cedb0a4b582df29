#pragma once
// Row operations on the catalogue shared by the entry editor, the new-provider merge and
// the bookmark import: the place of a name in name order, inserting and deleting rows,
// and the new-provider marker.
#include "catalog/Catalog.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

// Name order: bytes compared as unsigned with a-z upper-cased only; a text that is a
// prefix of a longer one is smaller. Returns <0, 0 or >0.
int CompareNames(std::string_view a, std::string_view b);
inline bool NameLess(std::string_view a, std::string_view b) { return CompareNames(a, b) < 0; }

// The insert position of `name` among `count` names given by nameAt(i): walks to the first
// name not smaller than `name`; at the last name, goes after it unless `name` is smaller.
// So a name equal to existing ones goes before the first of them, unless that is the last.
template <typename NameAt>
std::size_t FindInsertPosition(std::size_t count, NameAt nameAt, std::string_view name) {
  if (count == 0) return 0;
  std::size_t i = 0;
  while (i < count - 1 && NameLess(nameAt(i), name)) ++i;
  if (i < count - 1) return i;
  return NameLess(name, nameAt(count - 1)) ? count - 1 : count;
}

// The row at which a provider called `name` is inserted: FindInsertPosition over the
// catalogue's names, in any row order. An index over the names, built on the first call,
// answers in logarithmic time while the names stay as they were; AnbInsert keeps it, every
// other change of rows or names (a set of a Name included) costs one pass on the next call.
std::size_t FindInsertRow(const catalog::Catalog &catalog, std::string_view name);
// Inserts a row at `index` (empty unless `entry` is given); later rows move up by one.
// Insert whole entries: each later set stores the row again.
void AnbInsert(catalog::Catalog &catalog, std::size_t index, const catalog::ProviderEntry &entry = {});
void AnbDelete(catalog::Catalog &catalog, std::size_t row);
// AnbDelete of every row of the list, from the last to the first, in one pass.
void AnbDeleteRows(catalog::Catalog &catalog, std::vector<std::size_t> rows);

// The new-provider marker is the token NE of BranchCodes, compared as StringExist does.
inline constexpr std::string_view NewMarker = "NE";
bool IsNewProvider(std::string_view branchCodes);
// Appends "NE " to the row's BranchCodes, after a separating blank where one is needed.
void AddNeu(catalog::Catalog &catalog, std::size_t row);
// The same on a text, for an entry that is yet to be inserted.
std::string WithNewMarker(std::string_view branchCodes);
// Removes every NE token, each with the one character after it, from the text.
void DeleteNewMarker(std::string &branchCodes);
// Removes the marker from every row of the catalogue.
void DeleteNewAnb(catalog::Catalog &catalog);

}  // namespace maintenance
