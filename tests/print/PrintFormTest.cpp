// The print dialog, opened from the main window and worked through its controls; the
// printer of the run writes PDF files that poppler's tools read back.
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include "PdfText.h"
#include "RecordingSink.h"
#include "platform/gui/Printer.h"
#include "print/gui/TPrintForm.h"
#include "search/SearchCriteria.h"

#include <sys/resource.h>
#include <QCheckBox>
#include <QFile>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolButton>
#include <csignal>

using namespace testing_support;
using catalog::ProviderEntry;
using platform::ModalRunner;
using print::TPrintForm;

namespace {
// The rows are chosen so that each search finds a different set: the A range gives Amazon and
// Atlas, "ah" occurs only in Bahn, only Atlas carries NE and is found as new, and the Standard
// favourites are Amazon and Bahn.
const std::vector<ProviderEntry> Catalogue = {
    {"Amazon", "http://amazon.de", "EK", "D", "", "", "Standard"},
    {"Atlas", "http://atlas.de", "EK NE", "D", "", "", ""},
    {"Bahn", "http://bahn.de", "RE", "D", "", "", "Standard"},
};

}  // namespace

// Starts the main window on the small catalogue and directs the printer to out.pdf in the
// program's directory. Tests queue a driver for the print dialog before the click or menu action
// that opens it. A test that needs other rows writes them and builds the window again.
class PrintFormTest : public MainWindowTest {
 protected:
  QString pdf;
  void SetUp() override {
    // The catalogue has to be on disk before the window starts; the tests with their own rows
    // repeat this order.
    writeCatalog(Catalogue);
    start();
    pdf = QString::fromStdString(program.file("out.pdf"));
    platform::Printer::current().setTarget(QStringLiteral("pdf:") + pdf);
  }
  void TearDown() override {
    expectEveryDialogDriven();
    // Qt returns null only when no override cursor is left, so a print that ends early must
    // restore the cursor too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  // Prints from the dialog with the margin and the options as given.
  void printWith(const QString &margin, bool whole = false) {
    // The driver is queued first and runs inside the click below. That click returns after the
    // dialog has closed, so callers can read the PDF or the messages straight away.
    drive<TPrintForm>([&](TPrintForm &d) {
      // The dialog opens with CheckBox2 ticked; this one click moves the tick to CheckBox1.
      if (whole) d.CheckBox1->click();
      d.LinkerRandEdit->setText(margin);
      d.OKButton->click();
      EXPECT_FALSE(d.isVisible());
    });
    form->PrintButton->click();
  }
};

TEST_F(PrintFormTest, OpensWithTheDefaultsEveryTimeAndAbbruchPrintsNothing) {
  // The first round changes the options and aborts; the second must find the defaults again, so
  // nothing is carried over from an aborted dialog.
  for (int round = 0; round < 2; ++round) {
    drive<TPrintForm>([](TPrintForm &d) {
      EXPECT_EQ(d.windowTitle(), "Drucken");
      EXPECT_FALSE(d.CheckBox1->isChecked());
      EXPECT_TRUE(d.CheckBox2->isChecked());
      EXPECT_EQ(d.LinkerRandEdit->text(), "5");
      EXPECT_EQ(d.AbortButton->text(), "&Abbruch");
      d.CheckBox1->click();
      d.LinkerRandEdit->setText(QStringLiteral("12"));
      d.AbortButton->click();
      EXPECT_FALSE(d.isVisible());
    });
    form->Drucken1->trigger();
  }
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(PrintFormTest, TheTwoOptionsExcludeEachOtherAndNeitherPrintsTheTitleOnly) {
  drive<TPrintForm>([](TPrintForm &d) {
    // Starting from off/on, the clicks give on/off, then off/on, then off/off: a tick clears the
    // other box, but clearing a tick does not set the other.
    d.CheckBox1->click();
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_FALSE(d.CheckBox2->isChecked());
    d.CheckBox2->click();
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.CheckBox2->isChecked());
    d.CheckBox2->click();
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_FALSE(d.CheckBox2->isChecked());
    d.OKButton->click();
  });
  form->PrintButton->click();
  EXPECT_EQ(pdfLines(pdf), QStringList{"Linkorb Internet-Anbieter"});
}

TEST_F(PrintFormTest, TheSearchLinesFollowTheShownControlsOfEachCriterion) {
  // One search and the print it must give: heading holds the search lines, names the providers
  // found, in print order. A null searchText means that nothing is typed for this criterion.
  struct Case {
    int criterion;
    QString searchText;
    std::vector<std::string> heading;
    std::vector<std::string> names;
  } cases[] = {
      {mainwin::CritAtoZ, {}, {"Suchkriterium: A - Z", "Suchauswahl: A.."}, {"Amazon", "Atlas"}},
      {mainwin::CritName, QStringLiteral("ah"), {"Suchkriterium: Name", "Suchstring: ah"}, {"Bahn"}},
      {mainwin::CritNew, {}, {"Suchkriterium: Neu"}, {"Atlas"}},
      {mainwin::CritFavourites, {}, {"Suchkriterium: Priv. Favoriten", "Suchauswahl: Standard"}, {"Amazon", "Bahn"}},
      {mainwin::CritName, QStringLiteral("xyz"), {"Suchkriterium: Name", "Suchstring: xyz"}, {}},
  };
  // The cases share one main window, so a search line left over from the previous criterion would
  // show up as a wrong heading. The last case finds nothing and still prints its heading.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.criterion);
    chooseCriterion(c.criterion);
    if (!c.searchText.isNull()) typeSearchText(c.searchText);
    RecordingSink sink;
    drive<TPrintForm>([&](TPrintForm &d) {
      // Prints into the sink with the options the open dialog reports, then aborts, so that the
      // real printer takes no part.
      print::PrintCatalog(sink, form->Catalog, d.request());
      d.AbortButton->click();
    });
    form->Drucken1Click();
    // The default margin of 5 puts six blanks before each text, one more than the number typed.
    // The title line has them after its asterisk.
    std::vector<std::string> expected = {"begin Courier New", "", "*      Linkorb Internet-Anbieter", ""};
    for (const std::string &line : c.heading) expected.push_back("      " + line);
    expected.insert(expected.end(), {"", ""});
    for (const std::string &name : c.names) {
      expected.push_back("      " + name);
      expected.push_back("      http://" + QString::fromStdString(name).toLower().toStdString() + ".de");
      expected.emplace_back();
    }
    expected.emplace_back("end");
    EXPECT_EQ(sink.calls, expected);
  }
}

