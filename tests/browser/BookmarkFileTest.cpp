// Reading bookmark files as Netscape, Firefox and Chromium write them into a list of
// bookmarks in catalogue text.
#include "browser/BookmarkExport.h"
#include "browser/BookmarkFile.h"

#include <gtest/gtest.h>
#include <string>

using namespace browser;

namespace {

// Puts `end` after the last line too. The CR LF case needs only a different second argument.
std::string lines(std::initializer_list<std::string> list, const char *end = "\n") {
  std::string out;
  for (const std::string &line : list) out += line + end;
  return out;
}

const std::string Doctype = "<!DOCTYPE NETSCAPE-Bookmark-file-1>";
const std::string Utf8Meta = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">";

// A bookmark file of the given entry lines, declared as UTF-8.
std::string utf8File(std::initializer_list<std::string> entries) {
  std::string out = lines({Doctype, Utf8Meta, "<TITLE>Bookmarks</TITLE>", "<H1>Bookmarks</H1>", "<DL><p>"});
  for (const std::string &entry : entries) out += entry + "\n";
  return out + "</DL><p>\n";
}

// A file that is not recognised fails the test but does not stop it, since EXPECT only records the
// failure and the list is still returned.
std::vector<Bookmark> parsed(const std::string &file) {
  HtmlBookmarks result = parseBookmarkHtml(file);
  EXPECT_TRUE(result.recognised);
  return result.bookmarks;
}

// The payload counts only by its length: 5000 characters of it push the bookmark's name far along
// the line.
std::string icon(std::size_t bytes) { return "ICON=\"data:image/png;base64," + std::string(bytes, 'Q') + "\""; }

}  // namespace

TEST(BookmarkHtml, ReadsFirefoxAndChromiumLinesWithTheirIconsAndReferences) {
  // Firefox: the icon after LAST_MODIFIED; Chromium: the icon right before ">", a raw &
  // in the address.
  std::string file = utf8File({
      "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">Reisen &amp; Bahn</H3>",
      "    <DL><p>",
      "        <DT><A HREF=\"https://www.bahn.de/\" ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000123\" "
      "ICON_URI=\"https://www.bahn.de/favicon.ico\" " +
          icon(5000) + " TAGS=\"\">Deutsche Bahn &#39;Fahrplan&#39; &amp; M\xC3\xBCnchen</A>",
      "        <DD>Z\xC3\xBCge &lt;schnell&gt;",
      "        <DT><A HREF=\"https://example.com/?a=1&b=2\" ADD_DATE=\"13350000000000000\" " + icon(5000) +
          ">Beispiel &quot;Seite&quot;</A>",
      "    </DL><p>",
  });
  // The UTF-8 input comes back as Windows-1252, so \xC3\xBC in the file is \xFC here. The folder
  // line gives no bookmark of its own, and the raw & in the second address stays as it is.
  EXPECT_EQ(parsed(file), (std::vector<Bookmark>{
                              {"https://www.bahn.de/", "Deutsche Bahn 'Fahrplan' & M\xFCnchen", "Z\xFCge <schnell>"},
                              {"https://example.com/?a=1&b=2", "Beispiel \"Seite\"", ""},
                          }));
}

// The scheme is compared without regard to case, but the address is kept as written. "https:c.de"
// is taken as well, so the scheme with its colon is enough and the slashes are not required.
TEST(BookmarkHtml, TakesHttpAndHttpsInAnyCaseAndSkipsOtherSchemes) {
  std::string file = utf8File({
      "<DT><A HREF=\"ftp://ftp.de/\">FTP</A>",
      "<DT><A HREF=\"HTTPS://A.DE\">A</A>",
      "<DT><A HREF=\"javascript:alert(1)\">Skript</A>",
      "<dt><a href=\"http://b.de\" add_date=\"1\">B</a>",
      "<DT><A HREF=\"place:sort=8&maxResults=10\">Zuletzt</A>",
      "<DT><A HREF=\"https:c.de\">C</A>",
  });
  EXPECT_EQ(parsed(file),
            (std::vector<Bookmark>{{"HTTPS://A.DE", "A", ""}, {"http://b.de", "B", ""}, {"https:c.de", "C", ""}}));
}

