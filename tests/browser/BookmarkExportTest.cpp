// The bookmark files line for line, their time stamp, and writing them.
#include "browser/BookmarkExport.h"
#include "platform/Ansi.h"

#include "platform/TextFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <cstdlib>

using namespace browser;
using catalog::ProviderEntry;
using Lines = std::vector<std::string>;

namespace {

Lines head(const char *title, const char *heading) {
  return {"<!DOCTYPE NETSCAPE-Bookmark-file-1>",
          "<!-- This is an automatically generated file.",
          "It will be read and overwritten.",
          "Do not Edit! -->",
          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">",
          std::string("<TITLE>") + title + "</TITLE>",
          "<BODY BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LINK=\"#ff0000\" VLINK=\"#a00000\"",
          "ALINK=\"#0000ff\">",
          heading,
          "",
          "<DL><p>"};
}
Lines operator+(Lines a, const Lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Lines folder(const std::string &name, const Lines &entries = {}) {
  return Lines{"    <DT><H3 FOLDED ADD_DATE=\"42\"> Kategorie: " + name + "</H3>", "    <DL><p>"} + entries +
         Lines{"    </DL><p>"};
}
Lines entry(const std::string &indent, const std::string &address, const std::string &name) {
  return {
      indent + "<DT><A HREF=\"" + address + "\" ADD_DATE=\"42\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">" + name + "</A>",
      "<DD>"};
}

struct Data {
  catalog::Catalog catalog;
  favourites::ProfileList profiles;
  explicit Data(const std::vector<ProviderEntry> &entries) {
    profiles.clear();
    profiles.addEntry("Standard;0");
    for (const auto &e : entries) {
      catalog.append(e);
      if (!e.Profiles.empty()) profiles.PrivComboAdd(e.Profiles);
    }
  }
};

}  // namespace

TEST(FavouritesFile, WithoutFavouritesHoldsTheEmptyStandardFolder) {
  Data data({{"Amazon", "http://amazon.de", "", "", "", "", ""}});
  EXPECT_EQ(
      favouritesFileLines(data.catalog, data.profiles, "42"),
      head("Linkorb Private Favoriten", "<H1>Linkorb Private Favoriten</H1>") + folder("Standard") + Lines{"</DL><p>"});
}

TEST(FavouritesFile, OneFolderPerProfileInListOrderWithItsMembersInRowOrder) {
  Data data({
      {"Atlas", "http://atlas.de/?a=1&b=2", "", "", "", "", "Web"},
      {"B&B <Hotels>", "http://bb.de/\"x\"", "", "", "", "", "web Standard"},  // in two profiles
      {"Ohne Adresse", "", "", "", "", "", "Web"},
      {"\xC4rzteblatt", "http://aerzteblatt.de", "", "", "", "", "Standard"},
      {"Kein Favorit", "http://kein.de", "", "", "", "", ""},
  });
  ASSERT_EQ(data.profiles.entries().front().name, "Standard");
  EXPECT_EQ(favouritesFileLines(data.catalog, data.profiles, "42"),
            head("Linkorb Private Favoriten", "<H1>Linkorb Private Favoriten</H1>") +
                folder("Standard", entry("        ", "http://bb.de/&quot;x&quot;", "B&amp;B &lt;Hotels&gt;") +
                                       entry("        ", "http://aerzteblatt.de", "\xC4rzteblatt")) +
                folder("Web", entry("        ", "http://atlas.de/?a=1&amp;b=2", "Atlas") +
                                  entry("        ", "http://bb.de/&quot;x&quot;", "B&amp;B &lt;Hotels&gt;")) +
                Lines{"</DL><p>"});
}

TEST(FavouritesFile, LongNamesAndAddressesAreWrittenWhole) {
  std::string address = "http://example.org/" + std::string(230, 'p');
  std::string name(200, 'n');
  Data data({{name, address, "", "", "", "", "Standard"}});
  Lines lines = favouritesFileLines(data.catalog, data.profiles, "42");
  EXPECT_EQ(lines[13], entry("        ", address, name)[0]);
  EXPECT_GT(lines[13].size(), 255u);
}

TEST(GotoFile, HoldsTheOneProviderOrNothingWithoutAnAddress) {
  Data data({{"\xC4rzte & Co", "http://aerzte.de", "", "", "", "", ""}, {"Ohne Adresse", "", "", "", "", "", ""}});
  Lines start = head("Linkorb Goto-Datei", "<H2>Linkorb Goto-Datei</H2>");
  EXPECT_EQ(gotoFileLines(data.catalog, 0, "42"),
            start + entry("    ", "http://aerzte.de", "\xC4rzte &amp; Co") + Lines{"</DL><p>"});
  EXPECT_EQ(gotoFileLines(data.catalog, 1, "42"), start + Lines{"</DL><p>"});
}

TEST(AddTime, CountsSecondsFromTwoOClockOnTheFirstOfJanuary1970) {
  EXPECT_EQ(addTimeAt(QDate(1970, 1, 1), QTime(2, 0)), "0");
  EXPECT_EQ(addTimeAt(QDate(1970, 1, 2), QTime(1, 59, 59)), "86399");
  // 2000-01-01 00:00:00 UTC is 946684800; the fraction of a second is dropped.
  EXPECT_EQ(addTimeAt(QDate(2000, 1, 1), QTime(0, 0, 0, 999)), "946677600");
  EXPECT_EQ(addTimeAt(QDate(2000, 1, 1), QTime(0, 0, 0, 1)), "946677600");
}

class ExportFileTest : public ::testing::Test {
 protected:
  testing_support::ProgramDirFixture program;
  platform::DriveTable drives;
  ExportFileTest() {
    QDir().mkpath(QString::fromStdString(program.dir() + "c/Netscape"));
    ::setenv("LINKORB_DRIVES", ("C=" + program.dir() + "c").c_str(), 1);
    drives = platform::DriveTable::fromEnvironment();
  }
  ~ExportFileTest() override { ::unsetenv("LINKORB_DRIVES"); }
};

TEST_F(ExportFileTest, WritesWindows1252WithCrLfAndReportsTheDirectoryUpperCased) {
  Data data({{"\xC4rzteblatt", "http://aerzteblatt.de", "", "", "", "", "Standard"}});
  ExportOutcome outcome = MakeHtmlVerz(QStringLiteral("c:\\netscape"), drives, data.catalog, data.profiles);
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.message,
            platform::fromAnsi(
                "Die privaten Favoriten stehen jetzt in der Datei C:\\NETSCAPE\\LINKORB.HTM zur Verf\xFCgung"));
  // The directory was matched without regard to case; the file is named as written.
  std::string bytes = testing_support::readBytes(program.dir() + "c/Netscape/Linkorb.htm");
  EXPECT_EQ(bytes.substr(0, 37), "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n");
  EXPECT_NE(bytes.find(">\xC4rzteblatt</A>\r\n<DD>\r\n"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 10), "</DL><p>\r\n");

