// The export commands with their directory dialogs, worked through the real controls.
#include "support/MainWindowFixture.h"

#include "browser/gui/BrowserDirForms.h"
#include "browser/gui/TChangeDecForm.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "platform/gui/Help.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <filesystem>
#include <optional>

using namespace testing_support;
using browser::TChangeDecForm;
using browser::TGotoDlgForm;
using browser::TKurzwDlgForm;
using catalog::ProviderEntry;

namespace {
// The last field names the favourites profiles: Atlas is in two and must be exported twice, Aurora
// is in none and must not appear. Names are Windows-1252 bytes; the escape \xC4 ends before the r,
// which is no hexadecimal digit.
const std::vector<ProviderEntry> Catalogue = {
    {"Atlas", "http://atlas.de", "EK", "D", "", "", "Standard Web"},
    {"Aurora", "http://aurora.de", "EK", "D", "", "", ""},
    {"\xC4rzteblatt", "http://aerzteblatt.de", "EK", "D", "", "", "Web"},
};

// The common end of the failure message. It begins with a space because the tests put "Die Datei"
// and the path in front of it.
const char *const Failure =
    " konnte nicht erzeugt werden. Möglicherweise haben Sie das Verzeichnis des Netscape-Navigators nicht richtig "
    "eingegeben. Überprüfen Sie Ihre Eingabe und wiederholen Sie den Vorgang.";
}  // namespace

// Works in a program directory whose c/NETSCAPE stands for the DOS path C:\NETSCAPE, so a test can
// type DOS names in the dialogs and read the result from the host's file system.
class ExportCommandsTest : public MainWindowTest {
 protected:
  // The directory and the catalogue have to be there before start(), which brings up the program
  // that works with them.
  void SetUp() override {
    QDir().mkpath(QString::fromStdString(program.dir() + "c/NETSCAPE"));
    writeCatalog(Catalogue);
    start();
  }
  void TearDown() override { expectEveryDialogDriven(); }
  std::string storedDirectory() const {
    return platform::IniFile(program.file("NTCONFIG.INI")).readString("KONFIGURATION", "Decoderverzeichnis", "<none>");
  }
  // The file's lines as the browser would read them, with the time stamps masked.
  QStringList exported(const char *name) const {
    QString text = platform::fromAnsi(program.read(std::string("c/NETSCAPE/") + name));
    // With a line end at the end of the text, split() gives one empty last element, which
    // removeLast() drops below. Without that line end a real line would be lost.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // ADD_DATE changes with the time of the run, so its digits become "#". LAST_VISIT and
    // LAST_MODIFIED stay as they are, since the expected lines have the constant 0 there.
    text.replace(QRegularExpression(QStringLiteral("ADD_DATE=\"\\d+\"")), QStringLiteral("ADD_DATE=\"#\""));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
  }
};

