#pragma once
// Where linkorb keeps its data files. A program that ships its data beside it (the
// installer's target, a build's demo directory) uses its own directory. An installed
// program (its executable without a catalogue beside it, its shipped data in
// ../share/linkorb) uses a directory of the user's own, $XDG_DATA_HOME/linkorb/, filled with
// copies of the shipped files at its first start: nothing is written into the installation.
#include <optional>
#include <string>

namespace platform {

// Absolute path of the running program's file. Tests place a program in a temporary
// directory with setProgramPath().
std::string programPath();
void setProgramPath(std::string path);

// The program directory the command line names; empty for none. It is used as it stands.
void setProgramDirectoryOverride(std::string directory);

// The shipped data of an installed program whose executable lies in executableDir (ending
// with '/'), ending with '/': <executableDir>/../share/linkorb, or, for an executable in a
// directory named bin, linkorb/ below the first directory of XDG_DATA_DIRS that holds the
// shipped catalogue. None when the executable's directory holds the catalogue itself.
std::optional<std::string> installedDataDirectory(const std::string &executableDir);

// $XDG_DATA_HOME/linkorb/, the program directory of an installed program.
std::string userProgramDirectory();

// The running program's directory, ending with '/': the one the command line named, else
// userProgramDirectory() for an installed program, else the executable's directory.
std::string programDirectory();

// For an installed program without a catalogue in its user directory yet: creates the
// directory and copies every shipped file that is not there, the catalogue last, so that an
// interrupted first start is completed by the next. A file that is there is never replaced.
// False, with the reason, when the directory or a copy could not be made.
bool prepareProgramDirectory(std::string *error);

}  // namespace platform
