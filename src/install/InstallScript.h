#pragma once
// The install script: a text file beside the installer, named after it with the extension
// CFG. Each lookup reads it from the first line; a missing or unreadable script has no
// sections.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace install {

// The text upper-cased for matching: a-z and the small letters of Windows-1252 become
// capitals; eth, sharp s and y with diaeresis stay.
std::string UpperLine(std::string_view text);
// The same for a host path in UTF-8: the letters that UpperLine changes are changed, every
// other character stays as it is.
std::string UpperPath(std::string_view utf8);

// The script path of an installer at that program path: upper-case, the extension of the
// file name (if any) replaced by CFG, so INSTALL.EXE and install both read INSTALL.CFG.
std::string ScriptFileName(std::string_view installerPath);
// The program path of the running installer ("Z:\MEDIUM\INSTALL") and of its directory
// without a trailing backslash ("A:" in the root of drive A), in UTF-8 as the host spells
// them; the script path keeps the case of everything UpperLine does not change.
std::string InstallerPath();
std::string InstallerDirectory();
// The script of the running installer.
std::string ScriptFileName();

// The built-in target directory name, used when the script gives none.
inline constexpr const char *BuiltInTargetDirName = "LINKORB";
inline constexpr const char *BuiltInGroupName = "Neue Gruppe";

struct IconItem {
  std::string title;
  std::string fileName;
  std::string iconIndex;  // the last character of the line
};
IconItem parseIconLine(std::string_view line);

class InstallScript {
 public:
  // hostPath: where the script lies on this system.
  explicit InstallScript(std::string hostPath) : path_(std::move(hostPath)) {}
  const std::string &path() const { return path_; }

  // SOURCEDIR of the [INSTALL] section, or the given default.
  std::string TargetDirName(std::string_view defaultName = BuiltInTargetDirName) const;
  // [GROUP], or "Neue Gruppe" when absent or empty.
  std::string DefaultGroupName() const;
  std::optional<std::string> IniFileName() const;
  // [SIZE] in kilobytes; throws RunError when it is not a whole number.
  std::optional<std::int32_t> Size() const;
  // [FILES]; nullopt when the section is absent.
  std::optional<std::vector<std::string>> Files() const;
  // [ENTRIES], 1 when absent; throws RunError when it is not a whole number.
  std::int32_t Entries() const;
  // The first `count` lines of [ICON]; fewer when the script ends before. nullopt when
  // the section is absent.
  std::optional<std::vector<IconItem>> Icons(std::int32_t count) const;

 private:
  std::optional<std::string> valueLine(std::string_view key) const;
  std::string path_;
};

}  // namespace install
