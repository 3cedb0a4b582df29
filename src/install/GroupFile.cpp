#include "install/Installation.h"

#include "platform/Ansi.h"

#include <QString>

namespace install {
namespace {

// A command holds at most 255 characters; it is UTF-8, so it is cut between characters.
std::string cutCommand(const std::string &command) {
  QString text = QString::fromStdString(command);
  if (text.size() <= 255) return command;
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