// The directory is set in lower case, the message shows the whole path in capitals, and the file
// is found as Linkorb.htm below NETSCAPE: case does not matter when the DOS path is resolved.
TEST_F(ExportCommandsTest, WritesTheFavouritesIntoTheStoredDirectory) {
  form->AppSettings.BrowserDirectory = QStringLiteral("c:\\netscape");
  form->DecoderButton->click();
  EXPECT_EQ(messages.texts(),
            QStringList{"Die privaten Favoriten stehen jetzt in der Datei C:\\NETSCAPE\\LINKORB.HTM zur Verfügung"});
  QStringList lines = exported("Linkorb.htm");
  // 11 lines of head, numbered 0 to 10, and the 13 lines of the list compared below make 24.
  ASSERT_EQ(lines.size(), 24);
  EXPECT_EQ(lines.mid(4, 2),
            (QStringList{"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">",
                         "<TITLE>Linkorb Private Favoriten</TITLE>"}));
  // One folder for each favourites profile that has providers, in the order Standard, Web; entries
  // are indented by eight spaces, folders by four.
  EXPECT_EQ(lines.mid(11),
            (QStringList{
                "    <DT><H3 FOLDED ADD_DATE=\"#\"> Kategorie: Standard</H3>",
                "    <DL><p>",
                "        <DT><A HREF=\"http://atlas.de\" ADD_DATE=\"#\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">Atlas</A>",
                "<DD>",
                "    </DL><p>",
                "    <DT><H3 FOLDED ADD_DATE=\"#\"> Kategorie: Web</H3>",
                "    <DL><p>",
                "        <DT><A HREF=\"http://atlas.de\" ADD_DATE=\"#\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">Atlas</A>",
                "<DD>",
                "        <DT><A HREF=\"http://aerzteblatt.de\" ADD_DATE=\"#\" LAST_VISIT=\"0\" "
                "LAST_MODIFIED=\"0\">Ärzteblatt</A>",
                "<DD>",
                "    </DL><p>",
                "</DL><p>",
            }));
  // Every stamp of one file is the same.
  QString raw = QString::fromLatin1(program.read("c/NETSCAPE/Linkorb.htm"));
  // The set drops repeated stamps. Size 1 proves that they agree and also that at least one was
  // found.
  QSet<QString> stamps;
  for (const auto &m : QRegularExpression(QStringLiteral("ADD_DATE=\"(\\d+)\"")).globalMatch(raw))
    stamps << m.captured(1);
  EXPECT_EQ(stamps.size(), 1);
}

// One click leads through two dialogs: the empty directory opens the first, its answer fails and
// opens the second, and that answer succeeds. Both drivers have to be queued before the click,
// since it returns only after the last dialog has closed.
TEST_F(ExportCommandsTest, AsksAgainUntilAUsableDirectoryIsTypedAndStoresEachAnswer) {
  ASSERT_EQ(form->AppSettings.BrowserDirectory, QStringLiteral(""));
  drive<TKurzwDlgForm>([this](TKurzwDlgForm &d) {
    EXPECT_EQ(d.decVerzEdit->text(), "");
    d.HelpButton->click();
    EXPECT_EQ(helpShownAtTop(), "Thema 1");
    EXPECT_TRUE(messages.boxes().empty());
    // Starts the list anew, so that the next driver can compare it with exactly one failure
    // message.
    messages.clear();
    d.decVerzEdit->setText("C:\\FEHLT");
    d.OKButton->click();
  });
  drive<TKurzwDlgForm>([this](TKurzwDlgForm &d) {
    EXPECT_EQ(storedDirectory(), "C:\\FEHLT");  // stored although the attempt failed
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Die Datei C:\\FEHLT\\LINKORB.HTM") + Failure});
    EXPECT_EQ(d.decVerzEdit->text(), "C:\\FEHLT");
    d.decVerzEdit->setText("c:\\netscape");
    d.OKButton->click();
  });
  form->DecoderButtonClick();
  // The directory is stored as typed, in lower case; the capitals in the message are made for
  // display.
  EXPECT_EQ(storedDirectory(), "c:\\netscape");
  EXPECT_EQ(messages.texts().last(),
            "Die privaten Favoriten stehen jetzt in der Datei C:\\NETSCAPE\\LINKORB.HTM zur Verfügung");
  // value() gives an empty string when the list is too short, so a file cut short fails the
  // comparison and does not end the test program.
  EXPECT_EQ(exported("Linkorb.htm").value(5), "<TITLE>Linkorb Private Favoriten</TITLE>");
}

// The text typed before closing is dropped: the setting keeps C:\FEHLT, and the single message
// shows that no second attempt was made.
TEST_F(ExportCommandsTest, CancellingTheDirectoryDialogEndsTheExport) {
  form->AppSettings.BrowserDirectory = QStringLiteral("C:\\FEHLT");
  drive<TKurzwDlgForm>([](TKurzwDlgForm &d) {
    d.decVerzEdit->setText("C:\\ANDERS");
    d.CloseButton->click();
  });
  form->PrivFavoritenBrowser1->trigger();
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Die Datei C:\\FEHLT\\LINKORB.HTM") + Failure});
  EXPECT_EQ(form->AppSettings.BrowserDirectory, QStringLiteral("C:\\FEHLT"));
  EXPECT_TRUE(form->DialogCancelled);
}

