/*
 * Runs the address check from the main window as a user would, with real HTTP requests to a server
 * on this machine. A test writes the catalogue before start(), because the window loads it then,
 * and queues the drivers for the dialogs before it triggers the menu item. The check goes on in
 * the event loop after its dialog has closed, so tests wait for its end or for a certain result.
 * Results are held by the session and are looked for in NETPRUEF.TXT after the program has exited.
 */
#include "LocalHttpServer.h"
#include "MapResolver.h"
#include "linkcheck/gui/CheckSession.h"
#include "linkcheck/gui/TLinkCheckForm.h"
#include "linkcheck/gui/TLinkProgressForm.h"
#include "linkcheck/gui/TMovedLinksForm.h"
#include "search/SearchCriteria.h"
#include "support/MainWindowFixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTreeWidget>

using namespace testing_support;
using namespace mainwin;
using catalog::ProviderEntry;

namespace {

// Sets up the resolver, the configuration and the server's answers before any window exists, so
// that start() already finds them.
class LinkCheckWindowTest : public MainWindowTest {
 protected:
  LocalHttpServer server;
  std::shared_ptr<MapResolver> resolver = std::make_shared<MapResolver>();

  LinkCheckWindowTest() {
    // web.test leads to the local server; kein-host.invalid is not entered and so counts as an
    // unknown host.
    resolver->add(QStringLiteral("web.test"), QHostAddress(QHostAddress::LocalHost));
    linkcheck::HostResolver::setStandard(resolver);
    // Local addresses are not allowed by default, and the test server has one.
    program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False", "Adresspruefung-Lokal=True"}));
    server.route("/ok", HttpAnswer{});
    server.route("/gone", HttpAnswer{HttpAnswer::Normal, 404, {}, {}});
    server.route("/alt1", redirect(301, "/neu1"));
    server.route("/alt2", redirect(301, "/neu2"));
    server.route("/neu1", HttpAnswer{});
    server.route("/neu2", HttpAnswer{});
    // This path never gets an answer, which keeps a check running for as long as a test needs it.
    server.route("/hang", HttpAnswer{HttpAnswer::Hang, 0, {}, {}});
  }
  // The standard resolver is shared beyond this fixture, so it is taken back for the tests that
  // follow.
  ~LinkCheckWindowTest() override { linkcheck::HostResolver::setStandard(nullptr); }

  std::string url(const std::string &path) const { return "http://web.test:" + std::to_string(server.port()) + path; }

