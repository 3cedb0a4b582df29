#pragma once
// A run-time error ends the running operation; the one place where a command or event
// enters the program's code catches it and shows its German text in the error box.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class RunError : public std::runtime_error {
 public:
  // The text is Windows-1252, like every text of the program.
  explicit RunError(const std::string &ansiText) : std::runtime_error(ansiText) {}

  static RunError fileNotFound();                          // "Datei nicht gefunden"
  static RunError invalidInteger(std::string_view value);  // "'%s' ist kein gültiger Integerwert"
  static RunError cannotWrite(std::string_view file);      // "Kann nicht nach %s schreiben"
};

// Decimal text to a whole number (an optional sign, blanks around it allowed) within
// [min, max]; anything else throws RunError::invalidInteger with the text.
long parseInteger(std::string_view text, long min = -32768, long max = 32767);

}  // namespace platform
