// The lines of the catalogue print job, as the line device receives them.
#include "print/CatalogPrint.h"

#include "RecordingSink.h"
#include "platform/RunError.h"

#include <gtest/gtest.h>

using catalog::ProviderEntry;
using print::CatalogPrintRequest;
using print::PrintScope;
using testing_support::RecordingSink;
using Lines = std::vector<std::string>;

namespace {
// Holds three providers at rows 0 Amazon, 1 Bahn and 2 Zoo; the row numbers in the print requests
// refer to these positions. gtest builds the fixture anew for each test, so a test may change the
// catalogue freely.
class CatalogPrintTest : public ::testing::Test {
 protected:
  catalog::Catalog catalogue;
  CatalogPrintTest() {
    catalogue.append(ProviderEntry{"Amazon", "http://amazon.de", "EK", "D", "", "", ""});
    catalogue.append(ProviderEntry{"Bahn", "http://bahn.de", "RE", "D", "", "", ""});
    catalogue.append(ProviderEntry{"Zoo", "http://zoo.de", "", "", "", "", ""});
  }
  // With selection false the request still carries "Suchstring:" and "ah", but the printed heading
  // must leave that line out.
  static CatalogPrintRequest searchResult(std::vector<std::size_t> rows, bool selection = true) {
    CatalogPrintRequest r;
    r.scope = PrintScope::SearchResult;
    r.marginText = "5";
    r.heading = {"Suchkriterium:", "Name", selection, "Suchstring:", "ah"};
    r.resultRows = std::move(rows);
    return r;
  }
  Lines print(const CatalogPrintRequest &r) {
    RecordingSink sink;
    print::PrintCatalog(sink, catalogue, r);
    return sink.calls;
  }
};

// Six blanks are the prefix for a margin of "5", n + 1. Title below is built from this constant,
// so it has to stay defined first.
const std::string P6(6, ' ');
const Lines Title = {"begin Courier New", "", "*" + P6 + "Linkorb Internet-Anbieter", ""};

Lines join(Lines a, const Lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

TEST_F(CatalogPrintTest, TheWholeCatalogueUnderTheAToZTitle) {
  CatalogPrintRequest r;
  r.scope = PrintScope::WholeCatalog;
  r.marginText = "5";
  EXPECT_EQ(print(r), join(Title, {P6 + "Suchkriterium: A - Z", "", "",         //
                                   P6 + "Amazon", P6 + "http://amazon.de", "",  //
                                   P6 + "Bahn", P6 + "http://bahn.de", "",      //
                                   P6 + "Zoo", P6 + "http://zoo.de", "", "end"}));
}

TEST_F(CatalogPrintTest, TheResultRowsInListOrderUnderTheSearchThatFoundThem) {
  // Rows 2 and 0 print Zoo before Amazon: the order of the result list counts, not that of the
  // catalogue.
  EXPECT_EQ(print(searchResult({2, 0})), join(Title, {P6 + "Suchkriterium: Name", P6 + "Suchstring: ah", "", "",  //
                                                      P6 + "Zoo", P6 + "http://zoo.de", "",                       //
                                                      P6 + "Amazon", P6 + "http://amazon.de", "", "end"}));
  // Neither field shown ("Neu"): the criterion line alone.
  EXPECT_EQ(print(searchResult({1}, false)),
            join(Title, {P6 + "Suchkriterium: Name", "", "", P6 + "Bahn", P6 + "http://bahn.de", "", "end"}));
}

TEST_F(CatalogPrintTest, EmptyListsAndNoOptionPrintTheirHeadingsOnly) {
  // A search without hits still prints its criterion and search string, then ends.
  EXPECT_EQ(print(searchResult({})), join(Title, {P6 + "Suchkriterium: Name", P6 + "Suchstring: ah", "", "", "end"}));
  CatalogPrintRequest none;
  none.scope = PrintScope::TitleOnly;
  none.marginText = "5";
  EXPECT_EQ(print(none), join(Title, {"end"}));
  catalogue.clear();
  CatalogPrintRequest whole;
  whole.scope = PrintScope::WholeCatalog;
  whole.marginText = "5";
  EXPECT_EQ(print(whole), join(Title, {P6 + "Suchkriterium: A - Z", "", "", "end"}));
}

TEST_F(CatalogPrintTest, TheMarginGivesNPlusOneBlanksCappedAt255AndNoneBelowZero) {
  // The prefix is n + 1 blanks held between 0 and 255: "254" gives exactly 255, "300" would give
  // 301 and is capped, "-1" gives 0. Blanks around the number are ignored. For "32767" the sum no
  // longer fits sixteen bits, yet the result must be 255 and not wrap to a negative value.
  const std::pair<const char *, std::size_t> cases[] = {{"0", 1},     {"-1", 0},    {"5", 6},       {" 7 ", 8},
                                                        {"254", 255}, {"300", 255}, {"32767", 255}, {"-32768", 0}};
  for (const auto &[margin, blanks] : cases) {
    SCOPED_TRACE(margin);
    CatalogPrintRequest r = searchResult({0});
    r.marginText = margin;
    const std::string prefix(blanks, ' ');
    Lines lines = print(r);
    // Four title lines, two heading lines, two empty ones, three for the entry and the end make
    // 12. The fatal check also keeps the indexes below in range.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], "*" + prefix + "Linkorb Internet-Anbieter");
    EXPECT_EQ(lines[4], prefix + "Suchkriterium: Name");
    EXPECT_EQ(lines[8], prefix + "Amazon");
    EXPECT_EQ(lines[9], prefix + "http://amazon.de");
    EXPECT_EQ(lines[10], "");  // empty lines take no prefix
  }
}

TEST_F(CatalogPrintTest, LongLinesAreNotCutAt255) {
  const std::string address = "http://" + std::string(300, 'x') + ".de";
  catalogue.set(0, catalog::Field::Address, address);  // the store keeps 255
  // Read back from the store, so the expectation follows what was kept of the 310 characters. With
  // 255 blanks in front the line comes to 510.
  const std::string stored(catalogue.get(0, catalog::Field::Address));
  CatalogPrintRequest r = searchResult({0});
  r.marginText = "300";
  Lines lines = print(r);
  EXPECT_EQ(lines[8], std::string(255, ' ') + "Amazon");
  EXPECT_EQ(lines[9], std::string(255, ' ') + stored);
  EXPECT_EQ(lines[9].size(), 510u);
}

TEST_F(CatalogPrintTest, AMarginThatIsNoSixteenBitNumberPrintsNothing) {
  // Covers no digits at all, values just or far outside -32768 to 32767, and numbers followed by
  // other characters.
  for (const char *margin : {"", "abc", "70000", "-32769", "5x", "1.5"}) {
    SCOPED_TRACE(margin);
    CatalogPrintRequest r = searchResult({0});
    r.marginText = margin;
    RecordingSink sink;
    try {
      print::PrintCatalog(sink, catalogue, r);
      ADD_FAILURE() << "no error";
    } catch (const platform::RunError &e) {
      EXPECT_EQ(e.text(), QStringLiteral("'%1' ist kein g\u00fcltiger Integerwert").arg(QLatin1StringView(margin)));
    }
    // Not even the begin call may arrive: the margin has to be checked before the device is
    // started.
    EXPECT_EQ(sink.calls, Lines{});
  }
}
