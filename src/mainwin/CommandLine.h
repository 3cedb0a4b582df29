#pragma once
// linkorb's command line, read before the application object exists, so that --help and
// --version need no display. Qt's own options (-platform, -style, ...) are let through for
// QApplication.
#include <QString>
#include <QStringList>
#include <optional>

namespace mainwin {

struct CommandLineOutcome {
  std::optional<int> exitStatus;  // set when the program ends here
  QString standardOutput;
  QString standardError;
  QString programDirectory;  // named with --program-dir; empty for none
};

// arguments: the whole command line, the program's name first. German texts where the
// locale asks for German, else English.
CommandLineOutcome parseCommandLine(const QStringList &arguments, bool german);

// Parses argv: prints what there is to print, names the program directory to the platform
// layer, and returns the exit status when the program is to end here.
std::optional<int> handleCommandLine(int argc, char **argv);

}  // namespace mainwin
