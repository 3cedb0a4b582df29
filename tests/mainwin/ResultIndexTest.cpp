/*
 * Checks that the lines of a result list keep pointing at the right catalogue rows while rows and
 * lines disappear, and how a row's details become text. The index maps lines to rows, and the
 * catalogue keeps each listed row's line number as text, so both have to change together.
 * checkInvariants() returns an empty string while they agree.
 */
#include "search/ResultIndex.h"

#include <gtest/gtest.h>

using namespace mainwin;

namespace {
catalog::ProviderEntry row(int i) {
  return {"P" + std::to_string(i), "http://p" + std::to_string(i), "", "", "", "", ""};
}
}  // namespace

class ResultIndexTest : public ::testing::Test {
 protected:
  catalog::Catalog catalog;
  ResultIndex index;
  void SetUp() override {
    for (int i = 0; i < 12; ++i) catalog.append(row(i));
    // Every other row from row 1 is listed: lines 0..5 show rows 1, 3, 5, 7, 9, 11.
    for (std::size_t r = 1; r < catalog.count(); r += 2) index.append(catalog, r);
  }
};

TEST_F(ResultIndexTest, DeletingTheRowOfALineShiftsTheLaterRowsAndLines) {
  ASSERT_EQ(index.checkInvariants(catalog), "");
  // The row must be read before the catalogue drops it. Passing true then makes removeLine() lower
  // the later rows by one: 7, 9 and 11 become 6, 8 and 10.
  std::size_t row = index.rowAt(2);  // row 5
  catalog.remove(row);
  index.removeLine(catalog, 2, true);
  EXPECT_EQ(index.ResultCount(), 5u);
  EXPECT_EQ(index.checkInvariants(catalog), "");
  EXPECT_EQ(catalog.get(index.rowAt(2), catalog::Field::Name), "P7") << "line 2 now shows the former line 3";
  EXPECT_EQ(index.rows(), (std::vector<std::size_t>{1, 3, 6, 8, 10}));
}

TEST_F(ResultIndexTest, RemovingALineWhoseRowStaysEmptiesItsResultLine) {
  index.removeLine(catalog, 0, false);
  EXPECT_EQ(catalog.resultLineText(1), "");
  EXPECT_EQ(catalog.resultLineText(3), "0");
  EXPECT_EQ(index.checkInvariants(catalog), "");
  index.removeLine(catalog, 4, false);  // the last line
  EXPECT_EQ(index.rows(), (std::vector<std::size_t>{3, 5, 7, 9}));
  EXPECT_EQ(index.checkInvariants(catalog), "");
}

TEST(DetailLines, ShowTheLanguageNameOfAnExactCodeOnly) {
  catalog::Catalog catalog;
  catalog.append(catalog::ProviderEntry{"N", "http://a", "", "D", "Info", "5 DM", ""});
  catalog.append(catalog::ProviderEntry{"N", "http://b", "", "DE", "", "", ""});
  // The two lists run in parallel. D stands at 0 and 2 and the later one gives the name; DE finds
  // none, though it begins with D.
  std::vector<std::string> names{"Deutsch", "Englisch", "Hochdeutsch"}, codes{"D", "E", "D"};
  EXPECT_EQ(
      detailLines(catalog, 0, names, codes),
      (std::vector<std::string>{"Adresse: http://a", "Sprache: Hochdeutsch", "Geb\xFChr : 5 DM", "Infos  : Info"}));
  EXPECT_EQ(detailLines(catalog, 1, names, codes)[1], "Sprache: ");
}
