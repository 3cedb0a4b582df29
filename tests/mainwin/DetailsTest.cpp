/*
 * Drives a whole main window with key presses and mouse clicks and checks which line is selected,
 * what the detail panel says and how the list scrolls. Each fixture writes its data files before
 * start(), then the tests read back SelectedLine() and detailLines(). One group works on three
 * providers with a small language table, the other on 500 generated ones whose address gives away
 * their line. Rectangles from visualRect() hold only until the list scrolls or is resized.
 */
#include "support/MainWindowFixture.h"

#include "search/SearchCriteria.h"

#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <cstdio>

using namespace testing_support;
using namespace mainwin;
using catalog::ProviderEntry;

class DetailsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    writeCatalog({{"Alpha", "http://alpha.de", "RE", "D", "Erstes Info", "5 EUR", "Standard"},
                  {"Anton", "http://anton.de", "RE", "DE", "", "", ""},
                  {"Axel", "http://axel.de", "RE", "X", "", "", ""}});
    writeCategories({"[Sprache]", "1=Deutsch;D", "2=Xanadu;X", "3=Auch X;X"});
    start();
  }
};

TEST_F(DetailsTest, PanelShowsTheSelectedProvider) {
  EXPECT_EQ(detailLines(), (QStringList{QStringLiteral("Adresse: http://alpha.de"), QStringLiteral("Sprache: Deutsch"),
                                        QString::fromUtf8("Gebühr : 5 EUR"), QStringLiteral("Infos  : Erstes Info")}));
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_EQ(form->SelectedLine(), 1);
  EXPECT_EQ(detailLines()[1], QStringLiteral("Sprache: ")) << "'DE' is no code of the table";
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_EQ(detailLines()[1], QStringLiteral("Sprache: Auch X")) << "the later of two equal codes wins";
}

TEST_F(DetailsTest, ContextMenuShowsTheEntriesOfTheCriterion) {
  // The popup handler is called directly before the flags are read, so each call reflects the
  // criterion chosen at that moment.
  auto visible = [this] {
    form->NetPopupMenuPopup();
    std::vector<bool> v;
    for (QAction *a : form->PopupItems) v.push_back(a->isVisible());
    return v;
  };
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, true, true, true, true, false, true, true}));
  chooseCriterion(CritFavourites);
  // Compared with the vector above, entries 0 and 5 go, 1 and 6 come, and the other five stay. An
  // entry inserted into the menu would shift these positions.
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, true, true, true, false, true, true, true}));
  EXPECT_EQ(form->PopupItems[6]->text(), QString::fromUtf8("Alle &priv. Favoriten löschen"));
}

TEST_F(DetailsTest, LeftClickSelectsAndShowsRightButtonLeavesTheSelection) {
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  QRect first = form->ListBox1->visualRect(form->ResultModel->index(0));
  QTest::mouseClick(form->ListBox1->viewport(), Qt::RightButton, {}, first.center());
  EXPECT_EQ(form->SelectedLine(), 1);
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(form->SelectedLine(), 0);
  EXPECT_EQ(detailLines().value(0), QStringLiteral("Adresse: http://alpha.de")) << "a click shows the details";
  QRect third = form->ListBox1->visualRect(form->ResultModel->index(2));
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(detailLines().value(0), QStringLiteral("Adresse: http://axel.de"));
}

TEST_F(DetailsTest, MainKeyboardPlusOpensNoFavouriteDialog) {
  QTest::keyClick(form->ListBox1, Qt::Key_Plus);
  EXPECT_TRUE(platform::ModalRunner::undrivenDialogs().isEmpty());
  // Both plus keys arrive as Qt::Key_Plus, so the keypad modifier is all that tells them apart.
  QTest::keyClick(form->ListBox1, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(platform::ModalRunner::undrivenDialogs(), QStringList{QStringLiteral("PrivAddForm")})
      << "the keypad's + opens the add dialog";
}

TEST_F(DetailsTest, NoMouseClickTakesTheSelectionAway) {
  // The extra height leaves empty space under the three lines, and the events must be processed
  // before any rectangle is read, or it could belong to the old layout.
  form->resize(form->width(), 600);
  QCoreApplication::processEvents();
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  ASSERT_EQ(form->SelectedLine(), 1);
  QRect last = form->ListBox1->visualRect(form->ResultModel->index(2));
  QPoint belowTheLines(last.center().x(), last.bottom() + 2 * last.height());
  ASSERT_LT(belowTheLines.y(), form->ListBox1->viewport()->height());
  QRect second = form->ListBox1->visualRect(form->ResultModel->index(1));
  struct Case {
    const char *what;
    QPoint at;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"click below the last line", belowTheLines, {}},
      {"Ctrl+click below the last line", belowTheLines, Qt::ControlModifier},
      {"Ctrl+click on the selected line", second.center(), Qt::ControlModifier},
  };
  for (const Case &c : cases) {
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, c.modifiers, c.at);
    EXPECT_EQ(form->SelectedLine(), 1) << c.what;
    EXPECT_EQ(detailLines().value(0), QStringLiteral("Adresse: http://anton.de")) << c.what;
  }
}

