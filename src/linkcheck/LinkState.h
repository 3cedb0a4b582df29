#pragma once
// The outcome of checking one address: its state, when it was checked, and what the check
// learned beside the state (the HTTP status, where the address moved to, why it was not
// followed or not checked).
#include <QDateTime>
#include <QString>
#include <string>
#include <string_view>

namespace linkcheck {

enum class LinkState {
  NotChecked,        // not http/https, or a private or loopback host
  Reachable,         // 2xx
  MovedPermanently,  // 301/308
  Moved,             // 302/303/307 and other 3xx
  ClientError,       // 4xx
  ServerError,       // 5xx
  NoAnswer,          // the time limit passed without an answer
  NoSuchHost,
  Refused,
  TlsError,
};

// Why a check ended as it did, where the state alone does not say it.
enum class CheckNote {
  None,
  NotHttp,           // the address is no http or https address
  PrivateHost,       // the host resolves to a private or loopback address
  RedirectLoop,      // a redirect led back to an address of the chain
  TooManyRedirects,  // more than the allowed steps
  RedirectScheme,    // a redirect to a scheme other than http/https, not followed
  HostSilent,        // not tried: the host left earlier requests of the run unanswered
};

struct CheckRecord {
  LinkState state = LinkState::NotChecked;
  int httpStatus = 0;   // of the last answer, 0 when none came
  QDateTime checkedAt;  // UTC, whole seconds
  std::string target;   // for a redirect that ended at an answer: the address it ended at (ASCII)
  CheckNote note = CheckNote::None;

  bool operator==(const CheckRecord &) const = default;
};

// Whether the state counts as "Nicht erreichbar".
bool isFailure(LinkState state);

// Stable tokens for the results file.
const char *stateToken(LinkState state);
bool stateFromToken(std::string_view token, LinkState &state);
const char *noteToken(CheckNote note);
bool noteFromToken(std::string_view token, CheckNote &note);

// What the user reads: "erreichbar", "Client-Fehler 404", "dauerhaft umgezogen nach ...".
QString describe(const CheckRecord &record);

}  // namespace linkcheck
