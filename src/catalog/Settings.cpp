/*
 * Moves the settings between an INI document and AppSettings, and can take the browser directory
 * from WIN.INI instead. ConfigRead and WriteConfig must use the same section and key names, and
 * directoryForIni and directoryFromIni must stay inverses, or a saved directory comes back
 * changed. Nothing is kept here between calls.
 */
#include "catalog/Settings.h"

#include "platform/Ansi.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

namespace catalog {
namespace {
constexpr const char *ConfigSection = "KONFIGURATION";
constexpr const char *WindowSection = "MAIN WINDOW";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
// A UTF-8 directory of 255 characters takes up to four bytes for each.
constexpr std::size_t StoredDirectoryMax = 4 * platform::ShortStringMax + Utf8Mark.size();
}  // namespace

std::string directoryForIni(const QString &directory) {
  std::string ansi = platform::toAnsi(directory);
  // The round trip is the test: a character that Windows-1252 lacks does not come back the same. A
  // path with an umlaut is stored as it is, one with a Cyrillic letter goes on to the UTF-8 form.
  if (platform::fromAnsi(ansi) == directory) return ansi;
  return std::string(Utf8Mark) + directory.toStdString();
}

QString directoryFromIni(std::string_view stored) {
  QString directory;
  if (stored.substr(0, Utf8Mark.size()) == Utf8Mark) {
    QByteArray utf8(stored.data() + Utf8Mark.size(), qsizetype(stored.size() - Utf8Mark.size()));
    directory = QString::fromUtf8(utf8);
    // Bytes that are no valid UTF-8 decode to replacement characters, which encode back
    // differently; the whole value, mark included, is then read as Windows-1252.
    if (directory.toUtf8() != utf8) directory = platform::fromAnsi(stored);  // not UTF-8 after all
  } else {
    // ConfigRead lets through up to StoredDirectoryMax bytes, a length that only the UTF-8 form
    // needs, so a plain value is cut here.
    directory = platform::fromAnsi(stored.substr(0, platform::ShortStringMax));
  }
  return directory.left(qsizetype(platform::ShortStringMax));
}

std::string GetProgVerz() { return platform::programDirectory(); }

void ConfigRead(const std::string &path, AppSettings &settings) {
  platform::IniDocument ini = platform::IniDocument::load(path);
  settings.BrowserDirectory =
      directoryFromIni(ini.readString(ConfigSection, "Decoderverzeichnis", "", StoredDirectoryMax));
  // A missing key counts as TRUE; a stored word other than TRUE, in whatever case, switches the
  // page off.
  settings.ShowWelcomePage = platform::upperAscii(ini.readString(ConfigSection, "Splash-Anzeige", "TRUE")) == "TRUE";
  // Targets and keys are paired by position, so both lists must keep the same order.
  int *targets[] = {&settings.WindowHeight, &settings.WindowWidth, &settings.WindowLeft, &settings.WindowTop};
  const char *keys[] = {"Height", "Width", "Left", "Top"};
  for (int i = 0; i < 4; ++i) *targets[i] = int(platform::parseInteger(ini.readString(WindowSection, keys[i], "0")));
}

void WriteConfig(const std::string &path, const AppSettings &settings, const WindowRect &rect) {
  // Loading first carries over the entries of the file that are not set below.
  platform::IniDocument ini = platform::IniDocument::load(path);
  ini.writeString(ConfigSection, "Decoderverzeichnis", directoryForIni(settings.BrowserDirectory));
  ini.writeString(ConfigSection, "Splash-Anzeige", settings.ShowWelcomePage ? "True" : "False");
  ini.writeString(WindowSection, "Height", std::to_string(rect.height));
  ini.writeString(WindowSection, "Width", std::to_string(rect.width));
  ini.writeString(WindowSection, "Left", std::to_string(rect.left));
  ini.writeString(WindowSection, "Top", std::to_string(rect.top));
  ini.save(path);
}

void GetNetscapeVerz(const platform::DriveTable &drives, AppSettings &settings) {
  std::string winIni = drives.toHostPath(std::string(platform::DriveTable::WindowsDirectory) + "\\WIN.INI");
  if (!platform::fileExists(winIni)) return;
  std::string value = platform::IniFile(winIni).readString("Netscape", "ini", "");
  // A value without a backslash names no directory; the stored one is kept then.
  auto backslash = value.rfind('\\');
  if (value.empty() || backslash == std::string::npos) return;
  // For example, C:\NS\NS.INI gives C:\NS.
  settings.BrowserDirectory = platform::fromAnsi(value.substr(0, backslash));
}

}  // namespace catalog
