// The export commands with their directory dialogs, worked through the real controls.
#include "support/MainWindowFixture.h"

#include "browser/BrowserDirForms.h"
#include "browser/TChangeDecForm.h"
#include "platform/Help.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

using namespace testing_support;
using browser::TChangeDecForm;
using browser::TGotoDlgForm;
using browser::TKurzwDlgForm;
using catalog::ProviderEntry;
using platform::ModalRunner;

namespace {
const std::vector<ProviderEntry> Catalogue = {
    {"Atlas", "http://atlas.de", "EK", "D", "", "", "Standard Web"},
    {"Aurora", "http://aurora.de", "EK", "D", "", "", ""},
    {"\xC4rzteblatt", "http://aerzteblatt.de", "EK", "D", "", "", "Web"},
};

template <typename Dialog>
void drive(std::function<void(Dialog &)> work) {
  ModalRunner::pushDriver([work](QDialog &d) {
    auto *dialog = dynamic_cast<Dialog *>(&d);
    ASSERT_NE(dialog, nullptr) << d.objectName().toStdString();
    work(*dialog);
  });
}

const char *const Failure =
    " konnte nicht erzeugt werden. Möglicherweise haben Sie das Verzeichnis des Netscape-Navigators nicht richtig "
    "eingegeben. Überprüfen Sie Ihre Eingabe und wiederholen Sie den Vorgang.";
}  // namespace

class ExportCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    QDir().mkpath(QString::fromStdString(program.dir() + "c/NETSCAPE"));
    writeCatalog(Catalogue);
    start();
  }
  void TearDown() override {
    EXPECT_EQ(ModalRunner::pendingDrivers(), 0);
    EXPECT_EQ(ModalRunner::undrivenDialogs(), QStringList());
  }
  std::string storedDirectory() const {
    return platform::IniFile(program.file("NTCONFIG.INI")).readString("KONFIGURATION", "Decoderverzeichnis", "<none>");
  }
  // The file's lines as the browser would read them, with the time stamps masked.
  QStringList exported(const char *name) const {
    QString text = platform::fromAnsi(program.read(std::string("c/NETSCAPE/") + name));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    text.replace(QRegularExpression(QStringLiteral("ADD_DATE=\"\\d+\"")), QStringLiteral("ADD_DATE=\"#\""));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
  }
};

TEST_F(ExportCommandsTest, WritesTheFavouritesIntoTheStoredDirectory) {
  form->AppSettings.BrowserDirectory = QStringLiteral("c:\\netscape");
  form->DecoderButton->click();
  EXPECT_EQ(messages.texts(),
            QStringList{"Die privaten Favoriten stehen jetzt in der Datei C:\\NETSCAPE\\LINKORB.HTM zur Verfügung"});
  QStringList lines = exported("Linkorb.htm");
  ASSERT_EQ(lines.size(), 24);
  EXPECT_EQ(lines.mid(4, 2),
            (QStringList{"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">",
                         "<TITLE>Linkorb Private Favoriten</TITLE>"}));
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
  QSet<QString> stamps;
  for (const auto &m : QRegularExpression(QStringLiteral("ADD_DATE=\"(\\d+)\"")).globalMatch(raw))
    stamps << m.captured(1);
  EXPECT_EQ(stamps.size(), 1);
}

TEST_F(ExportCommandsTest, AsksAgainUntilAUsableDirectoryIsTypedAndStoresEachAnswer) {
  ASSERT_EQ(form->AppSettings.BrowserDirectory, QStringLiteral(""));
  drive<TKurzwDlgForm>([this](TKurzwDlgForm &d) {
    EXPECT_EQ(d.decVerzEdit->text(), "");
    d.HelpButton->click();
    EXPECT_EQ(platform::HelpSystem::lastAnchor(), "topic1");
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
  EXPECT_EQ(storedDirectory(), "c:\\netscape");
  EXPECT_EQ(messages.texts().last(),
            "Die privaten Favoriten stehen jetzt in der Datei C:\\NETSCAPE\\LINKORB.HTM zur Verfügung");
  EXPECT_EQ(exported("Linkorb.htm").value(5), "<TITLE>Linkorb Private Favoriten</TITLE>");
}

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
  form->SelectLine(-1);
  form->GotoButtonClick();
  EXPECT_EQ(messages.texts(), QStringList{"Bitte vor Aufruf dieser Funktion einen Anbieter auswählen."});
  messages.clear();

  ASSERT_EQ(listLines(), (QStringList{"Atlas", "Aurora", "Ärzteblatt"}));
  form->SelectLine(2);
  drive<TGotoDlgForm>([](TGotoDlgForm &d) {
    d.HelpButton->click();
    EXPECT_EQ(platform::HelpSystem::lastAnchor(), "topic2");
    EXPECT_TRUE(d.isVisible());
    d.DecVerzEdit->setText("C:\\NETSCAPE");
    d.OKButton->click();
  });
  form->GotoButton->click();
  EXPECT_EQ(messages.texts().last(),
            "Der momentan selektierte Anbieter steht jetzt in der Datei C:\\NETSCAPE\\NETGOTO.HTM zur Verfügung");
  QStringList lines = exported("NetGoto.Htm");
  EXPECT_EQ(lines.mid(5, 1), QStringList{"<TITLE>Linkorb Goto-Datei</TITLE>"});
  EXPECT_EQ(lines.mid(8), (QStringList{"<H2>Linkorb Goto-Datei</H2>", "", "<DL><p>",
                                       "    <DT><A HREF=\"http://aerzteblatt.de\" ADD_DATE=\"#\" LAST_VISIT=\"0\" "
                                       "LAST_MODIFIED=\"0\">Ärzteblatt</A>",
                                       "<DD>", "</DL><p>"}));
}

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
  EXPECT_EQ(storedDirectory(), "<none>");

  drive<TChangeDecForm>([](TChangeDecForm &d) {
    EXPECT_EQ(d.NewDecVerz->text(), "C:\\NETSCAPE");
    d.HelpButton->click();
    EXPECT_EQ(platform::HelpSystem::lastAnchor(), "topic5");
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
