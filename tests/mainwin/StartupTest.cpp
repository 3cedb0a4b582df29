/*
 * Starts the program on prepared files and checks what the window shows and what the exit leaves
 * on disk. The files are written first, start() reads them and opens the window, and exitProgram()
 * saves and closes it. Several tests make the start or the save fail and check that the window
 * stays usable and the old files survive. Others cover window placement, the drawing of controls,
 * status hints and help. Message boxes go to a recorder that answers them, apart from one test
 * that uses the real ones.
 */
#include "support/MainWindowFixture.h"

#include "mainwin/gui/TSplashForm1.h"
#include "platform/gui/Help.h"
#include "search/SearchCriteria.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

using namespace testing_support;
using catalog::ProviderEntry;

namespace {
// After the start the list shows the entries for A, so of these three Alpha and \xC4rzteblatt are
// visible and Beta is not.
const std::vector<ProviderEntry> Demo = {
    {"Alpha", "http://alpha.de", "RE", "D", "Erster", "", "Standard"},
    {"\xC4rzteblatt", "http://aerzteblatt.de", "GE", "D", "F\xFCr \xC4rzte", "frei", ""},
    {"Beta", "http://beta.com", "CO NE", "E", "", "", "Web"},
};
const std::vector<std::string> Categories = {"[Sprache]",   "1=Deutsch;D",   "2=Englisch;E",   "[Branchen]",
                                             "1=Reisen;RE", "2=Computer;CO", "3=Gesundheit;GE"};
}  // namespace

class StartupTest : public MainWindowTest {};

TEST_F(StartupTest, UnchangedRunReproducesTheFilesAndWritesTheSettings) {
  std::string catalogue = catalogFile(Demo);
  program.write("NETLISTE.TXT", catalogue);
  writeCategories(Categories);
  // The file has a comment line, a key the program does not know and "true" in lower case, and it
  // lacks other keys. The save keeps the first two, writes the value as "True" and adds what is
  // missing, such as an empty Decoderverzeichnis.
  program.write("NTCONFIG.INI", crlf({"; eigene Zeile", "[KONFIGURATION]", "Splash-Anzeige=true", "Anderes=1"}));
  start();
  EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Alpha"), QString::fromUtf8("Ärzteblatt")}));
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogue);
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories));
  std::string config = program.read("NTCONFIG.INI");
  EXPECT_NE(config.find("; eigene Zeile\r\n"), std::string::npos);
  EXPECT_NE(config.find("Anderes=1\r\n"), std::string::npos);
  EXPECT_NE(config.find("Splash-Anzeige=True\r\n"), std::string::npos);
  EXPECT_NE(config.find("Decoderverzeichnis=\r\n"), std::string::npos);
  for (const char *key : {"Height=", "Width=", "Left=", "Top="}) EXPECT_NE(config.find(key), std::string::npos) << key;
  EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(StartupTest, LinesBeforeTheHeaderAreNotWrittenBack) {
  program.write("NETLISTE.TXT", crlf({"Katalog vom Verlag", ""}) + catalogFile(Demo));
  start();
  // A changed row makes the exit write the catalogue. The comparison with the whole file shows
  // that the two lines in front of the header are gone and all three records were read in spite of
  // them.
  form->Catalog.set(2, catalog::Field::Fee, "frei");
  ASSERT_TRUE(exitProgram());
  std::vector<catalog::ProviderEntry> saved = Demo;
  saved[2].Fee = "frei";
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(saved));
}

TEST_F(StartupTest, FirstStartTakesTheDefaultPlacement) {
  writeCatalog(Demo);
  // The fixture supplies a settings file of its own, which has to go for a first start.
  removeSettings();
  start();
  QRect screen = form->screen()->availableGeometry();
  EXPECT_EQ(form->pos(), QPoint(0, 0));
  EXPECT_EQ(form->height(), screen.height());
  // The default width follows from the controls: the content reaches to the right edge of the
  // upper header plus 5 pixels.
  EXPECT_EQ(form->centralWidget()->width(), form->Header1->x() + form->Header1->width() + 5);
  EXPECT_TRUE(form->AppSettings.ShowWelcomePage);
  ASSERT_TRUE(exitProgram());
  EXPECT_NE(program.read("NTCONFIG.INI").find("Splash-Anzeige=True"), std::string::npos);
}