TEST_F(PrintFormTest, PrintsTheResultListToPdfInTheFixedPitchFont) {
  printWith(QStringLiteral("5"));
  const QStringList expected{"Linkorb Internet-Anbieter",
                             "Suchkriterium: A - Z",
                             "Suchauswahl: A..",
                             "Amazon",
                             "http://amazon.de",
                             "Atlas",
                             "http://atlas.de"};
  EXPECT_EQ(pdfLines(pdf), expected);
  EXPECT_EQ(pdfLines(pdf, QStringLiteral("-raw")), expected);  // the text's own order as well
  QStringList fonts = embeddedFonts(pdf);
  // The print asks for Courier New, as the sink test shows; the PDF must embed Liberation Mono in
  // its place, in regular and bold.
  EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.join(' ').toStdString();
  EXPECT_TRUE(fonts.contains("LiberationMono-Bold")) << fonts.join(' ').toStdString();
  EXPECT_EQ(messages.texts(), QStringList());

  // Returns the first word with exactly this text. If there is none, it records a failure and
  // returns a box of zeros, so the test runs on to its end.
  auto find = [](const std::vector<WordBox> &words, const QString &text) {
    for (const WordBox &w : words)
      if (w.text == text) return w;
    ADD_FAILURE() << text.toStdString();
    return WordBox{};
  };
  // Must be read before the next print, which writes to the same file.
  const auto shifted = wordBoxes(pdf);
  // A margin of -1 gives no blanks at all, so the text starts at the left edge of the print area.
  printWith(QStringLiteral("-1"));
  const auto flush = wordBoxes(pdf);
  const WordBox name = find(flush, QStringLiteral("Amazon")), address = find(flush, QStringLiteral("http://amazon.de"));
  EXPECT_NEAR(name.xMax - name.xMin, 6 * 5.76, 0.05);  // 9.6 pt Liberation Mono: a 5.76-pt pitch
  // Margin 5 stands for six blanks, so the same word lies 6 * 5.76 = 34.56 points further right
  // than in the flush print.
  EXPECT_NEAR(find(shifted, QStringLiteral("Amazon")).xMin - name.xMin, 6 * 5.76, 0.05);
  EXPECT_NEAR(address.yMin - name.yMin, 10.9, 0.15);
  // From an address to the next name it is 20.5 points: a text line of 10.9 and the empty line
  // between them, which takes only 9.6.
  EXPECT_NEAR(find(flush, QStringLiteral("Atlas")).yMin - address.yMin, 10.9 + 9.6, 0.15);
}

