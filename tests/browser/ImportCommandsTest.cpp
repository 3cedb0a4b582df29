// The bookmark import worked through its dialogs from the main window: the options, the
// checks of the file name, the question about differing names, the progress window, the
// closing message, and what lands in the catalogue file.
#include "support/MainWindowFixture.h"

#include "PlacesFixture.h"

#include "browser/gui/TDiffNameForm.h"
#include "browser/gui/TGaugeForm.h"
#include "browser/gui/TImportForm.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/Help.h"
#include "search/SearchCriteria.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

using namespace testing_support;
using browser::TDiffNameForm;
using browser::TImportForm;
using catalog::ProviderEntry;

// QString belongs to the global namespace, so GoogleTest finds the overload only there. The quotes
// make blanks at the ends of a text visible in a failure.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Atlas and Zoo carry the mark NE from the start. A successful import takes the old marks away and
// marks the providers of its file; a refused one leaves these two, which is how the tests tell the
// cases apart.
const std::vector<ProviderEntry> Catalogue = {
    {"Atlas", "http://www.atlas.de", "EK NE", "D", "", "", ""},
    {"Bahn", "HTTPS://WWW.BAHN.DE", "RE", "D", "Fahrplan", "", "Web"},
    {"Heise", "https://www.heise.de/", "CO", "D", "", "", ""},
    {"Zoo", "http://zoo.de", "NE", "D", "", "", ""},
};

QString fixture(const char *name) { return QStringLiteral(LINKORB_BROWSER_FIXTURES "/") + QString::fromLatin1(name); }

// The three option boxes in one value, so that one comparison checks the whole group and the
// defaulted operator compares field by field.
struct Box {
  bool uebernehmen, ueberschreiben, ueberpruefen;
  bool operator==(const Box &) const = default;
};
Box boxes(const TImportForm &d) {
  return {d.UebernehmenCheckBox->isChecked(), d.UeberschreibenCheckBox->isChecked(),
          d.UeberpruefenCheckBox->isChecked()};
}

}  // namespace

// Puts a responder in the place of the file dialog: each request is kept for inspection and
// answered with the file the test has laid ready. The helpers work the import dialog and then read
// the result from the list or from the saved file.
class ImportCommandsTest : public MainWindowTest {
 protected:
  std::vector<platform::FileOpenRequest> requests;
  // The file the user picks next; without a value the file dialog counts as cancelled.
  std::optional<QString> nextFile;

  void SetUp() override {
    writeCatalog(Catalogue);
    start();
    // The responder holds this fixture's address, so TearDown has to remove it before the fixture
    // goes. nextFile is looked up at each call, which lets a test change the answer between two
    // clicks.
    platform::FileDialog::setResponder([this](const platform::FileOpenRequest &request) {
      requests.push_back(request);
      return nextFile;
    });
  }
  void TearDown() override {
    platform::FileDialog::clearResponder();
    expectEveryDialogDriven();
  }

  // Opens the import from its speed button, imports the file with the option's box, closes.
  void importFile(const QString &file, QCheckBox *TImportForm::*option = &TImportForm::UebernehmenCheckBox) {
    drive<TImportForm>([file, option](TImportForm &d) {
      // A click on a checked box would uncheck it and leave no option set, so the box is clicked
      // only when it is not checked yet.
      if (!((d.*option)->isChecked())) (d.*option)->click();
      d.BookmarkEdit->setText(file);
      d.OKButton->click();
      d.AbortButton->click();
    });
    form->ImportButton->click();
  }
  // Returns the full path in the program's directory, ready to be typed into the dialog's field.
  QString writeFile(const char *name, const std::string &bytes) {
    program.write(name, bytes);
    return QString::fromStdString(program.file(name));
  }
  // Lists every provider: criterion "Adresse (URL)" with "http".
  void listAll() {
    chooseCriterion(mainwin::CritAddress);
    typeSearchText(QStringLiteral("http"));
  }
  // Switches the main window to the criterion for new providers, so the list shown before is
  // replaced.
  QStringList newProviders() {
    chooseCriterion(mainwin::CritNew);
    return listLines();
  }
  // The records of the saved catalogue file, each as its seven lines joined by '|'.
  QStringList savedRecords() {
    // Saves first, so that the records come from the file as written and not from memory.
    form->Datenbankspeichern1Click();
    QStringList records;
    QStringList lines = platform::fromAnsi(program.read("NETLISTE.TXT")).split(QStringLiteral("\r\n"));
    for (qsizetype i = 1; i + 7 < lines.size(); i += 8) records << lines.mid(i, 7).join(u'|');
    return records;
  }
};