TEST_F(StartupTest, StoredRectangleReopensTheWindowThere) {
  writeCatalog(Demo);
  program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False", "[MAIN WINDOW]", "Height=400",
                                      "Width=600", "Left=50", "Top=20"}));
  start();
  // The stored size is that of the window without its frame, while pos() is the position with it.
  EXPECT_EQ(form->geometry().size(), QSize(600, 400));
  EXPECT_EQ(form->pos(), QPoint(50, 20));
  ASSERT_TRUE(exitProgram());
  std::string config = program.read("NTCONFIG.INI");
  EXPECT_NE(config.find("Splash-Anzeige=False\r\n"), std::string::npos);
  // The rectangle is written back exactly as it was read, so the window does not wander or grow
  // from run to run. The four keys are expected next to each other in this order.
  EXPECT_NE(config.find("Height=400\r\nWidth=600\r\nLeft=50\r\nTop=20\r\n"), std::string::npos);
}

TEST_F(StartupTest, ResultListShowsWholeLinesAndAtLeastTwo) {
  writeCatalog(Demo);
  start();
  int line = QFontMetrics(form->ListBox1->font()).height();
  // The heights are uneven on purpose: whatever the line height of the font, the list has to round
  // its own height down to whole lines.
  for (int height : {150, 301, 437, 600}) {
    form->resize(form->width(), height);
    QCoreApplication::processEvents();
    int shown = form->ListBox1->viewport()->height();
    EXPECT_EQ(shown % line, 0) << "height " << height << ": no half-cut line at the bottom";
    EXPECT_GE(shown, 2 * line) << "height " << height;
    // The lower controls follow the rounded list: the second header stands 10 pixels below it, and
    // the details directly under that header.
    EXPECT_EQ(form->Header2->y(), form->ListBox1->y() + form->ListBox1->height() + 10);
    EXPECT_EQ(form->ListBox2->y(), form->Header2->y() + form->Header2->height());
  }
  // Going from 600 straight down to 150 shows that the list shrinks again, to its lower limit of
  // two lines.
  form->resize(form->width(), 150);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->ListBox1->viewport()->height(), 2 * line) << "shrunk: two lines";
}

