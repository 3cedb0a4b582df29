#include "platform/ProgramDir.h"

#include "platform/Drives.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr const char *CatalogName = "NETLISTE.TXT";

std::string &overridePath() {
  static std::string path;
  return path;
}
std::string &overrideDirectory() {
  static std::string directory;
  return directory;
}

std::string withSlash(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

bool holdsCatalog(const std::string &directory) {
  std::error_code ec;
  return fs::is_regular_file(resolveCaseInsensitive(directory, CatalogName), ec);
}

std::string executableDirectory() {
  std::string path = programPath();
  while (!path.empty() && path.back() != '/') path.pop_back();
  return path;
}

// Each missing directory of the path is made only for its owner, as the base-directory
// rules ask of $XDG_DATA_HOME and what lies below it.
bool makeDirectories(const std::string &directory, std::string *error) {
  std::string path;
  for (const auto &part : fs::path(directory)) {
    path = (fs::path(path) / part).string();
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = path + ": " + std::strerror(errno);
      return false;
    }
  }
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    *error = directory + ": " + std::strerror(ENOTDIR);
    return false;
  }
  return true;
}

// Copies beside the target first and links the copy in under the file's name, so that a
// copy cut short never stands under that name and a file that is there stays (link()
// refuses an existing name, also one that a second start made meanwhile).
bool copyNew(const fs::path &source, const fs::path &target, std::string *error) {
  std::error_code ec;
  if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) return true;
  fs::path partial = target;
  partial += ".part";
  ec.clear();
  fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (!ec && ::link(partial.c_str(), target.c_str()) != 0 && errno != EEXIST)
    ec = std::error_code(errno, std::generic_category());
  std::error_code ignored;
  fs::remove(partial, ignored);
  if (ec) {
    *error = target.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::string programPath() {
  if (!overridePath().empty()) return overridePath();
  return QCoreApplication::applicationFilePath().toStdString();
}

void setProgramPath(std::string path) { overridePath() = std::move(path); }

void setProgramDirectoryOverride(std::string directory) {
  if (!directory.empty()) directory = withSlash(fs::absolute(directory).lexically_normal().string());
  overrideDirectory() = std::move(directory);
}

std::optional<std::string> installedDataDirectory(const std::string &executableDir) {
  if (executableDir.empty() || holdsCatalog(executableDir)) return std::nullopt;
  std::error_code ec;
  // The kernel resolves ".." after a linked bin directory; canonical() does the same.
  fs::path beside = fs::canonical(executableDir + "../share/linkorb", ec);
  if (!ec && fs::is_directory(beside, ec)) return withSlash(beside.string());
  if (fs::path(executableDir).parent_path().filename() != "bin") return std::nullopt;
  const char *dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share/:/usr/share/";
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = std::min(list.find(':', start), list.size());
    std::string dir = list.substr(start, end - start);
    start = end + 1;
    // Relative entries are ignored, as the base-directory rules ask.
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate = withSlash(dir) + "linkorb/";
    if (holdsCatalog(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string userProgramDirectory() { return xdgDataHome() + "/linkorb/"; }

std::string programDirectory() {
  if (!overrideDirectory().empty()) return overrideDirectory();
  std::string executableDir = executableDirectory();
  if (installedDataDirectory(executableDir)) return userProgramDirectory();
  return executableDir;
}

bool prepareProgramDirectory(std::string *error) {
  if (!overrideDirectory().empty()) return true;
  auto shipped = installedDataDirectory(executableDirectory());
  if (!shipped) return true;
  const std::string target = userProgramDirectory();
  if (holdsCatalog(target)) return true;
  if (!makeDirectories(target, error)) return false;

  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(*shipped, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (ec) {
    *error = *shipped + ": " + ec.message();
    return false;
  }
  // The catalogue comes last: it marks the directory as complete.
  std::stable_partition(files.begin(), files.end(),
                        [](const fs::path &file) { return file.filename() != CatalogName; });
  for (const fs::path &file : files)
    if (!copyNew(file, target + file.filename().string(), error)) return false;
  return true;
}

}  // namespace platform
