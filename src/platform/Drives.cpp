/*
 * Translates between program paths with drive letters and host paths. fromEnvironment() fills in
 * the default roots first, so that the user's settings replace them. hostPathOf() chooses the
 * starting directory and resolveCaseInsensitive() walks the components from there; toProgramPath()
 * goes the other way by looking for the longest root that holds the path. A resulting path need
 * not exist.
 */
#include "platform/Drives.h"

#include "platform/Ansi.h"

#include <QString>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

char upperLetter(char c) { return upperAscii(c); }

std::string dataHomeDriveC() {
  const char *dataHome = std::getenv("XDG_DATA_HOME");
  std::string base;
  // A variable that is set but empty counts as unset.
  if (dataHome && *dataHome) {
    base = dataHome;
  } else {
    const char *home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.local/share";
  }
  return base + "/linkorb/drive_c";
}

}  // namespace

DriveTable DriveTable::fromEnvironment() {
  DriveTable table;
  table.roots_['Z'] = "/";
  table.roots_['C'] = dataHomeDriveC();
  if (const char *setting = std::getenv("LINKORB_DRIVES")) {
    std::string_view rest(setting);
    while (!rest.empty()) {
      auto semicolon = rest.find(';');
      std::string_view item = rest.substr(0, semicolon);
      rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
      auto eq = item.find('=');
      // An item needs a single character, '=' and a non-empty directory: "CD=/a" and "C=" are
      // skipped. Of two items for one drive the later wins.
      if (eq != 1 || item.size() < 3) continue;
      table.roots_[upperLetter(item[0])] = std::string(item.substr(2));
    }
  }
  return table;
}

std::optional<std::string> DriveTable::root(char letter) const {
  auto it = roots_.find(upperLetter(letter));
  if (it == roots_.end()) return std::nullopt;
  return it->second;
}

// With an entry "DOCS" in /d, the base "/d" and "Docs\a.txt" give "/d/DOCS/a.txt". Empty
// components are skipped, so doubled separators do no harm here.
std::string resolveCaseInsensitive(std::string base, std::string_view relative) {
  namespace fs = std::filesystem;
  std::string path = std::move(base);
  while (relative.size() > 0) {
    auto sep = relative.find_first_of("\\/");
    std::string component(relative.substr(0, sep));
    relative = sep == std::string_view::npos ? std::string_view() : relative.substr(sep + 1);
    if (component.empty() || component == ".") continue;
    if (path.empty() || path.back() != '/') path += '/';
    std::error_code ec;
    // An exact match wins without a scan; otherwise the first entry that the directory lists wins.
    // A directory that cannot be opened yields no entries, and the name stays as written.
    if (component != ".." && !fs::exists(path + component, ec)) {
      QString wanted = QString::fromStdString(component);
      for (const auto &entry : fs::directory_iterator(path, ec)) {
        std::string name = entry.path().filename().string();
        if (QString::fromStdString(name).compare(wanted, Qt::CaseInsensitive) == 0) {
          component = name;
          break;
        }
      }
    }
    path += component;
  }
  return path;
}

std::string DriveTable::toHostPath(std::string_view programPath) const { return hostPathOf(fromAnsi(programPath)); }

std::string DriveTable::hostPathOf(const QString &programPath) const {
  if (programPath.size() >= 2 && programPath[1] == QLatin1Char(':') && programPath[0].unicode() < 0x80) {
    char letter = char(programPath[0].unicode());
    auto driveRoot = root(letter);
    // An unknown drive resolves below a made-up directory, not below the root of some other drive.
    std::string base = driveRoot ? *driveRoot : std::string("/nonexistent-drive-") + upperLetter(letter);
    // No current directory per drive is applied here: "C:FILE" and "C:\FILE" give the same host
    // path.
    return resolveCaseInsensitive(base.empty() ? "/" : base, programPath.mid(2).toStdString());
  }
  std::string host = programPath.toStdString();
  if (!host.empty() && (host.front() == '/' || host.front() == '\\')) return resolveCaseInsensitive("/", host);
  return resolveCaseInsensitive(std::filesystem::current_path().string(), host);
}

}  // namespace platform

namespace platform {

std::string DriveTable::defaultDriveC() { return dataHomeDriveC(); }

// With Z at "/" and C at "/srv/c", "/srv/c/A/b" gives "C:\A\b". "/srv/cd" gives "Z:\srv\cd", since
// a root must end at a component boundary.
std::string DriveTable::toProgramPath(std::string_view hostPath) const {
  namespace fs = std::filesystem;
  std::string path = fs::path(hostPath).lexically_normal().generic_string();
  char bestDrive = 0;
  std::size_t bestLength = 0;
  for (const auto &[letter, rootDir] : roots_) {
    std::string rootPath = fs::path(rootDir.empty() ? "/" : rootDir).lexically_normal().generic_string();
    while (rootPath.size() > 1 && rootPath.back() == '/') rootPath.pop_back();
    bool inside = path == rootPath || (path.compare(0, rootPath.size(), rootPath) == 0 &&
                                       (rootPath.back() == '/' || path[rootPath.size()] == '/'));
    // Of two drives with equally long roots the first letter in map order stays.
    if (inside && (bestDrive == 0 || rootPath.size() > bestLength)) {
      bestDrive = letter;
      bestLength = rootPath.size();
    }
  }
  if (bestDrive == 0) return {};
  std::string rest = path.substr(bestLength);
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  // Cutting off the root "/" also took the leading slash, and a drive's own directory leaves
  // nothing: both get the slash back.
  if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
  std::string result(1, bestDrive);
  result += ':';
  for (char c : toAnsi(QString::fromStdString(rest))) result += c == '/' ? '\\' : c;
  return result;
}

}  // namespace platform