TEST_F(StartupTest, UnusableStoredPlacementGivesWayToTheDefault) {
  writeCatalog(Demo);
  struct Case {
    const char *what;
    std::vector<std::string> window;
  } cases[] = {
      {"no width", {"Height=400", "Width=0", "Left=50", "Top=20"}},
      {"negative size", {"Height=-300", "Width=-200", "Left=50", "Top=20"}},
      {"smaller than the least size", {"Height=30", "Width=40", "Left=50", "Top=20"}},
      {"wholly right of the screen", {"Height=400", "Width=600", "Left=20000", "Top=20"}},
      {"wholly above the screen", {"Height=400", "Width=600", "Left=50", "Top=-5000"}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> config{"[KONFIGURATION]", "Splash-Anzeige=False", "[MAIN WINDOW]"};
    config.insert(config.end(), c.window.begin(), c.window.end());
    program.write("NTCONFIG.INI", crlf(config));
    start();
    QRect screen = form->screen()->availableGeometry();
    // These values are valid numbers that make no usable window, so they are passed over silently.
    // A value that is no number at all is reported instead.
    EXPECT_TRUE(messages.boxes().empty()) << c.what;
    EXPECT_EQ(form->pos(), QPoint(0, 0)) << c.what;
    EXPECT_EQ(form->height(), screen.height()) << c.what;
    EXPECT_EQ(form->centralWidget()->width(), form->Header1->x() + form->Header1->width() + 5) << c.what;
    EXPECT_TRUE(form->isVisible()) << c.what;
    // The next start() builds a new form; hiding this one keeps it from staying on the screen
    // beside it.
    form->hide();
  }
}

TEST_F(StartupTest, ControlsStandAsTheFirstCriterionAfterAFailedStart) {
  const std::vector<ProviderEntry> added = {{"Anker", "http://anker.de", "", "", "", "", ""}};
  struct Case {
    const char *what;
    bool catalogue;
    std::vector<std::string> config;
    QString message;
  } cases[] = {
      {"missing catalogue", false, {"[KONFIGURATION]", "Splash-Anzeige=False"}, QStringLiteral("Datei nicht gefunden")},
      {"bad window value",
       true,
       {"[MAIN WINDOW]", "Height=abc"},
       QString::fromUtf8("'abc' ist kein gültiger Integerwert")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(program.file("NETLISTE.TXT").c_str());
    // In the second case the catalogue exists, but the bad window value stops the start before it
    // is read. The list is therefore empty in both cases.
    if (c.catalogue) writeCatalog(Demo);
    program.write("NTCONFIG.INI", crlf(c.config));
    // Cleared before start(), since the check that follows expects exactly this case's message and
    // no other.
    messages.clear();
    start();
    EXPECT_EQ(messages.texts(), QStringList{c.message});
    EXPECT_EQ(form->ComboBox1->currentIndex(), int(mainwin::CritAtoZ));
    EXPECT_TRUE(form->ComboBox2->isVisible());
    EXPECT_TRUE(form->SuchauswLabel->isVisible());
    EXPECT_FALSE(form->Edit1->isVisible()) << "the search field would cover the selection box";
    EXPECT_FALSE(form->SuchstrLabel->isVisible()) << "the two labels would be drawn over each other";
    EXPECT_EQ(selectionEntries().size(), mainwin::LetterEntries);
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("A.."));
    EXPECT_TRUE(form->PersAddButton->isEnabled());
    EXPECT_TRUE(form->PersAll1->isEnabled());
    // The list mixes buttons and menu actions, whose common base QObject has no isEnabled(). Both
    // have a property of that name, so it is read through the property system.
    for (QObject *command :
         std::initializer_list<QObject *>{form->PersSubButton, form->PrivClearButton, form->PersSub1, form->PrivClear1})
      EXPECT_FALSE(command->property("enabled").toBool()) << command->objectName().toStdString();

    // Once a provider is there, the keypad's + reaches the add dialog.
    form->Catalog.append(added[0]);
    // Appending to the catalogue does not touch the list; this call runs the search again, and
    // Anker appears under A.
    form->ComboBox2Change();
    ASSERT_EQ(listLines(), QStringList{QStringLiteral("Anker")});
    ASSERT_NE(form->PrivAddForm, nullptr);
    // The driver has to be queued before the key is pressed. The dialog is modal, so the key click
    // returns only once something has closed it.
    platform::ModalRunner::pushDriver([](QDialog &dialog) { dialog.reject(); });
    QTest::keyClick(form->ListBox1, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(platform::ModalRunner::pendingDrivers(), 0) << "the add dialog was shown";
    form->hide();
  }
}

TEST_F(StartupTest, WindowTitlesCarryNoProgramNameBehindThem) {
  writeCatalog(Demo);
  start();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Linkorb"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Linkorb"));
  // The platform appends a display name that was set to every title ("Fehler — Linkorb");
  // one that was never set follows the application name.
  QCoreApplication::setApplicationName(QStringLiteral("Probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Probe"));
  // The application object is shared by the tests, so the name is put back.
  QCoreApplication::setApplicationName(QStringLiteral("Linkorb"));
}

TEST_F(StartupTest, LookOfTheStatusBarMenuAndDetails) {
  // The address has 256 characters and the other texts 200 each, far more than a line can show.
  // The details must still do without scroll bars, as the checks at the end demand.
  writeCatalog({{"Alpha", "http://alpha.de/" + std::string(240, 'x'), "RE", "D", std::string(200, 'i'),
                 std::string(200, 'g'), ""}});
  start();
  QFontInfo status(form->StatusBar->font());
  EXPECT_FALSE(status.bold());
  EXPECT_EQ(status.pixelSize(), 11);
  EXPECT_TRUE(form->ListBox1->font().bold()) << "the list keeps its bold face";

  // The separator that stands first in "&Datei" takes room in the menu.
  form->DateiMenu->popup(QPoint(10, 10));
  // popup() returns at once, unlike exec(). Processing events lets the menu be laid out before its
  // geometry is read.
  QCoreApplication::processEvents();
  QAction *first = form->DateiMenu->actions().first();
  ASSERT_TRUE(first->isSeparator());
  EXPECT_GT(form->DateiMenu->actionGeometry(first).height(), 0);
  EXPECT_LT(form->DateiMenu->actionGeometry(first).bottom(),
            form->DateiMenu->actionGeometry(form->Datenbankspeichern1).top());
  {
    // A line of its own inside the separator, clear of the menu's frame.
    QImage menu = form->DateiMenu->grab().toImage();
    QRect line = form->DateiMenu->actionGeometry(first);
    int frame = form->DateiMenu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, form->DateiMenu);
    int x = line.center().x();
    // The background colour is taken from the same column, 6 pixels above the middle of the first
    // command, clear of its text.
    QRgb background = menu.pixel(x, form->DateiMenu->actionGeometry(form->Datenbankspeichern1).center().y() - 6);
    bool drawn = false;
    // The scan starts below the menu's frame, as the border at the top would otherwise pass for
    // the separator line.
    for (int y = std::max(line.top(), frame + 1); y <= line.bottom(); ++y) drawn |= menu.pixel(x, y) != background;
    EXPECT_TRUE(drawn) << "the separator line is drawn";
  }
  form->DateiMenu->hide();

  ASSERT_EQ(detailLines().size(), 4);
  EXPECT_FALSE(form->ListBox2->verticalScrollBar()->isVisible());
  EXPECT_FALSE(form->ListBox2->horizontalScrollBar()->isVisible());
  // Blocks are counted from 0, so number 3 is the fourth line. Its lower edge must lie within the
  // visible area.
  QRect last = form->ListBox2->cursorRect(QTextCursor(form->ListBox2->document()->findBlockByNumber(3)));
  EXPECT_LE(last.bottom(), form->ListBox2->viewport()->rect().bottom()) << "the fourth line is shown whole";
}

