// The result list's view places its lines by arithmetic; it must still look and behave as
// the QListView it replaces. Each case runs the same steps on both, set up as the main
// window sets up its list, and compares what a user meets: the scroll bars, where each
// line is, which line a point hits, where the keys move the current line, and the pixels.
#include "search/gui/ResultListView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>

using mainwin::FontLineDelegate;
using mainwin::ResultListView;

namespace {

QStringList names(int count, int lastLength) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << QStringLiteral("Anbieter %1").arg(i);
  if (count > 0 && lastLength > 0) list.last() = QString(lastLength, QLatin1Char('W'));
  return list;
}

struct Case {
  const char *what;
  int lines;
  int lastLength;   // characters of the last line; 0 keeps it short
  int shownLines;   // whole lines the viewport shows
  int extraPixels;  // and a part of one more
  QAbstractItemView::ScrollMode mode;
};

// One list set up as the main window sets up ListBox1, in a window of its own.
struct List {
  QStringListModel model;
  std::unique_ptr<QListView> view;

  List(std::unique_ptr<QListView> v, const Case &c) : model(names(c.lines, c.lastLength)), view(std::move(v)) {
    if (!dynamic_cast<ResultListView *>(view.get())) view->setItemDelegate(new FontLineDelegate(view.get()));
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    font.setBold(true);
    view->setFont(font);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(c.mode);
    view->setModel(&model);
    const int height = c.shownLines * QFontMetrics(font).height() + c.extraPixels + 2 * view->frameWidth();
    view->resize(260, height);
    // Neither of the two windows takes the focus (and with it a current line) by showing.
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();
  }
};

std::string bar(const QScrollBar *b) {
  std::ostringstream out;
  out << b->minimum() << ".." << b->maximum() << " at " << b->value() << " page " << b->pageStep() << " step "
      << b->singleStep() << (b->isVisible() ? " shown" : " hidden");
  return out.str();
}

std::string rect(const QRect &r) {
  std::ostringstream out;
  out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return out.str();
}

// What the user meets in the list at this moment.
std::string seen(QListView &view) {
  QCoreApplication::processEvents();
  const QAbstractItemModel &model = *view.model();
  const int count = model.rowCount();
  std::ostringstream out;
  out << "viewport " << view.viewport()->width() << "x" << view.viewport()->height() << "\n";
  out << "vertical " << bar(view.verticalScrollBar()) << "\nhorizontal " << bar(view.horizontalScrollBar()) << "\n";
  out << "current " << view.currentIndex().row() << " selected";
  for (const QModelIndex &index : view.selectionModel()->selectedIndexes()) out << " " << index.row();
  out << "\n";
  for (int row : {0, 1, count / 2, count - 2, count - 1})
    if (row >= 0 && row < count) out << "line " << row << " at " << rect(view.visualRect(model.index(row, 0))) << "\n";
  const QRect area = view.viewport()->rect();
  for (QPoint p : {area.topLeft(), area.center(), area.bottomRight(), QPoint(area.right() + 1, 3), QPoint(-1, 3),
                   QPoint(3, area.bottom() + 1)})
    out << "at " << p.x() << "," << p.y() << " line " << view.indexAt(p).row() << "\n";
  return out.str();
}

// The list as painted, with the focus or without; the window shown first took the focus.
QImage pixels(QListView &view, bool focused = false) {
  if (focused) {
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    EXPECT_TRUE(view.hasFocus());
  } else {
    view.clearFocus();
  }
  view.viewport()->repaint();
  return view.grab().toImage();
}

class ResultListViewTest : public ::testing::TestWithParam<Case> {};

TEST_P(ResultListViewTest, LooksAndMovesAsTheListViewItReplaces) {
  const Case &c = GetParam();
  List ours(std::make_unique<ResultListView>(), c);
  List theirs(std::make_unique<QListView>(), c);
  // The window shown first took the focus and with it a current line.
  for (List *list : {&ours, &theirs}) list->view->selectionModel()->clearCurrentIndex();
  ASSERT_EQ(seen(*ours.view), seen(*theirs.view)) << c.what << ": at the start";

  // The keys of ListBox1, the current line starting at the top, then in the middle.
  const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End,   Qt::Key_PageUp,
                          Qt::Key_Up,   Qt::Key_PageUp,   Qt::Key_Home,     Qt::Key_Right, Qt::Key_PageDown};
  for (int start : {0, c.lines / 2}) {
    for (List *list : {&ours, &theirs}) list->view->setCurrentIndex(list->model.index(start, 0));
    for (Qt::Key key : keys) {
      for (List *list : {&ours, &theirs}) QTest::keyClick(list->view.get(), key);
      EXPECT_EQ(seen(*ours.view), seen(*theirs.view)) << c.what << ": from line " << start << ", key " << key;
    }
  }
  EXPECT_EQ(pixels(*ours.view), pixels(*theirs.view)) << c.what << ": painted after the keys";

  // Placing a line, clicking one, and the list growing as a search publishes more lines.
  const std::function<void(List &)> steps[] = {
      [](List &l) { l.view->scrollTo(l.model.index(l.model.rowCount() - 1, 0)); },
      [](List &l) { l.view->scrollTo(l.model.index(l.model.rowCount() / 2, 0), QAbstractItemView::PositionAtCenter); },
      [](List &l) { l.view->scrollTo(l.model.index(l.model.rowCount() / 2, 0), QAbstractItemView::PositionAtBottom); },
      [](List &l) { l.view->scrollTo(l.model.index(l.model.rowCount() / 3, 0), QAbstractItemView::PositionAtTop); },
      [](List &l) { QTest::mouseClick(l.view->viewport(), Qt::LeftButton, {}, l.view->viewport()->rect().center()); },
      [](List &l) { l.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); },
      [](List &l) {
        l.model.setStringList(l.model.stringList() + names(40, 60));
        l.view->scrollToBottom();
      },
  };
  int step = 0;
  for (const auto &apply : steps) {
    apply(ours);
    apply(theirs);
    EXPECT_EQ(seen(*ours.view), seen(*theirs.view)) << c.what << ": step " << step++;
  }
  EXPECT_EQ(pixels(*ours.view), pixels(*theirs.view)) << c.what << ": painted at the end";
  EXPECT_EQ(pixels(*ours.view, true), pixels(*theirs.view, true)) << c.what << ": painted with the focus";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultListViewTest,
    ::testing::Values(Case{"a long list in whole lines", 2000, 0, 12, 0, QAbstractItemView::ScrollPerItem},
                      Case{"a last line wider than the list", 500, 60, 9, 0, QAbstractItemView::ScrollPerItem},
                      Case{"a part of a line below the whole ones", 300, 0, 7, 6, QAbstractItemView::ScrollPerItem},
                      Case{"fewer lines than the list shows", 5, 0, 8, 0, QAbstractItemView::ScrollPerItem},
                      Case{"scrolled by pixels", 400, 0, 10, 3, QAbstractItemView::ScrollPerPixel}),
    [](const ::testing::TestParamInfo<Case> &info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
