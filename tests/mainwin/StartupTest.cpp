#include "support/MainWindowFixture.h"

#include "platform/Help.h"

#include <sys/stat.h>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTextBrowser>
#include <QToolButton>

using namespace testing_support;
using catalog::ProviderEntry;

namespace {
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
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(Demo));
}

TEST_F(StartupTest, FirstStartTakesTheDefaultPlacement) {
  writeCatalog(Demo);
  removeSettings();
  start();
  QRect screen = form->screen()->availableGeometry();
  EXPECT_EQ(form->pos(), QPoint(0, 0));
  EXPECT_EQ(form->height(), screen.height());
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
  EXPECT_EQ(form->geometry().size(), QSize(600, 400));
  EXPECT_EQ(form->pos(), QPoint(50, 20));
  ASSERT_TRUE(exitProgram());
  std::string config = program.read("NTCONFIG.INI");
  EXPECT_NE(config.find("Splash-Anzeige=False\r\n"), std::string::npos);
  EXPECT_NE(config.find("Height=400\r\nWidth=600\r\nLeft=50\r\nTop=20\r\n"), std::string::npos);
}

TEST_F(StartupTest, ShrinkingKeepsTheResultListTwoLinesHigh) {
  writeCatalog(Demo);
  start();
  form->resize(form->width(), 150);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->ListBox1->height(), 2 * QFontMetrics(form->ListBox1->font()).height());
  EXPECT_EQ(form->Header2->y(), form->ListBox1->y() + form->ListBox1->height() + 10);
  EXPECT_EQ(form->ListBox2->y(), form->Header2->y() + form->Header2->height());
}

TEST_F(StartupTest, BadWindowValueStopsStartUpAndLeavesTheOtherFilesAlone) {
  writeCatalog(Demo);
  writeCategories(Categories);
  program.write("NTCONFIG.INI", crlf({"[MAIN WINDOW]", "Height=abc"}));
  start();
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("'abc' ist kein gültiger Integerwert")});
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Error);
  EXPECT_TRUE(form->isVisible()) << "the window still opens";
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
  EXPECT_FALSE(QFile::exists(QString::fromStdString(program.file("NETLISTE.TXT"))));
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories));
}

TEST_F(StartupTest, FailedSaveAtExitKeepsTheProgramOpenAndTheOldFiles) {
  writeCatalog(Demo);
  writeCategories(Categories);
  start();
  form->Catalog.set(0, catalog::Field::Info, "ge\xE4ndert");
  ::chmod(program.file("NETLISTE.TXT").c_str(), 0444);
  EXPECT_FALSE(exitProgram());
  EXPECT_EQ(
      messages.texts(),
      QStringList{
          QStringLiteral("Kann nicht nach %1 schreiben").arg(QString::fromStdString(program.file("NETLISTE.TXT")))});
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(Demo));
  EXPECT_EQ(program.read("NTCONFIG.INI"), crlf({"[KONFIGURATION]", "Splash-Anzeige=False"}))
      << "the save stopped at the catalogue";
  ::chmod(program.file("NETLISTE.TXT").c_str(), 0644);
  form->Datenbankspeichern1Click();
  EXPECT_NE(program.read("NETLISTE.TXT").find("I:ge\xE4ndert\r\n"), std::string::npos);
  EXPECT_TRUE(form->isVisible()) << "saving goes on with the program";
  EXPECT_TRUE(exitProgram());
}

TEST_F(StartupTest, StatusBarShowsTheHintUnderTheMouse) {
  writeCatalog(Demo);
  start();
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(form->SaveButton, &enter);
  EXPECT_EQ(form->StatusBar->text(), QStringLiteral("Datenbank speichern"));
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
  program.write("LINKORB.HLP", "<html><body><a name=\"contents\">Inhalt</a><a name=\"topic1\">Eins</a></body></html>");
  start();
  form->HelpButton->click();
  ASSERT_NE(platform::HelpSystem::window(), nullptr);
  EXPECT_TRUE(platform::HelpSystem::window()->isVisible());
  EXPECT_EQ(platform::HelpSystem::lastAnchor(), QStringLiteral("contents"));
  EXPECT_TRUE(platform::HelpSystem::window()->toPlainText().contains(QStringLiteral("Inhalt")));
  platform::HelpSystem::window()->close();
}
