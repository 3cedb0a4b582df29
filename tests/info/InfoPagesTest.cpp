// The information pages on small files in the program directory, opened as the user opens
// them and worked through their buttons; and the shipped texts, read through the pages.
#include "PageDriver.h"

#include "catalog/Publisher.h"
#include "info/gui/TAnbieterForm.h"
#include "info/gui/TProgInfoForm.h"
#include "info/gui/TUseForm.h"
#include "platform/Ansi.h"
#include "support/MessageRecorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

using namespace testing_support;
using info::TAnbieterForm;
using info::TProgInfoForm;
using info::TUseForm;
using info_test::memoLines;
using platform::MsgType;

namespace {

// Compares the resolved text colour with pure red, so a label in some other shade of red counts as
// not chosen.
bool isRed(const QLabel *label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }

// For each label, whether it is red.
std::vector<bool> redLabels(const TUseForm &page) {
  // Element 0 belongs to label 1, the same shift that onlyRed makes, so the two results can be
  // compared whole.
  std::vector<bool> red;
  for (int n = 1; n <= 7; ++n) red.push_back(isRed(page.label(n)));
  return red;
}

// The value redLabels must give when label n is the chosen one: onlyRed(3) is false, false, true
// and four times false. Comparing all seven also catches a label that stayed red after another
// button was clicked. n has to lie in 1 to 7, because the element is written without a bounds
// check.
std::vector<bool> onlyRed(int n) {
  std::vector<bool> red(7, false);
  red[std::size_t(n - 1)] = true;
  return red;
}

}  // namespace

// Base of the page tests. The directory and the recorder are members, while a page is a local
// variable of a test body, so the page is destroyed while both still exist.
class PageTest : public ::testing::Test {
 protected:
  ProgramDirFixture program;
  MessageRecorder messages;

  PageTest() { platform::ModalRunner::enableTestMode(); }

  template <typename Page>
  std::unique_ptr<Page> open() {
    // The files that a page reads must be written before this call: the tests look at the memo and
    // the messages straight after it, with no further step in between.
    auto page = std::make_unique<Page>();
    page->show();
    return page;
  }
  // Also true for a directory of that name, so the test that plants one looks into the directory
  // instead.
  bool scratchLeft() const { return std::filesystem::exists(program.file("NETTEMP.TXT")); }
};

class UseFormTest : public PageTest {
 protected:
  // The titles of the buttons that show.
  static QStringList shownTitles(const TUseForm &page) {
    // isHidden() asks whether the button itself was hidden, whatever the state of its parents. The
    // titles are taken from the labels, so one that was cut to fit would appear here in its cut
    // form.
    QStringList titles;
    for (int n = 1; n <= 7; ++n)
      if (!page.button(n)->isHidden()) titles << page.label(n)->text();
    return titles;
  }
};

