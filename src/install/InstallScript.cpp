/*
 * Looks up values in the installer's text script by scanning for a key line and taking what stands
 * behind it. Each query opens the script afresh through findLine, which returns a reader standing
 * just behind the key line, so queries share no position and may come in any order. The script
 * path itself is derived from the path of the running program.
 */
#include "install/InstallScript.h"

#include "platform/Drives.h"
#include "platform/ProgramDir.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <QString>
#include <limits>
#include <memory>

namespace install {
namespace {

constexpr std::size_t MaxTargetDirName = 69;

// The script opened and read up to and including the first line whose UpperLine the test
// accepts; nullptr when there is no script or no such line.
template <typename Test>
std::unique_ptr<platform::LineReader> findLine(const std::string &path, Test test, std::string *keyLine = nullptr) {
  std::unique_ptr<platform::LineReader> reader;
  try {
    reader = std::make_unique<platform::LineReader>(path);
  } catch (const platform::RunError &) {
    return nullptr;
  }
  while (!reader->atEnd()) {
    std::string_view line = reader->nextLine();
    // Only the copy handed to the test is upper-cased, so keys must be given in capitals, while
    // values read afterwards keep their spelling.
    if (test(UpperLine(line))) {
      if (keyLine) *keyLine = std::string(line);
      return reader;
    }
  }
  return nullptr;
}

auto contains(std::string_view key) {
  return [key](const std::string &upper) { return upper.find(key) != std::string::npos; };
}

std::int32_t parseLong(std::string_view text) {
  return std::int32_t(
      platform::parseInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string UpperLine(std::string_view text) {
  std::string result(text);
  for (char &c : result) {
    unsigned char code = static_cast<unsigned char>(c);
    // An a with diaeresis goes from 228 to 196. The division sign 247 is left out because it would
    // turn into 215, the multiplication sign.
    if ((code >= 'a' && code <= 'z') || (code >= 224 && code <= 254 && code != 240 && code != 247)) c = char(code - 32);
  }
  return result;
}

std::string UpperPath(std::string_view utf8) {
  // Decoded first because these letters take two bytes in UTF-8; shifting single bytes would
  // damage them.
  QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  for (QChar &c : text) {
    const char16_t code = c.unicode();
    if ((code >= u'a' && code <= u'z') || (code >= 224 && code <= 253 && code != 240 && code != 247))
      c = QChar(char16_t(code - 32));
    else if (code == 254)
      c = QChar(char16_t(222));
  }
  return text.toStdString();
}

std::string ScriptFileName(std::string_view installerPath) {
  std::string path = UpperPath(installerPath);
  auto nameStart = path.find_last_of("\\/:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  auto dot = path.rfind('.');
  // The dot counts only inside the file name: C:\REL.2\install becomes C:\REL.2\INSTALL.CFG.
  if (dot != std::string::npos && dot >= nameStart) path.erase(dot);
  return path + ".CFG";
}

std::string InstallerPath() { return platform::DriveTable::fromEnvironment().toProgramPath(platform::programPath()); }

std::string InstallerDirectory() {
  std::string path = InstallerPath();
  auto slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string ScriptFileName() { return ScriptFileName(InstallerPath()); }

// "Search, PRG.EXE,2" gives the title Search, the file PRG.EXE and the index 2. Without a second
// comma the file name stays empty; without the first, the whole line is the title and its last
// character still the index.
IconItem parseIconLine(std::string_view line) {
  IconItem item;
  if (!line.empty()) item.iconIndex = std::string(1, line.back());
  auto comma = line.find(',');
  if (comma == std::string_view::npos) {
    item.title = std::string(line);
    return item;
  }
  item.title = std::string(line.substr(0, comma));
  std::string_view rest = line.substr(comma + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  auto next = rest.find(',');
  if (next != std::string_view::npos) item.fileName = std::string(rest.substr(0, next));
  return item;
}

// Takes the line behind the first one that contains the key, without examining it: an empty line
// comes back as an empty string, whereas a key on the last line gives nullopt.
std::optional<std::string> InstallScript::valueLine(std::string_view key) const {
  auto reader = findLine(path_, contains(key));
  if (!reader || reader->atEnd()) return std::nullopt;
  return std::string(reader->nextLine());
}

std::string InstallScript::TargetDirName(std::string_view defaultName) const {
  // This heading must fill the whole line; the other lookups accept their key anywhere in a line.
  auto reader = findLine(path_, [](const std::string &upper) { return upper == "[INSTALL]"; });
  if (!reader) return std::string(defaultName);
  while (!reader->atEnd()) {
    // The value is cut from the upper-cased line, so "SourceDir = Tools" yields TOOLS. Trailing
    // blanks stay, and an empty value is returned as it is, not replaced by the default.
    std::string upper = UpperLine(reader->nextLine());
    if (upper.find("SOURCEDIR") == std::string::npos) continue;
    auto eq = upper.find('=');
    if (eq == std::string::npos) break;
    std::string value = upper.substr(eq + 1);
    auto first = value.find_first_not_of(' ');
    value.erase(0, first == std::string::npos ? value.size() : first);
    if (value.size() > MaxTargetDirName) value.resize(MaxTargetDirName);
    return value;
  }
  return std::string(defaultName);
}

std::string InstallScript::DefaultGroupName() const {
  auto value = valueLine("[GROUP]");
  return value && !value->empty() ? *value : std::string(BuiltInGroupName);
}

std::optional<std::string> InstallScript::IniFileName() const { return valueLine("INI-FILE"); }

std::optional<std::int32_t> InstallScript::Size() const {
  auto value = valueLine("[SIZE]");
  if (!value) return std::nullopt;
  return parseLong(*value);
}

std::optional<std::vector<std::string>> InstallScript::Files() const {
  auto reader = findLine(path_, contains("[FILES]"));
  if (!reader || reader->atEnd()) return std::nullopt;
  std::vector<std::string> files;
  while (!reader->atEnd()) {
    std::string_view line = reader->nextLine();
    if (line.empty()) continue;
    // A bracket anywhere in the line ends the list, so a listed file name cannot contain one.
    if (line.find('[') != std::string_view::npos) break;
    files.emplace_back(line);
  }
  return files;
}

std::int32_t InstallScript::Entries() const {
  auto value = valueLine("[ENTRIES]");
  return value ? parseLong(*value) : 1;
}

std::optional<std::vector<IconItem>> InstallScript::Icons(std::int32_t count) const {
  auto reader = findLine(path_, contains("[ICON]"));
  if (!reader || reader->atEnd()) return std::nullopt;
  std::vector<IconItem> items;
  // Blank lines count too and give empty items; a count of zero or less gives an empty list.
  for (std::int32_t i = 0; i < count && !reader->atEnd(); ++i) items.push_back(parseIconLine(reader->nextLine()));
  return items;
}

}  // namespace install