TEST_F(PrintFormTest, TwoHundredRowsLoseNoLineAcrossPages) {
  std::vector<ProviderEntry> rows;
  QStringList expected{"Linkorb Internet-Anbieter", "Suchkriterium: A - Z"};
  for (int i = 0; i < 200; ++i) {
    // Padding to three digits makes the order of the names the order of the numbers: "Anbieter
    // 010" follows "Anbieter 009", while a plain "10" would sort before "9". The addresses stay
    // unpadded.
    QString name = QStringLiteral("Anbieter %1").arg(i, 3, 10, QLatin1Char('0'));
    rows.push_back({name.toStdString(), "http://a" + std::to_string(i) + ".de", "", "", "", "", ""});
    expected << name << QStringLiteral("http://a%1.de").arg(i);
  }
  writeCatalog(rows);
  // SetUp has already started a window on the three default rows, so it is dropped and a new one
  // started on these.
  form.reset();
  start();
  // With CheckBox1 ticked the heading has no "Suchauswahl" line, which is why expected goes
  // straight from the criterion to the rows.
  printWith(QStringLiteral("0"), true);
  EXPECT_EQ(pdfLines(pdf), expected);
  // A provider takes 10.9 + 20.5 = 31.4 points, so 200 of them need 6280. At the 842 points of an
  // A4 page that is 7.5 pages even without paper margins, hence at least eight.
  EXPECT_GE(pdfPages(pdf), 8);
}

TEST_F(PrintFormTest, AWideMarginAndALongAddressAreBrokenNotCut) {
  // The address has 7 + 180 + 3 = 190 characters, about 1094 points at a pitch of 5.76, so it is
  // wider than an A4 sheet even without a margin.
  const std::string address = "http://" + std::string(180, 'x') + ".de";
  writeCatalog({{"Amazon", address, "", "", "", "", ""}});
  form.reset();
  start();
  printWith(QStringLiteral("300"));
  // Every line is 255 blanks and its text, wider than the paper: the pieces of each are on
  // the following printed lines, and no character is lost.
  const QStringList lines = pdfLines(pdf);
  // Joined without a separator, the pieces must give back the full texts; a lost or doubled
  // character would show here.
  EXPECT_EQ(lines.join(QString()),
            QStringLiteral("Linkorb Internet-AnbieterSuchkriterium: A - ZSuchauswahl: A..Amazon") +
                QString::fromStdString(address));
  EXPECT_TRUE(lines.contains(QStringLiteral("Amazon")));
  // Unbroken, the print would have five lines: title, two search lines, name and address.
  EXPECT_GE(lines.size(), 7);
}

TEST_F(PrintFormTest, ABadMarginIsReportedClosesTheDialogAndPrintsNothing) {
  // Empty text, letters and a number that is too large are all refused. 70000 would fit an int, so
  // the field's limit is lower; 300 is accepted by the test above.
  for (const QString &margin : {QString(), QStringLiteral("abc"), QStringLiteral("70000")}) {
    // The comparison takes the whole list, so the message of the previous round has to go first.
    messages.clear();
    printWith(margin);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("'%1' ist kein gültiger Integerwert").arg(margin)});
    EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Error);
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

