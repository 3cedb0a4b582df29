// The exported LINKORB.HTM opened in a real browser engine (headless Chromium): the page
// shows a heading per profile with its links, and a bookmark import of the file finds
// every folder, name and address intact. Skipped where Chromium is not installed.
#include "support/MainWindowFixture.h"

#include <unistd.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

using namespace testing_support;
using catalog::ProviderEntry;

namespace {
// Umlauts in names, addresses and a profile name; HTML characters in a name and an address.
const std::vector<ProviderEntry> Catalogue = {
    {"\xC4rzteblatt", "http://www.aerzteblatt.de/", "", "", "", "",
     "Standard B\xFC"
     "cher"},
    {"B\xE4"
     "der & <Thermen>",
     "http://baeder.de/?ort=k\xF6ln&typ=\"warm\"", "", "", "", "", "Reisen"},
    {"\xD6ko-Test", "http://oekotest.de", "", "", "", "",
     "b\xFC"
     "cher"},
    {"Ohne Adresse", "", "", "", "", "", "Reisen"},
    {"Zoo", "http://zoo.de", "", "", "", "", ""},
};

// Turns the entities of serialized HTML back into characters. The ampersand comes last: for a name
// that literally contains "&lt;" the page holds "&amp;lt;", and replacing "&amp;" first would turn
// it into "&lt;" and then wrongly into "<".
QString unescaped(QString text) {
  return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}
}  // namespace

class BrowserEngineTest : public MainWindowTest {
 protected:
  QString chromium;
  QString browserDir;

  void SetUp() override {
    chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) chromium = QStandardPaths::findExecutable(QStringLiteral("chromium-browser"));
    // GTEST_SKIP returns from SetUp at once and the test body does not run, so nothing below needs
    // to handle an empty path.
    if (chromium.isEmpty()) GTEST_SKIP() << "Chromium is not installed";
    browserDir = QString::fromStdString(program.dir() + "netscape");
    QDir().mkpath(browserDir);
    writeCatalog(Catalogue);
    start();
    // Set before the click, since with an empty directory the export would open its directory
    // dialog instead of writing.
    form->AppSettings.BrowserDirectory = browserDir;
    form->DecoderButton->click();
    // A fatal failure here keeps the test body from running on a missing page; the message boxes
    // caught so far are printed to tell why the export failed.
    ASSERT_TRUE(QFile::exists(browserDir + QStringLiteral("/Linkorb.htm")))
        << messages.texts().join('\n').toStdString();
  }

  // The document as the engine built it, serialized.
  QString dumpDom(const QString &file, const QStringList &extra = {}) {
    // A fresh profile per call, so no earlier state of the browser counts. It is declared before
    // the process and therefore removed after it.
    QTemporaryDir profile;
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"),
                     QStringLiteral("--user-data-dir=") + profile.path()};
    // Chromium refuses to start as root while its sandbox is on, which is the usual case in a
    // container.
    if (::geteuid() == 0) args << QStringLiteral("--no-sandbox");
    args << extra << QStringLiteral("--dump-dom") << QUrl::fromLocalFile(file).toString();
    QProcess process;
    process.start(chromium, args);
    // A guard against a hanging engine, not a measurement.
    EXPECT_TRUE(process.waitForFinished(180000)) << "Chromium did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The dump is read as UTF-8 although the page itself is Windows-1252: the engine has decoded
    // the page by then.
    return QString::fromUtf8(process.readAllStandardOutput());
  }
};

// The first entry's "Standard Bücher" gives two headings, so Ärzteblatt appears twice. "bücher" of
// Öko-Test joins the heading "Bücher" despite its case. "Ohne Adresse" and "Zoo" must not appear,
// having no address and no profile.
TEST_F(BrowserEngineTest, ThePageShowsAHeadingPerProfileWithItsLinksAndUmlauts) {
  QString dom = dumpDom(browserDir + QStringLiteral("/Linkorb.htm"));
  QStringList headings, links;
  // Text up to the next "<" is enough because the serializer writes a "<" inside text as "&lt;".
  // The export puts a blank before "Kategorie", hence the trimming.
  for (const auto &m : QRegularExpression(QStringLiteral("<h3[^>]*>([^<]*)</h3>")).globalMatch(dom))
    headings << m.captured(1).trimmed();
  // A quote inside an address is serialized as "&quot;", so the closing quote of the pattern is
  // the real end of the attribute.
  for (const auto &m : QRegularExpression(QStringLiteral("<a href=\"([^\"]*)\"[^>]*>([^<]*)</a>")).globalMatch(dom))
    links << unescaped(m.captured(2)) + QStringLiteral(" -> ") + unescaped(m.captured(1));
  EXPECT_EQ(headings, (QStringList{"Kategorie: Standard", "Kategorie: Bücher", "Kategorie: Reisen"}));
  EXPECT_EQ(links, (QStringList{"Ärzteblatt -> http://www.aerzteblatt.de/", "Ärzteblatt -> http://www.aerzteblatt.de/",
                                "Öko-Test -> http://oekotest.de",
                                "Bäder & <Thermen> -> http://baeder.de/?ort=köln&typ=\"warm\""}));
  EXPECT_TRUE(dom.contains(QStringLiteral("<h1>Linkorb Private Favoriten</h1>")));
}

TEST_F(BrowserEngineTest, ABookmarkImportTakesEveryFolderNameAndAddressIntact) {
  QString walker = QStringLiteral(LINKORB_BROWSER_FIXTURES "/bookmark-import.html");
  QString page = browserDir + QStringLiteral("/import.html");
  // The import page is placed beside the exported file. QFile::copy does not overwrite, so a
  // leftover import.html would stop the test here.
  ASSERT_TRUE(QFile::copy(walker, page));
  // Chromium treats local files as foreign to each other; without this switch a page opened from
  // disk may not read its neighbour.
  QString dom = dumpDom(page, {QStringLiteral("--allow-file-access-from-files")});
  QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<pre id=\"result\">([^<]*)</pre>")).match(dom);
  ASSERT_TRUE(m.hasMatch()) << dom.toStdString();
  // The result is percent-encoded inside the page, so names with "<" or "&" pass through the dump
  // unchanged. Broken JSON gives an empty object, and the charset check below then fails.
  QJsonObject result = QJsonDocument::fromJson(QUrl::fromPercentEncoding(m.captured(1).toLatin1()).toUtf8()).object();
  EXPECT_EQ(result.value(QStringLiteral("charset")).toString(), QStringLiteral("windows-1252"));

  // Folders and links are flattened into one list, a folder in brackets followed by its links, so
  // that one comparison covers order, nesting and spelling.
  QStringList imported;
  for (const QJsonValue &folder : result.value(QStringLiteral("items")).toArray()) {
    imported << QStringLiteral("[") + folder[QStringLiteral("folder")].toString() + QStringLiteral("]");
    for (const QJsonValue &item : folder[QStringLiteral("items")].toArray())
      imported << item[QStringLiteral("name")].toString() + QStringLiteral(" -> ") +
                      item[QStringLiteral("href")].toString();
  }
  EXPECT_EQ(imported,
            (QStringList{"[Kategorie: Standard]", "Ärzteblatt -> http://www.aerzteblatt.de/", "[Kategorie: Bücher]",
                         "Ärzteblatt -> http://www.aerzteblatt.de/", "Öko-Test -> http://oekotest.de",
                         "[Kategorie: Reisen]", "Bäder & <Thermen> -> http://baeder.de/?ort=köln&typ=\"warm\""}));
}
