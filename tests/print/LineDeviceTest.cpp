// The line device on a fake page: every character 10 dots wide, text 12 dots high (bold
// 14), a character height of 10.
#include "platform/LineDevice.h"

#include <gtest/gtest.h>
#include <memory>

using platform::LineDevice;

namespace {
struct PageSize {
  int width, height;
};

// The device takes ownership of the page and destroys it, so the log is only pointed to and must
// outlive the device.
struct FakePage : platform::PageSurface {
  int width, height;
  std::vector<std::string> *log;
  int page = 1;
  FakePage(PageSize size, std::vector<std::string> *out) : width(size.width), height(size.height), log(out) {}
  void open(const std::string &family) override { log->push_back("open " + family); }
  int pageWidth() const override { return width; }
  int pageHeight() const override { return height; }
  int textHeight(bool bold) const override { return bold ? 14 : 12; }
  int charHeight() const override { return 10; }
  double advance(unsigned char, bool) const override { return 10; }
  // An entry reads page, "@", top of the line, then the text, with '*' before bold text: "1@16 x"
  // is a plain x on page 1 at 16 dots.
  void drawLine(int y, std::string_view text, bool bold) override {
    log->push_back(std::to_string(page) + "@" + std::to_string(y) + (bold ? " *" : " ") + std::string(text));
  }
  void newPage() override { ++page; }
  void close() override { log->push_back("close " + std::to_string(page)); }
  void abandon() override { log->push_back("abandon"); }
};

struct Line {
  std::string text;
  bool bold = false;
};

// The entries in drawn leave out the "open" one, which is the same for all cases and is added in
// the loop.
struct Case {
  const char *what;
  int width, height;
  std::vector<Line> lines;
  std::vector<std::string> drawn;
};
}  // namespace

TEST(LineDevice, StepsPagesBreaksAndStyleOnAFakePage) {
  const Case cases[] = {
      {"a text line steps its height + 2, an empty line the character height",
       1000,
       1000,
       {{"a"}, {""}, {"b"}, {""}, {""}, {"c"}},
       {"1@0 a", "1@24 b", "1@58 c", "close 1"}},
      {"bold is taken per line, with the bold height",
       1000,
       1000,
       {{"T", true}, {"x"}, {"y", true}},
       {"1@0 *T", "1@16 x", "1@30 *y", "close 1"}},
      // After the third line 42 is reached: 60 - 42 < 2 * 14.
      {"a new page when less than two line heights remain, and none after the last line",
       1000,
       60,
       {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}},
       {"1@0 1", "1@14 2", "1@28 3", "2@0 4", "2@14 5", "2@28 6", "close 2"}},
      {"an empty line can end a page", 1000, 60, {{"1"}, {""}, {""}, {""}, {"2"}}, {"1@0 1", "2@10 2", "close 2"}},
      {"a wide line breaks at the last character that fits",
       55,
       1000,
       {{"abcdefghijkl"}, {"vwxyz"}},
       {"1@0 abcde", "1@14 fghij", "1@28 kl", "1@42 vwxyz", "close 1"}},
      {"a line breaks across pages", 30, 45, {{"abcdefg"}}, {"1@0 abc", "1@14 def", "2@0 g", "close 2"}},
      {"a page narrower than one character still prints one per line, one line per page",
       5,
       10,
       {{"ab"}, {"c"}},
       {"1@0 a", "2@0 b", "3@0 c", "close 3"}},
  };
  // For the breaks, a width of 55 holds five characters of 10 dots, as a sixth would need 60. On
  // the page of 30 by 45, "def" ends at 28 and leaves 17 dots, so "g" goes to page 2.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    LineDevice device(std::make_unique<FakePage>(PageSize{c.width, c.height}, &log));
    device.begin("Courier New");
    for (const Line &line : c.lines) {
      // Set before every line, in both directions, so that "x" after the bold "T" is plain again.
      device.setBold(line.bold);
      device.line(line.text);
    }
    device.end();
    std::vector<std::string> expected{"open Courier New"};
    expected.insert(expected.end(), c.drawn.begin(), c.drawn.end());
    EXPECT_EQ(log, expected);
  }
}

TEST(LineDevice, AJobThatFailsPartWayIsAbandonedNotPrinted) {
  std::vector<std::string> log;
  {
    LineDevice device(std::make_unique<FakePage>(PageSize{100, 100}, &log));
    device.begin("Arial");
    device.line("a");
  }
  // The block ends without a call to end(), so the destructor of the device has to abandon the
  // page. The log is read only after that.
  EXPECT_EQ(log, (std::vector<std::string>{"open Arial", "1@0 a", "abandon"}));
}