  outcome = MakeGotoVerz(QStringLiteral("C:\\Netscape"), drives, data.catalog, 0);
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.message, platform::fromAnsi("Der momentan selektierte Anbieter steht jetzt in der Datei "
                                                "C:\\NETSCAPE\\NETGOTO.HTM zur Verf\xFCgung"));
  EXPECT_TRUE(platform::fileExists(program.dir() + "c/Netscape/NetGoto.Htm"));
}

TEST_F(ExportFileTest, AMissingDirectoryGivesTheFailureMessageWithTheDirectoryAsTyped) {
  Data data({});
  ExportOutcome outcome = MakeHtmlVerz(QStringLiteral("c:\\fehlt"), drives, data.catalog, data.profiles);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(
      outcome.message,
      platform::fromAnsi(
          "Die Datei c:\\fehlt\\LINKORB.HTM konnte nicht erzeugt werden. M\xF6glicherweise haben Sie das Verzeichnis "
          "des Netscape-Navigators nicht richtig eingegeben. \xDC"
          "berpr\xFC"
          "fen Sie Ihre Eingabe und wiederholen "
          "Sie den Vorgang."));
  outcome = MakeGotoVerz(QStringLiteral("c:\\fehlt"), drives, data.catalog, 0);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.message,
            platform::fromAnsi("Der Anbieter konnte nicht in die Datei c:\\fehlt\\NETGOTO.HTM \xFC"
                               "bernommen werden. M\xF6glicherweise "
                               "haben Sie das Verzeichnis des Netscape-Navigators nicht richtig eingegeben. \xDC"
                               "berpr\xFC"
                               "fen Sie "
                               "Ihre Eingabe und wiederholen Sie den Vorgang."));
}

TEST_F(ExportFileTest, AHostDirectoryIsShownAsItStandsWithTheFileAsWritten) {
  Data data({});
  std::string host = program.dir() + "c/Netscape";
  ExportOutcome outcome = MakeHtmlVerz(QString::fromStdString(host), drives, data.catalog, data.profiles);
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.message, platform::fromAnsi("Die privaten Favoriten stehen jetzt in der Datei ") +
                                 QString::fromStdString(host) + platform::fromAnsi("/Linkorb.htm zur Verf\xFCgung"));
  EXPECT_TRUE(platform::fileExists(host + "/Linkorb.htm"));
}

// A Linkorb.htm that leads to a named pipe (or a device) is no file to replace: the export
// fails with its message and the pipe stays.
TEST_F(ExportFileTest, ATargetThatIsNoRegularFileFailsAndStays) {
  Data data({{"Bahn", "http://bahn.de", "", "", "", "", "Standard"}});
  const std::string pipe = program.dir() + "c/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  ASSERT_EQ(::symlink("../pipe", (program.dir() + "c/Netscape/Linkorb.htm").c_str()), 0);
  ExportOutcome outcome = MakeHtmlVerz(QStringLiteral("c:\\netscape"), drives, data.catalog, data.profiles);
  EXPECT_FALSE(outcome.written);
  EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Die Datei c:\\netscape\\LINKORB.HTM konnte nicht erzeugt")))
      << outcome.message.toStdString();
  struct stat info {};
  ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
