#include "install/Installation.h"

#include "platform/Ansi.h"

namespace install {

using platform::MbCancel;
using platform::MsgType;

namespace {

// A byte below 32 or DEL: a launcher's Exec and Name cannot hold one.
bool holdsControlCharacter(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

std::string withoutTrailingBackslash(std::string path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

bool Installation::sourceIsTarget(const std::string &source, const std::string &target) const {
  const std::string trimmed = withoutTrailingBackslash(target);
  if (UpperPath(source + "\\") == UpperPath(trimmed + "\\")) return true;
  // One directory has many spellings through the drive table ("A:" and its host path on
  // Z:, "SUB\..", a trailing "\."): the file system decides.
  return drives_.sameDirectory(source + "\\", trimmed + "\\");
}

std::string Installation::FollowUpProgram(const std::string &sourceDir, char currentDrive) const {
  // Z: is the host's root; a medium that is not mapped as a drive of its own has its root
  // where the installer lies.
  if (platform::upperAscii(currentDrive) == 'Z' && sourceDir.size() >= 2 && platform::upperAscii(sourceDir[0]) == 'Z' &&
      sourceDir[1] == ':')
    return withoutTrailingBackslash(sourceDir) + "\\DISK1\\SETUP.EXE";
  return std::string(1, currentDrive) + ":\\DISK1\\SETUP.EXE";
}

void Installation::StartInstallation(InstallFields &fields, platform::DdeClientConv &DdeClient) {
  const char currentDrive = drives_.currentDrive();
  if (!fields.installPrograms && !fields.createGroup) {
    Installed = false;
    return;
  }
  fields.group = collapseBackslashes(fields.group);
  if (!fields.installPrograms) {
    ui_.message(Sound::Asterisk, MsgType::Error,
                "Eine Gruppe kann nur angelegt werden, wenn\ngleichzeitig auch die Programme "
                "installiert\n              werden!",
                MbCancel);
    Installed = false;
    return;
  }
  if (holdsControlCharacter(fields.target)) {
    ui_.message(Sound::Asterisk, MsgType::Error, "Das Zielverzeichnis darf keine Steuerzeichen enthalten!", MbCancel);
    Installed = false;
    return;
  }
  if (fields.createGroup && holdsControlCharacter(fields.group)) {
    ui_.message(Sound::Asterisk, MsgType::Error, "Der Gruppenname darf keine Steuerzeichen enthalten!", MbCancel);
    Installed = false;
    return;
  }
  if (sourceIsTarget(fields.source, fields.target)) {
    ui_.message(Sound::Asterisk, MsgType::Error, "Quell- und Zielverzeichnis d\xFCrfen\n      nicht identisch sein!",
                MbCancel);
    Installed = false;
    return;
  }

  fields.target = UpperPath(fields.target);
  if (!BuildPath(fields.target) || !CopyProgram(fields.source, fields.target)) return;
  if (fields.createGroup) MakeTheGroupFile(DdeClient, fields.group, fields.target);
  Installed = true;

  // Whether the follow-up program is there or starts is not asked.
  std::string setup = drives_.hostPath(FollowUpProgram(fields.source, currentDrive));
  if (!setup.empty() && StartProgram) StartProgram(setup);
}

}  // namespace install