TEST_F(StartupTest, BannerPanelHasALoweredOuterAndARaisedInnerBevel) {
  mainwin::TSplashForm1 banner;
  QImage image = banner.Panel1->grab().toImage();
  QPalette palette = banner.Panel1->palette();
  // Compares brightness instead of exact colours, so the check holds for different palettes.
  auto lightness = [&](int x, int y) { return QColor(image.pixel(x, y)).lightness(); };
  // Lowered outside: dark at the top left edge. Raised inside: light just within it.
  EXPECT_LT(lightness(0, image.height() / 2), palette.color(QPalette::Window).lightness());
  EXPECT_GT(lightness(1, image.height() / 2), lightness(0, image.height() / 2));
  // On the right edge light and dark are swapped: the lowered outer bevel ends in a light column,
  // and the raised inner one has its dark side just within it.
  EXPECT_GT(lightness(image.width() - 1, image.height() / 2), lightness(image.width() - 2, image.height() / 2));
}

TEST_F(StartupTest, BadWindowValueStopsStartUpAndLeavesTheOtherFilesAlone) {
  writeCatalog(Demo);
  writeCategories(Categories);
  program.write("NTCONFIG.INI", crlf({"[MAIN WINDOW]", "Height=abc"}));
  start();
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("'abc' ist kein gültiger Integerwert")});
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Error);
  EXPECT_TRUE(form->isVisible()) << "the window still opens";
  // The settings are read before the catalogue, so the error leaves the catalogue empty in memory.
  // This makes the check after the exit matter: saving these 0 rows would wipe out three records.
  EXPECT_EQ(form->Catalog.count(), 0u);
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(Demo)) << "an unread catalogue is not written over";
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories));
  EXPECT_NE(program.read("NTCONFIG.INI").find("Height="), std::string::npos);
}

TEST_F(StartupTest, MissingCatalogueIsReportedAndNotCreatedAtExit) {
  writeCategories(Categories);
  start();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Datei nicht gefunden")});
  ASSERT_TRUE(exitProgram());
  // Without a row to save, the exit must not leave an empty catalogue behind, which would hide the
  // missing file from the next start.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(program.file("NETLISTE.TXT"))));
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories));
}

TEST_F(StartupTest, FailedSaveAtExitKeepsTheProgramOpenAndTheOldFiles) {
  writeCatalog(Demo);
  writeCategories(Categories);
  start();
  form->Catalog.set(0, catalog::Field::Info, "ge\xE4ndert");
  ::chmod(program.file("NETLISTE.TXT").c_str(), 0444);
  messages.answerNext(platform::MbOk);  // the error box
  messages.answerNext(platform::MbNo);  // do not end without saving
  // The answer No calls off the exit, so the window and the unsaved change remain for the second
  // attempt below.
  EXPECT_FALSE(exitProgram());
  EXPECT_EQ(
      messages.texts(),
      (QStringList{
          QStringLiteral("Kann nicht nach %1 schreiben").arg(QString::fromStdString(program.file("NETLISTE.TXT"))),
          QString::fromUtf8("Die Daten konnten nicht gespeichert werden. Soll Linkorb trotzdem beendet "
                            "werden? Ungespeicherte Änderungen gehen dann verloren.")}));
  EXPECT_EQ(messages.boxes()[1].buttons, platform::MbYes | platform::MbNo);
  EXPECT_EQ(messages.boxes()[1].defaultButton, platform::MbNo) << "Enter does not end without saving";
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(Demo));
  EXPECT_EQ(program.read("NTCONFIG.INI"), crlf({"[KONFIGURATION]", "Splash-Anzeige=False"}))
      << "the save stopped at the catalogue";
  ::chmod(program.file("NETLISTE.TXT").c_str(), 0644);
  // The change is still held in memory, so once the file is writable again a save by hand stores
  // it. The exit afterwards then has nothing to ask.
  form->Datenbankspeichern1Click();
  EXPECT_NE(program.read("NETLISTE.TXT").find("I:ge\xE4ndert\r\n"), std::string::npos);
  EXPECT_TRUE(form->isVisible()) << "saving goes on with the program";
  EXPECT_TRUE(exitProgram());
}

