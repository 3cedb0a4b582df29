/*
 * Checks the rules that decide whether a text counts as a link. browserAddress() gives a verdict
 * with a URL or a refused scheme, providerMimeData() packs a title and an address for other
 * programs, and droppedLink() reads a link out of such data. One rule runs through them: an
 * address with a scheme such as javascript never goes out or comes in as a link. The data is built
 * in memory, so no window is needed.
 */
#include "search/ProviderLinks.h"

#include <gtest/gtest.h>
#include <QMimeData>

using namespace mainwin;

TEST(BrowserAddressTest, OpensWebAddressesAndRefusesOtherSchemes) {
  struct Case {
    const char *address;
    AddressVerdict verdict;
    const char *url;  // the opened address, or the refused scheme
  } cases[] = {
      {"https://www.debian.org/", AddressVerdict::Openable, "https://www.debian.org/"},
      {"HTTP://Example.ORG/Pfad", AddressVerdict::Openable, "http://example.org/Pfad"},
      {"ftp://ftp.gnu.org/gnu", AddressVerdict::Openable, "ftp://ftp.gnu.org/gnu"},
      {"www.linkorb.de", AddressVerdict::Openable, "http://www.linkorb.de"},
      {"  www.linkorb.de/a b\r\n", AddressVerdict::Openable, "http://www.linkorb.de/a%20b"},
      {"localhost:8080/x", AddressVerdict::Openable, "http://localhost:8080/x"},
      {"example.org:80", AddressVerdict::Openable, "http://example.org:80"},
      {"javascript:alert(1)", AddressVerdict::RefusedScheme, "javascript"},
      {" \tJavaScript:alert(1)", AddressVerdict::RefusedScheme, "javascript"},
      {"file:///etc/passwd", AddressVerdict::RefusedScheme, "file"},
      {"data:text/html,<b>x</b>", AddressVerdict::RefusedScheme, "data"},
      {"mailto:info@linkorb.de", AddressVerdict::RefusedScheme, "mailto"},
      {"http:relative", AddressVerdict::Malformed, ""},
      {"https://", AddressVerdict::Malformed, ""},
      {"", AddressVerdict::Empty, ""},
      {"   ", AddressVerdict::Empty, ""},
  };
  for (const Case &c : cases) {
    const BrowserAddress result = browserAddress(QString::fromUtf8(c.address));
    EXPECT_EQ(result.verdict, c.verdict) << c.address;
    if (c.verdict == AddressVerdict::Openable) {
      EXPECT_EQ(result.url.toString(QUrl::FullyEncoded).toStdString(), c.url) << c.address;
    }
    if (c.verdict == AddressVerdict::RefusedScheme) {
      EXPECT_EQ(result.scheme.toStdString(), c.url) << c.address;
      // With the URL left empty, a caller that overlooks the verdict still has nothing to open.
      EXPECT_TRUE(result.url.isEmpty()) << c.address;
    }
  }
}

namespace {
// Reads two bytes per UTF-16 unit in the machine's own byte order; the QString copies them, so it
// may outlive the array.
QString utf16(const QByteArray &bytes) {
  return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}
}  // namespace

TEST(ProviderMimeDataTest, CarriesTheAddressAsTextUriAndTitledLink) {
  auto data = providerMimeData(QString::fromUtf8("Zoo Köln"), QStringLiteral("www.koelnerzoo.de"));
  EXPECT_EQ(data->text(), QStringLiteral("www.koelnerzoo.de")) << "the address as it stands, without a line end";
  EXPECT_EQ(data->data(QStringLiteral("text/uri-list")), QByteArray("http://www.koelnerzoo.de\r\n"));
  EXPECT_EQ(utf16(data->data(QStringLiteral("text/x-moz-url"))),
            QString::fromUtf8("http://www.koelnerzoo.de\nZoo Köln"));

  // An address that never opens goes out as text only: no program takes it for a link.
  auto refused = providerMimeData(QStringLiteral("Trick"), QStringLiteral("javascript:alert(1)"));
  EXPECT_EQ(refused->formats(), QStringList{QStringLiteral("text/plain")});
}

TEST(DroppedLinkTest, TakesTheLinkAndTitleOfABrowserDrop) {
  // Firefox: its link type in UTF-16 with the title, beside a URI list and the text.
  QMimeData firefox;
  const QString link = QString::fromUtf8("https://www.debian.org/\nDebian – Das universelle Betriebssystem");
  // The length is passed explicitly because Latin letters contain a zero byte in UTF-16, where a
  // search for the terminator would stop.
  firefox.setData(QStringLiteral("text/x-moz-url"),
                  QByteArray(reinterpret_cast<const char *>(link.utf16()), link.size() * 2));
  firefox.setData(QStringLiteral("text/uri-list"), "https://www.debian.org/\r\n");
  auto fromFirefox = droppedLink(firefox);
  ASSERT_TRUE(fromFirefox);
  EXPECT_EQ(fromFirefox->address, QStringLiteral("https://www.debian.org/"));
  EXPECT_EQ(fromFirefox->title, QString::fromUtf8("Debian – Das universelle Betriebssystem"));

  // Here text/x-moz-url also comes in UTF-8, so the type alone does not tell the encoding. In a
  // URI list the comment line is skipped and the first of two links wins; plain text counts only
  // as a single address.
  struct Case {
    const char *what, *format, *bytes, *address, *title;  // address null: no link
  } cases[] = {
      {"URI list with a comment", "text/uri-list", "# von Chromium\r\nhttps://a.example/x\r\nhttps://b.example/\r\n",
       "https://a.example/x", ""},
      {"Netscape link in UTF-8", "_NETSCAPE_URL", "http://c.example/\nC-Seite", "http://c.example/", "C-Seite"},
      {"Firefox link in UTF-8", "text/x-moz-url", "https://d.example/\r\nD", "https://d.example/", "D"},
      {"address bar text", "text/plain", "  www.e.example/pfad \n", "www.e.example/pfad", ""},
      {"a file", "text/uri-list", "file:///home/ich/bookmarks.html\r\n", nullptr, nullptr},
      {"script link", "text/x-moz-url", "javascript:alert(1)\nKlick", nullptr, nullptr},
      {"a sentence", "text/plain", "Bitte besuchen Sie uns", nullptr, nullptr},
      {"two lines", "text/plain", "a.example\nb.example", nullptr, nullptr},
  };
  for (const Case &c : cases) {
    QMimeData data;
    data.setData(QString::fromLatin1(c.format), QByteArray(c.bytes));
    auto result = droppedLink(data);
    // A mismatch ends the test here, so the comparisons below never meet a null address.
    ASSERT_EQ(result.has_value(), c.address != nullptr) << c.what;
    if (!result) continue;
    EXPECT_EQ(result->address.toStdString(), c.address) << c.what;
    EXPECT_EQ(result->title.toStdString(), c.title) << c.what;
  }

  // A refused link type gives way to an openable address beside it.
  QMimeData mixed;
  mixed.setData(QStringLiteral("text/x-moz-url"), "file:///tmp/x\nDatei");
  mixed.setText(QStringLiteral("https://f.example/"));
  ASSERT_TRUE(droppedLink(mixed));
  EXPECT_EQ(droppedLink(mixed)->address, QStringLiteral("https://f.example/"));
}
