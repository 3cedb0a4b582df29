/*
 * Carries out directory and file operations on program paths by turning them into host paths
 * first. locate() splits a path into a drive and its components, starting from the remembered
 * directory of that drive when the path is relative, and hostOf() joins them again for the drive
 * table. Only changeDirectory() alters the current drive and the remembered directories; the other
 * operations read them. Failures are reported as false, -1 or an empty result.
 */
#include "platform/DriveOps.h"

#include "platform/Ansi.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <filesystem>

namespace platform {
namespace fs = std::filesystem;

DriveOps::DriveOps(DriveTable table) : table_(std::move(table)) {}

std::string DriveOps::currentDirectory() const {
  std::string path(1, current_);
  path += ":\\";
  auto it = directories_.find(current_);
  if (it != directories_.end()) {
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      if (i > 0) path += '\\';
      path += it->second[i];
    }
  }
  return path;
}

// With C's directory at WORK, "C:SUB\..\X" collects WORK and SUB, drops SUB and ends as WORK, X.
// An empty path or an unknown drive gives nothing; ".." at the root stays there.
std::optional<DriveOps::Location> DriveOps::locate(std::string_view path) const {
  if (path.empty()) return std::nullopt;
  Location location{current_, {}};
  if (path.size() >= 2 && path[1] == ':') {
    location.drive = upperAscii(path[0]);
    path.remove_prefix(2);
  }
  if (!table_.root(location.drive)) return std::nullopt;
  bool fromRoot = !path.empty() && (path.front() == '\\' || path.front() == '/');
  if (fromRoot) {
    path.remove_prefix(1);
  } else if (auto it = directories_.find(location.drive); it != directories_.end()) {
    location.components = it->second;
  }
  while (!path.empty()) {
    auto sep = path.find_first_of("\\/");
    std::string_view name = path.substr(0, sep);
    // A single trailing separator leaves an empty rest and ends the loop, so "DIR\" is accepted,
    // while "DIR\\X" is refused below.
    path = sep == std::string_view::npos ? std::string_view() : path.substr(sep + 1);
    // An empty name between two separators names no directory.
    if (name.empty()) return std::nullopt;
    if (name == ".") continue;
    if (name == "..") {
      if (!location.components.empty()) location.components.pop_back();
      continue;
    }
    location.components.emplace_back(name);
  }
  return location;
}

std::string DriveOps::hostOf(const Location &location) const {
  std::string programPath(1, location.drive);
  programPath += ":";
  for (const auto &name : location.components) programPath += "\\" + name;
  if (location.components.empty()) programPath += "\\";
  return table_.toHostPathUtf8(programPath);
}

// Creates the directory only for a drive that lies at the default place. An error is dropped here:
// the operation that follows meets the missing directory itself.
void DriveOps::ensureOwnDriveRoot(char drive) const {
  auto root = table_.root(drive);
  if (!root || *root != DriveTable::defaultDriveC()) return;
  std::error_code ec;
  fs::create_directories(*root, ec);
}

std::optional<std::string> DriveOps::fullPath(std::string_view path) const {
  auto location = locate(path);
  if (!location) return std::nullopt;
  std::string full(1, location->drive);
  full += ":";
  for (const auto &name : location->components) full += "\\" + name;
  if (location->components.empty()) full += "\\";
  return full;
}

std::string DriveOps::hostPath(std::string_view path) const {
  auto location = locate(path);
  return location ? hostOf(*location) : std::string();
}

bool DriveOps::changeDirectory(std::string_view path) {
  // The drive's remembered directory stays in force and is not checked for existence.
  if (path.size() == 2 && path[1] == ':') {
    char drive = upperAscii(path[0]);
    if (!table_.root(drive)) return false;
    ensureOwnDriveRoot(drive);
    current_ = drive;
    return true;
  }
  auto location = locate(path);
  if (!location) return false;
  ensureOwnDriveRoot(location->drive);
  std::error_code ec;
  if (!fs::is_directory(hostOf(*location), ec)) return false;
  current_ = location->drive;
  // Stored as the caller spelt it, so currentDirectory() shows that spelling and not the one on
  // disk.
  directories_[location->drive] = location->components;
  return true;
}