TEST_F(ImportCommandsTest, OptionsAreExclusiveAndClosingWithoutImportSearchesNoMore) {
  listAll();
  form->SelectLine(2);
  nextFile = QStringLiteral("/tmp/lesezeichen/bookmarks.html");
  drive<TImportForm>([this](TImportForm &d) {
    EXPECT_EQ(d.windowTitle(), "Bookmarks in Datenbank einlesen");
    // Already true while the dialog is open. It is false after a finished import, so closing
    // without one leaves it true.
    EXPECT_TRUE(form->DialogCancelled);
    EXPECT_EQ(boxes(d), (Box{true, false, false}));
    d.UeberschreibenCheckBox->click();
    EXPECT_EQ(boxes(d), (Box{false, true, false}));
    d.UeberpruefenCheckBox->click();
    EXPECT_EQ(boxes(d), (Box{false, false, true}));
    d.UeberpruefenCheckBox->click();  // unchecking changes nothing else
    EXPECT_EQ(boxes(d), (Box{false, false, false}));
    // With no box checked the import behaves as if the first were, and keeps the catalogue's
    // names.
    EXPECT_EQ(d.nameOption(), browser::NameOption::KeepCatalogue);

    d.BookmarkButton->click();
    ASSERT_EQ(requests.size(), 1u);
    // The first filter takes all kinds at once; the browsers' own stores have fixed names without
    // a usual ending and are listed by the whole name.
    EXPECT_EQ(requests[0].filters,
              (QStringList{"Lesezeichen (*.htm *.html places.sqlite Bookmarks)", "HTML-Dateien (*.htm *.html)",
                           "Firefox-Profil (places.sqlite)", "Chromium- und Chrome-Profil (Bookmarks)"}));
    EXPECT_EQ(d.BookmarkEdit->text(), "/tmp/lesezeichen/bookmarks.html");
    nextFile.reset();
    d.BookmarkButton->click();  // cancelled: the field keeps its file
    EXPECT_EQ(d.BookmarkEdit->text(), "/tmp/lesezeichen/bookmarks.html");
    // A file that already stands in the field decides where the next file dialog opens.
    EXPECT_EQ(requests.back().directory, "/tmp/lesezeichen");

    d.HelpButton->click();
    EXPECT_EQ(platform::HelpSystem::lastAnchor(), "topic6");
    messages.clear();
    d.AbortButton->click();
    EXPECT_FALSE(d.isVisible());
  });
  form->AnbieterImportieren1->trigger();
  EXPECT_TRUE(form->DialogCancelled);
  EXPECT_EQ(form->SelectedLine(), 2);  // no new search
  EXPECT_TRUE(messages.texts().isEmpty());
}

// Goes through the checks in one open dialog, which must stay open after each refusal. The
// selection and the marks of new providers are compared afterwards to show that the catalogue was
// not touched.
TEST_F(ImportCommandsTest, RefusesFilesThatFailTheChecksAndChangesNothing) {
  QString foreign = writeFile("liste.htm", "<html><body>Keine Lesezeichen</body></html>\n");
  QString empty = writeFile("leer.html", "");
  // Has the content of a bookmark file but the wrong last ending, so it is refused by name before
  // its content matters.
  writeFile("x.htm.bak", "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n");
  const QString missing = QString::fromStdString(program.file("fehlt.htm"));
  const QString directory = QString::fromStdString(program.dir() + "ordner.htm");
  QDir().mkpath(directory);
  // The rows show the order of the checks: liste.txt does not exist, yet the ending is complained
  // of first. Blanks around the name are cut off, so the message names the bare path. A directory
  // named like a bookmark file counts as not found, and .htm inside a folder's name is no ending.
  const std::pair<QString, QString> cases[] = {
      {QString(), "Bitte zuerst eine Bookmark-Datei auswählen"},
      {QStringLiteral("   "), "Bitte zuerst eine Bookmark-Datei auswählen"},
      {QStringLiteral("liste.txt"), "Bookmark-Datei benötigt die Endung \"HTM\""},
      {QString::fromStdString(program.file("x.htm.bak")), "Bookmark-Datei benötigt die Endung \"HTM\""},
      {QStringLiteral("/tmp/ordner.htm/datei"), "Bookmark-Datei benötigt die Endung \"HTM\""},
      {QStringLiteral("  ") + missing + QStringLiteral(" "), "Datei " + missing + " nicht gefunden."},
      {directory, "Datei " + directory + " nicht gefunden."},
      {foreign, "Datei ist keine Netscape-Bookmark-Datei,"},
      {empty, "Datei ist keine Netscape-Bookmark-Datei,"},
  };
  listAll();
  form->SelectLine(1);
  drive<TImportForm>([&](TImportForm &d) {
    for (const auto &[file, message] : cases) {
      // Each row must give exactly one message, so the ones before it are dropped.
      messages.clear();
      d.BookmarkEdit->setText(file);
      d.OKButton->click();
      EXPECT_EQ(messages.texts(), QStringList{message}) << file.toStdString();
      EXPECT_TRUE(d.isVisible());
    }
    EXPECT_FALSE(d.GaugeForm->isVisible());
    d.AbortButton->click();
  });
  form->ImportButton->click();
  EXPECT_EQ(form->SelectedLine(), 1);
  EXPECT_EQ(newProviders(), (QStringList{"Atlas", "Zoo"}));  // the marks were not cleared
}