TEST_F(PrintFormTest, AFailedWriteShowsTheErrorAndKeepsTheOldFile) {
  program.write("out.pdf", "old");
  // A full disk: writes beyond a few kilobytes fail.
  std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal would end
  // the test process.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  printWith(QStringLiteral("5"), true);
  // The limit holds for every file the process writes, so it is lifted right after the print.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kann nicht nach %1 schreiben").arg(pdf)});
  EXPECT_EQ(program.read("out.pdf"), "old");
  // The trailing asterisk in the pattern also catches partial files whose names begin with
  // out.pdf; none may remain beside the old one.
  EXPECT_EQ(QDir(QString::fromStdString(program.dir())).entryList({QStringLiteral("out.pdf*")}, QDir::Files),
            QStringList{"out.pdf"});

  // A target in no directory; the message names it exactly, whatever its letters.
  for (const QString &name : {QStringLiteral("no/such/dir/out.pdf"), QStringLiteral("\u0142ukasz/fehlt/out.pdf")}) {
    messages.clear();
    const QString missing = QString::fromStdString(program.dir()) + name;
    platform::Printer::current().setTarget(QStringLiteral("pdf:") + missing);
    printWith(QStringLiteral("5"));
    EXPECT_EQ(messages.texts().join(QLatin1Char('|')).toStdString(),
              QStringLiteral("Kann nicht nach %1 schreiben").arg(missing).toStdString());
  }
}

TEST_F(PrintFormTest, APrintOverAnOldFileKeepsItsLinkAndPermissions) {
  program.write("real.pdf", "old");
  QFile::setPermissions(QString::fromStdString(program.file("real.pdf")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  // The link holds a relative name, which is resolved from the link's own directory, where
  // real.pdf lies too.
  ASSERT_TRUE(QFile::link(QStringLiteral("real.pdf"), pdf));
  printWith(QStringLiteral("5"));
  EXPECT_EQ(messages.texts(), QStringList());
  // Replacing out.pdf by a new file would turn the link into a plain file and leave real.pdf with
  // its old content.
  EXPECT_TRUE(QFileInfo(pdf).isSymLink());
  const QString real = QString::fromStdString(program.file("real.pdf"));
  EXPECT_EQ(pdfLines(real).value(0), "Linkorb Internet-Anbieter");
  const QFile::Permissions ownerGroupOther(0x7077);  // without the "user" copies of the owner bits
  // The mask keeps 0x7000 for the owner, 0x0070 for the group and 0x0007 for others, and drops
  // 0x0700. What remains must be 0x6040, mode 0640 in Unix terms.
  EXPECT_EQ(QFile::permissions(real) & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(PrintFormTest, EinrichtenRunsThePrintDialogAndKeepsTheOptions) {
  // Must come before the dialog is built, because its entries are compared in German below.
  platform::loadQtTranslations();
  drive<TPrintForm>([](TPrintForm &d) {
    d.LinkerRandEdit->setText(QStringLiteral("9"));
    // Queued from inside the outer driver, since the setup dialog opens on top of the print
    // dialog; it has to be in place before the click on EinrichtButton.
    ModalRunner::pushDriver([](QDialog &setup) {
      ASSERT_NE(dynamic_cast<QPrintDialog *>(&setup), nullptr) << setup.objectName().toStdString();
      QStringList entries;
      // Collects the entries of all combo boxes in the dialog, so the test does not depend on
      // which of them lists the printers.
      for (auto *box : setup.findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
      EXPECT_TRUE(entries.contains(QStringLiteral("In PDF-Datei drucken"))) << entries.join('|').toStdString();
      setup.reject();
    });
    d.EinrichtButton->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.LinkerRandEdit->text(), "9");
    d.AbortButton->click();
  });
  form->PrintButton->click();
  // The setup dialog was rejected, so the printer must still have the target from SetUp.
  EXPECT_EQ(platform::Printer::current().target(), QStringLiteral("pdf:") + pdf);

  // "Drucker &einrichten" of the main window runs the same dialog.
  ModalRunner::pushDriver([](QDialog &setup) {
    EXPECT_NE(dynamic_cast<QPrintDialog *>(&setup), nullptr);
    setup.reject();
  });
  form->Druckereinrichten1->trigger();
  EXPECT_EQ(platform::Printer::current().target(), QStringLiteral("pdf:") + pdf);
}

TEST_F(PrintFormTest, EnterPressesTheFocusedButton) {
  // enterMisses must return an empty list.
  drive<TPrintForm>([](TPrintForm &d) { EXPECT_EQ(enterMisses(d), QStringList()); });
  form->Drucken1->trigger();
  // No PDF may be left behind by the key presses.
  EXPECT_FALSE(QFile::exists(pdf));
}
