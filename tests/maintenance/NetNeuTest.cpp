// The merge of NETNEU.TXT into the catalogue, read from small files.
#include "maintenance/NetNeu.h"

#include "maintenance/RowOperations.h"
#include "platform/RunError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>

using catalog::Catalog;
using catalog::Field;
using catalog::ProviderEntry;
using namespace maintenance;
using testing_support::crlf;

namespace {

// "Name|BranchCodes|Info|Fee|Profiles" of every row, the rest is checked where it matters.
std::vector<std::string> rows(const Catalog &catalog) {
  std::vector<std::string> out;
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    ProviderEntry e = catalog.entry(row);
    out.push_back(e.Name + "|" + e.BranchCodes + "|" + e.Info + "|" + e.Fee + "|" + e.Profiles);
  }
  return out;
}

// Starts from two rows, Beta marked NE and Delta not, so one merge shows both an old marker being
// cleared ("CO NE" becomes "CO ") and a row that stays as it is. reset() restores the rows but
// does not empty records and profiles, to which the hooks append.
class NetNeuTest : public ::testing::Test {
 protected:
  testing_support::ProgramDirFixture dir;
  Catalog catalog;
  std::vector<std::size_t> records;
  std::vector<std::string> profiles;

  NetNeuTest() { reset(); }
  void reset() {
    catalog.clear();
    catalog.append(ProviderEntry{"Beta", "http://beta", "CO NE", "D", "", "", ""});
    catalog.append(ProviderEntry{"Delta", "http://delta", "AB", "E", "", "", ""});
  }

  // Merges the file; false when it has no header.
  bool merge(const std::string &bytes) {
    dir.write("NETNEU.TXT", bytes);
    auto source = OpenNetNeu(dir.file("NETNEU.TXT"));
    // ReadNetNeu takes over a source that stands just behind the header. Without a header it is
    // not called, so rows and markers stay untouched.
    if (!SkipToHeader(*source)) return false;
    MergeHooks hooks;
    hooks.onRecord = [this](std::size_t k) { records.push_back(k); };
    // Builds a string from the view, so the list does not depend on how long the reader keeps the
    // line.
    hooks.onProfiles = [this](std::string_view value) { profiles.emplace_back(value); };
    ReadNetNeu(catalog, *source, hooks);
    return true;
  }
};

}  // namespace

