#include "platform/RunError.h"

#include <charconv>

namespace platform {

RunError RunError::fileNotFound() { return RunError("Datei nicht gefunden"); }

RunError RunError::invalidInteger(std::string_view value) {
  return RunError("'" + std::string(value) + "' ist kein g\xFCltiger Integerwert");
}

RunError RunError::cannotWrite(std::string_view file) {
  return RunError("Kann nicht nach " + std::string(file) + " schreiben");
}

long parseInteger(std::string_view text, long min, long max) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < min || value > max)
    throw RunError::invalidInteger(text);
  return value;
}

}  // namespace platform
