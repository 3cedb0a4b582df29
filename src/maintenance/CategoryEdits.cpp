/*
 * Finds free codes for search categories, removes codes from the catalog, and supplies the checks
 * and texts for editing category names. The selector decides the rules throughout: branch codes
 * have their own comparison and candidate form, and any other selector is treated as language.
 * Removing a category's assignments goes through DeleteAnbKuerz, which lets DeleteCode edit a copy
 * of each row's field. No state is kept between calls.
 */
#include "maintenance/CategoryEdits.h"

#include "catalog/CodeList.h"
#include "maintenance/RowOperations.h"
#include "platform/Ansi.h"

namespace maintenance {
namespace {

constexpr int FirstCandidate = 65;  // 'A'
constexpr int LastCandidate = 255;

// The branch codes mu and MU are the same code; the language codes d and D are two.
bool sameCode(std::string_view a, std::string_view b, int selector) {
  return selector == BranchSelector ? platform::equalsIgnoreAsciiCase(a, b) : a == b;
}

// A branch code is a token of BranchCodes: it holds no blank and is not the marker.
bool isFree(const catalog::CategoryTable &table, std::string_view candidate, int selector) {
  if (selector == BranchSelector &&
      (candidate.find(' ') != std::string_view::npos || platform::equalsIgnoreAsciiCase(candidate, NewMarker)))
    return false;
  return !KuerzelExist(table, candidate, selector);
}

}  // namespace

bool KuerzelExist(const catalog::CategoryTable &table, std::string_view code, int selector) {
  for (const std::string &existing : table.Codes)
    if (sameCode(existing, code, selector)) return true;
  return false;
}

// For a branch, "Music" first tries MU, then keeps the M and tries MA, MB and so on up to byte
// 255; the one-letter name "X" starts with XA. For a language the single character M is tried,
// then A, B and onwards. An empty name, or no free candidate, gives nullopt.
std::optional<std::string> GetKuerzel(const catalog::CategoryTable &table, std::string_view name, int selector) {
  if (name.empty()) return std::nullopt;
  const char first = platform::upperAscii(name.front());
  std::string candidate;
  if (selector == BranchSelector) {
    candidate = platform::upperAscii(name.substr(0, 2));
    if (candidate.size() == 1) candidate += 'A';
  } else {
    candidate = std::string(1, first);
  }
  if (isFree(table, candidate, selector)) return candidate;

  // Index of the character that the loop replaces: the second of a branch code, the only one of a
  // language code.
  const std::size_t varying = selector == BranchSelector ? 1 : 0;
  candidate.resize(varying + 1);
  candidate[0] = first;
  for (int c = FirstCandidate; c <= LastCandidate; ++c) {
    candidate[varying] = char(c);
    if (isFree(table, candidate, selector)) return candidate;
  }
  return std::nullopt;
}

// Removes every token equal to the code: "SP MU AB" without "mu" becomes "SP AB" for a branch.
void DeleteCode(std::string &field, std::string_view code, int selector) {
  // An empty code would equal the empty token between two adjacent blanks and delete a blank
  // there.
  if (code.empty()) return;
  std::size_t start = 0;
  while (start < field.size()) {
    std::size_t end = field.find(' ', start);
    if (end == std::string::npos) end = field.size();
    if (sameCode(std::string_view(field).substr(start, end - start), code, selector)) {
      // The token and the blank behind it; the next token now begins at `start`.
      field.erase(start, end - start + (end < field.size() ? 1 : 0));
    } else {
      start = end + 1;
    }
  }
}

void DeleteAnbKuerz(catalog::Catalog &catalog, std::string_view code, int selector) {
  const catalog::Field column =
      selector == BranchSelector ? catalog::Field::BranchCodes : catalog::Field::LanguageCodes;
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    std::string_view current = catalog.get(row, column);
    std::string field(current);
    DeleteCode(field, code, selector);
    // DeleteCode can only shorten the field, so equal sizes mean an unchanged row, which is not
    // written back.
    if (field.size() != current.size()) catalog.set(row, column, field);
  }
}

// A QString with the path read as UTF-8, unlike the std::string texts below, whose umlauts are
// Windows-1252 bytes.
QString CategoriesNotSavedMessage(const std::string &hostPath) {
  return QStringLiteral(
             "Die Datei %1 wurde nicht gespeichert: sie wurde beim Start nicht gelesen. Sie bleibt unver\u00e4ndert, "
             "damit keine Suchkategorien verloren gehen.")
      .arg(QString::fromStdString(hostPath));
}

bool HoldsSemicolon(std::string_view name) { return name.find(';') != std::string_view::npos; }

std::size_t MaxNameLength(std::size_t codeLength) {
  const std::size_t taken = codeLength + 1;  // the semicolon
  // Code, semicolon and name share ShortStringMax characters, so a two-character code takes 3 of
  // them. The test keeps the unsigned subtraction from wrapping round.
  return taken >= platform::ShortStringMax ? 0 : platform::ShortStringMax - taken;
}

std::string NameTooLongMessage(std::size_t codeLength) {
  return "Bitte f\xFCr die Bezeichnung nicht mehr als " + std::to_string(MaxNameLength(codeLength)) +
         " Zeichen verwenden";
}

// Names that differ only in the case of ASCII letters count as the same.
bool NameExists(const std::vector<std::string> &names, std::string_view name) {
  for (const std::string &existing : names)
    if (platform::equalsIgnoreAsciiCase(existing, name)) return true;
  return false;
}

std::string DeleteQuestion(std::string_view name) {
  std::string text = "Sind Sie sicher, da\xDF die Suchkategorie \"";
  text.append(name);
  text +=
      "\" gel\xF6scht werden soll? Bitte beachten Sie, da\xDF dadurch auch die zugeh\xF6rigen Anbieterzuordnungen"
      " gel\xF6scht werden und nicht mehr hergestellt werden k\xF6nnen.";
  return text;
}

std::size_t CountFavourites(const catalog::Catalog &catalog) {
  std::size_t count = 0;
  for (std::size_t row = 0; row < catalog.count(); ++row)
    if (!catalog.get(row, catalog::Field::Profiles).empty()) ++count;
  return count;
}

std::size_t CountCategoryRows(const catalog::Catalog &catalog, std::string_view code, int selector) {
  // An empty language code is in every text; as in the search, it stands for no language.
  if (selector != BranchSelector && code.empty()) return 0;
  std::size_t count = 0;
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    if (selector == BranchSelector) {
      std::string_view codes = catalog.get(row, catalog::Field::BranchCodes);
      // A row counts once, however often the code occurs in it. Branch codes are looked up through
      // StringExist, language codes as a case-sensitive substring.
      if (!codes.empty() && catalog::StringExist(code, codes)) ++count;
    } else if (catalog.get(row, catalog::Field::LanguageCodes).find(code) != std::string_view::npos) {
      ++count;
    }
  }
  return count;
}

}  // namespace maintenance
