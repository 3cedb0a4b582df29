#pragma once
// The rules of the category editor and the statistics, apart from their windows: codes for
// new categories, the checks of a name, removing a deleted category's code from the
// catalogue, and the counts over the catalogue.
#include "catalog/Catalog.h"
#include "catalog/Categories.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

// Which table an operation works on: the index of the editor's table selector.
inline constexpr int LanguageSelector = 0;  // "Sprache"
inline constexpr int BranchSelector = 1;    // "Branchen"

// Whether a code of the table equals `code` as the search compares that table's codes:
// language codes exactly, branch codes with a-z compared without case (as tokens are).
bool KuerzelExist(const catalog::CategoryTable &table, std::string_view code, int selector);

// The code for a new category `name` (already stripped of border blanks): a language gets
// one character, a branch two. Candidates run from the name's own letters, then through the
// characters from 65 upward. A branch candidate is never the new-provider marker and never
// holds a blank. Empty when no candidate is free.
std::optional<std::string> GetKuerzel(const catalog::CategoryTable &table, std::string_view name, int selector);

// Removes `code` from one code field: each blank-separated token equal to it (compared as
// KuerzelExist compares) goes, together with the one blank behind it.
void DeleteCode(std::string &field, std::string_view code, int selector);
// Removes the code of a deleted category from every catalogue entry: from LanguageCodes for
// the language table, from BranchCodes for the branch table.
void DeleteAnbKuerz(catalog::Catalog &catalog, std::string_view code, int selector);

// Messages of the name checks, in Windows-1252.
inline constexpr std::string_view EmptyNewNameMessage = "Bitte zuerst eine neue Kategorie eingeben";
inline constexpr std::string_view EmptyRenameMessage = "Bitte eine neue Bezeichnung f\xFCr die Kategorie eingeben";
inline constexpr std::string_view NameExistsMessage =
    "Diese Kategorie existiert bereits. Bitte eine andere Bezeichnung w\xE4hlen";
inline constexpr std::string_view SemicolonMessage =
    "Die Bezeichnung darf kein Semikolon enthalten. Bitte eine andere Bezeichnung w\xE4hlen";
inline constexpr std::string_view NameCharacterMessage =
    "Bitte f\xFCr die Bezeichnung nur druckbare Zeichen des Windows-Zeichensatzes verwenden";
inline constexpr std::string_view NoFreeCodeMessage =
    "F\xFCr diese Kategorie ist kein freies K\xFCrzel mehr vorhanden.";

// The warning when the editor closes after a start-up that did not read NETKATEG.INI;
// `hostPath` is the file's path as the system names it.
QString CategoriesNotSavedMessage(const std::string &hostPath);

// A name holding ";" would split at the wrong place when NETKATEG.INI is read back.
bool HoldsSemicolon(std::string_view name);
// A name is stored as "name;code", a value of at most 255 characters: the longest name
// that fits beside a code of this length, and the message that names that limit.
std::size_t MaxNameLength(std::size_t codeLength);
std::string NameTooLongMessage(std::size_t codeLength);
// Whether `name` equals one of the names, a-z compared without case.
bool NameExists(const std::vector<std::string> &names, std::string_view name);
// The delete question for the category `name`.
std::string DeleteQuestion(std::string_view name);

// ---- counts of the statistics ----
std::size_t CountFavourites(const catalog::Catalog &catalog);
// Rows assigned to a category: for a branch, BranchCodes holds the code as a token (as the
// "Branche" criterion finds them); for a language, LanguageCodes contains the code as text,
// and an empty code counts no row.
std::size_t CountCategoryRows(const catalog::Catalog &catalog, std::string_view code, int selector);

}  // namespace maintenance
