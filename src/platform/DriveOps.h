#pragma once
// The disk services of the old platform over the drive table: a current drive, a current
// directory on every drive, make directory, free space of a drive, file attributes and
// deletion. Paths are program paths in UTF-8, exact as the host spells its names:
// "C:\DIR\FILE", "C:FILE" (relative to the current directory of drive C), "\DIR" (from the
// root of the current drive) or "DIR\FILE" (from the current directory). '\' and '/' both
// separate. A symbolic link is never followed to change a file's mode.
#include "platform/Drives.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// File attributes as the old platform knows them. Only read-only has a host meaning (no
// write permission); hidden, system and archive are accepted and have no effect.
enum FileAttribute : int { faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faArchive = 0x20 };

class DriveOps {
 public:
  // Every drive starts at its root; the current drive is C.
  explicit DriveOps(DriveTable table);
  virtual ~DriveOps() = default;

  const DriveTable &table() const { return table_; }

  char currentDrive() const { return current_; }
  // The current directory with its drive: "C:\" or "C:\WINDOWS".
  std::string currentDirectory() const;

  // Changes the current directory, and the current drive when the path names one. "C:"
  // alone changes the drive only. False when the directory does not exist.
  bool changeDirectory(std::string_view path);
  // Makes one directory; false when it exists already, its parent is missing or it
  // cannot be made.
  bool makeDirectory(std::string_view path);

  // Free bytes on the file system of a drive by number (A = 1); -1 when the drive is not
  // in the table or cannot be queried.
  virtual std::int64_t diskFree(int driveNumber) const;

  // A file of any attributes exists at the path.
  bool fileExists(std::string_view path) const;
  // Sets the attributes of a file itself; a symbolic link is left as it is (false).
  bool setAttributes(std::string_view path, int attributes) const;
  // Deletes a file; a symbolic link is removed, never what it points to.
  bool deleteFile(std::string_view path) const;

  // The two paths name one existing directory (the same file system object), however
  // they are spelt.
  bool sameDirectory(std::string_view first, std::string_view second) const;
  // The host path of `name` (relative, without "..") inside `directory`, when no directory
  // between them is a symbolic link; empty otherwise. The last component itself may be
  // anything, a link too: callers replace or remove it, never follow it.
  std::string hostPathInside(std::string_view directory, std::string_view name) const;

  // The host path of a program path; empty when its drive is not in the table or a
  // component is empty.
  std::string hostPath(std::string_view path) const;
  // The full program path with drive and components, "." and ".." applied.
  std::optional<std::string> fullPath(std::string_view path) const;

 private:
  struct Location {
    char drive;
    std::vector<std::string> components;
  };
  std::optional<Location> locate(std::string_view path) const;
  std::string hostOf(const Location &location) const;
  void ensureOwnDriveRoot(char drive) const;

  DriveTable table_;
  char current_ = 'C';
  std::map<char, std::vector<std::string>> directories_;
};

}  // namespace platform
