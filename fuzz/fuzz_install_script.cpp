// The installer's script from outside: every section of a fuzzed INSTALL.CFG is read as
// the installer reads it.
#include "FuzzSupport.h"

#include "install/InstallScript.h"
#include "platform/RunError.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char *>(data), size);
  const install::InstallScript script(fuzzing::scratch().write("INSTALL.CFG", input));

  std::string target = script.TargetDirName();
  fuzzing::check(target.size() <= 69 || target == install::BuiltInTargetDirName,
                 "the target directory name is longer than 69 characters");
  fuzzing::check(!script.DefaultGroupName().empty(), "the group name is empty");
  (void)script.IniFileName();
  try {
    (void)script.Size();
  } catch (const platform::RunError &) {
    // No whole number: the installer shows the error, as the program does.
  }
  if (auto files = script.Files())
    for (const auto &file : *files) {
      fuzzing::check(!file.empty(), "an empty line is listed as a file");
      fuzzing::check(file.find('[') == std::string::npos, "a section line is listed as a file");
    }
  std::int32_t entries = 1;
  try {
    entries = script.Entries();
  } catch (const platform::RunError &) {
  }
  if (auto icons = script.Icons(entries)) {
    fuzzing::check(entries > 0 || icons->empty(), "icons are read for no entries");
    fuzzing::check(std::int64_t(icons->size()) <= std::max<std::int64_t>(entries, 0), "more icons than entries");
    for (const auto &icon : *icons)
      fuzzing::check(icon.iconIndex.size() <= 1, "an icon index longer than one character");
  }

  // The names the installer derives from paths and lines.
  std::string upper = install::UpperLine(input);
  fuzzing::check(upper.size() == input.size(), "upper-casing changes the length");
  fuzzing::check(install::UpperLine(upper) == upper, "upper-casing twice changes the text");
  std::string cfg = install::ScriptFileName(input);
  fuzzing::check(cfg.size() >= 4 && cfg.compare(cfg.size() - 4, 4, ".CFG") == 0, "a script name without .CFG");
  (void)install::parseIconLine(input);
  return 0;
}
