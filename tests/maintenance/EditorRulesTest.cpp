// The checks of the entry editor's input and the forms in which its fields are stored.
#include "maintenance/EditorRules.h"
#include "platform/Ansi.h"

#include <gtest/gtest.h>

using namespace maintenance;

TEST(EditorRulesTest, DataFaultNamesTheFirstFailedCheck) {
  const QString ok = QStringLiteral("x");
  const QString at250(250, QLatin1Char('n'));
  const QString over(251, QLatin1Char('n'));
  // `fault` is the expected message; an empty text means that the input is accepted.
  struct Case {
    EditorInput input;
    const char *fault;  // UTF-8
  };
  const Case cases[] = {
      {{ok, ok, {}, {}}, ""},
      {{at250, at250, at250, at250}, ""},
      {{QStringLiteral(" Name "), QStringLiteral("\u20ac"), QStringLiteral("\u00e4\u00df\u0160"), {}}, ""},
      {{{}, {}, {}, {}}, "Bitte einen Namen eingeben"},
      {{QStringLiteral("   "), ok, {}, {}}, "Bitte einen Namen eingeben"},
      {{over, {}, {}, {}}, "Bitte für den Namen nicht mehr als 250 Zeichen verwenden"},
      {{ok, {}, {}, {}}, "Bitte eine Adresse (URL) eingeben"},
      {{ok, QStringLiteral("  "), {}, {}}, "Bitte eine Adresse (URL) eingeben"},
      {{ok, over, {}, {}}, "Bitte für die Adresse nicht mehr als 250 Zeichen verwenden"},
      {{ok, ok, over, {}}, "Bitte für die Info-Zeile nicht mehr als 250 Zeichen verwenden"},
      {{ok, ok, {}, over}, "Bitte für den Gebühren-Eintrag nicht mehr als 250 Zeichen verwenden"},
      {{ok, ok, over, over}, "Bitte für die Info-Zeile nicht mehr als 250 Zeichen verwenden"},
      {{QStringLiteral("a\tb"), ok, {}, {}},
       "Bitte für den Namen nur druckbare Zeichen des Windows-Zeichensatzes verwenden"},
      {{ok, QStringLiteral("http://\u0434"), {}, {}},
       "Bitte für die Adresse nur druckbare Zeichen des Windows-Zeichensatzes verwenden"},
      {{ok, ok, QStringLiteral("\U0001F600"), {}},
       "Bitte für die Info-Zeile nur druckbare Zeichen des Windows-Zeichensatzes verwenden"},
      {{ok, ok, {}, QStringLiteral("\u0081")},
       "Bitte für den Gebühren-Eintrag nur druckbare Zeichen des Windows-Zeichensatzes verwenden"},
  };
  // The message comes back in ANSI bytes and is converted, so that umlauts compare correctly with
  // the UTF-8 literals.
  for (const Case &c : cases)
    EXPECT_EQ(platform::fromAnsi(DataFault(c.input)), QString::fromUtf8(c.fault))
        << c.input.name.left(10).toStdString() << "|" << c.input.address.left(10).toStdString();
}

// Each code brings a blank behind it and the marker one in front, hence the two blanks in "AB CD
// NE". Six codes go through, so the limit of five does not apply here. FieldText cuts 300
// characters down to the 250 of NameLimit.
TEST(EditorRulesTest, BranchCodesTakeEveryCodeThenTheMarker) {
  EXPECT_EQ(EditorBranchCodes({"AB", "CD"}, true), "AB CD  NE");
  EXPECT_EQ(EditorBranchCodes({"AB", "CD", "EF", "GH", "IJ", "KL"}, false), "AB CD EF GH IJ KL ");
  EXPECT_EQ(EditorBranchCodes({}, true), " NE");
  EXPECT_EQ(FieldText(QString(300, QChar(0xE4)), NameLimit), std::string(250, '\xE4'));
}

// Branch tokens match as a whole and without regard to case, and the marker NE never counts as a
// branch. A language must match exactly; an unknown one falls back to index 0, or to -1 if the
// table is empty.
TEST(EditorRulesTest, ARowShowsTheBranchesOfItsTokensAndItsExactLanguage) {
  EXPECT_TRUE(BranchSelected("CO", "AB co"));
  EXPECT_FALSE(BranchSelected("CO", "COM AB"));
  EXPECT_FALSE(BranchSelected("NE", "AB NE"));
  EXPECT_FALSE(BranchSelected("", ""));
  catalog::CategoryTable languages;
  languages.append("Deutsch", "D");
  languages.append("Englisch", "E");
  EXPECT_EQ(LanguageIndex(languages, "E"), 1);
  EXPECT_EQ(LanguageIndex(languages, "e"), 0);
  EXPECT_EQ(LanguageIndex(languages, "DE"), 0);
  EXPECT_EQ(LanguageIndex(catalog::CategoryTable{}, "D"), -1);
}
