#pragma once
// NTCONFIG.INI: the browser directory, the welcome-page switch and the main window's
// rectangle; and the browser's own entry in WIN.INI.
#include "platform/Drives.h"

#include <QString>
#include <string>

namespace catalog {

inline constexpr const char *ConfigFileName = "NTCONFIG.INI";

struct AppSettings {
  // A host path or a drive path, exactly as typed: it is no catalogue text, so it keeps
  // characters that Windows-1252 cannot hold.
  QString BrowserDirectory;
  bool ShowWelcomePage = true;
  int WindowHeight = 0;
  int WindowWidth = 0;
  int WindowLeft = 0;
  int WindowTop = 0;

  bool hasStoredRect() const { return !(WindowHeight == 0 && WindowWidth == 0); }
};

struct WindowRect {
  int height, width, left, top;
};

// The directory of the running program, ending with '/'.
std::string GetProgVerz();

// Fills the settings key by key; a window value that is no whole number throws
// RunError::invalidInteger and leaves the later keys unread.
void ConfigRead(const std::string &path, AppSettings &settings);
void WriteConfig(const std::string &path, const AppSettings &settings, const WindowRect &rect);

// How NTCONFIG.INI holds a directory: in Windows-1252 when it can spell it (so such files
// stay as they were), else as UTF-8 behind the byte-order mark EF BB BF, a prefix that no
// directory in Windows-1252 starts with.
std::string directoryForIni(const QString &directory);
QString directoryFromIni(std::string_view stored);

// Takes the browser directory from WIN.INI in the Windows directory when it names one.
void GetNetscapeVerz(const platform::DriveTable &drives, AppSettings &settings);

}  // namespace catalog