class LongListTest : public MainWindowTest {
 protected:
  static constexpr int Lines = 500;
  void SetUp() override {
    std::vector<ProviderEntry> entries;
    for (int i = 0; i < Lines; ++i) {
      char name[32], address[32];
      // Padding to three digits keeps text order and number order the same, so line i shows
      // provider i; unpadded, 10 would sort before 2.
      std::snprintf(name, sizeof name, "Anbieter %03d", i);
      std::snprintf(address, sizeof address, "http://a%03d.de", i);
      entries.push_back({name, address, "RE", "D", "", "", ""});
    }
    writeCatalog(entries);
    start();
    ASSERT_EQ(form->ResultCount(), std::size_t(Lines));
    form->ListBox1->setFocus();
  }
  QRect lineRect(int line) const { return form->ListBox1->visualRect(form->ResultModel->index(line)); }
  bool inSight(int line) const { return form->ListBox1->viewport()->rect().contains(lineRect(line)); }
  // Counts whole lines only: 310 pixels with lines of 15 give 20, the part line being dropped.
  int shown() const { return form->ListBox1->viewport()->height() / lineRect(0).height(); }
  QString shownAddress() const { return detailLines().value(0); }
};

TEST_F(LongListTest, KeysMoveByLinesAndPagesAndKeepTheSelectedLineInSight) {
  ASSERT_GT(shown(), 2);
  // A page move keeps one line of overlap. With 20 lines shown a page is 19, and the table below
  // runs 499, 480, 479, 0, 19, 38, 39, 0, 0. Each key starts where the last one stopped, so the
  // order of the cases matters.
  const int page = shown() - 1;
  struct Case {
    Qt::Key key;
    int line;
  } cases[] = {
      {Qt::Key_End, Lines - 1}, {Qt::Key_PageUp, Lines - 1 - page}, {Qt::Key_Up, Lines - 2 - page}, {Qt::Key_Home, 0},
      {Qt::Key_PageDown, page}, {Qt::Key_PageDown, 2 * page},       {Qt::Key_Down, 2 * page + 1},   {Qt::Key_Home, 0},
      {Qt::Key_Up, 0},
  };
  for (const Case &c : cases) {
    QTest::keyClick(form->ListBox1, c.key);
    EXPECT_EQ(form->SelectedLine(), c.line) << c.key;
    EXPECT_TRUE(inSight(c.line)) << c.key;
    EXPECT_EQ(shownAddress(), QStringLiteral("Adresse: http://a%1.de").arg(c.line, 3, 10, QLatin1Char('0'))) << c.key;
  }
  QTest::keyClick(form->ListBox1, Qt::Key_End);
  EXPECT_EQ(form->ListBox1->verticalScrollBar()->value(), Lines - shown()) << "the last line stands at the bottom";
}

TEST_F(LongListTest, AScrolledListShowsClicksAndPaintsTheLineUnderTheMouse) {
  QScrollBar *bar = form->ListBox1->verticalScrollBar();
  EXPECT_EQ(bar->maximum(), Lines - shown());
  bar->setValue(200);
  EXPECT_EQ(lineRect(200).top(), 0);
  EXPECT_FALSE(inSight(199));
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, lineRect(202).center());
  EXPECT_EQ(form->SelectedLine(), 202);
  EXPECT_EQ(shownAddress(), QStringLiteral("Adresse: http://a202.de"));
  EXPECT_EQ(bar->value(), 200) << "a click on a line in sight does not scroll";

  // The selected line is painted highlighted where it stands, its neighbours are not.
  QImage image = form->ListBox1->viewport()->grab().toImage();
  QColor base = form->ListBox1->palette().color(QPalette::Base);
  // Gives the share of a line's pixels in the plain background colour. Text covers the smaller
  // part of an ordinary line, so its share stays above one half, while the highlight fills the
  // band and pushes it below.
  auto baseShare = [&](int line) {
    QRect band = lineRect(line).intersected(image.rect());
    int baseCount = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x) baseCount += QColor(image.pixel(x, y)) == base;
    return double(baseCount) / (band.width() * band.height());
  };
  EXPECT_GT(baseShare(201), 0.5);
  EXPECT_LT(baseShare(202), 0.5);
  EXPECT_GT(baseShare(203), 0.5);
}
