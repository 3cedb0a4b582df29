#include "platform/Ansi.h"
#include "platform/RunError.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Ansi, RoundTripsUmlautsAndTheEuroSign) {
  const std::string ansi = "\xC4rzte \xFC\xDF \x80 \x84Zitat\x93";
  QString text = fromAnsi(ansi);
  EXPECT_EQ(text, QString::fromUtf8("Ärzte üß € „Zitat“"));
  EXPECT_EQ(toAnsi(text), ansi);
  EXPECT_EQ(toAnsi(QString::fromUtf8("日本")), "??");
}

TEST(Ansi, CutsShortStringsAt255) {
  EXPECT_EQ(cut255(std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(cut255("kurz"), "kurz");
}

TEST(RunErrorText, ParsesWholeNumbersOrNamesTheText) {
  EXPECT_EQ(parseInteger("-50"), -50);
  EXPECT_EQ(parseInteger(" 300 "), 300);
  for (const char *bad : {"abc", "", "12x", "40000"}) {
    try {
      parseInteger(bad);
      ADD_FAILURE() << bad;
    } catch (const RunError &error) {
      EXPECT_EQ(std::string(error.what()), "'" + std::string(bad) + "' ist kein g\xFCltiger Integerwert");
    }
  }
}