TEST_F(ExportCommandsTest, WritesTheSelectedProviderForTheBrowser) {
  // -1 takes the selection away. The export then stops at the message, and no driver is queued
  // because no dialog opens.
  form->SelectLine(-1);
  form->GotoButtonClick();
  EXPECT_EQ(messages.texts(), QStringList{"Bitte vor Aufruf dieser Funktion einen Anbieter auswählen."});
  messages.clear();

  ASSERT_EQ(listLines(), (QStringList{"Atlas", "Aurora", "Ärzteblatt"}));
  form->SelectLine(2);
  drive<TGotoDlgForm>([this](TGotoDlgForm &d) {
    d.HelpButton->click();
    EXPECT_EQ(helpShownAtTop(), "Thema 2");
    EXPECT_TRUE(messages.boxes().empty());
    // Opening the help must leave the dialog standing, since the directory is typed into it
    // afterwards.
    EXPECT_TRUE(d.isVisible());
    d.DecVerzEdit->setText("C:\\NETSCAPE");
    d.OKButton->click();
  });
  form->GotoButton->click();
  EXPECT_EQ(messages.texts().last(),
            "Der momentan selektierte Anbieter steht jetzt in der Datei C:\\NETSCAPE\\NETGOTO.HTM zur Verfügung");
  QStringList lines = exported("NetGoto.Htm");
  EXPECT_EQ(lines.mid(5, 1), QStringList{"<TITLE>Linkorb Goto-Datei</TITLE>"});
  // The single provider stands directly in the outer list, without a category folder, and so is
  // indented by four spaces where the favourites file has eight.
  EXPECT_EQ(lines.mid(8), (QStringList{"<H2>Linkorb Goto-Datei</H2>", "", "<DL><p>",
                                       "    <DT><A HREF=\"http://aerzteblatt.de\" ADD_DATE=\"#\" LAST_VISIT=\"0\" "
                                       "LAST_MODIFIED=\"0\">Ärzteblatt</A>",
                                       "<DD>", "</DL><p>"}));
}

// Goes through the dialog twice. Cancelling must leave both the setting and the file alone; OK
// must change both.
TEST_F(ExportCommandsTest, ChangesTheBrowserDirectoryOnRequest) {
  form->AppSettings.BrowserDirectory = QStringLiteral("C:\\NETSCAPE");
  drive<TChangeDecForm>([](TChangeDecForm &d) {
    EXPECT_EQ(d.CurrentDecVerz->text(), "C:\\NETSCAPE");
    EXPECT_TRUE(d.CurrentDecVerz->isReadOnly());
    d.NewDecVerz->setText("C:\\Abbruch");
    d.CancelButton->click();
  });
  form->DecoderVerzeichnis1->trigger();
  EXPECT_EQ(form->AppSettings.BrowserDirectory, QStringLiteral("C:\\NETSCAPE"));
  // The old directory was put into AppSettings by the test itself and never saved, so a cancelled
  // dialog leaves the key absent from the file.
  EXPECT_EQ(storedDirectory(), "<none>");

  drive<TChangeDecForm>([this](TChangeDecForm &d) {
    // The field starts with the directory in force, not with the text that was abandoned in the
    // cancelled dialog.
    EXPECT_EQ(d.NewDecVerz->text(), "C:\\NETSCAPE");
    d.HelpButton->click();
    EXPECT_EQ(helpShownAtTop(), "Thema 5");
    EXPECT_TRUE(messages.boxes().empty());
    d.NewDecVerz->setText("d:\\browser neu");  // taken as typed
    d.OKButton->click();
  });
  form->DecoderVerzeichnis1Click();
  EXPECT_EQ(form->AppSettings.BrowserDirectory, QStringLiteral("d:\\browser neu"));
  EXPECT_EQ(
      platform::IniDocument::load(program.file("NTCONFIG.INI")).readString("KONFIGURATION", "Decoderverzeichnis", ""),
      "d:\\browser neu");
  EXPECT_FALSE(platform::fileExists(program.file("c/NETSCAPE/Linkorb.htm")));  // nothing exported
}

