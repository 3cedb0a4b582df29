#pragma once
// The client conversation of the old platform's DDE, with the one service the programs
// talk to: "ProgMan", which takes Program Manager's command texts
//   [CreateGroup(group)]  [ShowGroup(group,1)]  [AddItem(program,title,icon,index,)]
// and turns them into freedesktop menu entries: a menu directory for the group
// ($XDG_DATA_HOME/desktop-directories), a merged menu that shows it
// ($XDG_CONFIG_HOME/menus/applications-merged) and one launcher per item
// ($XDG_DATA_HOME/applications), whose Exec runs the item's program through the drive table.
// Command texts are UTF-8, so that a program path keeps every character of its host path.
// Every file is put in place only when complete: a failed write leaves the old file.
#include "platform/Drives.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct MenuFolders {
  std::string directories;   // .directory files
  std::string menus;         // .menu files merged into the applications menu
  std::string applications;  // .desktop launchers
  std::string icons;         // the user's hicolor icon theme
  static MenuFolders fromEnvironment();
};

// What the launchers show beyond their item: an icon of the icon theme, whose files the
// service puts into the user's theme (paths below hicolor/, such as "64x64/apps/x.png"),
// and the menu categories that come before the group's own.
struct LauncherLook {
  std::string iconName;
  std::vector<std::pair<std::string, std::string>> iconFiles;  // path, content
  std::string categories;                                      // such as "Network;"
};

// File names of the entries: the titles, byte by byte, letters and digits kept and every
// other byte written as _XX in hex, so that no title can reach outside the menu folders.
std::string menuFileStem(std::string_view groupName);
std::string menuFileStem(std::string_view groupName, std::string_view itemTitle);

// The Exec value of a launcher for a host program path, quoted and escaped as the
// freedesktop desktop entry format asks.
std::string desktopExecValue(const std::string &hostProgram);

class ProgManService {
 public:
  ProgManService(MenuFolders folders, DriveTable drives, LauncherLook look = {});
  // Creates the menu folders; false when they cannot be written.
  bool ready() const;
  // Carries out one command text (a trailing CR LF allowed); false when it is not one of
  // the three commands or its files cannot be written.
  bool execute(std::string_view command);

 private:
  bool createGroup(std::string_view name);
  bool showGroup(std::string_view arguments);
  bool addItem(std::string_view arguments);
  bool placeIcon();

  MenuFolders folders_;
  DriveTable drives_;
  LauncherLook look_;
  std::string group_;  // the group that the items go into
};

class DdeClientConv {
 public:
  // The service and the folders as the environment gives them at the time of opening.
  explicit DdeClientConv(std::string service = "ProgMan") : service_(std::move(service)) {}
  virtual ~DdeClientConv() = default;

  const std::string &service() const { return service_; }
  void setService(std::string service) { service_ = std::move(service); }
  // The look of the launchers of the next conversation.
  void setLauncherLook(LauncherLook look) { look_ = std::move(look); }

  // Opens the conversation; false when no such service answers.
  virtual bool openLink();
  // Hands a command text to the service; false when the conversation is not open or the
  // service did not accept it.
  virtual bool executeMacro(std::string_view command);
  virtual void closeLink();
  bool isOpen() const { return open_; }

 private:
  std::string service_;
  LauncherLook look_;
  bool open_ = false;
  std::unique_ptr<ProgManService> progMan_;
};

}  // namespace platform
