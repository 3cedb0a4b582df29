#include "linkcheck/CheckConfig.h"

#include "platform/Ansi.h"
#include "platform/IniFile.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

namespace linkcheck {
namespace {
constexpr const char *ConfigSection = "KONFIGURATION";
constexpr long LeastTimeLimit = 1, MostTimeLimit = 300;
}  // namespace

CheckOptions checkOptionsFromConfig(const std::string &configPath) {
  CheckOptions options;
  platform::IniDocument ini = platform::IniDocument::load(configPath);
  options.allowLocal = platform::upperAscii(ini.readString(ConfigSection, "Adresspruefung-Lokal", "False")) == "TRUE";
  std::string limit = ini.readString(ConfigSection, "Adresspruefung-Zeitlimit", "");
  if (!limit.empty()) {
    try {
      options.timeLimitMs = int(platform::parseInteger(limit, LeastTimeLimit, MostTimeLimit)) * 1000;
    } catch (const platform::RunError &) {  // NOLINT(bugprone-empty-catch): not a number of seconds: the default
    }
  }
  return options;
}

}  // namespace linkcheck