TEST_F(UseFormTest, ThreeSectionsGiveThreeButtonsAndEachShowsItsText) {
  // The octal escapes are the Windows-1252 bytes of ü and ß; an octal escape ends after three
  // digits, while a hexadecimal one would swallow the e that follows. The "b" is added after
  // crlf(), so the file stops without a line end and the last section must still give both its
  // lines.
  program.write("NETINFO.TXT", crlf({"Vorspann, nie zu sehen", "[Gr\374\337e]", "Zeile eins", "", "Zeile drei",
                                     "[Ohne Klammer", "Text zwei", "[Letzte]", "a"}) +
                                   "b");
  auto page = open<TUseForm>();
  EXPECT_EQ(shownTitles(*page),
            (QStringList{QString::fromUtf8("Grüße"), QStringLiteral("Ohne Klammer"), QStringLiteral("Letzte")}));
  EXPECT_EQ(page->Button2->accessibleName(), QStringLiteral("Ohne Klammer"));
  EXPECT_EQ(memoLines(*page->Memo1),
            (QStringList{QStringLiteral("Zeile eins"), QString(), QStringLiteral("Zeile drei")}));
  // Nothing has been clicked yet: opening the page chooses the first section by itself.
  EXPECT_EQ(redLabels(*page), onlyRed(1));
  EXPECT_FALSE(scratchLeft());

  // The third section is asked for before the second, so a page that could only move forward
  // through the file would fail here.
  page->Button3->click();
  EXPECT_EQ(memoLines(*page->Memo1), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(redLabels(*page), onlyRed(3));
  page->Button2->click();
  EXPECT_EQ(memoLines(*page->Memo1), QStringList{QStringLiteral("Text zwei")});
  EXPECT_EQ(redLabels(*page), onlyRed(2));
  EXPECT_FALSE(scratchLeft());
  EXPECT_TRUE(messages.boxes().empty());
}

// A title longer than its label shows its beginning with an ellipsis, and whole as the tool
// tip; every line of what the label shows stands inside it.
TEST_F(UseFormTest, ALongTitleIsCutWithAnEllipsisAndShownWholeAsToolTip) {
  // Plain ASCII on purpose of the next line: toStdString() gives UTF-8, which equals the
  // Windows-1252 bytes of the file only for such characters.
  const QString longTitle =
      QStringLiteral("Suchmaschinen, Kataloge und Verzeichnisse im Internet und wie man sie am besten benutzt");
  program.write("NETINFO.TXT", crlf({"[" + longTitle.toStdString() + "]", "Text", "[Kurz]", "Text"}));
  auto page = open<TUseForm>();
  // With LINKORB_SHOT set to a path, a picture of the page is saved there. The wait lets the event
  // loop run before the picture is taken, and the checks below are made either way.
  if (const char *shot = std::getenv("LINKORB_SHOT")) {
    QTest::qWait(200);
    page->grab().save(QString::fromLocal8Bit(shot));
  }
  QLabel *label = page->Label1;
  // The ellipsis is one character, not three dots, so chopped(1) below removes all of it and
  // leaves a plain beginning of the title.
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
  EXPECT_TRUE(longTitle.startsWith(label->text().chopped(1)));
  // Wraps the text at the label's own width but leaves 1000 pixels of height, so the result is the
  // height the text needs and not the height it was given.
  const QRect shown =
      label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text());
  EXPECT_LE(shown.height(), label->height());
  EXPECT_EQ(label->toolTip(), longTitle);
  EXPECT_EQ(page->Button1->accessibleName(), longTitle);
  EXPECT_EQ(page->Label2->text(), "Kurz");
  // A title that fits whole gets no tool tip.
  EXPECT_EQ(page->Label2->toolTip(), "");
}

TEST_F(UseFormTest, NineSectionsGiveSevenButtons) {
  std::vector<std::string> lines;
  // Each pass adds a header and its text: i = 3 adds "[Teil 3]" and "Text 3".
  for (int i = 1; i <= 9; ++i)
    lines.insert(lines.end(), {"[Teil " + std::to_string(i) + "]", "Text " + std::to_string(i)});
  program.write("NETINFO.TXT", crlf(lines));
  auto page = open<TUseForm>();
  QStringList expected;
  for (int i = 1; i <= 7; ++i) expected << QStringLiteral("Teil %1").arg(i);
  EXPECT_EQ(shownTitles(*page), expected);
  // The last button must stop at the eighth header; otherwise the texts of sections 8 and 9 would
  // be appended to its own.
  page->Button7->click();
  EXPECT_EQ(memoLines(*page->Memo1), QStringList{QStringLiteral("Text 7")});
}

TEST_F(UseFormTest, MissingFileIsReportedOnceAndLeavesThePageEmpty) {
  auto page = open<TUseForm>();
  // An assertion that ends the test, because boxes()[0] below needs at least one message.
  // Comparing with a list of one also rules out a second report.
  ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Datei NETINFO.TXT nicht gefunden.")});
  EXPECT_EQ(messages.boxes()[0].type, MsgType::Information);
  EXPECT_EQ(shownTitles(*page), QStringList());
  EXPECT_TRUE(page->Memo1->toPlainText().isEmpty());
  EXPECT_FALSE(scratchLeft());
}

