/*
 * Checks searching, shortening and extending of blank-separated code lists, and the upper-casing
 * and trimming of Windows-1252 text.
 */
#include "catalog/CodeList.h"

#include <gtest/gtest.h>

using namespace catalog;

TEST(CodeList, StringExistComparesWholeTokensFoldingAToZ) {
  struct Case {
    const char *code, *list;
    // An empty code is found in an empty list and between two adjacent blanks, where an empty
    // token stands.
    bool found;
  } cases[] = {{"ne", "AB NE", true}, {"NE", "ABNE", false}, {"NE", "", false},      {"", "", true},
               {"", "AB  CD", true},  {"NE", " NE ", true},  {"\xE4", "\xC4", false}};
  for (const auto &c : cases) EXPECT_EQ(StringExist(c.code, c.list), c.found) << c.code << " in '" << c.list << "'";
}

TEST(CodeList, DeleteStringDropsEveryEqualToken) {
  std::string list = "NE AB ne CD";
  EXPECT_TRUE(DeleteString("NE", list));
  EXPECT_EQ(list, "AB CD");
  list = "AB CD";
  EXPECT_FALSE(DeleteString("XY", list));
  EXPECT_EQ(list, "AB CD");
}

TEST(CodeList, AddStringAppendsAfterTrimming) {
  std::string list;
  AddString("NE", list);
  EXPECT_EQ(list, "NE");
  list = " AB ";
  AddString("NE", list);
  EXPECT_EQ(list, "AB NE");
  // 254 characters, a blank and NE would make 257; the cut to 255 leaves no room for NE.
  list = std::string(254, 'x');
  AddString("NE", list);
  EXPECT_EQ(list.size(), 255u) << "cut to the capacity";
}

TEST(CodeList, UpperCaseUmlautFoldsUmlautsButNotSharpS) {
  EXPECT_EQ(UpperCaseUmlaut("abz\xE4\xF6\xFC\xDF\xE9"), "ABZ\xC4\xD6\xDC\xDF\xE9");
  std::string text = "  a b  ";
  RemoveBorderSpace(text);
  EXPECT_EQ(text, "a b");
}
