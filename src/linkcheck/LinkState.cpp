/*
 * Gives each check outcome two written forms: a stable token for the results file and the German
 * text the user reads. Tokens are written and read back through the same two tables, so both
 * directions stay in step. The user's text is put together separately from the state, the target
 * and the note, and can change without touching stored results.
 */
#include "linkcheck/LinkState.h"

#include <array>
#include <utility>

namespace linkcheck {
namespace {

// A state without an entry here is written as "unchecked" and so reads back as NotChecked. The
// array size must match the number of entries: one too large leaves a null token at the end, which
// fromToken would compare against.
constexpr std::array<std::pair<LinkState, const char *>, 10> StateTokens{{
    {LinkState::NotChecked, "unchecked"},
    {LinkState::Reachable, "ok"},
    {LinkState::MovedPermanently, "moved-permanently"},
    {LinkState::Moved, "moved"},
    {LinkState::ClientError, "client-error"},
    {LinkState::ServerError, "server-error"},
    {LinkState::NoAnswer, "no-answer"},
    {LinkState::NoSuchHost, "no-host"},
    {LinkState::Refused, "refused"},
    {LinkState::TlsError, "tls-error"},
}};

// "-" is the token of None and also what noteToken falls back to, so a note without an entry reads
// back as no note.
constexpr std::array<std::pair<CheckNote, const char *>, 7> NoteTokens{{
    {CheckNote::None, "-"},
    {CheckNote::NotHttp, "not-http"},
    {CheckNote::PrivateHost, "private-host"},
    {CheckNote::RedirectLoop, "redirect-loop"},
    {CheckNote::TooManyRedirects, "too-many-redirects"},
    {CheckNote::RedirectScheme, "redirect-scheme"},
    {CheckNote::HostSilent, "host-silent"},
}};

// Compares the whole token, case included: "moved" does not match "moved-permanently". `value` is
// written on a match alone, so after false the caller still holds what it had before.
template <typename Table, typename Value>
bool fromToken(const Table &table, std::string_view token, Value &value) {
  for (const auto &[v, t] : table)
    if (token == t) {
      value = v;
      return true;
    }
  return false;
}

// An empty text tells describe to leave out the brackets. The switch has no default, so a compiler
// can warn when a new note is not handled; the last return covers values outside the enum.
QString noteText(CheckNote note) {
  switch (note) {
    case CheckNote::None:
      return {};
    case CheckNote::NotHttp:
      return QStringLiteral("keine http- oder https-Adresse");
    case CheckNote::PrivateHost:
      return QStringLiteral("privates oder lokales Netz");
    case CheckNote::RedirectLoop:
      return QStringLiteral("Umleitung im Kreis");
    case CheckNote::TooManyRedirects:
      return QStringLiteral("zu viele Umleitungen");
    case CheckNote::RedirectScheme:
      return QStringLiteral("Umleitung auf eine andere Adressart nicht verfolgt");
    case CheckNote::HostSilent:
      return QStringLiteral("Server antwortete schon zuvor nicht");
  }
  return {};
}

}  // namespace

// The progress window's count and the search for unreachable addresses both ask here, so they
// agree. Redirects and NotChecked are no failures, and a new state counts as none until it is
// listed.
bool isFailure(LinkState state) {
  switch (state) {
    case LinkState::ClientError:
    case LinkState::ServerError:
    case LinkState::NoAnswer:
    case LinkState::NoSuchHost:
    case LinkState::Refused:
    case LinkState::TlsError:
      return true;
    default:
      return false;
  }
}

const char *stateToken(LinkState state) {
  for (const auto &[s, token] : StateTokens)
    if (s == state) return token;
  return "unchecked";
}

bool stateFromToken(std::string_view token, LinkState &state) { return fromToken(StateTokens, token, state); }

const char *noteToken(CheckNote note) {
  for (const auto &[n, token] : NoteTokens)
    if (n == note) return token;
  return "-";
}

bool noteFromToken(std::string_view token, CheckNote &note) { return fromToken(NoteTokens, token, note); }

// Example: Moved with the note RedirectLoop and no target gives "umgeleitet (Umleitung im Kreis)".
QString describe(const CheckRecord &record) {
  QString text;
  switch (record.state) {
    case LinkState::NotChecked:
      text = QStringLiteral("nicht gepr\u00fcft");
      break;
    case LinkState::Reachable:
      text = QStringLiteral("erreichbar");
      break;
    case LinkState::MovedPermanently:
      text = QStringLiteral("dauerhaft umgezogen");
      break;
    case LinkState::Moved:
      text = QStringLiteral("umgeleitet");
      break;
    case LinkState::ClientError:
      text = QStringLiteral("Client-Fehler %1").arg(record.httpStatus);
      break;
    case LinkState::ServerError:
      text = QStringLiteral("Server-Fehler %1").arg(record.httpStatus);
      break;
    case LinkState::NoAnswer:
      text = QStringLiteral("keine Antwort");
      break;
    case LinkState::NoSuchHost:
      text = QStringLiteral("Host unbekannt");
      break;
    case LinkState::Refused:
      text = QStringLiteral("Verbindung abgelehnt");
      break;
    case LinkState::TlsError:
      text = QStringLiteral("TLS-Fehler");
      break;
  }
  // Depends on the target, not on the state, so a failure with a target also names where the chain
  // ended. Latin-1 is enough because the target is ASCII.
  if (!record.target.empty()) text += QStringLiteral(" nach ") + QString::fromLatin1(record.target);
  if (QString note = noteText(record.note); !note.isEmpty()) text += QStringLiteral(" (") + note + QLatin1Char(')');
  return text;
}

}  // namespace linkcheck