TEST_F(StartupTest, EnterAtTheExitQuestionKeepsTheProgramOpen) {
  writeCatalog(Demo);
  start();
  form->Catalog.set(0, catalog::Field::Info, "ge\xE4ndert");
  ::chmod(program.file("NETLISTE.TXT").c_str(), 0444);
  platform::MessageService::clearResponder();  // the real boxes, as the user sees them
  QStringList defaults;                        // the default button of each box, as it is labelled
  QTimer poll;
  poll.setInterval(5);
  // A real box blocks the call that opened it and runs its own event loop. The timer fires inside
  // that loop, finds the box and presses Enter in it.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    defaults << (box->defaultButton() ? box->defaultButton()->text() : QString());
    // Two boxes are expected, the error and the question. The timer stops before the second Enter,
    // so it does not act on anything that comes later.
    if (defaults.size() == 2) poll.stop();
    QTest::keyClick(box, Qt::Key_Return);
  });
  poll.start();
  EXPECT_FALSE(exitProgram());
  // value(1) yields an empty string if the second box never came, so the test fails here instead
  // of reading past the end.
  EXPECT_EQ(defaults.value(1), QStringLiteral("&Nein"));
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(Demo));
  ::chmod(program.file("NETLISTE.TXT").c_str(), 0644);
  // With the write permission back the save succeeds and no box appears; the timer has stopped, so
  // none would be answered.
  EXPECT_TRUE(exitProgram());
}

TEST_F(StartupTest, StatusBarShowsTheHintUnderTheMouse) {
  writeCatalog(Demo);
  start();
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(form->SaveButton, &enter);
  EXPECT_EQ(form->StatusBar->text(), QStringLiteral("Datenbank speichern"));
  // Asks the action to send its status text to the form, as a menu does when the mouse moves over
  // an entry. The separator N2 has no text and so clears the bar.
  form->ExitItem->showStatusText(form.get());
  EXPECT_EQ(form->StatusBar->text(), QStringLiteral("Anwendung verlassen"));
  form->N2->showStatusText(form.get());
  EXPECT_EQ(form->StatusBar->text(), QString());
}

TEST_F(StartupTest, SpeedBarAndMenusCarryTheirCaptionsAndNames) {
  writeCatalog(Demo);
  start();
  const std::pair<QToolButton *, int> lefts[] = {
      {form->ExitBtn, 7}, {form->PersAddButton, 106}, {form->HelpButton, 481}};
  for (auto [button, left] : lefts) EXPECT_EQ(button->x(), left) << button->objectName().toStdString();
  EXPECT_EQ(form->PersAllButton->accessibleName(),
            QString::fromUtf8("Alle ausgewählten Anbieter als private Favoriten übernehmen"));
  EXPECT_EQ(form->ExitItem->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
  EXPECT_TRUE(form->DateiMenu->actions().first()->isSeparator());
  EXPECT_EQ(form->ComboBox1->accessibleName(), QStringLiteral("Suchkriterium"));
  EXPECT_EQ(form->Header2->accessibleName(), QStringLiteral("Sonstiges"));
}

TEST_F(StartupTest, HelpOpensAtTheContents) {
  writeCatalog(Demo);
  // The help file has two anchors, so opening at "contents" can be told apart from opening at
  // another topic.
  program.write("LINKORB.HLP", "<html><body><a name=\"contents\">Inhalt</a><a name=\"topic1\">Eins</a></body></html>");
  start();
  form->HelpButton->click();
  ASSERT_NE(platform::HelpSystem::window(), nullptr);
  EXPECT_TRUE(platform::HelpSystem::window()->isVisible());
  EXPECT_EQ(platform::HelpSystem::lastAnchor(), QStringLiteral("contents"));
  EXPECT_TRUE(platform::HelpSystem::window()->toPlainText().contains(QStringLiteral("Inhalt")));
  // The help window is reached through a static function and not through the form, so the test
  // closes it itself.
  platform::HelpSystem::window()->close();
}