// Three of the four bookmarks differ in name from the provider with the same address, one of them
// only in letter case, so three questions come up. Zoo agrees and is not asked about. A final
// slash and capitals in the host do not keep addresses apart.
TEST_F(ImportCommandsTest, AsksForDifferingNamesWithTheProgressWindowStanding) {
  QString file = writeFile("fragen.htm", crlf({
                                             "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
                                             "<DL><p>",
                                             "<DT><A HREF=\"http://www.atlas.de/\">Atlas Weltkarten</A>",
                                             "<DT><A HREF=\"https://www.bahn.de\">Deutsche Bahn</A>",
                                             "<DT><A HREF=\"https://www.heise.de/\">HEISE</A>",
                                             "<DT><A HREF=\"http://zoo.de\">Zoo</A>",
                                             "</DL><p>",
                                         }));
  listAll();
  std::vector<QStringList> shown;
  // Queues a driver for the next question and checks what holds for every question before it
  // answers. The answer is captured by value because this function has returned, and its parameter
  // is gone, by the time the driver runs.
  auto question = [&](const std::function<void(TDiffNameForm &)> &answer) {
    drive<TDiffNameForm>([&, answer](TDiffNameForm &d) {
      shown.push_back({d.Edit1->text(), d.Edit2->text(), d.Edit3->text()});
      EXPECT_TRUE(d.QalvorCheckBox->isChecked());
      EXPECT_FALSE(d.KurzwahlenCheckBox->isChecked());
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the arrow while the user decides
      answer(d);
    });
  };
  // Counts the drivers that looked at the progress window, so that checks that were never run do
  // not pass unnoticed.
  int gaugeChecks = 0;
  drive<TImportForm>([&](TImportForm &d) {
    d.UeberpruefenCheckBox->click();
    d.BookmarkEdit->setText(file);
    // The questions are queued before the click on OK below, since they come up while that click
    // is still being worked on.
    question([&](TDiffNameForm &q) {  // keeps the catalogue's name
      EXPECT_TRUE(d.GaugeForm->isVisible());
      // The maximum is the number of bookmarks in the file. The bar still stands at 0 while the
      // first is being decided and at 1 during the second question.
      EXPECT_EQ(d.GaugeForm->Gauge->maximum(), 4);
      EXPECT_EQ(d.GaugeForm->Gauge->value(), 0);
      ++gaugeChecks;
      q.OKButton->click();
    });
    question([&](TDiffNameForm &q) {  // takes the bookmark's name
      EXPECT_EQ(d.GaugeForm->Gauge->value(), 1);
      ++gaugeChecks;
      // Checking one box unchecks the other, as the next line confirms.
      q.KurzwahlenCheckBox->click();
      EXPECT_FALSE(q.QalvorCheckBox->isChecked());
      QTest::keyClick(&q, Qt::Key_Escape);  // Escape presses "&OK"
    });
    question([](TDiffNameForm &q) {  // both unchecked: the bookmark's name
      // Unchecking is different: it leaves the other box alone, so both can be empty.
      q.QalvorCheckBox->click();
      EXPECT_FALSE(q.KurzwahlenCheckBox->isChecked());
      QTest::keyClick(&q, Qt::Key_Return);
    });
    d.OKButton->click();
    EXPECT_FALSE(d.GaugeForm->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    d.AbortButton->click();
  });
  form->ImportButton->click();
  EXPECT_EQ(gaugeChecks, 2);
  // Each question shows the bookmark's address, the catalogue's name and the bookmark's name, in
  // this order. The second address is the bookmark's spelling, not the capitals of the catalogue.
  EXPECT_EQ(shown, (std::vector<QStringList>{{"http://www.atlas.de/", "Atlas", "Atlas Weltkarten"},
                                             {"https://www.bahn.de", "Bahn", "Deutsche Bahn"},
                                             {"https://www.heise.de/", "Heise", "HEISE"}}));
  EXPECT_EQ(messages.texts(), QStringList{"4 Bookmarks in Datenbank eingelesen. 0 Anbieter neu aufgenommen."});
  EXPECT_FALSE(form->DialogCancelled);
  EXPECT_EQ(listLines(), (QStringList{"Atlas", "Deutsche Bahn", "HEISE", "Zoo"}));  // rebuilt
  // New names can move providers in the order of the list, so the index is checked after the
  // renaming.
  EXPECT_EQ(indexBreach(), "");
}

// Overwrites the names of known providers: Bahn and Heise take the bookmark's name but keep their
// address, interests and favourites.
TEST_F(ImportCommandsTest, FirefoxExportLandsInTheCatalogueFile) {
  chooseCriterion(mainwin::CritFavourites);
  ASSERT_EQ(selectionEntries(), (QStringList{"Standard", "Web"}));
  // Selects "Web", the second entry, so that the check after the import can tell a kept selection
  // from one that fell back to the first.
  chooseSelection(1);
  importFile(fixture("firefox-export.html"), &TImportForm::UeberschreibenCheckBox);
  EXPECT_EQ(form->ComboBox2->currentText(), "Web");  // the selection box keeps its profile
  EXPECT_EQ(messages.texts(), QStringList{"6 Bookmarks in Datenbank eingelesen. 4 Anbieter neu aufgenommen."});
  EXPECT_EQ(newProviders(), (QStringList{"Deutsche Bahn \u2013 Fahrplan", "heise online", "Rock 'n' Roll \"Live\"",
                                         "SBB <Z\u00fcrich> Bahnhof", "Stra\u00dfe \u2013 Wikipedia", "\u00d6BB"}));
  const QString sbb = QStringLiteral("N:SBB <Z\u00fcrich> Bahnhof|") +
                      "A:https://www.sbb.ch/de/fahrplan.html?von=Z%C3%BCrich&nach=Gen%C3%A8ve|B:NE|S:D|I:|G:|P:";
  // The mark NE is added to a known provider as "RE NE " with a blank behind it, while a new
  // provider has plain "NE". Taking it away turns "EK NE" into "EK " and Zoo's "NE" into nothing.
  // The blanks are part of the expected file.
  EXPECT_EQ(savedRecords(),
            (QStringList{
                "N:Atlas|A:http://www.atlas.de|B:EK |S:D|I:|G:|P:",
                "N:Deutsche Bahn \u2013 Fahrplan|A:HTTPS://WWW.BAHN.DE|B:RE NE |S:D|I:Fahrplan|G:|P:Web",
                "N:heise online|A:https://www.heise.de/|B:CO NE |S:D|I:|G:|P:",
                "N:Rock 'n' Roll \"Live\"|A:https://example.com/|B:NE|S:E|I:|G:|P:",
                sbb,
                "N:Stra\u00dfe \u2013 Wikipedia|A:https://de.wikipedia.org/wiki/Stra%C3%9Fe|B:NE|S:E|I:|G:|P:",
                "N:Zoo|A:http://zoo.de|B:|S:D|I:|G:|P:",
                "N:\u00d6BB|A:http://www.oebb.at/|B:NE|S:D|I:|G:|P:",
            }));
}

// Uses the default option, so Bahn keeps its name. One of the four bookmarks is Bahn's, which
// leaves three new providers.
TEST_F(ImportCommandsTest, ChromiumExportLandsInTheCatalogueFile) {
  listAll();
  importFile(fixture("bookmarks_12_20_26.html"));
  EXPECT_EQ(messages.texts(), QStringList{"4 Bookmarks in Datenbank eingelesen. 3 Anbieter neu aufgenommen."});
  QStringList records = savedRecords();
  // This filter finds the new providers alone: a known one has its older category before the mark,
  // as in "B:RE NE ", and is checked on its own below.
  EXPECT_EQ(records.filter(QStringLiteral("|B:NE")),
            (QStringList{
                "N:Chefkoch 'Rezepte'|A:https://www.chefkoch.de/|B:NE|S:D|I:|G:|P:",
                "N:DER SPIEGEL|A:http://www.spiegel.de/|B:NE|S:D|I:|G:|P:",
                "N:Suche nach K\u00f6ln|A:https://www.google.de/search?q=k%C3%B6ln&hl=de|B:NE|S:D|I:|G:|P:",
            }));
  EXPECT_TRUE(records.contains("N:Bahn|A:HTTPS://WWW.BAHN.DE|B:RE NE |S:D|I:Fahrplan|G:|P:Web"));
  // Names with umlauts stand after Z, since only a-z are folded.
  EXPECT_EQ(listLines(), (QStringList{"Atlas", "Bahn", "Chefkoch 'Rezepte'", "DER SPIEGEL", "Heise",
                                      "Suche nach K\u00f6ln", "Zoo"}));
}

// Two imports from one dialog. The second clears the marks of the first, then marks the two
// providers it names, so Zoo has lost its mark. The capital ending .HTML is accepted.
TEST_F(ImportCommandsTest, SeveralFilesInARowAndTheNewMarksOfTheLastOnly) {
  QString first = writeFile("eins.htm", crlf({"<!DOCTYPE NETSCAPE-Bookmark-file-1>",
                                              "<DT><A HREF=\"http://eins.de\">Eins</A>", "<DD>Erste Datei"}));
  QString second = writeFile(
      "ZWEI.HTML", crlf({"<!DOCTYPE NETSCAPE-Bookmark-file-1>", "<DT><A HREF=\"http://www.atlas.de\">Atlas</A>",
                         "<DT><A HREF=\"http://eins.de/\">Eins</A>"}));
  drive<TImportForm>([&](TImportForm &d) {
    d.BookmarkEdit->setText(first);
    d.OKButton->click();
    d.BookmarkEdit->setText(second);
    d.OKButton->click();
    d.AbortButton->click();
  });
  form->ImportButton->click();
  EXPECT_EQ(messages.texts(), (QStringList{"1 Bookmarks in Datenbank eingelesen. 1 Anbieter neu aufgenommen.",
                                           "2 Bookmarks in Datenbank eingelesen. 0 Anbieter neu aufgenommen."}));
  EXPECT_EQ(newProviders(), (QStringList{"Atlas", "Eins"}));
  // The blank after NE shows the mark was taken away and set again by the second import; a single
  // import would leave "B:NE". The address stays as first stored, without the slash, and the text
  // after <DD> has become the interests.
  EXPECT_TRUE(savedRecords().contains("N:Eins|A:http://eins.de|B:NE |S:D|I:Erste Datei|G:|P:"));
}

// Works on the window alone, without the main window. Start, advance and finish are called in the
// order an import needs: show it, set the position, hide it.
TEST(GaugeFormTest, IsOneBorderlessBlueBarOfItsSize) {
  browser::TGaugeForm gauge(nullptr);
  EXPECT_EQ(gauge.size(), QSize(401, 33));
  EXPECT_EQ(gauge.Gauge->geometry(), QRect(0, 0, 401, 33));
  EXPECT_TRUE(gauge.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(gauge.isModal());
  gauge.start(10);
  EXPECT_TRUE(gauge.isVisible());
  gauge.advance(7);
  EXPECT_EQ(gauge.Gauge->value(), 7);
  // The point lies near the left edge at half height. With 7 of 10 done about 280 of the 401
  // pixels are filled, so it is well inside the coloured part.
  EXPECT_EQ(gauge.Gauge->grab().toImage().pixelColor(2, 16), QColor(0, 0, 255));
  gauge.finish();
  EXPECT_FALSE(gauge.isVisible());
  gauge.start(0);  // a file without bookmarks shows an empty bar, no busy indicator
  EXPECT_EQ(gauge.Gauge->value(), 0);
  // Qt turns a progress bar whose minimum and maximum are both 0 into a moving busy indicator, so
  // the maximum has to stay above 0 even without bookmarks.
  EXPECT_GT(gauge.Gauge->maximum(), 0);
}

// A round trip: Bahn is the one provider with a favourites profile, so the exported file holds one
// bookmark. Its address must lead back to the same row and add no second provider.
TEST_F(ImportCommandsTest, ItsOwnFavouritesFileImportsBackOntoItsOwnRows) {
  const std::string browserDir = program.dir() + "netscape";
  QDir().mkpath(QString::fromStdString(browserDir));
  form->AppSettings.BrowserDirectory = QString::fromStdString(browserDir);
  form->DecoderButton->click();
  // Drops the export's own message, so that the list below holds the import's alone.
  messages.clear();
  importFile(QString::fromStdString(browserDir + "/Linkorb.htm"));
  EXPECT_EQ(messages.texts(), QStringList{"1 Bookmarks in Datenbank eingelesen. 0 Anbieter neu aufgenommen."});
  EXPECT_EQ(newProviders(), QStringList{"Bahn"});
  EXPECT_TRUE(savedRecords().contains("N:Bahn|A:HTTPS://WWW.BAHN.DE|B:RE NE |S:D|I:Fahrplan|G:|P:Web"));
}

// Imports two browser stores one after the other into the same catalogue, the first with
// overwriting and the second with the default option. The name taken from Firefox must therefore
// survive the Chromium import.
TEST_F(ImportCommandsTest, ImportsStraightFromTheProfilesOfFirefoxAndChromium) {
  const QString places = QString::fromStdString(program.file("places.sqlite"));
  // Closing the last connection moves the log into the database, so this import meets a finished
  // file and no running browser.
  sqlite3_close(places_fixture::makePlaces(places, true));
  const QString chromium = QString::fromStdString(program.file("Bookmarks"));
  QFile::copy(fixture("Bookmarks"), chromium);
  importFile(places, &TImportForm::UeberschreibenCheckBox);
  EXPECT_EQ(messages.texts(), QStringList{"4 Bookmarks in Datenbank eingelesen. 1 Anbieter neu aufgenommen."});
  // A title in the database is plain text and no HTML, so &amp; stays as these five characters and
  // is not turned into an ampersand.
  EXPECT_EQ(newProviders(),
            (QStringList{"Deutsche Bahn &amp; mehr", "heise online", "\u00d6BB \u2013 \u00d6sterreich"}));
  messages.clear();
  importFile(chromium);
  // Of the five bookmarks only Bahn's address is known already, hence four new providers.
  EXPECT_EQ(messages.texts(), QStringList{"5 Bookmarks in Datenbank eingelesen. 4 Anbieter neu aufgenommen."});
  QStringList records = savedRecords();
  EXPECT_TRUE(records.contains("N:Deutsche Bahn &amp; mehr|A:HTTPS://WWW.BAHN.DE|B:RE NE |S:D|I:Fahrplan|G:|P:Web"));
  EXPECT_EQ(records.filter(QStringLiteral("|B:NE")),
            (QStringList{
                "N:Chefkoch 'Rezepte'|A:https://www.chefkoch.de/|B:NE|S:D|I:|G:|P:",
                "N:DER SPIEGEL|A:http://www.spiegel.de/|B:NE|S:D|I:|G:|P:",
                "N:Suche nach K\u00f6ln|A:https://www.google.de/search?q=k%C3%B6ln&hl=de|B:NE|S:D|I:|G:|P:",
                "N:Tagesschau auf dem Handy|A:https://m.tagesschau.de/|B:NE|S:D|I:|G:|P:",
            }));
  // The first import's providers are no longer new, and stay.
  EXPECT_TRUE(records.contains("N:\u00d6BB \u2013 \u00d6sterreich|A:http://www.oebb.at/|B:|S:D|I:|G:|P:"));
}

TEST_F(ImportCommandsTest, DamagedAndForeignStoresChangeNothing) {
  const QString truncated = QString::fromStdString(program.file("places.sqlite"));
  sqlite3 *db = places_fixture::makePlaces(truncated, false);
  // 2000 rows of 200 bytes make the file large enough that a third of it keeps the header but
  // loses most pages.
  places_fixture::exec(db,
                       "CREATE TABLE filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 2000) INSERT INTO filler SELECT randomblob(200) FROM n;");
  sqlite3_close(db);
  const std::string bytes = program.read("places.sqlite");
  program.write("places.sqlite", bytes.substr(0, bytes.size() / 3));
  // A directory for each case, because the file has to bear the bare name Bookmarks both times.
  QDir().mkpath(QString::fromStdString(program.dir() + "ohne"));
  program.write("ohne/Bookmarks", "{\"checksum\": \"0\", \"version\": 1}");
  QDir().mkpath(QString::fromStdString(program.dir() + "leer"));
  program.write("leer/Bookmarks", "");
  const QString noRoots = QString::fromStdString(program.file("ohne/Bookmarks"));
  const QString empty = QString::fromStdString(program.file("leer/Bookmarks"));
  drive<TImportForm>([&](TImportForm &d) {
    for (const QString &file : {truncated, noRoots, empty}) {
      d.BookmarkEdit->setText(file);
      d.OKButton->click();
    }
    d.AbortButton->click();
  });
  form->ImportButton->click();
  // The empty file has nothing that marks it as JSON, so it is treated as HTML and fails the check
  // of its ending; that is why its message differs from the one for a file without roots.
  EXPECT_EQ(messages.texts(),
            (QStringList{"Die Firefox-Lesezeichen in " + truncated +
                             " k\u00f6nnen nicht gelesen werden: die Datenbank ist besch\u00e4digt.",
                         "Die Datei " + noRoots + " ist keine Lesezeichen-Datei von Chromium oder Chrome.",
                         "Bookmark-Datei ben\u00f6tigt die Endung \"HTM\""}));
  EXPECT_TRUE(form->DialogCancelled);
  // The marks of the catalogue are still those it started with, so no refused store had cleared
  // them.
  EXPECT_EQ(newProviders(), (QStringList{"Atlas", "Zoo"}));
}

TEST_F(ImportCommandsTest, TheOpenDialogOffersTheBrowserProfilesInItsSideBar) {
  const QString home = QString::fromStdString(program.dir() + "home");
  const QString profile = home + QStringLiteral("/.mozilla/firefox/ab12.default-esr");
  QDir().mkpath(profile);
  writeBytes((profile + QStringLiteral("/places.sqlite")).toStdString(), "x");
  // The environment belongs to the whole test program, so the old values are kept here and put
  // back after the dialog.
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.toUtf8());
  // Without this variable the configuration directory is looked for below HOME. An inherited value
  // would bring the profiles of the real user into the list.
  qunsetenv("XDG_CONFIG_HOME");
  nextFile = profile + QStringLiteral("/places.sqlite");
  drive<TImportForm>([&](TImportForm &d) {
    d.BookmarkButton->click();
    EXPECT_EQ(d.BookmarkEdit->text(), *nextFile);
    d.AbortButton->click();
  });
  form->ImportButton->click();
  // Restored before the first ASSERT, which would leave the test at once and pass the changed HOME
  // on to the tests after it.
  qputenv("HOME", oldHome);
  // qgetenv gives an empty array for an unset variable; setting that back would create the
  // variable where none was.
  if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);
  ASSERT_EQ(requests.size(), 1u);
  // The place is the profile's directory, not the store inside it, and its label is made from the
  // browser and the part of the name after the dot.
  EXPECT_EQ(requests[0].places, (std::vector<platform::FilePlace>{{profile, "Firefox: default-esr"}}));
  EXPECT_EQ(requests[0].directory, home);  // no file named and none imported yet
}

