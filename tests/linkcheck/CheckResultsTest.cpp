/*
 * Checks that results of the address check survive being saved and loaded, and that the check's
 * options are read from NTCONFIG.INI with sensible defaults. Each test has a program directory of
 * its own, so it starts without files and writes those it needs. The saved file is compared as a
 * whole, which fixes its column order, escapes and sorting.
 */
#include "linkcheck/CheckConfig.h"
#include "linkcheck/CheckResults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;
using namespace linkcheck;

namespace {

// The fixed UTC time makes records comparable with == and gives the known text
// 2024-05-17T09:30:05Z in the file.
CheckRecord record(LinkState state, int status = 0, std::string target = {}, CheckNote note = CheckNote::None) {
  CheckRecord r;
  r.state = state;
  r.httpStatus = status;
  r.checkedAt = QDateTime(QDate(2024, 5, 17), QTime(9, 30, 5), Qt::UTC);
  r.target = std::move(target);
  r.note = note;
  return r;
}

TEST(CheckResults, SavedResultsReadBackAsTheyWere) {
  ProgramDirFixture program;
  const std::string path = program.file(ResultsFileName);
  CheckResults results;
  results.load(path);  // no file yet: no results
  EXPECT_EQ(results.size(), 0u);
  // Addresses as the catalogue holds them, a tab, a backslash and Windows-1252 included.
  const std::string odd = "http://b\xE4r.de/a\tb\\c";
  results.set("https://www.b.de/", record(LinkState::MovedPermanently, 200, "https://b.de/neu"));
  results.set(odd, record(LinkState::ClientError, 404));
  results.set("ftp://x", record(LinkState::NotChecked, 0, "", CheckNote::NotHttp));
  results.set("https://gone.de/", record(LinkState::Refused));
  // The filter decides per address what is written; here it drops one of four records.
  results.save(path, [](std::string_view address) { return address != "https://gone.de/"; });

  // The lines are sorted by address, not by the order of the set calls: "ftp:" before "http:"
  // before "https:". Tab and backslash in an address become \t and \\, so that a tab still only
  // separates columns. An empty note is written as "-".
  EXPECT_EQ(program.read(ResultsFileName),
            crlf({"[ADRESSPRUEFUNG]", "ftp://x\tunchecked\t0\t2024-05-17T09:30:05Z\t\tnot-http",
                  "http://b\xE4r.de/a\\tb\\\\c\tclient-error\t404\t2024-05-17T09:30:05Z\t\t-",
                  "https://www.b.de/\tmoved-permanently\t200\t2024-05-17T09:30:05Z\thttps://b.de/neu\t-"}));
  CheckResults again;
  again.load(path);
  EXPECT_EQ(again.size(), 3u);
  // ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(again.find(odd), nullptr);
  EXPECT_EQ(*again.find(odd), record(LinkState::ClientError, 404));
  EXPECT_EQ(*again.find("https://www.b.de/"), record(LinkState::MovedPermanently, 200, "https://b.de/neu"));
  EXPECT_EQ(again.find("https://gone.de/"), nullptr) << "the filter keeps it out";
}

TEST(CheckResults, LinesThatCannotBeReadAreSkipped) {
  ProgramDirFixture program;
  // After the one good line, each has a single fault: an unknown state, a status that is no
  // number, an unreadable time, a seventh column, an unknown escape, and nothing at all.
  program.write(ResultsFileName, crlf({
                                     "[ADRESSPRUEFUNG]",
                                     "http://a.de/\tok\t200\t2024-05-17T09:30:05Z\t\t-",
                                     "http://b.de/\tkaputt\t200\t2024-05-17T09:30:05Z\t\t-",
                                     "http://c.de/\tok\tzwei\t2024-05-17T09:30:05Z\t\t-",
                                     "http://d.de/\tok\t200\tgestern\t\t-",
                                     "http://e.de/\tok\t200\t2024-05-17T09:30:05Z\t\t-\textra",
                                     "http://f.de/\\x\tok\t200\t2024-05-17T09:30:05Z\t\t-",
                                     "",
                                 }));
  CheckResults results;
  results.load(program.file(ResultsFileName));
  EXPECT_EQ(results.size(), 1u);
  EXPECT_NE(results.find("http://a.de/"), nullptr);
}

TEST(CheckConfig, SettingsComeFromTheConfigurationSection) {
  ProgramDirFixture program;
  const std::string path = program.file("NTCONFIG.INI");
  // The file does not exist yet, so these are the built-in defaults.
  CheckOptions defaults = checkOptionsFromConfig(path);
  EXPECT_FALSE(defaults.allowLocal);
  EXPECT_EQ(defaults.timeLimitMs, 10000);
  EXPECT_EQ(defaults.maxParallel, 32);
  EXPECT_EQ(defaults.perHost, 2);
  EXPECT_EQ(defaults.maxRedirects, 5);
  // The time limit is given in seconds and kept in milliseconds: 3 becomes 3000.
  program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Adresspruefung-Lokal=true", "Adresspruefung-Zeitlimit=3"}));
  CheckOptions set = checkOptionsFromConfig(path);
  EXPECT_TRUE(set.allowLocal);
  EXPECT_EQ(set.timeLimitMs, 3000);
  program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Adresspruefung-Lokal=Ja", "Adresspruefung-Zeitlimit=0"}));
  CheckOptions wrong = checkOptionsFromConfig(path);
  EXPECT_FALSE(wrong.allowLocal) << "only True allows it";
  EXPECT_EQ(wrong.timeLimitMs, 10000) << "a limit out of range keeps the default";
}

}  // namespace