// A host directory that Windows-1252 cannot spell is kept exactly: typed, stored, read at
// the next start, and used by the export.
TEST_F(ExportCommandsTest, ADirectoryBeyondWindows1252IsStoredAndUsedExactly) {
  // The letter ł has no place in Windows-1252, so a plain ANSI entry in the ini file could not
  // bring this path back.
  const QString directory = QString::fromStdString(program.dir()) + QString::fromUtf8("łukasz/lesezeichen");
  QDir().mkpath(directory);
  drive<TChangeDecForm>([&directory](TChangeDecForm &d) {
    d.NewDecVerz->setText(directory);
    d.OKButton->click();
  });
  form->DecoderVerzeichnis1Click();
  ASSERT_TRUE(exitProgram());
  // The old window has to be gone before start() makes a new one; the directory checked afterwards
  // can then come only from what was saved.
  form.reset();
  messages.clear();
  start();
  EXPECT_EQ(form->AppSettings.BrowserDirectory, directory);
  form->DecoderButtonClick();
  // A host path keeps its spelling in the message, and the file is named Linkorb.htm as written,
  // not in capitals as with a DOS path.
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Die privaten Favoriten stehen jetzt in der Datei ") +
                                          directory + QString::fromUtf8("/Linkorb.htm zur Verfügung")});
  EXPECT_TRUE(QFile::exists(directory + QStringLiteral("/Linkorb.htm")));
}