// The imported file has no bookmarks at all; its folder is remembered all the same.
TEST_F(ImportCommandsTest, TheOpenDialogStartsInTheFolderOfTheLastImport) {
  const QString folder = QString::fromStdString(program.dir() + "export");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/bookmarks.html");
  writeBytes(file.toStdString(), crlf({"<!DOCTYPE NETSCAPE-Bookmark-file-1>", "<DL><p>", "</DL><p>"}));
  importFile(file);
  drive<TImportForm>([](TImportForm &d) {
    // The field is empty in the new dialog, so the folder can come only from the import before it.
    EXPECT_EQ(d.BookmarkEdit->text(), "");
    d.BookmarkButton->click();
    d.AbortButton->click();
  });
  form->ImportButton->click();
  // One request in all, because importFile types the name and never opens the file dialog.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].directory, folder);
}

// The help that the dialog's "Hilfe" opens, from the help file the program ships, tells what
// the import reads: https bookmarks count, and the browsers' own profiles are read too.
TEST_F(ImportCommandsTest, TheShippedHelpTellsWhatTheImportReads) {
  // Puts the shipped help file into the program's directory before the help is opened for the
  // first time in this test.
  program.write("LINKORB.HLP", testing_support::readBytes(LINKORB_DATA_DIR "/LINKORB.HLP"));
  QString topic;
  drive<TImportForm>([&](TImportForm &d) {
    d.HelpButton->click();
    ASSERT_NE(platform::HelpSystem::window(), nullptr);
    const QString all = platform::HelpSystem::window()->toPlainText();
    const qsizetype start = all.indexOf(QStringLiteral("Mit diesem Dialog \u00fcbernehmen Sie die Lesezeichen"));
    // Cuts out the one topic: from its first sentence to the next "Zum Inhalt" after it. The
    // search starts at that sentence, so the same words further up are not taken as the end.
    topic = all.mid(start, all.indexOf(QStringLiteral("Zum Inhalt"), start) - start);
    platform::HelpSystem::window()->close();
    d.AbortButton->click();
  });
  form->AnbieterImportieren1->trigger();
  // On an empty topic the last check, which looks for a sentence that must be absent, would hold
  // without proving anything.
  ASSERT_FALSE(topic.isEmpty());
  for (const char *told : {"https:", ".html", "places.sqlite", "Bookmarks"})
    EXPECT_TRUE(topic.contains(QLatin1String(told))) << told << " in " << topic.toStdString();
  EXPECT_FALSE(topic.contains(QStringLiteral("(etwa https:) werden \u00fcbersprungen"))) << topic.toStdString();
}

