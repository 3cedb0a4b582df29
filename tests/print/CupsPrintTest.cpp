// Printing through a real CUPS scheduler, started by the suite itself in a temporary
// directory: a cups-pdf queue and a queue that writes into a file. Skipped where cupsd is
// not installed.
#include "PdfText.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/Printer.h"
#include "print/gui/LetterForms.h"
#include "print/gui/ProviderLetters.h"
#include "support/MessageRecorder.h"

#include <cups/cups.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

// libcups keeps strings of the PPD cache that Qt's print dialog builds for a queue; the
// leak checker of the sanitizer build is told so, under the name its runtime looks up.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char *__lsan_default_suppressions() { return "leak:_ppdCacheCreateWithPPD\n"; }

using namespace testing_support;
using platform::ModalRunner;
using print::TAnbRegForm;
using print::TWerbeForm;

namespace {
// The sbin directories are named because an ordinary user's PATH often lacks them. An empty result
// means no scheduler was found, and the fixture then skips its tests.
QString cupsd() {
  return QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QString()});
}

// A failed open records the failure and leaves this function only; the caller goes on with its
// next statement.
void writeText(const QString &path, const QByteArray &text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

QString lpstat(const QStringList &arguments) { return runTool(QStringLiteral("lpstat"), arguments); }

// One scheduler for the suite, with its spool, state and logs in a temporary directory
// and its socket there as well.
class Scheduler {
 public:
  // Declared before process and therefore destroyed after it, so the spool and the socket outlive
  // the scheduler that uses them.
  QTemporaryDir dir;
  QProcess process;

  QString path(const QString &name) const { return dir.filePath(name); }

  // Makes the directories, writes both configuration files, starts cupsd, waits until it answers
  // and only then adds the queues. A failing ASSERT in this body returns at once and skips the
  // remaining steps.
  void start() {
    const QString d = dir.path();
    for (const char *sub : {"spool", "cache", "state", "log", "tmp", "out"}) QDir(d).mkdir(QLatin1String(sub));
    const QByteArray tmp = QFile::encodeName(path(QStringLiteral("tmp")));
    // uid_t(-1) leaves the owner as it is and changes the group alone. On a system without a group
    // lp the step is left out.
    if (const group *lp = getgrnam("lp")) {
      ASSERT_EQ(::chown(tmp.constData(), uid_t(-1), lp->gr_gid), 0);
    }
    // The leading 1 is the sticky bit: group members may create files here but not delete those of
    // others.
    ASSERT_EQ(::chmod(tmp.constData(), 01770), 0);
    // The only Listen line names a socket in the temporary directory, so this scheduler opens no
    // network port and does not collide with one the system runs. The default policy demands no
    // login, which lets lpadmin, cupsreject and cupsaccept work without a password prompt.
    writeText(path(QStringLiteral("cupsd.conf")),
              QStringLiteral("Listen %1/cups.sock\nBrowsing No\nWebInterface No\n"
                             "<Location />\n  Order allow,deny\n  Allow localhost\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(d)
                  .toUtf8());
    // FileDevice Yes is needed for the queues with a file: address, which CUPS otherwise refuses.
    writeText(path(QStringLiteral("cups-files.conf")),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                             "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                             "PageLog %1/log/page_log\nSystemGroup root\nFileDevice Yes\n")
                  .arg(d)
                  .toUtf8());
    // With -f cupsd stays in the foreground as a child of this process. Without it cupsd would
    // detach itself, and the destructor could no longer end it through process.
    process.start(cupsd(), {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                            QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    ASSERT_TRUE(process.waitForStarted());
    // Tools started from here on inherit the variable, and a value that begins with a slash is
    // taken as a socket path. So lpstat and lpadmin reach this scheduler as the library does.
    qputenv("CUPS_SERVER", QFile::encodeName(path(QStringLiteral("cups.sock"))));
    cupsSetServer(nullptr);  // libcups reads the variable again
    // A started process need not be listening yet, so lpstat is asked until it reports a running
    // scheduler, for at most 10 seconds.
    ASSERT_TRUE(
        waitFor([] { return lpstat({QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running")); }, 10000));
    // The -E has to follow -p: there it enables the queue and lets it accept jobs, while in front
    // of -p it would ask for an encrypted connection.
    addQueue({QStringLiteral("-p"), QStringLiteral("LinkorbPDF"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
              QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
              QStringLiteral("pdftops-renderer-default=pdftocairo"), QStringLiteral("-E")});
    // The output path is fixed by the queue, so a test knows it beforehand; with cups-pdf it has
    // to search by job number.
    addQueue({QStringLiteral("-p"), QStringLiteral("LinkorbFile"), QStringLiteral("-v"),
              QStringLiteral("file://") + path(QStringLiteral("out/job.pdf")), QStringLiteral("-m"),
              QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"), QStringLiteral("-E")});
    // Two file queues that differ in their default paper only.
    for (const char *paper : {"Letter", "A4"})
      addQueue({QStringLiteral("-p"), QStringLiteral("Linkorb%1").arg(QLatin1String(paper)), QStringLiteral("-v"),
                QStringLiteral("file://") + path(QStringLiteral("out/%1.pdf").arg(QLatin1String(paper))),
                QStringLiteral("-m"), QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"),
                QStringLiteral("-o"), QStringLiteral("PageSize=%1").arg(QLatin1String(paper)), QStringLiteral("-E")});
  }
  static void addQueue(const QStringList &arguments) {
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"), arguments);
    // exitCode() is meaningful only once the process has ended, hence the wait before it.
    ASSERT_TRUE(lpadmin.waitForFinished(10000));
    ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
  }
  // Runs before the members are destroyed: cupsd gets SIGTERM and up to 5 seconds to finish while
  // its directories still exist. If it was never started, the state is NotRunning and nothing
  // happens.
  ~Scheduler() {
    if (process.state() != QProcess::NotRunning) {
      process.terminate();
      process.waitForFinished(5000);
    }
  }
};

// The tests share one scheduler and its four queues. The printer's target may also carry over from
// an earlier test, so a test sets the target before it prints.
class CupsPrintTest : public ::testing::Test {
 protected:
  static inline Scheduler *scheduler = nullptr;
  MessageRecorder messages;

  static void SetUpTestSuite() {
    if (cupsd().isEmpty()) return;
    // Stored before start() is called, so TearDownTestSuite() also ends a scheduler whose start
    // failed halfway.
    scheduler = new Scheduler;
    scheduler->start();
  }
  static void TearDownTestSuite() {
    // Runs ~Scheduler and with it ends cupsd; for a skipped suite the pointer is null and the
    // delete does nothing.
    delete scheduler;
    scheduler = nullptr;
  }
  void SetUp() override {
    if (cupsd().isEmpty()) GTEST_SKIP() << "cupsd is not installed";
    ASSERT_NE(scheduler, nullptr);
    ModalRunner::enableTestMode();
  }
  void TearDown() override {
    // A driver left over means that an expected dialog did not open.
    EXPECT_EQ(ModalRunner::pendingDrivers(), 0);
    EXPECT_EQ(ModalRunner::undrivenDialogs(), QStringList());
  }

  // lpstat -o lists the jobs a queue has not finished, so blank output means that the printing is
  // done.
  static bool queueEmpty(const QString &queue) { return lpstat({QStringLiteral("-o"), queue}).trimmed().isEmpty(); }

  // Prints the registration letter on the queue, with the queue's name as the name typed.
  void printRegistration(const QString &queue) {
    platform::Printer::current().setTarget(queue);
    // The driver has to be queued before the form is shown, because the form runs modally and the
    // driver plays the user in it. Cancel after Print closes the form; a dialog of another type
    // makes the reference cast throw.
    ModalRunner::pushDriver([queue](QDialog &d) {
      auto &form = dynamic_cast<TAnbRegForm &>(d);
      form.NameEdit->setText(queue);
      form.PrintButton->click();
      form.CancelButton->click();
    });
    print::ShowAnbRegForm(nullptr);
  }
};
}  // namespace

TEST_F(CupsPrintTest, TheFileQueuePrintsTheLetter) {
  // The scheduler hands out rising job numbers, so a greater one proves a new job even if an
  // earlier test has already printed.
  const int before = platform::Printer::current().lastJobId();
  printRegistration(QStringLiteral("LinkorbFile"));
  EXPECT_EQ(messages.texts(), QStringList());
  EXPECT_GT(platform::Printer::current().lastJobId(), before);
  ASSERT_TRUE(waitFor([] { return queueEmpty(QStringLiteral("LinkorbFile")); }, 30000));
  const QString out = scheduler->path(QStringLiteral("out/job.pdf"));
  const QStringList lines = pdfLines(out, QStringLiteral("-raw"));
  // The heading is set with blanks between its letters. value(0) yields an empty string for an
  // empty list, so a page without text fails the comparison instead of reading past the end.
  EXPECT_EQ(lines.value(0), "I n t e r n e t - R e g i s t r i e r u n g");
  EXPECT_TRUE(lines.contains(QStringLiteral("Name/Titel: LinkorbFile"))) << lines.join('|').toStdString();
}

TEST_F(CupsPrintTest, TheCupsPdfQueuePrintsTheRequestLetter) {
  // A new scheduler numbers its jobs from 1 again, so an earlier run may have left a file with the
  // same number. The time tells them apart, with one second of slack for coarse file times.
  const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
  platform::Printer::current().setTarget(QStringLiteral("LinkorbPDF"));
  ModalRunner::pushDriver([](QDialog &d) {
    auto &form = dynamic_cast<TWerbeForm &>(d);
    // Each field is filled with its own object name, so the printed lines show which field went
    // where, such as "PLZEdit OrtEdit" for postcode and town.
    for (QLineEdit *field : {form.NameEdit, form.VornameEdit, form.StrasseEdit, form.PLZEdit, form.OrtEdit})
      field->setText(field->objectName());
    form.PrintButton->click();
    form.CancelButton->click();
  });
  print::ShowWerbeForm(nullptr);
  EXPECT_EQ(messages.texts(), QStringList());
  const int id = platform::Printer::current().lastJobId();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitFor([] { return queueEmpty(QStringLiteral("LinkorbPDF")); }, 30000));
  // The home directory is taken from the user database and not from HOME, which may point
  // elsewhere in a test environment.
  const passwd *user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  QString found;
  // The queue is already empty here, but the file gets up to 10 more seconds to appear.
  ASSERT_TRUE(waitFor(
      [&] {
        const QFileInfoList files = QDir(QFile::decodeName(user->pw_dir) + QStringLiteral("/PDF"))
                                        .entryInfoList({QStringLiteral("*-job_%1.pdf").arg(id)}, QDir::Files);
        for (const QFileInfo &file : files)
          if (file.lastModified() >= started) found = file.filePath();
        return !found.isEmpty();
      },
      10000));
  const QStringList lines = pdfLines(found, QStringLiteral("-raw"));
  // The file lies in the user's home, outside the temporary directory, so it has to be removed by
  // hand once its lines are read.
  QFile::remove(found);
  EXPECT_EQ(lines.value(0), "B e s t e l l s c h e i n");
  EXPECT_TRUE(lines.contains(QStringLiteral("NameEdit, VornameEdit"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("PLZEdit OrtEdit"))) << lines.join('|').toStdString();
}

TEST_F(CupsPrintTest, ARefusingUnknownOrUnreachablePrinterGivesTheErrorAndNoJob) {
  // With -W all the finished jobs are listed too, so even a job that was created and ended at once
  // would show in the comparison at the end.
  auto jobs = [] { return lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}); };
  const QString jobsBefore = jobs();
  QProcess::execute(QStringLiteral("cupsreject"), {QStringLiteral("LinkorbFile")});
  const int before = platform::Printer::current().lastJobId();
  printRegistration(QStringLiteral("LinkorbFile"));
  // Accepting is switched on again before the next cases. The last print to LinkorbFile then fails
  // on the connection and not on the refusal, and later tests find a working queue.
  QProcess::execute(QStringLiteral("cupsaccept"), {QStringLiteral("LinkorbFile")});
  printRegistration(QStringLiteral("KeinDrucker"));
  printRegistration(QStringLiteral("Drucker\u0141\u00f3d\u017a"));  // letters beyond Windows-1252
  // No queue named and none set as the default.
  qunsetenv("LPDEST");
  // libcups also takes a default printer from LPDEST and PRINTER, so both must be gone for an
  // empty name to mean no printer.
  qunsetenv("PRINTER");
  printRegistration(QString());
  const QByteArray server = qgetenv("CUPS_SERVER");
  // Only the library in this process is pointed at the dead socket. CUPS_SERVER keeps its value,
  // which is used to switch back and still leads lpstat to the real scheduler.
  cupsSetServer(QFile::encodeName(scheduler->path(QStringLiteral("dead.sock"))).constData());
  printRegistration(QStringLiteral("LinkorbFile"));
  cupsSetServer(server.constData());

  // Five failed prints give five messages in the order of the calls; the bar merely separates them
  // for split().
  EXPECT_EQ(messages.texts(), QString::fromUtf8("Der Drucker LinkorbFile nimmt keine Aufträge an|"
                                                "Der Drucker KeinDrucker ist nicht vorhanden|"
                                                "Der Drucker DruckerŁódź ist nicht vorhanden|"
                                                "Es ist kein Standarddrucker eingerichtet|"
                                                "Der Druckdienst ist nicht erreichbar")
                                  .split(QLatin1Char('|')));
  for (const auto &box : messages.boxes()) EXPECT_EQ(box.type, platform::MsgType::Error);
  // A failed print leaves the number of the last successful job standing.
  EXPECT_EQ(platform::Printer::current().lastJobId(), before);
  EXPECT_EQ(jobs(), jobsBefore);
}

TEST_F(CupsPrintTest, AQueuesResolutionIsItsDefaultOne) {
  // The third target is not a queue but a file address with the prefix pdf:, and it reports a
  // resolution of its own. No job is sent for any of the three.
  const std::pair<const char *, int> queues[] = {{"LinkorbPDF", 300}, {"LinkorbFile", 600}, {"pdf:/tmp/x.pdf", 1200}};
  for (const auto &[queue, dpi] : queues) {
    platform::Printer::current().setTarget(QString::fromLatin1(queue));
    EXPECT_EQ(platform::Printer::current().dpi(), dpi) << queue;
  }
}

TEST_F(CupsPrintTest, TheSetupDialogListsTheQueuesAndItsChoiceLastsForTheRun) {
  // The Cancel button carries Qt's own text, so the translations must be loaded before the dialog
  // is built for it to read "Abbrechen".
  platform::loadQtTranslations();
  platform::Printer::current().setTarget(QStringLiteral("LinkorbPDF"));
  ModalRunner::pushDriver([](QDialog &d) {
    ASSERT_NE(dynamic_cast<QPrintDialog *>(&d), nullptr);
    EXPECT_EQ(d.windowTitle(), "Druckereinrichtung");
    auto *buttons = d.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    // Nothing is printed from it: no pages or copies to choose.
    EXPECT_FALSE(dynamic_cast<QPrintDialog &>(d).testOption(QAbstractPrintDialog::PrintPageRange));
    // With LINKORB_SHOT set to a file name, a picture of the dialog is saved there; the result of
    // the test does not depend on it.
    if (const char *shot = std::getenv("LINKORB_SHOT")) d.grab().save(QString::fromLocal8Bit(shot));
    // The dialog may hold several combo boxes, so the printer list is recognised by an entry it
    // must contain and not by an internal name of Qt.
    QComboBox *printers = nullptr;
    for (auto *box : d.findChildren<QComboBox *>())
      if (box->findText(QStringLiteral("LinkorbFile")) >= 0) printers = box;
    ASSERT_NE(printers, nullptr);
    EXPECT_GE(printers->findText(QStringLiteral("LinkorbPDF")), 0);
    EXPECT_GE(printers->findText(QStringLiteral("In PDF-Datei drucken")), 0);
    printers->setCurrentIndex(printers->findText(QStringLiteral("LinkorbFile")));
    d.accept();
  });
  EXPECT_TRUE(platform::Printer::current().PrinterSetupDialog(nullptr));
  // The target was LinkorbPDF before the dialog, so this value can only come from the choice made
  // in it.
  EXPECT_EQ(platform::Printer::current().target(), "LinkorbFile");
}

// A queue named without the setup dialog prints on its own default paper, and the text keeps
// the 9.6-point Courier (a pitch of 5.76 points) on every paper.
TEST_F(CupsPrintTest, EachQueuePrintsOnItsOwnPaperAtTheSamePitch) {
  struct Paper {
    const char *queue;
    const char *size;
  };
  // Zero stands for not measured yet: the Letter pass stores its step here, and the A4 pass is
  // compared with it.
  double lineStep = 0;
  for (const Paper &paper :
       {Paper{"LinkorbLetter", "612 x 792 pts (letter)"}, Paper{"LinkorbA4", "595 x 842 pts (A4)"}}) {
    SCOPED_TRACE(paper.queue);
    // mid(7) cuts off "Linkorb", so LinkorbA4 gives out/A4.pdf, the path start() gave that queue.
    const QString out = scheduler->path(QStringLiteral("out/%1.pdf").arg(QString::fromLatin1(paper.queue).mid(7)));
    platform::Printer::current().setTarget(QString::fromLatin1(paper.queue));
    {
      // The inner block destroys the device before the waiting for the queue begins.
      std::unique_ptr<platform::LineDevice> device = platform::Printer::current().lineDevice();
      device->begin("Courier New");
      device->line("");
      device->line("      ABCDEFGHIJKLMNOPQRSTUVWXYZ");
      device->line("      0123456789");
      device->end();
    }
    ASSERT_TRUE(waitFor([&] { return queueEmpty(QString::fromLatin1(paper.queue)); }, 30000));
    ASSERT_TRUE(waitFor([&] { return QFileInfo(out).size() > 0; }, 10000));
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {out}).contains(QLatin1String(paper.size)))
        << runTool(QStringLiteral("pdfinfo"), {out}).toStdString();
    const std::vector<WordBox> words = wordBoxes(out);
    // The blanks and the empty line yield no words, so the two text lines give one box each.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Courier's characters are 0.6 of the type size wide: 9.6 * 0.6 = 5.76 points, so the 26
    // letters span about 149.76 points.
    EXPECT_NEAR((words[0].xMax - words[0].xMin) / 26, 5.76, 0.01);
    EXPECT_NEAR((words[1].xMax - words[1].xMin) / 10, 5.76, 0.01);
    // Six blanks of margin before the text, one empty line above it.
    EXPECT_NEAR(words[0].xMin, words[1].xMin, 0.1);
    // Six blanks alone make 34.56 points; the text starts further right than that because the
    // page's own margin is added.
    EXPECT_GT(words[0].xMin, 6 * 5.76);
    // The same line step on both papers.
    if (lineStep == 0) lineStep = words[1].yMin - words[0].yMin;
    EXPECT_NEAR(words[1].yMin - words[0].yMin, lineStep, 0.01);
    QFile::remove(out);
  }
}
