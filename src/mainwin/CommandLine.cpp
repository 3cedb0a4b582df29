/*
 * Turns the command line into an outcome and then acts on it. parseCommandLine prints nothing and
 * changes no state; apart from its arguments it looks only at whether the named directory exists.
 * handleCommandLine collects argv, picks the language, prints the texts and hands the directory to
 * the platform layer. An empty exit status means that the program goes on, and argv is left as it
 * was, so that QApplication can still find its own options there.
 */
#include "mainwin/CommandLine.h"

#include "mainwin/AppInfo.h"
#include "platform/ProgramDir.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace mainwin {
namespace {

// Exit status of a command line that could not be read, as getopt-style programs use it.
constexpr int UsageError = 2;

// takesValue makes the parser consume the following argument as well. Without it, "offscreen" in
// "-platform offscreen" would count as a positional argument and be refused.
struct QtOption {
  const char *name;
  bool takesValue;
};
// The options that QApplication reads itself (see QGuiApplication and QApplication).
constexpr QtOption QtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"reverse", false},
    {"session", true},         {"display", true},
    {"geometry", true},        {"style", true},
    {"stylesheet", true},      {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"qmljsdebugger", true},
};

// Filled by position in texts(). All members are QString, so two swapped entries would compile and
// show the wrong message. The three messages that name a culprit need their %1.
struct Texts {
  QString help, programDirValue, programDirDescription, noSuchDirectory, unknownOption, unexpectedArgument, tryHelp;
};

Texts texts(bool german) {
  if (german)
    return {QStringLiteral("Aufruf: linkorb [Optionen]\n"
                           "Linkorb, der Offline-Katalog von Internet-Angeboten.\n"
                           "\n"
                           "Optionen:\n"
                           "  -d, --program-dir <Verzeichnis>  die Datendateien in diesem Verzeichnis\n"
                           "                                   statt im Programmverzeichnis\n"
                           "  -h, --help                       diese Hilfe zeigen\n"
                           "  -v, --version                    die Version zeigen\n"
                           "\n"
                           "Ein installiertes Linkorb hält seine Dateien in $XDG_DATA_HOME/linkorb\n"
                           "(~/.local/share/linkorb). Mehr in \"man linkorb\".\n"),
            QStringLiteral("Verzeichnis"),
            QStringLiteral("die Datendateien in diesem Verzeichnis"),
            QStringLiteral("linkorb: Das Verzeichnis \"%1\" gibt es nicht.\n"),
            QStringLiteral("linkorb: Unbekannte Option \"%1\".\n"),
            QStringLiteral("linkorb: Unerwartetes Argument \"%1\".\n"),
            QStringLiteral("\"linkorb --help\" zeigt die Optionen.\n")};
  return {QStringLiteral("Usage: linkorb [options]\n"
                         "Linkorb, the offline catalogue of Internet sites.\n"
                         "\n"
                         "Options:\n"
                         "  -d, --program-dir <directory>  keep the data files in this directory\n"
                         "                                 instead of the program directory\n"
                         "  -h, --help                     show this help\n"
                         "  -v, --version                  show the version\n"
                         "\n"
                         "An installed Linkorb keeps its files in $XDG_DATA_HOME/linkorb\n"
                         "(~/.local/share/linkorb). See \"man linkorb\".\n"),
          QStringLiteral("directory"),
          QStringLiteral("the data files in this directory"),
          QStringLiteral("linkorb: The directory \"%1\" does not exist.\n"),
          QStringLiteral("linkorb: Unknown option \"%1\".\n"),
          QStringLiteral("linkorb: Unexpected argument \"%1\".\n"),
          QStringLiteral("Try \"linkorb --help\" for the options.\n")};
}

// standardOutput and programDirectory stay empty, so a refused command line writes to stderr alone
// and sets no directory.
CommandLineOutcome usageError(const QString &message, const Texts &text) {
  CommandLineOutcome outcome;
  outcome.exitStatus = UsageError;
  outcome.standardError = message + text.tryHelp;
  return outcome;
}

}  // namespace

// The order of the checks decides which answer wins: an option that cannot be parsed beats --help,
// --help beats --version, and both beat stray arguments and a bad directory. So "linkorb --help
// foo" prints the help with status 0, while "linkorb --foo --help" ends with status 2.
CommandLineOutcome parseCommandLine(const QStringList &arguments, bool german) {
  const Texts text = texts(german);
  QCommandLineParser parser;
  // -platform and the other options of Qt have one dash and a long name.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption programDir({QStringLiteral("d"), QStringLiteral("program-dir")}, text.programDirDescription,
                                      text.programDirValue);
  parser.addOptions({help, version, programDir});
  // Registered so that parse accepts them; their values are not looked at here. Setting a value
  // name is what makes an option expect a value.
  for (const QtOption &option : QtOptions) {
    QCommandLineOption qtOption(QString::fromLatin1(option.name));
    if (option.takesValue) qtOption.setValueName(QStringLiteral("value"));
    parser.addOption(qtOption);
  }

  // parse reports an error by returning false, where process would print a message and end the
  // program itself.
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    // The parser returns the names without dashes, so these are put back by length: x is shown as
    // -x, and foo as --foo even if it was typed as -foo.
    if (!unknown.isEmpty())
      return usageError(
          text.unknownOption.arg((unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                                 unknown.first()),
          text);
    // Reached when the options are known but misused, such as -d as the last argument with no
    // directory after it.
    return usageError(QStringLiteral("linkorb: ") + parser.errorText() + QLatin1Char('\n'), text);
  }
  CommandLineOutcome outcome;
  if (parser.isSet(help)) {
    outcome.exitStatus = 0;
    outcome.standardOutput = text.help;
    return outcome;
  }
  if (parser.isSet(version)) {
    outcome.exitStatus = 0;
    outcome.standardOutput = QStringLiteral("Linkorb %1\n").arg(QString::fromLatin1(appinfo::Version));
    return outcome;
  }
  if (!parser.positionalArguments().isEmpty())
    return usageError(text.unexpectedArgument.arg(parser.positionalArguments().first()), text);
  if (parser.isSet(programDir)) {
    // If the option is given more than once, value returns the last one. An empty value, as in
    // "--program-dir=", has to be refused here, because an empty programDirectory in the outcome
    // stands for no choice at all.
    outcome.programDirectory = parser.value(programDir);
    if (outcome.programDirectory.isEmpty() || !QFileInfo(outcome.programDirectory).isDir())
      return usageError(text.noSuchDirectory.arg(outcome.programDirectory), text);
  }
  return outcome;
}

std::optional<int> handleCommandLine(int argc, char **argv) {
  QStringList arguments;
  // argv[0] goes in too, because parse takes the first element for the program's name and skips
  // it.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const bool german = QLocale::system().language() == QLocale::German;
  const CommandLineOutcome outcome = parseCommandLine(arguments, german);
  // At most one of the two texts is filled, and writing an empty one prints nothing.
  std::fputs(outcome.standardOutput.toLocal8Bit().constData(), stdout);
  std::fputs(outcome.standardError.toLocal8Bit().constData(), stderr);
  // Made absolute at once, so that a later change of the working directory does not move it: "-d
  // data" started in /tmp gives /tmp/data.
  if (!outcome.programDirectory.isEmpty())
    platform::setProgramDirectoryOverride(QFileInfo(outcome.programDirectory).absoluteFilePath().toStdString());
  return outcome.exitStatus;
}

}  // namespace mainwin