// The open dialog's side bar names the profiles by browser and profile, wide enough to show
// each name whole.
TEST_F(ImportCommandsTest, TheSideBarShowsTheProfileNamesWhole) {
  // Removes the responder that SetUp has put in, so that the real dialog opens and can be
  // measured.
  platform::FileDialog::clearResponder();
  QTemporaryDir home;
  const QString profile = home.filePath(QStringLiteral("k3x9q2ab.default-esr"));
  QDir().mkpath(profile);
  platform::FileOpenRequest request;
  request.caption = QStringLiteral("\u00d6ffnen");
  request.directory = home.path();
  request.filters = {QStringLiteral("Lesezeichen (*.htm *.html places.sqlite Bookmarks)")};
  const QString other = home.filePath(QStringLiteral("chromium/Default"));
  QDir().mkpath(other);
  request.places = {{profile, QStringLiteral("Firefox: default-esr")}, {other, QStringLiteral("Chromium: Default")}};
  int needed = 0, shown = 0;
  QStringList names;
  // Queued before the dialog opens, since getOpenFileName returns only when it has closed; the
  // dialog's own event loop runs this timer.
  QTimer::singleShot(0, [&] {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // "sidebar" is the object name Qt gives to the list in its own file dialog. The dialog of the
    // desktop has no such child.
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    ASSERT_NE(sidebar, nullptr);
    // The file system reports on the folders meanwhile.
    QTest::qWait(300);
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
      names << sidebar->model()->index(row, 0).data().toString();
    // The hint is the width the widest entry needs, the viewport the width really visible. Both
    // are taken here, while the dialog still exists, and compared after it has closed.
    needed = sidebar->sizeHintForColumn(0);
    shown = sidebar->viewport()->width();
    // Saves a picture of the dialog when LINKORB_SHOT names a file; otherwise this has no effect
    // on the test.
    if (const char *shot = std::getenv("LINKORB_SHOT")) dialog->grab().save(QString::fromLocal8Bit(shot));
    // Ends the dialog's event loop. Cancelling is also what makes the call below return no file.
    dialog->reject();
  });
  EXPECT_EQ(platform::FileDialog::getOpenFileName(nullptr, request), std::nullopt);
  // Looks at the last two entries alone, because others may stand before them in the side bar.
  EXPECT_EQ(names.mid(names.size() - 2), (QStringList{"Firefox: default-esr", "Chromium: Default"}));
  // A list that could not be measured gives no positive width, and the comparison below would then
  // hold for nothing.
  EXPECT_GT(needed, 0);
  EXPECT_GE(shown, needed);
}