// The indented lower-case dd still belongs to A. The folder's text follows an H3 line and must not
// go back to B, and the text after the skipped FTP link must not fall to C.
TEST(BookmarkHtml, TakesTheDescriptionOnlyFromTheLineRightAfterTheBookmark) {
  std::string file = utf8File({
      "<DT><A HREF=\"http://a.de\">A</A>",
      "      <dd>eingerückt",
      "<DT><A HREF=\"http://b.de\">B</A>",
      "<DT><H3>Ordner</H3>",
      "<DD>Beschreibung des Ordners",
      "<DL><p>",
      "<DT><A HREF=\"http://c.de\">C</A>",
      "<DT><A HREF=\"ftp://f.de\">F</A>",
      "<DD>Beschreibung des FTP-Servers",
      "</DL><p>",
  });
  std::vector<Bookmark> list = parsed(file);
  // ASSERT rather than EXPECT, because the lines below index three entries.
  ASSERT_EQ(list.size(), 3u);
  // The literal is split because a hex escape swallows each hex digit that follows: \xFC and the c
  // of "ckt" would be read as one number.
  EXPECT_EQ(list[0].description,
            "einger\xFC"
            "ckt");
  EXPECT_EQ(list[1].description, "");
  EXPECT_EQ(list[2].description, "");
}

// With no closing tag the end of the name is unknown, so a fixed length is taken: 80 characters go
// in, 50 come out.
TEST(BookmarkHtml, NameWithoutClosingTagIsItsFirstFiftyCharacters) {
  std::string rest(80, 'x');
  std::vector<Bookmark> list = parsed(utf8File({"<DT><A HREF=\"http://a.de\" ADD_DATE=\"1\">" + rest}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, std::string(50, 'x'));
}

TEST(BookmarkHtml, CutsNameAndDescriptionButNotTheAddress) {
  // The test needs NameMax and DescriptionMax to be no more than 300, or the expected texts would
  // be longer than the input.
  std::string url = "http://lang.de/" + std::string(300, 'p');
  std::vector<Bookmark> list = parsed(
      utf8File({"<DT><A HREF=\"" + url + "\">" + std::string(300, 'n') + "</A>", "<DD>" + std::string(300, 'd')}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].url, url);
  EXPECT_EQ(list[0].name, std::string(NameMax, 'n'));
  EXPECT_EQ(list[0].description, std::string(DescriptionMax, 'd'));
}

// Each control character gives one blank and runs are not merged, so &#13;&#10; leaves two. The
// rule also holds for the raw tab in the address and the raw \x7F in the name.
TEST(BookmarkHtml, ControlCharactersBecomeBlanksDecodedOrRaw) {
  std::vector<Bookmark> list =
      parsed(utf8File({"<DT><A HREF=\"http://a.de/\tx\">Ende&#26;hier&#13;&#10;weiter\x7F"
                       "fort</A>"}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].url, "http://a.de/ x");
  EXPECT_EQ(list[0].name, "Ende hier  weiter fort");
}

// An empty file and plain HTML are both refused, and the link in the HTML is not collected. The
// doctype alone is enough, in either case and with no entries after it.
TEST(BookmarkHtml, NotABookmarkFileWithoutItsDoctype) {
  for (const std::string &file : {std::string(), std::string("<html><a href=\"http://a.de\">A</a></html>\n")}) {
    HtmlBookmarks result = parseBookmarkHtml(file);
    EXPECT_FALSE(result.recognised);
    EXPECT_TRUE(result.bookmarks.empty());
  }
  EXPECT_TRUE(parseBookmarkHtml("<!doctype netscape-bookmark-file-1>\r\n").recognised);
}

// Ties the parser to favouritesFileLines: the &, < > and quotes that the export escapes must come
// back as they were, and so must the bytes \xE4 and \xF6. The provider belongs to the profile
// Standard because the export writes only members of a profile.
TEST(BookmarkHtml, ReadsItsOwnExportBackUnchanged) {
  catalog::Catalog catalog;
  catalog.append(
      catalog::ProviderEntry{"B\xE4"
                             "der & <Thermen> \"warm\"",
                             "http://baeder.de/?ort=k\xF6ln&typ=1", "", "", "", "", "Standard"});
  favourites::ProfileList profiles;
  profiles.addEntry("Standard;0");
  profiles.PrivComboAdd("Standard");
  std::string file;
  for (const std::string &line : favouritesFileLines(catalog, profiles, "42")) file += line + "\r\n";
  EXPECT_EQ(parsed(file), (std::vector<Bookmark>{{"http://baeder.de/?ort=k\xF6ln&typ=1",
                                                  "B\xE4"
                                                  "der & <Thermen> \"warm\"",
                                                  ""}}));
}

struct EncodingCase {
  const char *what;
  std::string file;
  const char *name;
};

// The name shows which decoding was chosen. A declaration beats the look of the bytes: \xC3\xBC is
// valid UTF-8 for one letter, yet under a Windows-1252 declaration it stays two characters.
// Without mark or declaration, valid UTF-8 is read as UTF-8 and the rest as Windows-1252.
TEST(BookmarkHtml, CharacterSetFromMarkDeclarationOrContent) {
  const std::string entry = "<DT><A HREF=\"http://a.de\">";
  // Holds two letters and a euro sign that Windows-1252 has, then an emoji and a Chinese character
  // that it lacks. Those two become one ? each, although the emoji takes four bytes.
  const std::string utf8Name =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x82\xAC \xF0\x9F\x98\x80 \xE4\xB8\xAD";
  const EncodingCase cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + lines({Doctype, entry + utf8Name + "</A>"}),
       "Gr\xFC\xDF"
       "e \x80 ? ?"},
      {"declared UTF-8", lines({Doctype, Utf8Meta, entry + utf8Name + "</A>"}),
       "Gr\xFC\xDF"
       "e \x80 ? ?"},
      {"undeclared, valid UTF-8", lines({Doctype, entry + utf8Name + "</A>"}),
       "Gr\xFC\xDF"
       "e \x80 ? ?"},
      {"undeclared Windows-1252",
       lines({Doctype, entry + "Gr\xFC\xDF"
                               "e \x80</A>"}),
       "Gr\xFC\xDF"
       "e \x80"},
      {"declared Windows-1252 that looks like UTF-8",
       lines({Doctype, "<meta charset=\"windows-1252\">", "<DL>", entry + "\xC3\xBC</A>"}), "\xC3\xBC"},
      {"declared UTF-8 in single quotes, CR LF",
       lines({Doctype, "<meta charset='utf-8'>", entry + "\xC3\xA4</A>"}, "\r\n"), "\xE4"},
  };
  for (const EncodingCase &c : cases) {
    std::vector<Bookmark> list = parsed(c.file);
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0].name, c.name) << c.what;
  }
}

