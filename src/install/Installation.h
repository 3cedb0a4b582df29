#pragma once
// The working half of the installer: the target directory, the copy with expansion, the
// old file in the Windows directory, the program group. The windows show what it asks
// for through InstallUi, so that it runs without a screen.
#include "install/InstallScript.h"
#include "platform/DriveOps.h"
#include "platform/MessageTypes.h"
#include "platform/Process.h"
#include "platform/ProgMan.h"

#include <cstdint>
#include <functional>
#include <string>

namespace install {

// The system sounds that come before each message.
enum class Sound { Hand, Exclamation, Asterisk, Default };

class InstallUi {
 public:
  virtual ~InstallUi() = default;
  // Sounds, then shows the box (text in Windows-1252) and returns the answer.
  virtual platform::MsgButton message(Sound sound, platform::MsgType type, const std::string &text, int buttons) = 0;
  // The copy progress window.
  virtual void showProgress() = 0;
  virtual void setProgressFile(const std::string &name) = 0;
  virtual void setProgress(int percent) = 0;
  virtual void hideProgressFile() = 0;
  virtual void closeProgress() = 0;
};

// What the installation dialog holds when the installation starts; the flow gives back
// the target and group fields as they are to be shown afterwards.
struct InstallFields {
  bool installPrograms = true;  // "Programme auf Festplatte installieren"
  bool createGroup = true;      // "Gruppendatei anlegen:"
  std::string source;           // program path of the medium, UTF-8
  std::string target;           // program path typed as target, UTF-8
  std::string group;            // group name, Windows-1252
};

// Removes one backslash of every pair until no pair is left.
std::string collapseBackslashes(std::string text);
// Script text (Windows-1252) as it goes into a host path or a command text (UTF-8).
std::string utf8(std::string_view ansi);
// A name from the script that stays inside its directory: relative, without a drive and
// without a ".." component.
bool staysInside(std::string_view name);

class Installation {
 public:
  Installation(platform::DriveOps &drives, InstallScript script, InstallUi &ui)
      : StartProgram(platform::startDetached), drives_(drives), script_(std::move(script)), ui_(ui) {}

  const InstallScript &script() const { return script_; }
  platform::DriveOps &drives() { return drives_; }

  // The programs were installed in this run.
  bool Installed = false;
  // Read from the script at program start.
  std::string TargetDirName = BuiltInTargetDirName;
  std::string DefaultGroupName = BuiltInGroupName;

  // Starts the follow-up program by its host path; tests record it instead.
  std::function<bool(const std::string &hostProgram)> StartProgram;

  // The installation as "&Installation beginnen" runs it: the refusals, the target, the
  // copy, the group and the follow-up program. Sets Installed; RunError ends it early.
  void StartInstallation(InstallFields &fields, platform::DdeClientConv &DdeClient);
  // The follow-up program of the medium, as a program path.
  std::string FollowUpProgram(const std::string &sourceDir, char currentDrive) const;

  bool BuildPath(std::string path);
  bool CopyProgram(std::string source, std::string target);
  std::int32_t ExpandCopyFile(const std::string &sourceFile, const std::string &targetFile);
  void RemoveOldIniFile();
  // groupName is the text of the group field; it comes back as used.
  bool MakeTheGroupFile(platform::DdeClientConv &DdeClient, std::string &groupName, const std::string &targetDir);

  // The progress bar as the copy left it.
  int progress() const { return progress_; }

 private:
  void changeBack(const std::string &remembered) { drives_.changeDirectory(remembered); }
  bool sourceIsTarget(const std::string &source, const std::string &target) const;
  std::int32_t copyInto(const std::string &sourceDir, const std::string &targetDir, const std::string &name);
  platform::DriveOps &drives_;
  InstallScript script_;
  InstallUi &ui_;
  int progress_ = 0;
};

// The command texts of Program Manager, each ending with CR LF.
std::string createGroupCommand(std::string_view group);
std::string showGroupCommand(std::string_view group);
std::string addItemCommand(std::string_view program, std::string_view title, std::string_view iconIndex);

}  // namespace install
