#pragma once
// What NTCONFIG.INI says about address checks, in [KONFIGURATION]:
// "Adresspruefung-Lokal=True" lets a check reach private and loopback hosts, and
// "Adresspruefung-Zeitlimit" sets the time limit per address in seconds (1 to 300).
#include "linkcheck/LinkChecker.h"

#include <string>

namespace linkcheck {

CheckOptions checkOptionsFromConfig(const std::string &configPath);

}  // namespace linkcheck
