#include "platform/ProgMan.h"

#include "platform/Ansi.h"
#include "platform/Expand.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace fs = std::filesystem;
namespace {

// Part of the stem by which showGroup finds a group again, so groups written under another prefix
// would no longer be found.
constexpr const char *Prefix = "linkorb-";
// Longer stems are cut and given a hash of the whole, to stay within a file name's limit.
constexpr std::size_t MaxStem = 160;

std::string encodeTitle(std::string_view title) {
  static const char hex[] = "0123456789ABCDEF";
  std::string stem;
  for (unsigned char c : title) {
    // The underscore is encoded too, as _5F, so different titles never give the same text: "Orb 2"
    // becomes "Orb_202", and a literal "Orb_202" becomes "Orb_5F202".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      stem += char(c);
    } else {
      stem += '_';
      stem += hex[c >> 4];
      stem += hex[c & 15];
    }
  }
  return stem;
}

std::string limitStem(std::string stem) {
  if (stem.size() <= MaxStem) return stem;
  // The hash runs over the whole stem before the cut, so long titles that differ only near their
  // end still get different names in practice. The result is 143 kept characters, '_' and 16 hex
  // digits, which is exactly MaxStem.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : stem) hash = (hash ^ c) * 1099511628211ull;
  static const char hex[] = "0123456789abcdef";
  stem.resize(MaxStem - 17);
  stem += '_';
  for (int shift = 60; shift >= 0; shift -= 4) stem += hex[(hash >> shift) & 15];
  return stem;
}

// The escapes of a desktop entry's string value, over UTF-8 text.
std::string escapedStringValue(std::string_view utf8) {
  std::string value;
  bool leading = true;
  for (char c : utf8) {
    // Only spaces at the start need \s, since a reader skips blanks after the '='; "  A B" becomes
    // "\s\sA B".
    if (leading && c == ' ') {
      value += "\\s";
      continue;
    }
    leading = false;
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\r':
        value += "\\r";
        break;
      case '\t':
        value += "\\t";
        break;
      default:
        value += c;
    }
  }
  return value;
}

// A string value of a desktop entry, with the escapes that desktop entries use.
std::string desktopString(std::string_view utf8) { return escapedStringValue(utf8); }

