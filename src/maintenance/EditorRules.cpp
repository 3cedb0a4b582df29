/*
 * Checks what was typed into the entry editor and translates between its selections and the code
 * texts of a catalogue row. DataFault judges the Unicode input; FieldText then turns an accepted
 * field into the bytes to store, so the check belongs before the conversion, which can no longer
 * report a lost character. The branch functions treat the new-provider marker apart from real
 * codes, both when writing and when showing a row. No state is kept between calls.
 */
#include "maintenance/EditorRules.h"

#include "catalog/CodeList.h"
#include "maintenance/RowOperations.h"
#include "platform/Ansi.h"

#include <algorithm>

namespace maintenance {
namespace {

bool blank(const QString &text) {
  for (QChar c : text)
    if (c != QLatin1Char(' ')) return false;
  return true;
}

// A character that a catalogue line holds: no control character, and one of Windows-1252
// (whose five unassigned bytes stand for control characters).
bool storable(QChar c) {
  char16_t u = c.unicode();
  if (u < 32 || (u >= 0x7F && u <= 0x9F) || c.isSurrogate()) return false;
  // From 0xA0 to 0xFF Windows-1252 and Unicode agree. A typed question mark also returns here, so
  // a "?" from the conversion below can only stand for a character without a match.
  if (u < 0x80 || u <= 0xFF) return true;
  return platform::toAnsi(QString(c)) != "?";
}

// Characters as the user sees them: a pair of surrogates is one.
qsizetype characterCount(const QString &text) {
  qsizetype count = 0;
  for (QChar c : text)
    if (!c.isLowSurrogate()) ++count;
  return count;
}

std::string lengthMessage(std::string_view prefix, int limit) {
  return std::string(prefix) + std::to_string(limit) + " Zeichen verwenden";
}

std::string characterMessage(std::string_view prefix) {
  return std::string(prefix) + "nur druckbare Zeichen des Windows-Zeichensatzes verwenden";
}

}  // namespace

std::string DataFault(const EditorInput &input) {
  struct Check {
    const QString &text;
    int limit;
    const char *missing;  // nullptr: may be empty
    const char *prefix;
  };
  const Check checks[] = {
      {input.name, NameLimit, "Bitte einen Namen eingeben", "Bitte f\xFCr den Namen nicht mehr als "},
      {input.address, AddressLimit, "Bitte eine Adresse (URL) eingeben", "Bitte f\xFCr die Adresse nicht mehr als "},
      {input.info, InfoLimit, nullptr, "Bitte f\xFCr die Info-Zeile nicht mehr als "},
      {input.fee, FeeLimit, nullptr, "Bitte f\xFCr den Geb\xFChren-Eintrag nicht mehr als "},
  };
  // Fields are checked in table order, and within a field absence comes before length and length
  // before characters; the first fault ends the check.
  for (const Check &check : checks) {
    if (check.missing && blank(check.text)) return check.missing;
    // 200 emoji take 400 UTF-16 units but count as 200, so they pass this limit and get the
    // character message below.
    if (characterCount(check.text) > check.limit) return lengthMessage(check.prefix, check.limit);
    if (!StorableText(check.text)) {
      // "Bitte für den Namen " and the like: the prefix up to "nicht".
      std::string_view prefix(check.prefix);
      return characterMessage(prefix.substr(0, prefix.find("nicht")));
    }
  }
  return {};
}

bool StorableText(const QString &text) {
  for (QChar c : text)
    if (!storable(c)) return false;
  return true;
}

std::string FieldText(const QString &text, int limit) {
  std::string ansi = platform::toAnsi(text);
  // Windows-1252 has one byte per character, so the cut cannot split one.
  if (ansi.size() > std::size_t(limit)) ansi.resize(std::size_t(limit));
  return ansi;
}

std::string EditorBranchCodes(const std::vector<std::string> &codes, bool newProvider) {
  std::string text;
  for (const std::string &code : codes) text += code + ' ';
  if (newProvider) text += std::string(" ") + std::string(NewMarker);
  return text;
}

std::string ChangedBranchCodes(std::string_view stored, const catalog::CategoryTable &table,
                               const std::vector<std::string> &chosen, bool newProvider) {
  std::string unknown;
  while (!stored.empty()) {
    const std::size_t end = std::min(stored.find(' '), stored.size());
    const std::string_view token = stored.substr(0, end);
    // Takes the blank along with the token; the last token may have none behind it, hence the cap
    // at the size.
    stored.remove_prefix(std::min(end + 1, stored.size()));
    // The stored marker is dropped because newProvider alone decides whether it is written again.
    // Two blanks in a row give an empty token.
    if (token.empty() || platform::equalsIgnoreAsciiCase(token, NewMarker)) continue;
    bool known = false;
    for (const std::string &code : table.Codes) known = known || platform::equalsIgnoreAsciiCase(code, token);
    if (!known) unknown += std::string(token) + ' ';
  }
  // With AB known to the table, a stored "XX AB  NE", CD chosen and newProvider set, this gives
  // "XX CD  NE".
  return unknown + EditorBranchCodes(chosen, newProvider);
}

bool BranchSelected(std::string_view code, std::string_view branchCodes) {
  if (platform::equalsIgnoreAsciiCase(code, NewMarker)) return false;
  return !code.empty() && catalog::StringExist(code, branchCodes);
}

int LanguageIndex(const catalog::CategoryTable &languages, std::string_view languageCodes) {
  // Must precede the fallback, whose index 0 would name an entry that an empty table does not
  // have.
  if (languages.size() == 0) return -1;
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (languages.Codes[i] == languageCodes) return int(i);
  return 0;
}

}  // namespace maintenance
