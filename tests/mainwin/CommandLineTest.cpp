// linkorb's command line, run as the built program with no display to connect to: what it
// prints, where, and its exit status.
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

namespace {

// A status of 0 or more is the program's own exit code. -1 means that it did not start or did not
// finish in time, -2 that it crashed, so neither can be mistaken for an expected 0 or 2.
struct Outcome {
  int status = -1;
  QString out, err;
};

// Blocks until the program ends. The rest of the caller's environment is passed on; only display,
// platform and language are controlled here.
Outcome runLinkorb(const QStringList &arguments, const QString &locale = QStringLiteral("C.UTF-8"),
                   const QStringList &extraEnvironment = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // No display and no platform: a program that came to QApplication would abort.
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE", "LC_MESSAGES"})
    environment.remove(QString::fromLatin1(name));
  // LC_ALL takes precedence over the other locale variables, so the language of the messages does
  // not depend on the machine.
  environment.insert(QStringLiteral("LC_ALL"), locale);
  // Comes after the removals, so a caller can set a removed variable again. Only the first "="
  // separates: "A=b=c" sets A to "b=c".
  for (const QString &entry : extraEnvironment)
    environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(LINKORB_PROGRAM), arguments);
  Outcome run;
  // Also false when the program could not be started. The second wait lets a killed process end
  // before its QProcess is destroyed.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // exitCode() has a meaning only after a normal exit.
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace

TEST(CommandLine, HelpAndVersionPrintToStandardOutputWithoutADisplay) {
  struct Case {
    QStringList arguments;
    QString locale;
    QString expected;  // a line of standard output, as a pattern
  };
  const std::vector<Case> cases = {
      {{QStringLiteral("--help")}, QStringLiteral("C.UTF-8"), QStringLiteral("^  -d, --program-dir <directory> ")},
      {{QStringLiteral("-h")}, QStringLiteral("C.UTF-8"), QStringLiteral("^  -v, --version ")},
      {{QStringLiteral("--help")}, QStringLiteral("de_DE.UTF-8"), QStringLiteral("^Aufruf: linkorb \\[Optionen\\]$")},
      {{QStringLiteral("--version")}, QStringLiteral("C.UTF-8"), QStringLiteral("^Linkorb \\d+(\\.\\d+)+$")},
      {{QStringLiteral("-v")}, QStringLiteral("C.UTF-8"), QStringLiteral("^Linkorb \\d+(\\.\\d+)+$")},
      // Qt's own options are taken, and left to QApplication.
      {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--version")},
       QStringLiteral("C.UTF-8"),
       QStringLiteral("^Linkorb ")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + " in " + c.locale.toStdString());
    const Outcome run = runLinkorb(c.arguments, c.locale);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // MultilineOption lets ^ and $ match at every line, so the expected line may stand anywhere in
    // the output. The version pattern takes "Linkorb 1.2" or "Linkorb 1.2.3", but not "Linkorb 1".
    EXPECT_TRUE(run.out.contains(QRegularExpression(c.expected, QRegularExpression::MultilineOption)))
        << run.out.toStdString();
    EXPECT_EQ(run.err, QString());
  }
}

TEST(CommandLine, AWrongCommandLineIsExplainedOnStandardErrorWithStatusTwo) {
  struct Case {
    QStringList arguments;
    QString message;  // the first line of standard error
  };
  // The last case is well formed as an option; its value is refused because the directory does not
  // exist. It must give the same status and hint as a syntax error.
  const std::vector<Case> cases = {
      {{QStringLiteral("--bogus")}, QStringLiteral("linkorb: Unknown option \"--bogus\".")},
      {{QStringLiteral("-x")}, QStringLiteral("linkorb: Unknown option \"-x\".")},
      {{QStringLiteral("stray")}, QStringLiteral("linkorb: Unexpected argument \"stray\".")},
      {{QStringLiteral("--program-dir")}, QStringLiteral("linkorb: Missing value after '--program-dir'.")},
      {{QStringLiteral("--program-dir"), QStringLiteral("/nonexistent/linkorb")},
       QStringLiteral("linkorb: The directory \"/nonexistent/linkorb\" does not exist.")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const Outcome run = runLinkorb(c.arguments);
    EXPECT_EQ(run.status, 2);
    // Only the first line is compared exactly; the hint to --help may come on any later line.
    EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), c.message);
    EXPECT_TRUE(run.err.contains(QStringLiteral("linkorb --help"))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
  }
  // The same mistake under a German locale: the text changes, the status does not.
  const Outcome german = runLinkorb({QStringLiteral("--bogus")}, QStringLiteral("de_DE.UTF-8"));
  EXPECT_EQ(german.status, 2);
  EXPECT_TRUE(german.err.startsWith(QStringLiteral("linkorb: Unbekannte Option \"--bogus\".")))
      << german.err.toStdString();
}

TEST(CommandLine, TheProgramDirectoryOptionNamesWhereTheDataFilesAreRead) {
  // The start-up check reports an error box as status 2: without a catalogue there is one.
  QTemporaryDir withCatalogue, empty;
  // A catalogue of one record, with the splash screen turned off in the settings beside it.
  testing_support::writeBytes(
      withCatalogue.filePath(QStringLiteral("NETLISTE.TXT")).toStdString(),
      testing_support::crlf({"[NET-DATEN]", "N:Alpha", "A:http://alpha.de", "B:", "S:", "I:", "G:", "P:", ""}));
  testing_support::writeBytes(withCatalogue.filePath(QStringLiteral("NTCONFIG.INI")).toStdString(),
                              testing_support::crlf({"[KONFIGURATION]", "Splash-Anzeige=False"}));
  // These runs go past the command line and do need a platform, so offscreen is put back after
  // runLinkorb has removed the variable.
  const QStringList check = {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("LINKORB_STARTUP_CHECK=1")};
  Outcome run = runLinkorb({QStringLiteral("--program-dir"), withCatalogue.path()}, QStringLiteral("C.UTF-8"), check);
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QStringLiteral("Fehler:"))) << run.err.toStdString();
  // The short form -d is covered by the failing run, the long form by the good one.
  run = runLinkorb({QStringLiteral("-d"), empty.path()}, QStringLiteral("C.UTF-8"), check);
  EXPECT_EQ(run.status, 2);
  // Status 2 also stands for a wrong command line, so the text is needed to show that the missing
  // file was the cause.
  EXPECT_TRUE(run.err.contains(QStringLiteral("Fehler: Datei nicht gefunden"))) << run.err.toStdString();
  // The failed start must not leave a new catalogue behind in the directory.
  EXPECT_FALSE(std::filesystem::exists(empty.filePath(QStringLiteral("NETLISTE.TXT")).toStdString()));
}
