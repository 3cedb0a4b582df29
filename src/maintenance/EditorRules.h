#pragma once
// The rules of the entry editor, apart from its window: the checks of the input, the form in
// which the fields reach the catalogue, and which branches and language a row shows.
#include "catalog/Categories.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

// One limit per field, below the 255 characters of a short string.
inline constexpr int NameLimit = 250;
inline constexpr int AddressLimit = 250;
inline constexpr int InfoLimit = 250;
inline constexpr int FeeLimit = 250;

struct EditorInput {
  QString name, address, info, fee;
};

// The message of the first check that fails, or empty: a name and an address (blanks alone
// count as empty), no field longer than its limit, and only characters that a catalogue
// line can hold (no control characters, only Windows-1252).
std::string DataFault(const EditorInput &input);

// Whether every character of `text` is one that a line of the catalogue's files can hold:
// no control character, only Windows-1252 (anything else would be stored as "?").
bool StorableText(const QString &text);

// The field as stored: the first `limit` characters, in Windows-1252.
std::string FieldText(const QString &text, int limit);

// BranchCodes as the editor writes it: each code followed by one blank, then " NE" when the
// provider is marked new ('AB CD  NE').
std::string EditorBranchCodes(const std::vector<std::string> &codes, bool newProvider);

// BranchCodes after the user changed the branch selection of a row that held `stored`: the
// codes that `table` does not know stay in front, each followed by one blank, then the
// chosen codes in the editor's form.
std::string ChangedBranchCodes(std::string_view stored, const catalog::CategoryTable &table,
                               const std::vector<std::string> &chosen, bool newProvider);

// Whether the editor shows the branch of `code` selected for a row: the code is a token of
// its BranchCodes. The token NE is the new-provider marker, never a branch.
bool BranchSelected(std::string_view code, std::string_view branchCodes);

// The language shown for a row: the entry whose code equals LanguageCodes, else the first;
// -1 for an empty table.
int LanguageIndex(const catalog::CategoryTable &languages, std::string_view languageCodes);

}  // namespace maintenance