TEST(BookmarkHtml, DecodesKnownClosedReferencesAndKeepsTheRest) {
  // A reference is decoded only if it is known, spelled in the right case and closed by a
  // semicolon. Decoding makes a single pass, so &amp;amp; gives &amp; and not a bare &. &#x4E2D;
  // is decoded first and becomes ? only in catalogueText, for want of a Windows-1252 character.
  const std::pair<const char *, const char *> cases[] = {
      {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
      {"&#39;&#x41;&#X42;&#228;", "'AB\xE4"},
      {"a&nbsp;b",
       "a\xA0"
       "b"},
      {"&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;&eacute;", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE9"},
      {"Tom &amp Jerry", "Tom &amp Jerry"},
      {"&unbekannt; &AMP; &#0; &#xZZ; &#;", "&unbekannt; &AMP; &#0; &#xZZ; &#;"},
      {"&#8364; &#x4E2D;", "\x80 ?"},
      {"&amp;amp;", "&amp;"},
  };
  for (const auto &[written, read] : cases)
    EXPECT_EQ(catalogueText(decodeReferences(QString::fromUtf8(written))), read) << written;
}

TEST(BookmarkHtml, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("plain ASCII"));
  EXPECT_TRUE(isValidUtf8("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"));
  // In order: a lead byte alone, another cut short, an overlong form, the surrogate U+D800, a
  // value above U+10FFFF, and a three-byte sequence missing its last byte.
  for (const char *bad : {"\xE4", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"})
    EXPECT_FALSE(isValidUtf8(bad)) << bad;
}