// A record is closed by an empty line or by the end of the file. In the first case "RE" becomes
// "RE NE ", while "KU " already ends in a space and becomes "KU NE " without a second one. The
// empty line after Gamma closes it and starts no third record.
TEST_F(NetNeuTest, MergesEachRecordAtItsPlaceMarkedNew) {
  struct Case {
    const char *what;
    std::vector<std::string> lines;
    std::string tail;  // after the lines, without a line end
    std::vector<std::string> catalogue;
  };
  // In the second case " N:no tag" begins with a space and "A" has no colon, so neither sets a
  // field, and the line of three spaces is not empty and closes nothing. A record without a name
  // goes to the top, and a new Beta goes before the old one.
  const Case cases[] = {
      {"two records",
       {"Verlag: neue Anbieter", "[ANBIETER+]", "N:Alpha", "A:http://alpha", "B:RE", "", "N:Gamma", "B:KU ", ""},
       "",
       {"Alpha|RE NE |||", "Beta|CO |||", "Delta|AB|||", "Gamma|KU NE |||"}},
      {"values untrimmed, tags in any case, the later line wins",
       {"[ANBIETER+]", "n: Alpha", "i:one", "g:two", "I:eins ", "x:skipped", " N:no tag", "A", "   "},
       "",
       {" Alpha|NE |eins |two|", "Beta|CO |||", "Delta|AB|||"}},
      {"the last record ends with the file",
       {"[ANBIETER+]", "N:Epsilon", "P:Web  Reisen"},
       "G:frei",
       {"Beta|CO |||", "Delta|AB|||", "Epsilon|NE ||frei|Web  Reisen"}},
      {"an empty line after the header and two in a row give empty records",
       {"[ANBIETER+]", "", "N:Zeta", "", ""},
       "",
       {"|NE |||", "|NE |||", "Beta|CO |||", "Delta|AB|||", "Zeta|NE |||"}},
      {"the file ends right after the header", {"[ANBIETER+]"}, "", {"|NE |||", "Beta|CO |||", "Delta|AB|||"}},
      {"a record in the layout of NETLISTE.TXT",
       {"[ANBIETER+]", "N:Beta", "A:http://beta2", "B:", "S:", "I:", "G:", "P:", ""},
       "",
       {"Beta|NE |||", "Beta|CO |||", "Delta|AB|||"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    ASSERT_TRUE(merge(crlf(c.lines) + c.tail));
    EXPECT_EQ(rows(catalog), c.catalogue);
  }
}

TEST_F(NetNeuTest, ReportsRecordsAndProfilesAndMergesTwiceWhenAskedTwice) {
  const std::string file = crlf({"[ANBIETER+]", "N:Alpha", "P:Web", "", "N:Gamma", "", "N:Omega", "P:Reisen Web"});
  ASSERT_TRUE(merge(file));
  // Gamma has no P line and so reports no profiles. Both lists are compared before the second
  // merge, which appends to them again.
  EXPECT_EQ(records, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(profiles, (std::vector<std::string>{"Web", "Reisen Web"}));
  ASSERT_TRUE(merge(file));
  EXPECT_EQ(rows(catalog), (std::vector<std::string>{"Alpha|NE |||Web", "Alpha||||Web", "Beta|CO |||", "Delta|AB|||",
                                                     "Gamma|NE |||", "Gamma||||",
                                                     // The last row's name goes after it.
                                                     "Omega||||Reisen Web", "Omega|NE |||Reisen Web"}));
}

TEST_F(NetNeuTest, LinesAreCutAt255Characters) {
  ASSERT_TRUE(merge(crlf({"[ANBIETER+]", "N:" + std::string(300, 'n'), "I:" + std::string(253, 'i') + "rest"})));
  EXPECT_EQ(catalog.get(2, Field::Name), std::string(253, 'n'));
  EXPECT_EQ(catalog.get(2, Field::Info), std::string(253, 'i'));
}

TEST_F(NetNeuTest, WithoutItsExactHeaderLineTheFileHoldsNoRecord) {
  for (const char *header : {"[anbieter+]", "[ANBIETER+] ", " [ANBIETER+]", "[ANBIETER]"}) {
    EXPECT_FALSE(merge(crlf({header, "N:Alpha", ""}))) << header;
    EXPECT_EQ(catalog.count(), 2u);
  }
}

TEST_F(NetNeuTest, AMissingFileOrADirectoryCannotBeOpened) {
  EXPECT_THROW(OpenNetNeu(dir.file("NETNEU.TXT")), platform::RunError);
  QDir().mkpath(QString::fromStdString(dir.file("NETNEU.TXT")));
  EXPECT_THROW(OpenNetNeu(dir.file("NETNEU.TXT")), platform::RunError);
}

TEST_F(NetNeuTest, AReadErrorKeepsTheRowsMergedSoFar) {
  // Claims never to be at its end, so the reader has to ask for a sixth line and meets the error
  // there, with Gamma begun but not closed.
  struct Failing : LineSource {
    std::vector<std::string> lines{"[ANBIETER+]", "N:Alpha", "", "N:Gamma", "A:http://gamma"};
    std::size_t next = 0;
    bool atEnd() override { return false; }
    std::string_view nextLine() override {
      if (next == lines.size()) throw platform::RunError::readError();
      return lines[next++];
    }
  } source;
  ASSERT_TRUE(SkipToHeader(source));
  EXPECT_THROW(ReadNetNeu(catalog, source), platform::RunError);
  // Alpha was closed by its empty line and stays; Gamma is lost. Beta's old marker is gone too, as
  // the clearing does not wait for the file to be read through.
  EXPECT_EQ(rows(catalog), (std::vector<std::string>{"Alpha|NE |||", "Beta|CO |||", "Delta|AB|||"}));
}
