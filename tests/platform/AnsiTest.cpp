/*
 * Checks the conversion between Windows-1252 bytes and QString, the cut to 255 bytes and the
 * parsing of integers, which reports failure by throwing RunError.
 */
#include "platform/Ansi.h"
#include "platform/RunError.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Ansi, RoundTripsUmlautsAndTheEuroSign) {
  const std::string ansi = "\xC4rzte \xFC\xDF \x80 \x84Zitat\x93";
  QString text = fromAnsi(ansi);
  EXPECT_EQ(text, QString::fromUtf8("Ärzte üß € „Zitat“"));
  EXPECT_EQ(toAnsi(text), ansi);
  // Each character outside the code page becomes one question mark, whatever its length in UTF-8.
  EXPECT_EQ(toAnsi(QString::fromUtf8("日本")), "??");
}

TEST(Ansi, CutsShortStringsAt255) {
  EXPECT_EQ(cut255(std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(cut255("kurz"), "kurz");
}

TEST(RunErrorText, ParsesWholeNumbersOrNamesTheText) {
  EXPECT_EQ(parseInteger("-50"), -50);
  EXPECT_EQ(parseInteger(" 300 "), 300);
  // "40000" is refused although it is all digits, so the range counts as well as the spelling.
  struct Case {
    const char *text;  // Windows-1252
    QString shown;
  } cases[] = {
      {"abc", QStringLiteral("abc")},
      {"", QString()},
      {"12x", QStringLiteral("12x")},
      {"40000", QStringLiteral("40000")},
      {"\xE4\x80", QStringLiteral("\u00e4\u20ac")},
  };
  for (const Case &c : cases) {
    try {
      parseInteger(c.text);
      // Reached when nothing was thrown.
      ADD_FAILURE() << c.text;
    } catch (const RunError &error) {
      EXPECT_EQ(error.text(), QStringLiteral("'%1' ist kein g\u00fcltiger Integerwert").arg(c.shown));
    }
  }
}