TEST_F(UseFormTest, ScratchFileThatCannotBeCreatedIsReportedAndTheMemoStaysEmpty) {
  program.write("NETINFO.TXT", crlf({"[Eins]", "Text"}));
  // A directory under the scratch file's name makes creating the file fail whatever rights the
  // user running the tests has.
  std::filesystem::create_directory(program.file("NETTEMP.TXT"));
  auto page = open<TUseForm>();
  ASSERT_EQ(
      messages.texts(),
      QStringList{
          QStringLiteral("Kann nicht nach %1 schreiben").arg(QString::fromStdString(program.file("NETTEMP.TXT")))});
  EXPECT_EQ(messages.boxes()[0].type, MsgType::Error);
  EXPECT_TRUE(page->Memo1->toPlainText().isEmpty());
  // The directory must still be there and hold nothing; is_empty() throws if the path is gone.
  EXPECT_TRUE(std::filesystem::is_empty(program.file("NETTEMP.TXT")));
}

using ProgInfoFormTest = PageTest;

TEST_F(ProgInfoFormTest, ShowsTheWholeFile) {
  // The memo may wrap this line on the screen, but memoLines splits at newline characters only, so
  // it has to come back as one line of 300 characters.
  const std::string longLine(300, 'x');
  program.write("PROGINFO.TXT", crlf({"Weitere Programme", "", "Haushaltsbuch f\xFCr jeden Tag", longLine}));
  auto page = open<TProgInfoForm>();
  EXPECT_EQ(memoLines(*page->Memo1),
            (QStringList{QStringLiteral("Weitere Programme"), QString(),
                         QString::fromUtf8("Haushaltsbuch für jeden Tag"), QString::fromStdString(longLine)}));
  EXPECT_TRUE(messages.boxes().empty());
  EXPECT_FALSE(page->isMaximized());
}

TEST_F(ProgInfoFormTest, MissingFileIsReportedOnce) {
  auto page = open<TProgInfoForm>();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Datei PROGINFO.TXT nicht gefunden.")});
  EXPECT_EQ(messages.boxes()[0].type, MsgType::Information);
  EXPECT_TRUE(page->Memo1->toPlainText().isEmpty());
}

class AnbieterFormTest : public PageTest {
 protected:
  // Taken from the catalog's constant, so the expected texts below follow a change of the address.
  QString email = platform::fromAnsi(catalog::publisher::Email);
  std::vector<std::pair<std::string, QWidget *>> lettersOpened;

  // Stands in for open(), which leaves no point between construction and show() at which to set
  // the two callbacks. They note the letter's name and the parent widget instead of opening a
  // form.
  std::unique_ptr<TAnbieterForm> openWithLetters() {
    auto page = std::make_unique<TAnbieterForm>();
    page->OpenWerbeForm = [this](QWidget *parent) { lettersOpened.emplace_back("Werbung", parent); };
    page->OpenAnbRegForm = [this](QWidget *parent) { lettersOpened.emplace_back("Registrierung", parent); };
    page->show();
    return page;
  }
  // The whole state of topic 1, checked again after each way back to it, so a return that resets
  // only part of the page is noticed.
  void expectAdvertisingTopic(const TAnbieterForm &page) {
    EXPECT_EQ(page.Topic, 1);
    EXPECT_TRUE(isRed(page.Label1));
    EXPECT_FALSE(isRed(page.Label2));
    EXPECT_EQ(page.Label3->text(), QString::fromUtf8("Bestellformular für Werbeunterlagen"));
    QStringList lines = memoLines(*page.Memo1);
    EXPECT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.value(1), QString::fromUtf8("auf der Begrüßungsseite von Linkorb stehen"));
    EXPECT_EQ(lines.value(2), QString::fromUtf8("Werbeflächen zur Verfügung, auf denen Sie"));
    EXPECT_EQ(lines.value(5), QString());
    EXPECT_EQ(lines.value(7), QString::fromUtf8("über mehrere verbreitete CD-ROMs sowie"));
    EXPECT_EQ(lines.value(12), QStringLiteral("oder per E-Mail: ") + email + QStringLiteral("."));
  }
};

