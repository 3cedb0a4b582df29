#include "install/Installation.h"

#include "platform/Ansi.h"

namespace install {

std::string createGroupCommand(std::string_view group) {
  return platform::cut255("[CreateGroup(" + std::string(group) + ")]\r\n");
}

std::string showGroupCommand(std::string_view group) {
  return platform::cut255("[ShowGroup(" + std::string(group) + ",1)]\r\n");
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
  return platform::cut255(command);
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
  if (!DdeClient.executeMacro(createGroupCommand(groupName))) {
    ui_.message(Sound::Asterisk, platform::MsgType::Information, "Kann Gruppendatei nicht anlegen!", platform::MbOk);
  } else {
    result = true;
    DdeClient.executeMacro(showGroupCommand(groupName));
    const std::int32_t count = script_.Entries();
    if (auto items = script_.Icons(count)) {
      for (const IconItem &item : *items) {
        std::string program = collapseBackslashes(targetDir + "\\" + item.fileName);
        DdeClient.executeMacro(addItemCommand(program, item.title, item.iconIndex));
      }
    }
  }
  DdeClient.closeLink();
  return result;
}

}  // namespace install