  // "Adressen prüfen" with the whole catalogue or the shown rows; waits for the end when asked.
  void check(bool wholeCatalogue, bool waitForEnd = true) {
    // Only queues the work on the dialog; the dialog opens with the trigger below.
    drive<linkcheck::TLinkCheckForm>([wholeCatalogue](linkcheck::TLinkCheckForm &dialog) {
      EXPECT_TRUE(dialog.ShownButton->isChecked()) << "the shown rows are the first choice";
      EXPECT_TRUE(dialog.StartButton->isDefault());
      if (wholeCatalogue) dialog.AllButton->click();
      dialog.StartButton->click();
    });
    form->AdressenPruefen1->trigger();
    expectEveryDialogDriven();
    if (waitForEnd) {
      // A failing ASSERT leaves only this helper, not the test that called it.
      ASSERT_TRUE(waitFor([this] { return !form->LinkCheck().running(); }));
    }
  }
};

TEST_F(LinkCheckWindowTest, ResultsOutliveARestartAndTheCatalogueStaysAsItWas) {
  writeCatalog({{"Alpha", url("/ok"), "RE", "D", "", "", ""},
                {"Anker", url("/gone"), "RE", "D", "", "", ""},
                {"Bahn", "http://kein-host.invalid/", "RE", "D", "", "", ""},
                {"Berta", "ftp://web.test/datei", "RE", "D", "", "", ""}});
  const std::string catalogueBefore = program.read("NETLISTE.TXT");
  start();
  // The list shows only the names with A at first, so the other two rows are reached only by
  // checking the whole catalogue.
  ASSERT_EQ(listLines(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Anker")}));
  check(true);
  linkcheck::TLinkProgressForm *progress = form->LinkCheck().progressForm();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->CountLabel->text(), QString::fromUtf8("4 von 4 Adressen geprüft"));
  // Alpha is reachable; Anker with its 404 and Bahn with its unknown host are not; Berta is an ftp
  // address and is not checked. Together that makes the four addresses counted above.
  EXPECT_EQ(progress->SummaryLabel->text(),
            QString::fromUtf8("Erreichbar: 1    Umgeleitet: 0    Nicht erreichbar: 2    Nicht geprüft: 1"));
  EXPECT_EQ(progress->AbortButton->text(), QString::fromUtf8("&Schließen"));
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  // value(4) is the fifth line of the details and gives an empty string if there are fewer, so a
  // missing line fails the comparison without stopping the run.
  EXPECT_EQ(detailLines().value(4), QStringLiteral("Pr\u00fcfung: erreichbar (%1)").arg(today))
      << "the selected row shows its check at once";
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogueBefore);
  EXPECT_NE(program.read("NETPRUEF.TXT").find("client-error\t404"), std::string::npos);

  // Destroying the window and starting again stands for a restart: the new one knows the results
  // only from the file.
  form.reset();
  start();
  chooseCriterion(CritUnreachable);
  EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Nicht erreichbar"));
  // The criteria are indexes from 0, so the count is one more than the last of them.
  EXPECT_EQ(form->ComboBox1->count(), CritUnreachable + 1) << "the last criterion";
  EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Anker"), QStringLiteral("Bahn")}));
  EXPECT_EQ(detailLines().value(4), QStringLiteral("Pr\u00fcfung: Client-Fehler 404 (%1)").arg(today));
  // The fifth line stands whole in the pane, below the four details.
  QTextCursor lastLine(form->ListBox2->document());
  lastLine.movePosition(QTextCursor::End);
  // The bottom edge of the text cursor at the end of the document must lie within the visible part
  // of the pane.
  EXPECT_LE(form->ListBox2->cursorRect(lastLine).bottom(), form->ListBox2->viewport()->rect().bottom());
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_EQ(detailLines().value(4), QStringLiteral("Pr\u00fcfung: Host unbekannt (%1)").arg(today));
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogueBefore);
}

