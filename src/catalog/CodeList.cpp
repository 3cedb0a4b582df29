/*
 * Searches and edits blank-separated code lists held as plain text. Searching and deleting walk
 * the tokens through forEachToken, while both edits rebuild the list, trim it and cut it to the
 * capacity.
 */
#include "catalog/CodeList.h"

#include "platform/Ansi.h"

namespace catalog {
namespace {

// Calls visit(token) for every token of the trimmed list; an empty list has one empty token.
template <typename Visit>
void forEachToken(std::string_view list, Visit visit) {
  list = platform::trimBlanks(list);
  while (true) {
    auto blank = list.find(' ');
    // Two blanks in a row give an empty token: "A  B" is visited as "A", "" and "B".
    visit(list.substr(0, blank));
    if (blank == std::string_view::npos) return;
    list.remove_prefix(blank + 1);
  }
}

std::string cut(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

}  // namespace

bool StringExist(std::string_view code, std::string_view list) {
  bool found = false;
  forEachToken(list, [&](std::string_view token) {
    // An empty code is found in an empty list, whose single token is empty too.
    if (!found && platform::equalsIgnoreAsciiCase(token, code)) found = true;
  });
  return found;
}

bool DeleteString(std::string_view code, std::string &list, std::size_t capacity) {
  std::string kept;
  bool dropped = false;
  forEachToken(list, [&](std::string_view token) {
    if (platform::equalsIgnoreAsciiCase(token, code)) {
      dropped = true;
    } else {
      kept.append(token);
      kept.push_back(' ');
    }
  });
  // The list is rewritten even when nothing matched; dropping "AB" from "AB CD AB" leaves "CD".
  list = cut(std::string(platform::trimBlanks(kept)), capacity);
  return dropped;
}

bool AddString(std::string_view code, std::string &list, std::size_t capacity) {
  // No search for the code comes first, so adding it twice gives two tokens. With an empty list,
  // the second trim removes the leading blank.
  std::string joined = std::string(platform::trimBlanks(list)) + " " + std::string(code);
  list = cut(std::string(platform::trimBlanks(joined)), capacity);
  return true;
}

void RemoveBorderSpace(std::string &text) { text = std::string(platform::trimBlanks(text)); }

std::string UpperCaseUmlaut(std::string_view text) {
  std::string result(text);
  for (char &c : result) c = UpperCaseUmlaut(c);
  return result;
}

}  // namespace catalog
