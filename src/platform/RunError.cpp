/*
 * Builds the errors with their German texts and reads whole numbers from text. The factories only
 * return an error, which the caller has to throw; parseInteger throws its own. Texts in
 * Windows-1252 are decoded by platform::fromAnsi before they enter a message.
 */
#include "platform/RunError.h"

#include "platform/Ansi.h"

#include <QFile>
#include <charconv>

namespace platform {

RunError::RunError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}

RunError RunError::fromAnsi(std::string_view ansiText) { return RunError(platform::fromAnsi(ansiText)); }

RunError RunError::fileNotFound() { return RunError(QStringLiteral("Datei nicht gefunden")); }

RunError RunError::accessDenied() { return RunError(QStringLiteral("Zugriff verweigert")); }

RunError RunError::readError() { return RunError(QStringLiteral("Lesefehler")); }

RunError RunError::invalidInteger(std::string_view value) {
  return RunError(QLatin1Char('\'') + platform::fromAnsi(value) +
                  QStringLiteral("' ist kein g\u00fcltiger Integerwert"));
}

RunError RunError::cannotWrite(const QString &hostPath) {
  return RunError(QStringLiteral("Kann nicht nach %1 schreiben").arg(hostPath));
}

RunError RunError::cannotWrite(const std::string &hostPath) {
  return cannotWrite(QFile::decodeName(QByteArray::fromStdString(hostPath)));
}

long parseInteger(std::string_view text, long min, long max) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  // from_chars accepts a minus sign but no plus.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // "12x" fails because parsing stops at the x, "40000" because it exceeds the default maximum of
  // 32767, and a number too large for long through ec. The message shows the text with its blanks.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < min || value > max)
    throw RunError::invalidInteger(text);
  return value;
}

}  // namespace platform