std::string fileContent(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes any number of trailing CR and LF, because execute expects its text to end in ")]".
std::string_view stripLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

MenuFolders MenuFolders::fromEnvironment() {
  std::string data = xdgDataHome();
  std::string config = xdgConfigHome();
  return {data + "/desktop-directories", config + "/menus/applications-merged", data + "/applications",
          data + "/icons/hicolor"};
}

std::string menuFileStem(std::string_view groupName) { return limitStem(Prefix + encodeTitle(groupName)); }

std::string menuFileStem(std::string_view groupName, std::string_view itemTitle) {
  // '-' never comes out of the encoding, so it parts group and item without ambiguity.
  return limitStem(Prefix + encodeTitle(groupName) + "-" + encodeTitle(itemTitle));
}

std::string desktopExecValue(const std::string &hostProgram) {
  std::string quoted = "\"";
  for (char c : hostProgram) {
    // Two layers of escaping meet here: $ becomes \$ inside the quotes, and the string value then
    // doubles that backslash, so /a$b ends up as "/a\\$b".
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // A single % would start a field code such as %f in an Exec line; doubled, it stands for
    // itself.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The quoted argument is then written as a string value, whose escapes come on top.
  return escapedStringValue(quoted);
}

ProgManService::ProgManService(MenuFolders folders, DriveTable drives, LauncherLook look)
    : folders_(std::move(folders)), drives_(std::move(drives)), look_(std::move(look)) {}

bool ProgManService::ready() const {
  for (const std::string *dir : {&folders_.directories, &folders_.menus, &folders_.applications}) {
    std::error_code ec;
    fs::create_directories(*dir, ec);
    // A folder that already exists is no error for create_directories, so its kind and write
    // permission are checked separately. The first failure ends the loop, and folders created
    // before it stay.
    if (ec || !fs::is_directory(*dir, ec) || ::access(dir->c_str(), W_OK) != 0) return false;
  }
  return true;
}

bool ProgManService::execute(std::string_view command) {
  command = stripLineEnd(command);
  if (command.size() < 4 || command.front() != '[' || command.substr(command.size() - 2) != ")]") return false;
  auto open = command.find('(');
  // Without a '(' the name runs on through the closing ")]" and so matches no command. For
  // "[CreateGroup(Orb)]" the '(' is at 12 and the size is 18, which leaves 18 - 12 - 3 = 3
  // characters of argument.
  std::string_view name = command.substr(1, open - 1);
  std::string_view arguments = command.substr(open + 1, command.size() - open - 3);
  if (equalsIgnoreAsciiCase(name, "CreateGroup")) return createGroup(arguments);
  if (equalsIgnoreAsciiCase(name, "ShowGroup")) return showGroup(arguments);
  if (equalsIgnoreAsciiCase(name, "AddItem")) return addItem(arguments);
  return false;
}

bool ProgManService::createGroup(std::string_view name) {
  // The whole argument is the name: a comma or a parenthesis in it stays part of it.
  if (name.empty() || !ready()) return false;
  std::string stem = menuFileStem(name);
  const std::string directoryFile = folders_.directories + "/" + stem + ".directory";
  std::error_code ec;
  // Must be asked before the file is written. Anything but not_found counts as present, a dangling
  // link or a failed check included, so the cleanup below spares a file that may be older than
  // this call.
  const bool hadDirectoryFile = fs::symlink_status(directoryFile, ec).type() != fs::file_type::not_found;
  if (!replaceFile(directoryFile, "[Desktop Entry]\nType=Directory\nName=" + desktopString(name) + "\n")) return false;
  // The stem goes into the XML unescaped, which works because it holds only letters, digits, '_'
  // and '-'. The category X-<stem> must match the one addItem writes, or the group's menu stays
  // empty.
  const bool menuWritten = replaceFile(folders_.menus + "/" + stem + ".menu",
                                       "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                                       "<Menu>\n"
                                       "  <Name>Applications</Name>\n"
                                       "  <Menu>\n"
                                       "    <Name>" +
                                           stem +
                                           "</Name>\n"
                                           "    <Directory>" +
                                           stem +
                                           ".directory</Directory>\n"
                                           "    <Include>\n"
                                           "      <Category>X-" +
                                           stem +
                                           "</Category>\n"
                                           "    </Include>\n"
                                           "  </Menu>\n"
                                           "</Menu>\n");
  if (!menuWritten) {
    // A menu directory that no menu shows is of no use: what this group made goes again.
    if (!hadDirectoryFile) fs::remove(directoryFile, ec);
    return false;
  }
  // Set only after both files are written; a failed call leaves the earlier group selected.
  group_ = std::string(name);
  return true;
}

bool ProgManService::showGroup(std::string_view arguments) {
  // Splitting at the last comma keeps commas in the name: "Bahn,Mond,1" selects "Bahn,Mond". What
  // follows that comma is ignored.
  auto comma = arguments.rfind(',');
  if (comma == std::string_view::npos) return false;
  std::string_view name = arguments.substr(0, comma);
  std::error_code ec;
  if (!fs::exists(folders_.directories + "/" + menuFileStem(name) + ".directory", ec)) return false;
  group_ = std::string(name);
  return true;
}

bool ProgManService::addItem(std::string_view arguments) {
  // program,title,icon file,icon index, where the icon file repeats the program: the
  // split whose first and third parts agree wins, so a comma in the path does no harm.
  if (group_.empty()) return false;
  auto last = arguments.rfind(',');
  if (last == std::string_view::npos) return false;
  std::string_view rest = arguments.substr(0, last);  // program,title,icon,index
  auto indexComma = rest.rfind(',');
  if (indexComma == std::string_view::npos) return false;
  rest = rest.substr(0, indexComma);  // program,title,icon
  std::string_view program, title;
  bool found = false;
  for (auto first = rest.find(','); first != std::string_view::npos && !found; first = rest.find(',', first + 1)) {
    for (auto second = rest.find(',', first + 1); second != std::string_view::npos;
         second = rest.find(',', second + 1)) {
      if (rest.substr(0, first) == rest.substr(second + 1)) {
        program = rest.substr(0, first);
        title = rest.substr(first + 1, second - first - 1);
        found = true;
        break;
      }
    }
  }
  if (!found) return false;
  // An item needs a program file; a path that ends in a directory names none.
  if (program.empty() || program.back() == '\\' || program.back() == '/' || program.back() == ':') return false;
  if (!ready()) return false;
  if (title.empty()) {
    auto sep = program.find_last_of("\\/:");
    title = sep == std::string_view::npos ? program : program.substr(sep + 1);
  }
  std::string host = drives_.toHostPathUtf8(program);
  std::string groupStem = menuFileStem(group_);
  // A launcher whose icon could not be placed goes without one rather than name a missing one.
  std::string icon = placeIcon() ? "Icon=" + desktopString(look_.iconName) + "\n" : "";
  return replaceFile(folders_.applications + "/" + menuFileStem(group_, title) + ".desktop",
                     "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + desktopString(title) +
                         "\nExec=" + desktopExecValue(host) + "\n" + icon +
                         "Terminal=false\nCategories=" + look_.categories + "X-" + groupStem + ";\n");
}

bool ProgManService::placeIcon() {
  if (look_.iconName.empty()) return false;
  for (const auto &[relative, content] : look_.iconFiles) {
    const fs::path file = fs::path(folders_.icons) / relative;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return false;
    // An icon that is there as it should be is left alone, so that its time stays.
    if (fs::exists(file, ec) && fileContent(file.string()) == content) continue;
    if (!replaceFile(file.string(), content)) return false;
  }
  return true;
}

bool DdeClientConv::openLink() {
  closeLink();
  if (!equalsIgnoreAsciiCase(service_, "ProgMan")) return false;
  auto service = std::make_unique<ProgManService>(MenuFolders::fromEnvironment(), DriveTable::fromEnvironment(), look_);
  if (!service->ready()) return false;
  progMan_ = std::move(service);
  open_ = true;
  return true;
}

bool DdeClientConv::executeMacro(std::string_view command) { return open_ && progMan_ && progMan_->execute(command); }

// The selected group goes with the service, so after reopening a group must be created or shown
// again before items are added.
void DdeClientConv::closeLink() {
  progMan_.reset();
  open_ = false;
}

}  // namespace platform