// A directory in place of the file, and a file that cannot be put in place, take the
// failure message and the directory dialog; a failure while writing is the run-time error.
// Either way the earlier file stays as it was and nothing is left beside it.
TEST_F(ExportCommandsTest, EveryFailureToWriteABookmarkFileKeepsTheEarlierFile) {
  const std::string dir = program.dir() + "c/NETSCAPE/";
  // The failure message keeps the directory as typed and puts just the file name in capitals,
  // while the message after a success shows the whole DOS path in capitals.
  const QString failureFavourites =
      QString::fromUtf8("Die Datei c:\\netscape\\LINKORB.HTM") + QString::fromUtf8(Failure);
  const QString failureGoto = QString::fromUtf8(
      "Der Anbieter konnte nicht in die Datei c:\\netscape\\NETGOTO.HTM übernommen werden. Möglicherweise haben Sie "
      "das Verzeichnis des Netscape-Navigators nicht richtig eingegeben. Überprüfen Sie Ihre Eingabe und wiederholen "
      "Sie den Vorgang.");
  // One row for each way to fail. Rows without a fault block the target with a directory. A failed
  // rename counts as a wrong directory, a failed write or sync as a run-time error.
  struct Case {
    const char *file;
    std::optional<platform::FileFault> fault;  // none: a directory of the file's name
    bool failurePath;                          // the failure message and the dialog, else the run-time error
  } cases[] = {
      {"Linkorb.htm", std::nullopt, true},
      {"Linkorb.htm", platform::FileFault{platform::FileFault::RenameFails, "Linkorb.htm", 0}, true},
      {"Linkorb.htm", platform::FileFault{platform::FileFault::WriteFailsAfter, "Linkorb.htm", 100}, false},
      {"Linkorb.htm", platform::FileFault{platform::FileFault::SyncFails, "Linkorb.htm", 0}, false},
      {"NetGoto.Htm", std::nullopt, true},
      {"NetGoto.Htm", platform::FileFault{platform::FileFault::RenameFails, "NETGOTO.HTM", 0}, true},
      {"NetGoto.Htm", platform::FileFault{platform::FileFault::WriteFailsAfter, "NetGoto.Htm", 0}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.fault ? " fault " + std::to_string(int(c.fault->kind)) : " directory"));
    const std::string target = dir + c.file;
    // The round before may have left a file or a directory under either name. remove_all takes
    // both and does not mind an absent path.
    for (const char *file : {"Linkorb.htm", "NetGoto.Htm"}) std::filesystem::remove_all(dir + file);
    if (c.fault)
      writeBytes(target, "alt\r\n");
    else
      std::filesystem::create_directory(target);
    // Planted after the earlier file was written, so that the preparation does not meet the fault
    // itself. The object lives until the end of the round and is gone before the next one cleans
    // up.
    std::optional<platform::PlantedFileFault> planted;
    if (c.fault) planted.emplace(*c.fault);
    form->AppSettings.BrowserDirectory = QStringLiteral("c:\\netscape");
    messages.clear();
    const bool favourites = std::string(c.file) == "Linkorb.htm";
    // A driver is queued just for the rows that open a dialog; in the others it would wait for a
    // dialog that never comes. Closing the dialog ends the export after one message.
    if (c.failurePath && favourites) drive<TKurzwDlgForm>([](TKurzwDlgForm &d) { d.CloseButton->click(); });
    if (c.failurePath && !favourites) drive<TGotoDlgForm>([](TGotoDlgForm &d) { d.CloseButton->click(); });
    form->SelectLine(0);
    if (favourites)
      form->DecoderButton->click();
    else
      form->GotoButton->click();
    if (c.failurePath) {
      EXPECT_EQ(messages.texts(), QStringList{favourites ? failureFavourites : failureGoto});
      EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Information);
    } else {
      // The run-time error names the file by its host path, unlike the failure message, which
      // speaks of the DOS path.
      EXPECT_EQ(messages.texts(),
                QStringList{QStringLiteral("Kann nicht nach %1 schreiben").arg(QString::fromStdString(target))});
      EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Error);
    }
    if (c.fault)
      EXPECT_EQ(readBytes(target), "alt\r\n");
    else
      EXPECT_TRUE(std::filesystem::is_directory(target));
    // Hidden and system files are listed too, so a temporary file left behind would show. In the
    // directory rows the list is empty because QDir::Files leaves directories out.
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden | QDir::System),
              c.fault ? QStringList{QString::fromLatin1(c.file)} : QStringList{});
  }
}

// With a host directory the names are shown in their real spelling for both exports, after a
// success and after a failure.
TEST_F(ExportCommandsTest, MessagesForAHostDirectoryNameTheFilesAsWritten) {
  const std::string host = program.dir() + "bd";
  QDir().mkpath(QString::fromStdString(host));
  form->AppSettings.BrowserDirectory = QString::fromStdString(host);
  form->DecoderButtonClick();
  form->SelectLine(0);
  form->GotoButtonClick();
  EXPECT_EQ(messages.texts(),
            (QStringList{QString::fromStdString("Die privaten Favoriten stehen jetzt in der Datei " + host +
                                                "/Linkorb.htm zur Verf\u00fcgung"),
                         QString::fromStdString("Der momentan selektierte Anbieter steht jetzt in der Datei " + host +
                                                "/NetGoto.Htm zur Verf\u00fcgung")}));
  EXPECT_TRUE(platform::fileExists(host + "/Linkorb.htm"));
  EXPECT_TRUE(platform::fileExists(host + "/NetGoto.Htm"));

  // A host directory that is not there: the failure names the file as it would be written.
  form->AppSettings.BrowserDirectory = QString::fromStdString(host + "/fehlt");
  messages.clear();
  // The failed export asks for another directory; closing that dialog ends it, so exactly one
  // message is left to compare.
  drive<TKurzwDlgForm>([](TKurzwDlgForm &d) { d.CloseButton->click(); });
  form->DecoderButtonClick();
  EXPECT_EQ(messages.texts(), QStringList{QString::fromStdString("Die Datei " + host + "/fehlt/Linkorb.htm") +
                                          QString::fromUtf8(Failure)});
}