// The language of a new provider comes from the last label of the address's host name only.
TEST_F(ImportCommandsTest, ANewProvidersLanguageComesFromTheEndOfItsHostName) {
  writeCatalog({});
  // The window from SetUp has already loaded the other catalogue, so it is replaced by one that
  // starts with the empty file.
  form.reset();
  start();
  // deepl.com/de/translator has "de" in its path but ends its host in com, which gives E.
  // lemonde.fr:8080/a.de gives F: port and path are cut off before the last label is taken.
  importFile(writeFile("sprachen.htm", crlf({
                                           "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
                                           "<DL><p>",
                                           "<DT><A HREF=\"http://www.freitag.de/\">Freitag</A>",
                                           "<DT><A HREF=\"http://www.espn.com/\">ESPN</A>",
                                           "<DT><A HREF=\"http://deepl.com/de/translator\">DeepL</A>",
                                           "<DT><A HREF=\"http://lemonde.fr:8080/a.de\">Le Monde</A>",
                                           "</DL><p>",
                                       })));
  form->Datenbankspeichern1Click();
  // Compares the whole file, so the order by name and the plain NE of a new provider are checked
  // along with the language.
  EXPECT_EQ(program.read("NETLISTE.TXT"),
            catalogFile({{"DeepL", "http://deepl.com/de/translator", "NE", "E", "", "", ""},
                         {"ESPN", "http://www.espn.com/", "NE", "E", "", "", ""},
                         {"Freitag", "http://www.freitag.de/", "NE", "D", "", "", ""},
                         {"Le Monde", "http://lemonde.fr:8080/a.de", "NE", "F", "", "", ""}}));
}