TEST_F(AnbieterFormTest, OpensAtTheAdvertisingTopicAndSwitchesToRegistration) {
  auto page = openWithLetters();
  expectAdvertisingTopic(*page);
  EXPECT_EQ(page->Label1->text(), QString::fromUtf8("Werbung auf Begrüßungsseite"));

  page->Button2->click();
  EXPECT_EQ(page->Topic, 2);
  EXPECT_TRUE(isRed(page->Label2));
  EXPECT_FALSE(isRed(page->Label1));
  EXPECT_EQ(page->Label3->text(), QStringLiteral("Zum Internet-Registrierungsformular"));
  QStringList lines = memoLines(*page->Memo1);
  EXPECT_EQ(lines.size(), 13);
  EXPECT_EQ(lines.value(0), QStringLiteral("Sehr geehrter Internet-Anbieter,"));
  EXPECT_EQ(lines.value(8), QStringLiteral("e-Mail an mich senden: ") + email);
  EXPECT_EQ(lines.value(12), QString::fromUtf8("Für Ihre Unterstützung vielen Dank!"));

  page->Button1->click();
  expectAdvertisingTopic(*page);
}

TEST_F(AnbieterFormTest, OrderButtonOpensTheTopicsLetterAndReturnsToTheFirstTopic) {
  auto page = openWithLetters();
  page->Button2->click();
  page->BestellButton->click();
  ASSERT_EQ(lettersOpened.size(), 1u);
  EXPECT_EQ(lettersOpened[0], (std::pair<std::string, QWidget *>{"Registrierung", page.get()}));
  expectAdvertisingTopic(*page);

  // No topic is chosen before this click. That the advertising letter opens shows that the first
  // order really reset the topic and not just the labels.
  page->BestellButton->click();
  ASSERT_EQ(lettersOpened.size(), 2u);
  EXPECT_EQ(lettersOpened[1].first, "Werbung");
  expectAdvertisingTopic(*page);
}

// The texts that ship beside the program, as the pages show them.
class ShippedTextsTest : public PageTest {
 protected:
  static std::string shipped(const char *name) { return readBytes(std::string(LINKORB_DATA_DIR "/") + name); }
  static void expectWindowsText(const std::string &bytes) {
    // An ASSERT ends only this helper; the test that called it goes on.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Visits each LF and looks at the byte before it: "a\nb\r\n" stops with byte 1.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
      ASSERT_EQ(bytes[at - 1], '\r') << "a line end without CR at byte " << at;
    // These are single Windows-1252 bytes. German umlauts saved as UTF-8 consist of other bytes,
    // so a text converted by mistake is caught here too.
    EXPECT_NE(bytes.find_first_of("\xE4\xF6\xFC\xC4\xD6\xDC\xDF"), std::string::npos) << "no umlaut";
  }
};

TEST_F(ShippedTextsTest, InternetInformationHasSevenShortSectionsOfNarrowLines) {
  const std::string bytes = shipped("NETINFO.TXT");
  expectWindowsText(bytes);
  EXPECT_EQ(bytes.front(), '[') << "nothing before the first header";
  program.write("NETINFO.TXT", bytes);
  auto page = open<TUseForm>();
  EXPECT_TRUE(messages.boxes().empty());
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    QLabel *label = page->label(n);
    EXPECT_FALSE(page->button(n)->isHidden());
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << "the title fits its label";
    page->button(n)->click();
    const QStringList lines = memoLines(*page->Memo1);
    EXPECT_GT(lines.size(), 3);
    for (const QString &line : lines) EXPECT_LE(line.size(), 54) << line.toStdString();
  }
  // Only the seven headers start with "[", so no text line is taken for a header.
  int headers = bytes.front() == '[' ? 1 : 0;
  // The header at the very beginning has no line end before it and is counted above; this loop
  // adds the others. "[A]\r\nx\r\n[B]\r\n" gives 1 + 1 = 2.
  for (std::size_t at = bytes.find("\n["); at != std::string::npos; at = bytes.find("\n[", at + 1)) ++headers;
  EXPECT_EQ(headers, 7);
  EXPECT_FALSE(scratchLeft());
}

TEST_F(ShippedTextsTest, FurtherProgramsAreShownWhole) {
  const std::string bytes = shipped("PROGINFO.TXT");
  expectWindowsText(bytes);
  program.write("PROGINFO.TXT", bytes);
  auto page = open<TProgInfoForm>();
  EXPECT_TRUE(messages.boxes().empty());
  QString expected = platform::fromAnsi(bytes);
  expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The memo holds no line end after the last line. This works only after the replacement, when
  // that line end is a single character.
  expected.chop(1);
  EXPECT_EQ(page->Memo1->toPlainText(), expected);
}