bool DriveOps::makeDirectory(std::string_view path) {
  auto location = locate(path);
  if (!location || location->components.empty()) return false;
  ensureOwnDriveRoot(location->drive);
  // mkdir() makes the last level only, and the umask narrows the mode.
  return ::mkdir(hostOf(*location).c_str(), 0777) == 0;
}

std::int64_t DriveOps::diskFree(int driveNumber) const {
  if (driveNumber < 1 || driveNumber > 26) return -1;
  // Number 3 gives 'C'.
  char drive = char('A' + driveNumber - 1);
  auto root = table_.root(drive);
  if (!root) return -1;
  ensureOwnDriveRoot(drive);
  struct statvfs info {};
  if (::statvfs(root->empty() ? "/" : root->c_str(), &info) != 0) return -1;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize.
  return std::int64_t(info.f_bavail) * std::int64_t(info.f_frsize);
}

bool DriveOps::fileExists(std::string_view path) const {
  std::string host = hostPath(path);
  std::error_code ec;
  // is_regular_file() follows links, so a link to a file counts as a file here.
  return !host.empty() && fs::is_regular_file(host, ec);
}

bool DriveOps::setAttributes(std::string_view path, int attributes) const {
  std::string host = hostPath(path);
  struct stat info {};
  // chmod() follows links, so a link has to be turned away before it is reached.
  if (host.empty() || ::lstat(host.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return false;
  mode_t mode = info.st_mode & 07777;
  // Read-only takes write permission from everybody, its absence gives it back to the owner alone:
  // 0664 becomes 0444, then 0644.
  if (attributes & faReadOnly)
    mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  return ::chmod(host.c_str(), mode) == 0;
}

bool DriveOps::deleteFile(std::string_view path) const {
  std::string host = hostPath(path);
  struct stat info {};
  if (host.empty() || ::lstat(host.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(host.c_str()) == 0;
}

// stat() follows links, so a link to a directory counts as that directory.
bool DriveOps::sameDirectory(std::string_view first, std::string_view second) const {
  std::string a = hostPath(first), b = hostPath(second);
  struct stat infoA {
  }, infoB{};
  if (a.empty() || b.empty() || ::stat(a.c_str(), &infoA) != 0 || ::stat(b.c_str(), &infoB) != 0) return false;
  return S_ISDIR(infoA.st_mode) && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

std::string DriveOps::hostPathInside(std::string_view directory, std::string_view name) const {
  std::string base = hostPath(directory);
  std::string joined(directory);
  // After "C:" no separator is added: "C:NAME" starts from C's current directory, "C:\NAME" from
  // its root.
  if (!joined.empty() && joined.back() != '\\' && joined.back() != '/' && joined.back() != ':') joined += '\\';
  std::string inside = hostPath(joined + std::string(name));
  if (base.empty() || inside.empty()) return {};
  if (base.back() != '/') base += '/';
  // The base ends in a slash before it is compared, so "/d/AB/x" does not pass as lying inside
  // "/d/A". The base itself does not pass either.
  if (inside.size() <= base.size() || inside.compare(0, base.size(), base) != 0) return {};
  // For "/d/A/x/y/f" inside "/d/A/" this tests "/d/A/x" and "/d/A/x/y"; no slash follows the last
  // name, so it is left out. A directory that does not exist yet is no obstacle.
  for (auto slash = inside.find('/', base.size()); slash != std::string::npos; slash = inside.find('/', slash + 1)) {
    struct stat info {};
    if (::lstat(inside.substr(0, slash).c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return {};
  }
  return inside;
}

}  // namespace platform
