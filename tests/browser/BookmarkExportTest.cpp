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
#include <random>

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

namespace {
// A catalogue as users keep it: many profiles, names in several spellings of case, values
// with repeated names and stray blanks (a doubled blank makes an empty profile name, whose
// folder holds every row with an empty token), rows left out for a missing name or address,
// text to escape and lines beyond 255 characters. Its favourites file is compared byte for
// byte with the one the export wrote before it was made a single pass.
void fillManyProfiles(catalog::Catalog &catalog, favourites::ProfileList &profiles) {
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  std::vector<std::string> names;
  for (int i = 0; i < 36; ++i) names.push_back("Thema" + std::to_string(i));
  const char *const spelled[] = {"Reisen",
                                 "REISEN",
                                 "reisen",
                                 "Standard",
                                 "standard",
                                 "B\xFC"
                                 "cher"};
  std::vector<std::string> values;
  for (std::size_t row = 0; row < 260; ++row) {
    std::string name = "Anbieter " + std::to_string(1000 + row);
    std::string address = "http://www.a" + std::to_string(row) + ".example.de/";
    switch (pick(12)) {
      case 0:
        name.clear();
        break;
      case 1:
        address.clear();
        break;
      case 2:
        name += " & <S\xF6hne> \"GmbH\"";
        break;
      case 3:
        address += "?q=" + std::string(240, 'x') + "&r=1";
        break;
      default:
        break;
    }
    std::string value;
    if (pick(10) < 6) {
      for (std::size_t n = 1 + pick(3); n > 0; --n) {
        value += pick(4) == 0 ? std::string(spelled[pick(std::size(spelled))]) : names[pick(names.size())];
        value += pick(15) == 0 ? "  " : " ";
      }
      if (pick(6) == 0) value = " " + value + value.substr(0, value.find(' '));
      if (value.size() > 255) value.resize(255);
    }
    catalog.append(catalog::ProviderEntry{name, address, "", "", "", "", value});
    values.push_back(value);
  }
  profiles.clear();
  profiles.addEntry("Standard;0");
  std::vector<std::string_view> views;
  for (const std::string &value : values)
    if (!value.empty()) views.push_back(value);
  profiles.PrivComboAddAll(views);
}
}  // namespace

TEST_F(ExportFileTest, ManyProfilesGiveTheSameBytesAsTheExportOfOneFolderAfterTheOther) {
  catalog::Catalog catalog;
  favourites::ProfileList profiles;
  fillManyProfiles(catalog, profiles);
  ASSERT_GT(profiles.size(), 30u);
  ASSERT_GE(profiles.indexOf(""), 0);
  const std::string path = program.dir() + "Linkorb.htm";
  ASSERT_TRUE(writeFavouritesFile(path, catalog, profiles, "1234567890"));
  EXPECT_EQ(testing_support::readBytes(path),
            testing_support::readBytes(LINKORB_BROWSER_FIXTURES "/favourites-many-profiles.htm"));
}