TEST_F(LinkCheckWindowTest, MovedAddressesAreReplacedOnlyWhereTheUserChoseThem) {
  writeCatalog({{"Alt Eins", url("/alt1"), "RE", "D", "", "", ""}, {"Alt Zwei", url("/alt2"), "RE", "D", "", "", ""}});
  start();
  // Both names begin with A, so the shown rows cover the whole catalogue.
  check(false);
  EXPECT_TRUE(form->LinkCheck().progressForm()->MovedButton->isEnabled());
  // The two drivers are used in the order they are queued: the click on MovedButton in the first
  // dialog opens the second.
  drive<linkcheck::TLinkCheckForm>([](linkcheck::TLinkCheckForm &dialog) {
    EXPECT_TRUE(dialog.MovedButton->isEnabled());
    dialog.MovedButton->click();
  });
  drive<linkcheck::TMovedLinksForm>([this](linkcheck::TMovedLinksForm &dialog) {
    QTreeWidget *list = dialog.ListView1;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Alt Eins"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QString::fromStdString(url("/alt1")));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QString::fromStdString(url("/neu1")));
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked) << "nothing is chosen for the user";
    // Only the second row is ticked, so /alt2 must become /neu2 while /alt1 stays.
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    dialog.ReplaceButton->click();
  });
  form->AdressenPruefen1->trigger();
  expectEveryDialogDriven();
  EXPECT_EQ(form->Catalog.get(0, catalog::Field::Address), url("/alt1"));
  EXPECT_EQ(form->Catalog.get(1, catalog::Field::Address), url("/neu2"));
  // The replacement changes the catalogue in memory; the file is examined after this explicit
  // save.
  form->Datenbankspeichern1Click();
  const std::string saved = program.read("NETLISTE.TXT");
  // The line end is part of the search, so a longer address that merely begins the same would not
  // match.
  EXPECT_NE(saved.find("A:" + url("/alt1") + "\r\n"), std::string::npos);
  EXPECT_NE(saved.find("A:" + url("/neu2") + "\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("/alt2"), std::string::npos);
  EXPECT_EQ(saved.find("/neu1"), std::string::npos);
  // The new address stands as reached; the one left alone is still offered.
  chooseCriterion(CritName);
  typeSearchText(QStringLiteral("Zwei"));
  EXPECT_TRUE(detailLines().value(4).startsWith(QStringLiteral("Pr\u00fcfung: erreichbar (")))
      << detailLines().value(4).toStdString();
  EXPECT_EQ(form->LinkCheck().movedRows().size(), 1u);
}

TEST_F(LinkCheckWindowTest, MainWindowSearchesWhileACheckRunsAndTheCheckCanBeCancelled) {
  std::vector<ProviderEntry> entries;
  // Five addresses that never answer keep the check busy; one that does answer stands beside them.
  for (const char *name : {"Adler", "Amsel", "Bussard", "Buchfink", "Dohle"})
    entries.push_back({name, url("/hang"), "RE", "D", "", "", ""});
  entries.push_back({"Elster", url("/ok"), "RE", "D", "", "", ""});
  writeCatalog(entries);
  start();
  check(true, false);
  linkcheck::CheckSession &session = form->LinkCheck();
  // Waiting for the first request makes sure that the check is really under way before the main
  // window is used.
  ASSERT_TRUE(waitFor([&] { return !server.requests().empty(); }));
  ASSERT_TRUE(session.running());
  EXPECT_FALSE(QApplication::activeModalWidget()) << "the progress window is no modal dialog";

  chooseCriterion(CritName);
  typeSearchText(QStringLiteral("bu"));
  EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Bussard"), QStringLiteral("Buchfink")}));
  EXPECT_TRUE(session.running());

  // A second "Adressen prüfen" brings the running check's window to the front.
  form->AdressenPruefen1->trigger();
  // No driver is queued this time, so a dialog opening here would be noticed as undriven.
  expectEveryDialogDriven();
  linkcheck::TLinkProgressForm *progress = session.progressForm();
  EXPECT_TRUE(progress->isVisible());
  progress->AbortButton->click();
  EXPECT_FALSE(session.running());
  EXPECT_EQ(progress->Label1->text(), QString::fromUtf8("Die Prüfung wurde abgebrochen."));
  // The catalogue has six rows, and the hanging ones cannot be finished, so the bar must stop
  // short of 6.
  EXPECT_LT(progress->ProgressBar1->value(), 6);
  ASSERT_TRUE(exitProgram());
  const std::string results = program.read("NETPRUEF.TXT");
  EXPECT_EQ(results.find("/hang"), std::string::npos) << "unfinished addresses get no result";
}

TEST_F(LinkCheckWindowTest, ExitDuringACheckKeepsWhatWasChecked) {
  // The hanging address gets a host name of its own, though it leads to the same server, so the
  // two addresses do not count as one host.
  resolver->add(QStringLiteral("haengt.test"), QHostAddress(QHostAddress::LocalHost));
  const std::string hanging = "http://haengt.test:" + std::to_string(server.port()) + "/hang";
  writeCatalog({{"Alpha", url("/ok"), "RE", "D", "", "", ""}, {"Anton", hanging, "RE", "D", "", "", ""}});
  start();
  check(false, false);
  // Waits for the one result that can arrive. The other address never finishes, so the check must
  // still be running when the program exits.
  ASSERT_TRUE(waitFor([this] { return form->LinkCheck().results().find(url("/ok")) != nullptr; }));
  ASSERT_TRUE(form->LinkCheck().running());
  ASSERT_TRUE(exitProgram());
  form.reset();
  const std::string results = program.read("NETPRUEF.TXT");
  // The tabs around the state tie the result to exactly this address: reached, with status 200.
  EXPECT_NE(results.find(url("/ok") + "\tok\t200"), std::string::npos) << results;
  EXPECT_EQ(results.find("/hang"), std::string::npos);
}

}  // namespace
