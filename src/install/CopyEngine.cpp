/*
 * Carries out the file work of an installation on the drives that drives_ stands for. BuildPath
 * creates a target directory level by level by moving the current directory, and goes back to the
 * old one before it returns. CopyProgram removes the old INI file, checks the free space and sends
 * each file of the script through copyInto to ExpandCopyFile. Names taken from the script pass
 * staysInside before they become part of a path. The outcome of copying is kept in Installed, not
 * in the return value.
 */
#include "install/Installation.h"

#include "platform/Ansi.h"
#include "platform/Expand.h"

namespace install {

using platform::MbCancel;
using platform::MbOk;
using platform::MsgType;

// Searches from the start again after each erased character, so a run of any length shrinks to
// one: three backslashes become two, then one. A leading pair shrinks as well, so it suits drive
// paths but not network names.
std::string collapseBackslashes(std::string text) {
  for (auto pair = text.find("\\\\"); pair != std::string::npos; pair = text.find("\\\\")) text.erase(pair, 1);
  return text;
}

std::string utf8(std::string_view ansi) { return platform::fromAnsi(ansi).toStdString(); }

// Accepts only relative names without a drive colon and without a component that is exactly two
// dots. SUB\..\X is split into SUB and .. and refused there, while A..B passes because the dots
// are only part of a component.
bool staysInside(std::string_view name) {
  if (name.empty() || name.front() == '\\' || name.front() == '/') return false;
  if (name.find(':') != std::string_view::npos) return false;
  while (!name.empty()) {
    auto sep = name.find_first_of("\\/");
    if (name.substr(0, sep) == "..") return false;
    name = sep == std::string_view::npos ? std::string_view() : name.substr(sep + 1);
  }
  return true;
}

bool Installation::BuildPath(std::string path) {
  if (path.size() < 2 || path[1] != ':') {
    ui_.message(Sound::Hand, MsgType::Error, "Ziellaufwerk mu\xDF angegeben werden!", MbCancel);
    return false;
  }
  // Directories are made relative to the current directory, which therefore moves during the work;
  // each exit below this line goes back to the remembered one.
  const std::string remembered = drives_.currentDirectory();
  std::string drive = path.substr(0, 2);
  auto cannotEnter = [&] {
    ui_.message(Sound::Asterisk, MsgType::Error, "Zielverzeichnis kann nicht angelegt werden!", MbCancel);
    changeBack(remembered);
    return false;
  };
  // A drive that cannot be entered would leave the directories to be made wherever the
  // current directory is.
  if (path.size() == 2) {
    if (!drives_.changeDirectory(drive)) return cannotEnter();
    changeBack(remembered);
    return true;
  }
  if (path.size() == 3 && path[2] == '\\') {
    if (!drives_.changeDirectory(path)) return cannotEnter();
    changeBack(remembered);
    return true;
  }
  if (path[2] == '\\') drive += '\\';
  path.erase(0, 2);
  if (!path.empty() && path.front() == '\\') path.erase(0, 1);
  if (!drives_.changeDirectory(drive)) return cannotEnter();
  if (!path.empty() && path.back() == '\\') path.pop_back();

  // With a single level, a directory that cannot be made is put to the user: OK goes on into the
  // existing one, Cancel gives up.
  if (path.find('\\') == std::string::npos) {
    if (!drives_.makeDirectory(path)) {
      auto answer = ui_.message(Sound::Exclamation, MsgType::Error,
                                "Es existiert schon ein Verzeichnis gleichen Namens!", MbOk | MbCancel);
      if (answer == MbCancel) {
        changeBack(remembered);
        return false;
      }
    }
    if (!drives_.changeDirectory(path)) return cannotEnter();
    changeBack(remembered);
    return true;
  }

  path += '\\';
  while (!path.empty()) {
    auto sep = path.find('\\');
    std::string name = path.substr(0, sep);
    path.erase(0, sep + 1);
    drives_.makeDirectory(name);  // it may exist already
    if (!drives_.changeDirectory(name)) return cannotEnter();
  }
  changeBack(remembered);
  return true;
}

void Installation::RemoveOldIniFile() {
  auto name = script_.IniFileName();
  if (!name || !staysInside(*name)) return;
  const std::string windows = platform::DriveTable::WindowsDirectory;
  // Only a file of the Windows directory itself; a link in its place is removed, not
  // what it points to.
  if (drives_.hostPathInside(windows, utf8(*name)).empty()) return;
  std::string path = windows + "\\" + utf8(*name);
  if (drives_.fileExists(path)) {
    drives_.setAttributes(path, platform::faArchive);
    drives_.deleteFile(path);
  }
}

std::int32_t Installation::ExpandCopyFile(const std::string &sourceFile, const std::string &targetFile) {
  std::string target = drives_.hostPath(targetFile);
  std::int32_t result =
      target.empty() ? platform::LzErrorBadOutHandle : platform::expandFile(drives_.hostPath(sourceFile), target);
  drives_.setAttributes(targetFile, platform::faArchive);
  return result;
}

// Both directories must already end in a backslash because the name is appended directly;
// CopyProgram sees to that.
std::int32_t Installation::copyInto(const std::string &sourceDir, const std::string &targetDir,
                                    const std::string &name) {
  // A name that would reach outside the two directories, or through a link inside the
  // target to somewhere else, is refused and counts as a failed copy.
  if (!staysInside(name)) return platform::LzErrorBadValue;
  const std::string file = utf8(name);
  if (drives_.hostPathInside(targetDir, file).empty()) return platform::LzErrorBadOutHandle;
  return ExpandCopyFile(sourceDir + file, targetDir + file);
}

// Returns false only when the script gives no size or the space is too small. True can also mean
// that there was no file list or that files failed, so callers must look at Installed.
bool Installation::CopyProgram(std::string source, std::string target) {
  RemoveOldIniFile();
  std::int32_t copyError = 0;
  progress_ = 0;
  ui_.setProgress(progress_);
  if (source.empty() || source.back() != '\\') source += '\\';
  if (target.empty() || target.back() != '\\') target += '\\';

  auto size = script_.Size();
  if (!size) return false;
  // The size is in units of 1024 bytes, so 2000 means 2048000; widening before the multiplication
  // keeps large values from overflowing.
  const std::int64_t needed = std::int64_t(*size) * 1024;
  const char driveLetter = platform::upperAscii(target[0]);
  // Drives are numbered from A = 1: the letter C is 67, and 67 - 64 gives 3.
  const std::int64_t freeSpace = drives_.diskFree(driveLetter - 64);
  if (freeSpace < needed) {
    ui_.message(Sound::Exclamation, MsgType::Error,
                std::string("Zu wenig freier Speicher f\xFCr die \nInstallation auf Ziellaufwerk ") + driveLetter + ":",
                MbCancel);
    Installed = false;
    return false;
  }

  ui_.showProgress();
  auto files = script_.Files();
  if (!files) {
    ui_.closeProgress();
    return true;
  }
  for (const std::string &line : *files) {
    ui_.setProgressFile(line);
    std::int32_t result = copyInto(source, target, line);
    // Keeps the first error only and carries on with the remaining files.
    if (copyError == 0 && result < 0) copyError = result;
    // The bar goes 0, 50, 100 and then stays there, since 150 would exceed the limit; with a
    // single file it is the assignment after the loop that fills it.
    if (progress_ + 50 <= 100) progress_ += 50;
    ui_.setProgress(progress_);
  }
  progress_ = 100;
  ui_.setProgress(progress_);
  ui_.hideProgressFile();
  ui_.closeProgress();

  // After a failed copy Installed keeps its earlier value; the dialog and the start screen set it
  // to false beforehand.
  if (copyError < 0) {
    ui_.message(Sound::Asterisk, MsgType::Information, "Fehler beim Kopieren einer oder mehrerer Dateien", MbOk);
  } else {
    ui_.message(Sound::Default, MsgType::Information, "     Die Programmdateien wurden kopiert     ", MbOk);
    Installed = true;
  }
  return true;
}

}  // namespace install
