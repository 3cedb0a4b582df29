#pragma once
// The drive table: drive letters of the old platform mapped onto host directories.
// Z: is "/", C: is $XDG_DATA_HOME/linkorb/drive_c, unless LINKORB_DRIVES (for example
// "C=/srv/dosc;A=/media/cdrom") says otherwise. A path with a drive letter resolves
// component by component without regard to case: an existing entry in any case is used,
// a new one is created as written. A host path ("/...") is taken as it is; '\' and '/'
// both separate. Paths from the program are Windows-1252; host paths are UTF-8.
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DriveTable {
 public:
  // The table as the environment gives it now.
  static DriveTable fromEnvironment();

  std::optional<std::string> root(char letter) const;  // host directory of a drive
  const std::map<char, std::string> &drives() const { return roots_; }

  // Host path of a program path (drive path, host path, or relative to the current directory).
  std::string toHostPath(std::string_view programPath) const;
  // The same for a path held as text of the system (a directory as the user typed it).
  std::string hostPathOf(const QString &programPath) const;

  // The program path of a host path: the drive whose directory holds it most closely, then
  // its components, each after a backslash (/usr/bin gives Z:\usr\bin, a drive's own
  // directory its root A:\). Host UTF-8 becomes Windows-1252. A path outside every drive
  // gives an empty text.
  std::string toProgramPath(std::string_view hostPath) const;

  // Where drive C lies when LINKORB_DRIVES does not place it: our own directory, which
  // may be created on demand, unlike a drive the user mapped.
  static std::string defaultDriveC();

  // The Windows directory of the old platform.
  static constexpr const char *WindowsDirectory = "C:\\WINDOWS";

 private:
  std::map<char, std::string> roots_;
};

// Joins host directory and components, matching each existing component without regard to case.
std::string resolveCaseInsensitive(std::string base, std::string_view relative);

}  // namespace platform
