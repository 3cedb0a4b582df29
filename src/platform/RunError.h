#pragma once
// A run-time error ends the running operation; the one place where a command or event
// enters the program's code catches it and shows its German text in the error box.
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class RunError : public std::runtime_error {
 public:
  // The text as the error box shows it, plain text; what() gives it in UTF-8.
  explicit RunError(const QString &text);

  // A text of the program, Windows-1252 like the catalogue.
  static RunError fromAnsi(std::string_view ansiText);

  static RunError fileNotFound();                          // "Datei nicht gefunden"
  static RunError accessDenied();                          // "Zugriff verweigert"
  static RunError readError();                             // "Lesefehler"
  static RunError invalidInteger(std::string_view value);  // "'%s' ist kein gültiger Integerwert", value Windows-1252
  // "Kann nicht nach %s schreiben", naming the file exactly as the system does.
  static RunError cannotWrite(const QString &hostPath);
  static RunError cannotWrite(const std::string &hostPath);  // the path's bytes as the system takes them

  const QString &text() const noexcept { return text_; }

 private:
  QString text_;
};

// Decimal text to a whole number (an optional sign, blanks around it allowed) within
// [min, max]; anything else throws RunError::invalidInteger with the text.
long parseInteger(std::string_view text, long min = -32768, long max = 32767);

}  // namespace platform
