#include "install/Installation.h"

#include "platform/Ansi.h"

#include <QFile>
#include <QString>

// The icons are linked in with the installer's library; its resources are made known once.
static void initInstallIcons() { Q_INIT_RESOURCE(icons); }

namespace install {
namespace {

std::string resource(const char *name) {
  QFile file(QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// Linkorb's picture, from the same drawing as the installed program's icon, and the menu's
// main category beside the group's own.
platform::LauncherLook launcherLook() {
  initInstallIcons();
  const std::string id = LINKORB_APP_ID;
  platform::LauncherLook look;
  look.categories = "Network;WebBrowser;";
  std::string png = resource(":/install/linkorb.png");
  std::string svg = resource(":/install/linkorb.svg");
  if (png.empty() || svg.empty()) return look;
  look.iconName = id;
  look.iconFiles = {{"64x64/apps/" + id + ".png", std::move(png)}, {"scalable/apps/" + id + ".svg", std::move(svg)}};
  return look;
}

// A command holds at most 255 characters; it is UTF-8, so it is cut between characters.
std::string cutCommand(const std::string &command) {
  QString text = QString::fromStdString(command);
  if (text.size() <= 255) return command;
  // Counts UTF-16 units: index 254 is the last one kept, and if it opens a surrogate pair its
  // partner would be cut off, so the cut moves to 254.
  text.truncate(text[254].isHighSurrogate() ? 254 : 255);
  return text.toStdString();
}

}  // namespace

std::string createGroupCommand(std::string_view group) {
  return cutCommand("[CreateGroup(" + std::string(group) + ")]\r\n");
}

std::string showGroupCommand(std::string_view group) {
  return cutCommand("[ShowGroup(" + std::string(group) + ",1)]\r\n");
}

// The program is named twice, first as the command to run and then as the file that holds the
// icon, as in [AddItem(C:\X\A.EXE,Title,C:\X\A.EXE,0,)].
std::string addItemCommand(std::string_view program, std::string_view title, std::string_view iconIndex) {
  std::string command = "[AddItem(";
  command += program;
  command += ',';
  command += title;
  command += ',';
  command += program;
  command += ',';
  command += iconIndex;
  command += ",)]\r\n";
  return cutCommand(command);
}

bool Installation::MakeTheGroupFile(platform::DdeClientConv &DdeClient, std::string &groupName,
                                    const std::string &targetDir) {
  if (groupName.empty()) {
    ui_.message(Sound::Asterisk, platform::MsgType::Error,
                "Leerer Gruppenname  nicht erlaubt,\nes wird " + DefaultGroupName + " verwendet", platform::MbOk);
    groupName = DefaultGroupName;
  }
  DdeClient.setLauncherLook(launcherLook());
  DdeClient.openLink();
  bool result = false;
  // The texts of the group and its items go to the menu in UTF-8, beside the paths.
  if (!DdeClient.executeMacro(createGroupCommand(utf8(groupName)))) {
    ui_.message(Sound::Asterisk, platform::MsgType::Information, "Kann Gruppendatei nicht anlegen!", platform::MbOk);
  } else {
    result = true;
    DdeClient.executeMacro(showGroupCommand(utf8(groupName)));
    const std::int32_t count = script_.Entries();
    if (auto items = script_.Icons(count)) {
      for (const IconItem &item : *items) {
        // As the names of [FILES]: a program outside the target directory gets no item.
        if (!staysInside(item.fileName)) continue;
        std::string program = collapseBackslashes(targetDir + "\\" + utf8(item.fileName));
        DdeClient.executeMacro(addItemCommand(program, utf8(item.title), utf8(item.iconIndex)));
      }
    }
  }
  DdeClient.closeLink();
  return result;
}

}  // namespace install
