/*
 * Makes program groups from small install scripts and checks both what is sent and what is left
 * behind: the bracketed commands of the DDE conversation, the messages shown, and the menu files
 * in the temporary home. A test writes the script to drive A first and then calls make(), which
 * hands the recording conversation to the installation. The quoting of program paths and the
 * service that carries out the commands are also called directly, without an installation. The
 * last test plants write and rename faults to see that old files survive a failure.
 */
#include "InstallFixture.h"

#include "platform/FileFaults.h"
#include "platform/ProgMan.h"
#include "platform/RunError.h"

#include <QProcess>
#include <filesystem>

using install::Sound;
using install_test::InstallFixture;
using install_test::validates;

namespace {

using Commands = std::vector<std::string>;

// The conversation as it is, with a transcript of what was sent.
class RecordingConv : public platform::DdeClientConv {
 public:
  // Noted before it is passed on, so a command that is refused stands in the transcript as well.
  // The base class still carries it out, which is why the tests find real menu files.
  bool executeMacro(std::string_view command) override {
    sent.emplace_back(command);
    return DdeClientConv::executeMacro(command);
  }
  Commands sent;
};

// The menu's files below a directory; the icons that the launchers show are checked apart.
std::vector<std::string> filesIn(const std::string &dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a directory that does not exist gives an empty list instead of an
  // exception.
  for (const auto &entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
    std::string name = std::filesystem::relative(entry.path(), dir).string();
    if (entry.is_regular_file() && name.find("icons/hicolor/") == std::string::npos) names.push_back(name);
  }
  // Directory iteration has no fixed order, so the names are sorted to compare with lists written
  // in sorted order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

class GroupFileTest : public InstallFixture {
 protected:
  // The group name goes in by reference and may come back changed, as it does when it was empty.
  bool make(std::string &group, const std::string &target = "C:\\LINKORB") {
    return installation().MakeTheGroupFile(conv, group, target);
  }
  std::string data(const std::string &relative) const { return host("home/data/" + relative); }
  RecordingConv conv;
};

TEST_F(GroupFileTest, CommandTexts) {
  struct GroupCase {
    const char *name;
    std::vector<std::string> script;
    std::string group;
    std::string target;
    Commands commands;
  };
  // Without an [ENTRIES] section one item is made, even if the script lists two; with "0" none is,
  // even if it lists one. In "Eins, EINS.EXE,7" the blank after the comma is dropped, and a target
  // of "C:\" gets no second backslash before the file name. A count of 3 without an [ICON] section
  // sends no item and shows no message.
  const GroupCase cases[] = {
      {"one item, entries absent",
       {"[ICON]", "Linkorb,linkorb,0", "Zweites,ZWEI.EXE,1"},
       "Linkorb",
       "C:\\WINDOWS\\LINKORB",
       {"[CreateGroup(Linkorb)]\r\n", "[ShowGroup(Linkorb,1)]\r\n",
        "[AddItem(C:\\WINDOWS\\LINKORB\\linkorb,Linkorb,C:\\WINDOWS\\LINKORB\\linkorb,0,)]\r\n"}},
      {"target in the root of a drive",
       {"[ICON]", "Netz,NETZ.EXE,0"},
       "Netz",
       "C:\\",
       {"[CreateGroup(Netz)]\r\n", "[ShowGroup(Netz,1)]\r\n", "[AddItem(C:\\NETZ.EXE,Netz,C:\\NETZ.EXE,0,)]\r\n"}},
      {"entries 0",
       {"[ENTRIES]", "0", "[ICON]", "Netz,NETZ.EXE,0"},
       "Netz",
       "C:\\NETZ",
       {"[CreateGroup(Netz)]\r\n", "[ShowGroup(Netz,1)]\r\n"}},
      {"entries 2 in script order",
       {"[ENTRIES]", "2", "[ICON]", "Eins, EINS.EXE,7", "Zwei,ZWEI.EXE,3"},
       "G",
       "C:\\NETZ",
       {"[CreateGroup(G)]\r\n", "[ShowGroup(G,1)]\r\n", "[AddItem(C:\\NETZ\\EINS.EXE,Eins,C:\\NETZ\\EINS.EXE,7,)]\r\n",
        "[AddItem(C:\\NETZ\\ZWEI.EXE,Zwei,C:\\NETZ\\ZWEI.EXE,3,)]\r\n"}},
      {"comma and parenthesis in the group name",
       {"[ENTRIES]", "0"},
       "Netz, (alt)",
       "C:\\NETZ",
       {"[CreateGroup(Netz, (alt))]\r\n", "[ShowGroup(Netz, (alt),1)]\r\n"}},
      {"no icon section", {"[ENTRIES]", "3"}, "G", "C:\\NETZ", {"[CreateGroup(G)]\r\n", "[ShowGroup(G,1)]\r\n"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // installation() builds its object once for the whole test, so the cases count on the script
    // being read from the file when it is used, not kept from the first pass.
    writeScript(c.script);
    conv.sent.clear();
    // A copy, because make() needs a string it can change and the table is constant.
    std::string group = c.group;
    EXPECT_TRUE(make(group, c.target));
    EXPECT_EQ(conv.sent, c.commands);
    EXPECT_TRUE(ui.messages.empty());
    // A finished group closes the conversation, so the next case can use the same object again.
    EXPECT_FALSE(conv.isOpen());
  }
}

TEST_F(GroupFileTest, AnEmptyGroupNameTakesTheDefault) {
  writeScript({"[ENTRIES]", "0"});
  std::string group;
  EXPECT_TRUE(make(group));
  EXPECT_EQ(group, "Neue Gruppe");
  ASSERT_EQ(ui.messages.size(), 1u);
  // The two blanks after "Gruppenname" stand around the empty name that the message quotes.
  EXPECT_EQ(ui.messages[0].text, "Leerer Gruppenname  nicht erlaubt,\nes wird Neue Gruppe verwendet");
  EXPECT_EQ(ui.messages[0].type, platform::MsgType::Error);
  EXPECT_EQ(ui.messages[0].sound, Sound::Asterisk);
  EXPECT_EQ(conv.sent.front(), "[CreateGroup(Neue Gruppe)]\r\n");
  // The blank in the name is written as _20, its hexadecimal code, in the file name.
  EXPECT_TRUE(std::filesystem::exists(data("desktop-directories/linkorb-Neue_20Gruppe.directory")));
}

TEST_F(GroupFileTest, MenuFilesForTheGroupAndItsItems) {
  // The second item has characters that need care in two places: the blanks and the ampersand in
  // its title become _20 and _26 in the file name, and the dollar sign in its program has to be
  // quoted in the launcher.
  writeScript({"[ENTRIES]", "2", "[ICON]", "Linkorb,linkorb,0", "Hilfe & mehr,HILFE $1.EXE,1"});
  std::filesystem::create_directories(host("c/WINDOWS/LINKORB"));
  std::string group = "Linkorb";
  EXPECT_TRUE(make(group, "C:\\WINDOWS\\LINKORB"));

  EXPECT_EQ(filesIn(host("home")),
            (std::vector<std::string>{"config/menus/applications-merged/linkorb-Linkorb.menu",
                                      "data/applications/linkorb-Linkorb-Hilfe_20_26_20mehr.desktop",
                                      "data/applications/linkorb-Linkorb-Linkorb.desktop",
                                      "data/desktop-directories/linkorb-Linkorb.directory"}));
  std::string launcher = readFile("home/data/applications/linkorb-Linkorb-Linkorb.desktop");
  EXPECT_NE(launcher.find("\nName=Linkorb\n"), std::string::npos) << launcher;
  EXPECT_NE(launcher.find("\nExec=\"" + host("c/WINDOWS/LINKORB/linkorb") + "\"\n"), std::string::npos) << launcher;
  // The last category ties the launcher to its group: the merged menu checked below includes the
  // same X-linkorb-Linkorb.
  EXPECT_NE(launcher.find("\nCategories=Network;WebBrowser;X-linkorb-Linkorb;\n"), std::string::npos) << launcher;
  // Linkorb's icon, under the name of the installed program's own, in the user's icon theme.
  EXPECT_NE(launcher.find("\nIcon=" LINKORB_APP_ID "\n"), std::string::npos) << launcher;
  for (const std::string icon : {"64x64/apps/" LINKORB_APP_ID ".png", "scalable/apps/" LINKORB_APP_ID ".svg"})
    EXPECT_GT(std::filesystem::file_size(data("icons/hicolor/" + icon)), 100u) << icon;
  std::string second = readFile("home/data/applications/linkorb-Linkorb-Hilfe_20_26_20mehr.desktop");
  // The launcher holds two backslashes before the dollar sign: one quotes it inside the double
  // quotes of Exec, the other escapes that backslash, as strings in desktop entries require.
  EXPECT_NE(second.find("\nExec=\"" + host("c/WINDOWS/LINKORB/HILFE \\\\$1.EXE") + "\"\n"), std::string::npos)
      << second;
  std::string menu = readFile("home/config/menus/applications-merged/linkorb-Linkorb.menu");
  EXPECT_NE(menu.find("<Directory>linkorb-Linkorb.directory</Directory>"), std::string::npos) << menu;
  EXPECT_NE(menu.find("<Category>X-linkorb-Linkorb</Category>"), std::string::npos) << menu;

  for (const auto &file : {data("applications/linkorb-Linkorb-Linkorb.desktop"),
                           data("applications/linkorb-Linkorb-Hilfe_20_26_20mehr.desktop"),
                           data("desktop-directories/linkorb-Linkorb.directory")}) {
    std::string output;
    EXPECT_TRUE(validates(file, &output)) << file << "\n" << output;
  }
}

TEST_F(GroupFileTest, TitlesCannotLeaveTheMenuFolders) {
  // Taken as a path, this title would climb out of the applications folder. In the file name a dot
  // becomes _2E, a slash _2F and a backslash _5C, so "../" turns into the harmless part
  // "_2E_2E_2F" of a single name.
  writeScript({"[ICON]", "../../../../evil,EVIL.EXE,0"});
  std::string group = "..\\../x/y";
  EXPECT_TRUE(make(group));
  EXPECT_EQ(filesIn(host("home")),
            (std::vector<std::string>{
                "config/menus/applications-merged/linkorb-_2E_2E_5C_2E_2E_2Fx_2Fy.menu",
                "data/applications/linkorb-_2E_2E_5C_2E_2E_2Fx_2Fy-_2E_2E_2F_2E_2E_2F_2E_2E_2F_2E_2E_2Fevil.desktop",
                "data/desktop-directories/linkorb-_2E_2E_5C_2E_2E_2Fx_2Fy.directory"}));
  // Counted from the root of the temporary tree, so a file that had climbed out of the home folder
  // but not out of the tree would show up too.
  EXPECT_EQ(filesIn(host("")).size(), 4u);  // the three and the script
}

TEST_F(GroupFileTest, DesktopExecQuoting) {
  // In the third path the quote, the backquote and the dollar sign each get two backslashes, and
  // "100%" becomes "100%%", since a single percent sign begins a field code in Exec.
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/linkorb/linkorb", "\"/opt/linkorb/linkorb\""},
      {"/home/a b/linkorb", "\"/home/a b/linkorb\""},
      {"/x/\"q\"/`c`/$v/100%", "\"/x/\\\\\"q\\\\\"/\\\\`c\\\\`/\\\\$v/100%%\""},
  };
  for (const auto &[path, exec] : cases) EXPECT_EQ(platform::desktopExecValue(path), exec) << path;
}

TEST_F(GroupFileTest, MenuFoldersThatCannotBeWrittenFailTheGroup) {
  writeScript({"[ICON]", "Linkorb,linkorb,0"});
  std::filesystem::remove_all(host("home/data"));
  // With a plain file in the folder's place, no directory can be made below it, whatever rights
  // the user has.
  writeFile("home/data", "a file where the data folder should be");
  std::string group = "Linkorb";
  EXPECT_FALSE(make(group));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Kann Gruppendatei nicht anlegen!");
  EXPECT_EQ(ui.messages[0].type, platform::MsgType::Information);
  // The refused CreateGroup ends the sequence: ShowGroup and the item are not sent any more.
  EXPECT_EQ(conv.sent, Commands{"[CreateGroup(Linkorb)]\r\n"});
}

TEST_F(GroupFileTest, EntriesThatAreNoNumberLeaveTheConversationOpen) {
  writeScript({"[ENTRIES]", "zwei", "[ICON]", "Linkorb,linkorb,0"});
  std::string group = "Linkorb";
  EXPECT_THROW(make(group), platform::RunError);
  // Both commands have gone out before the count is read, so the group exists although the call
  // ends with an exception.
  EXPECT_EQ(conv.sent, (Commands{"[CreateGroup(Linkorb)]\r\n", "[ShowGroup(Linkorb,1)]\r\n"}));
  EXPECT_TRUE(conv.isOpen());
}

TEST(ProgManService, RefusesWhatItDoesNotKnow) {
  QTemporaryDir dir;
  std::string root = dir.path().toStdString();
  platform::ProgManService service({root + "/d", root + "/m", root + "/a", root + "/i"},
                                   platform::DriveTable::fromEnvironment());
  EXPECT_FALSE(service.execute("[AddItem(C:\\X.EXE,X,C:\\X.EXE,0,)]"));  // no group yet
  EXPECT_FALSE(service.execute("[DeleteGroup(G)]"));
  // Without its brackets a command is refused. The next line shows that the case of the command's
  // name does not matter and that a line end after the bracket is allowed.
  EXPECT_FALSE(service.execute("CreateGroup(G)"));
  EXPECT_TRUE(service.execute("[createGroup(G)]\r\n"));
  EXPECT_FALSE(service.execute("[AddItem(C:\\NETZ\\,Leer,C:\\NETZ\\,0,)]"));  // no program file
  // The path has a comma of its own, so cutting the arguments at each comma would give the wrong
  // title. The file name checked below shows that "X" was found.
  EXPECT_TRUE(service.execute("[AddItem(C:\\A,B\\X.EXE,X,C:\\A,B\\X.EXE,0,)]"));
  EXPECT_TRUE(std::filesystem::exists(root + "/a/linkorb-G-X.desktop"));
}

TEST_F(GroupFileTest, AFailedMenuFileKeepsTheOldOneAndLeavesNothingBehind) {
  writeScript({"[ICON]", "Linkorb,linkorb,0"});
  const std::string directoryFile = "home/data/desktop-directories/linkorb-Linkorb.directory";
  const std::string menuFile = "home/config/menus/applications-merged/linkorb-Linkorb.menu";
  const std::string launcher = "home/data/applications/linkorb-Linkorb-Linkorb.desktop";
  const std::string groupFailed = "Kann Gruppendatei nicht anlegen!";
  struct Failure {
    const char *name;
    std::string file;  // the file whose writing fails
    bool atRename;
    std::vector<std::string> messages;  // a refused item goes unnoticed, as in Program Manager
  };
  const Failure cases[] = {
      {"menu directory, write", directoryFile, false, {groupFailed}},
      {"menu directory, rename", directoryFile, true, {groupFailed}},
      {"merged menu, write", menuFile, false, {groupFailed}},
      {"merged menu, rename", menuFile, true, {groupFailed}},
      {"launcher, write", launcher, false, {}},
      {"launcher, rename", launcher, true, {}},
  };
  for (const auto &c : cases) {
    // Once with old files, which must keep their contents, and once without, when the file whose
    // writing failed must not appear at all.
    for (bool hadOld : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (hadOld ? ", old files" : ", no files yet"));
      std::filesystem::remove_all(host("home"));
      if (hadOld)
        for (const auto &file : {directoryFile, menuFile, launcher}) writeFile(file, "old");
      ui.messages.clear();
      std::string group = "Linkorb";
      {
        // Planted inside a block of its own, so that the fault object is gone before the files are
        // read back below.
        platform::PlantedFileFault fault(
            {c.atRename ? platform::FileFault::RenameFails : platform::FileFault::WriteFailsAfter,
             std::filesystem::path(c.file).filename().string(), 10});
        // A launcher that cannot be written does not fail the group; its two cases expect no
        // message and therefore true.
        EXPECT_EQ(make(group), c.messages.empty());
      }
      EXPECT_EQ(ui.texts(), c.messages);
      if (hadOld) {
        EXPECT_EQ(readFile(c.file), "old");
      } else {
        EXPECT_FALSE(exists(c.file));
      }
      // No temporary file, and no menu directory without its menu.
      std::vector<std::string> expected;
      // With no old files, a failed launcher still leaves the menu directory and the merged menu.
      // A failure in either of those leaves nothing, also when the other one could have been
      // written.
      if (hadOld)
        expected = {directoryFile, menuFile, launcher};
      else if (c.messages.empty())
        expected = {directoryFile, menuFile};
      for (auto &file : expected) file.erase(0, 5);  // relative to the home
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(filesIn(host("home")), expected);
    }
  }
}
