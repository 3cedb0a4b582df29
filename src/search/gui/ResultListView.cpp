#include "search/gui/ResultListView.h"

#include <QAccessible>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace mainwin {

QSize FontLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  // The height is the bare font height, the same measure lineHeight() uses, so that
  // heightForLines() gives room for whole lines.
  return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
}

ResultListView::ResultListView(QWidget *parent) : QListView(parent) { setItemDelegate(new FontLineDelegate(this)); }

int ResultListView::lineHeight() const { return fontMetrics().height(); }

// Ten lines of 16 pixels in a frame 1 pixel wide need 162.
int ResultListView::heightForLines(int lines) const { return lines * lineHeight() + 2 * frameWidth(); }

void ResultListView::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::RightButton) {
    // The press ends here: the base class never sees it, so a right click changes neither the
    // selection nor the current line.
    event->accept();
    return;
  }
  QListView::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags ResultListView::selectionCommand(const QModelIndex &index,
                                                                     const QEvent *event) const {
  QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
  bool mouse = event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                         event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick);
  // Keys and calls without an event keep the base class's command.
  if (!mouse) return command;
  // A click below the last line, or a Ctrl+click on the selected one, would deselect.
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  // The base class answers a Ctrl+click with Toggle. Replacing it makes the clicked line the
  // selection, whether it was selected before or not.
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
    return QItemSelectionModel::ClearAndSelect;
  return command;
}

// ---- the lines ----

int ResultListView::lineCount() const {
  const QAbstractItemModel *m = model();
  if (!m || m->columnCount(rootIndex()) <= 0) return 0;
  return m->rowCount(rootIndex());
}

QModelIndex ResultListView::line(int row) const {
  // The row is not checked here. An empty list asks for row -1 through lineSize(), which the model
  // must answer with an invalid index.
  return model() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

// An invalid index has no flags and so counts as disabled.
bool ResultListView::isLineEnabled(int row) const { return line(row).flags() & Qt::ItemIsEnabled; }

QSize ResultListView::lineSize() const {
  // An invalid size means "not measured". Without a delegate it stays invalid, and lineStep() then
  // falls back to 1.
  if (!lineSize_.isValid()) {
    // As QListView does with uniform sizes: the last line is likely the widest.
    const QModelIndex sample = line(lineCount() - 1);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QAbstractItemDelegate *delegate = itemDelegateForIndex(sample);
    lineSize_ = delegate ? delegate->sizeHint(option, sample) : QSize();
  }
  return lineSize_;
}

// At least 1, because other methods divide by it.
int ResultListView::lineStep() const { return std::max(1, lineSize().height()); }

int ResultListView::contentsWidth() const {
  // With the horizontal bar switched off nothing can be scrolled sideways, so the contents are
  // taken to be as wide as the viewport.
  return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? viewport()->width() : lineSize().width();
}

// Multiplied in 64 bits and capped: 200 million lines of 16 pixels would be 3.2 billion, beyond
// the largest int.
int ResultListView::contentsHeight() const { return int(std::min<qint64>(INT_MAX, qint64(lineCount()) * lineStep())); }

QRect ResultListView::lineRect(int row) const {
  // In contents coordinates. The line reaches at least across the viewport, so that a click to the
  // right of a short text still hits it.
  return {0, row * lineStep(), std::max(lineSize().width(), viewport()->width()), lineSize().height()};
}

// Like QListView's search of its flow positions: a rectangle meets lines once it reaches
// the left edge, and one that starts on the bottom edge still meets the last line.
ResultListView::Lines ResultListView::linesMeeting(const QRect &area) const {
  const int count = lineCount();
  if (count == 0 || area.right() < 0 || area.top() > contentsHeight()) return {};
  const int step = lineStep();
  Lines lines;
  lines.first = area.top() < 0 ? 0 : std::min(count - 1, area.top() / step);
  // An area wholly above the first line gets -1, which is below `first`, so that loops over the
  // result do not run.
  lines.last = area.bottom() < 0 ? -1 : std::min(count - 1, area.bottom() / step);
  return lines;
}

int ResultListView::lineAtContentsPoint(int x, int y) const {
  // A point is passed as an area of one pixel, so a point on the bottom edge still gives the last
  // line. Callers that need an exact hit must check the rectangle too.
  const Lines lines = linesMeeting(QRect(x, y, 1, 1));
  return lines.last >= lines.first ? lines.last : -1;
}

// The const geometry methods call this before they read offsets or sizes. The cast is needed
// because running the layout changes the view.
void ResultListView::layOutPending() const { const_cast<ResultListView *>(this)->executeDelayedItemsLayout(); }

// ---- layout ----

// The scroll area shows or hides a bar whose range changed only later; a list view lays the
// bars and the viewport out at once, so that the ranges follow from the viewport's final
// size (which a resize of the viewport sets anew through resizeEvent()).
void ResultListView::layOutScrollBars() { setViewportMargins(viewportMargins()); }

void ResultListView::doItemsLayout() {
  // Showing a scroll bar resizes the viewport, which must not start another layout.
  const State oldState = state();
  setState(ExpandingState);
  layOutScrollBars();
  // Emptied before the base class's layout, which calls updateGeometries(): the ranges then come
  // from a fresh measurement.
  lineSize_ = QSize();
  // Not QListView's, which lays out every line.
  QAbstractItemView::doItemsLayout();  // NOLINT(bugprone-parent-virtual-call)
  // The earlier state comes back only after the geometry is settled.
  setState(oldState);
}

void ResultListView::reset() {
  QListView::reset();
  // The sample line belonged to the old contents.
  lineSize_ = QSize();
}

void ResultListView::rowsInserted(const QModelIndex &parent, int start, int end) {
  // New rows can change which line is last and so the sample. The size is dropped first, so that
  // nothing in the base handler uses the old one.
  lineSize_ = QSize();
  QListView::rowsInserted(parent, start, end);
}

void ResultListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) {
  QListView::rowsAboutToBeRemoved(parent, start, end);
  // Here the order is the reverse of rowsInserted(): the rows still exist during the base handler,
  // and a size measured then could come from a line about to go.
  lineSize_ = QSize();
}

// Sets ranges and steps of both bars from the line count and the one line size. The vertical bar
// counts lines when scrollsByLines() holds, else pixels; verticalOffset(), scrollContentsBy() and
// verticalScrollToValue() depend on the same unit.
void ResultListView::updateGeometries() {
  QScrollBar *hbar = horizontalScrollBar();
  QScrollBar *vbar = verticalScrollBar();
  const int count = lineCount();
  if (geometry().isEmpty() || count <= 0) {
    hbar->setRange(0, 0);
    vbar->setRange(0, 0);
  } else {
    const QSize size = lineSize();
    const int width = size.width();
    const int height = contentsHeight();
    // The room there would be with neither bar showing. Testing against the present viewport
    // instead would let a bar that is already visible justify the other.
    const QSize area = contentsRect().marginsRemoved(viewportMargins()).size();
    // Both bars showing as needed can chase each other: a bar the contents need only
    // because the other one takes room is left out.
    const bool bothAsNeeded =
        verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;

    hbar->setSingleStep(width);
    hbar->setPageStep(viewport()->width());
    const bool verticalWanted = height > area.height();
    const bool horizontalWanted = width > area.width() - (verticalWanted ? vbar->width() : 0);
    if (bothAsNeeded && !horizontalWanted)
      hbar->setRange(0, 0);
    else
      hbar->setRange(0, width - viewport()->width());

    if (scrollsByLines()) {
      // When all lines fit, the page is made one larger than the count, so the maximum below is
      // negative and Qt narrows the range to 0. Otherwise only whole lines count: a viewport of
      // 100 with lines of 16 has a page of 6, and of 1000 lines the last top line is 994.
      const int pageLines = height <= viewport()->height() ? count + 1 : viewport()->height() / lineStep();
      vbar->setSingleStep(1);
      vbar->setPageStep(pageLines);
      vbar->setRange(0, count - pageLines);
    } else {
      vbar->setSingleStep(size.height());
      vbar->setPageStep(viewport()->height());
      // The same test as above with the axes exchanged: the horizontal bar takes its height from
      // the room for the lines.
      const bool wideContents = width > area.width();
      const bool tallContents = height > area.height() - (wideContents ? hbar->height() : 0);
      if (bothAsNeeded && !tallContents)
        vbar->setRange(0, 0);
      else
        vbar->setRange(0, height - viewport()->height());
    }
  }
  QAbstractItemView::updateGeometries();  // NOLINT(bugprone-parent-virtual-call): QListView's reads its layout
  layOutScrollBars();
  // Without a range the value stays 0, so a bar that is never shown cannot leave the lines shifted
  // sideways.
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) hbar->setRange(0, 0);
}

// ---- geometry ----

int ResultListView::horizontalOffset() const {
  const QScrollBar *hbar = horizontalScrollBar();
  // In a right-to-left layout the bar's value counts from the right edge: with a maximum of 100,
  // value 0 gives offset 100.
  return isRightToLeft() ? hbar->maximum() - hbar->value() : hbar->value();
}

int ResultListView::verticalOffset() const {
  const int value = verticalScrollBar()->value();
  if (!scrollsByLines() || lineCount() == 0) return value;
  return value > lineCount() ? 0 : value * lineStep();
}

QRect ResultListView::visualRect(const QModelIndex &index) const {
  // An index from another model, parent or column has no place in this view and gets an empty
  // rectangle.
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || index.column() != modelColumn())
    return {};
  layOutPending();
  // Tested after the layout and against the present count, so that an index past the end gets no
  // rectangle.
  if (index.row() >= lineCount()) return {};
  return lineRect(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex ResultListView::indexAt(const QPoint &point) const {
  layOutPending();
  const int row = lineAtContentsPoint(point.x() + horizontalOffset(), point.y() + verticalOffset());
  if (row < 0) return {};
  const QModelIndex index = line(row);
  // The line found can lie beside the point, as on the bottom edge of the list, so the point must
  // also be inside its rectangle.
  return visualRect(index).contains(point) ? index : QModelIndex();
}

void ResultListView::scrollTo(const QModelIndex &index, ScrollHint hint) {
  if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
  const QRect rect = visualRect(index);
  if (!rect.isValid()) return;
  // A line wholly in view is only repainted. Otherwise just the vertical bar moves; scrollTo()
  // does not scroll sideways.
  if (hint == EnsureVisible && viewport()->rect().contains(rect)) {
    viewport()->update(rect);
    return;
  }
  verticalScrollBar()->setValue(verticalScrollToValue(index.row(), rect, hint));
}

// Returns the new value of the vertical bar, in lines or pixels as the bar counts. `rect` is the
// line's place in the viewport at the present value, so in pixels the result is that value plus a
// distance.
int ResultListView::verticalScrollToValue(int row, const QRect &rect, ScrollHint hint) const {
  const QRect area = viewport()->rect();
  const bool above = hint == EnsureVisible && rect.top() < area.top();
  const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
  const int value = verticalScrollBar()->value();
  if (!scrollsByLines()) {
    if (hint == PositionAtTop || above) return value + rect.top();
    // In a viewport of 100, a line from 95 to 110 moves the value by 11. The smaller of the two
    // distances keeps the top of a line in view when it is taller than the viewport.
    if (hint == PositionAtBottom || below) return value + std::min(rect.top(), rect.bottom() - area.height() + 1);
    if (hint == PositionAtCenter) return value + rect.top() - (area.height() - rect.height()) / 2;
    return value;
  }
  if (above)
    hint = PositionAtTop;
  else if (below)
    hint = PositionAtBottom;
  // The line is neither above nor below, so it only sticks out sideways and the value can stay.
  if (hint == EnsureVisible) return std::clamp(value, 0, lineCount());
  // The lines that fit into the viewport with `row` at the bottom.
  const int fitting = std::min(row + 1, std::max(1, area.height() / lineStep()));
  switch (hint) {
    case PositionAtTop:
      return row;
    case PositionAtBottom:
      return row - fitting + 1;
    case PositionAtCenter:
      return row - fitting / 2;
    default:
      return value;
  }
}

void ResultListView::scrollContentsBy(int dx, int dy) {
  // QListView's own handler stops the pending scroll to a clicked line; with no layout of
  // its own it moves nothing.
  QListView::scrollContentsBy(0, 0);
  const int count = lineCount();
  if (count == 0) return;
  if (scrollsByLines()) {
    const int now = std::clamp(verticalScrollBar()->value(), 0, count);
    const int before = std::clamp(now + dy, 0, count);
    dy = (before - now) * lineStep();
  }
  if (isRightToLeft()) dx = -dx;
  // Areas still waiting for a repaint must move along with the picture, so this has to come before
  // the viewport's scroll.
  scrollDirtyRegion(dx, dy);
  viewport()->scroll(dx, dy);
}

// ---- keys, mouse and selection ----

// As QListView measures the way between two lines: along the axis on which one's centre
// lies within the other, else both ways.
static int distanceBetween(const QRect &target, const QRect &candidate) {
  // Lines share one left edge and width, so this case decides for them: rows 3 and 7 with lines of
  // 16 pixels are 64 apart.
  if ((target.center().x() >= candidate.x() && target.center().x() < candidate.right()) ||
      (candidate.center().x() >= target.x() && candidate.center().x() < target.right()))
    return std::abs(candidate.center().y() - target.center().y());
  if ((target.center().y() >= candidate.y() && target.center().y() < candidate.bottom()) ||
      (candidate.center().y() >= target.y() && candidate.center().y() < target.bottom()))
    return std::abs(candidate.center().x() - target.center().x());
  return (candidate.center() - target.center()).manhattanLength();
}

QModelIndex ResultListView::closestLine(const QModelIndex &current, const QRect &area) const {
  const QRect target = lineRect(current.row());
  const Lines lines = linesMeeting(area);
  QModelIndex closest;
  int shortest = INT_MAX;
  for (int row = lines.first; row <= lines.last; ++row) {
    if (row == current.row() || !isLineEnabled(row)) continue;
    const int distance = distanceBetween(target, lineRect(row));
    // Of two lines equally far away the upper one wins, as it is met first. An invalid result
    // means the area holds no other enabled line.
    if (distance < shortest) {
      shortest = distance;
      closest = line(row);
    }
  }
  return closest;
}

QModelIndex ResultListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers /*modifiers*/) {
  const int count = lineCount();
  const QModelIndex current = currentIndex();
  // Without a current line any movement key goes to the first enabled one.
  if (!current.isValid()) {
    for (int row = 0; row < count; ++row)
      if (isLineEnabled(row)) return line(row);
    return {};
  }
  // Single steps need only row numbers, so they come before the layout. They pass over disabled
  // lines and stay put at either end.
  if (cursorAction == MoveUp || cursorAction == MovePrevious) {
    for (int row = current.row() - 1; row >= 0; --row)
      if (isLineEnabled(row)) return line(row);
    return current;
  }
  if (cursorAction == MoveDown || cursorAction == MoveNext) {
    for (int row = current.row() + 1; row < count; ++row)
      if (isLineEnabled(row)) return line(row);
    return current;
  }

  layOutPending();
  const QRect initial = lineRect(current.row());
  // The paging loops below move by the height of this rectangle and would never end with a height
  // of 0.
  if (initial.isEmpty()) return line(0);
  QRect rect = initial;
  const int bottom = contentsHeight();
  switch (cursorAction) {
    case MovePageUp:
      // One line short of a page, as QListView moves, at most to the first line.
      rect.moveTop(rect.top() - viewport()->height() + 2 * rect.height());
      // Held one line below the top, because the loop moves up before it looks. In a viewport of
      // 160 with lines of 16, row 20 starts at 192, moves to 176 and finds row 11; row 3 would
      // start at -80, is held at 16 and finds row 0.
      if (rect.top() < rect.height()) rect.moveTop(rect.height());
      for (;;) {
        rect.translate(0, -rect.height());
        // Each round tries one line further up, past disabled ones, until the top is passed; then
        // the cursor stays.
        if (rect.bottom() <= 0) return current;
        if (rect.top() < 0) rect.setTop(0);
        const QModelIndex found = closestLine(current, rect);
        if (found.isValid()) return found;
      }
    case MovePageDown:
      rect.moveTop(rect.top() + viewport()->height() - 2 * rect.height());
      // The mirror image of paging up: row 20 at 320 starts at 448, moves to 464 and finds row 29.
      // Near the end it is held one line above the bottom, so that the first move reaches the last
      // line.
      if (rect.bottom() > bottom - rect.height()) rect.moveBottom(bottom - rect.height());
      for (;;) {
        rect.translate(0, rect.height());
        if (rect.top() >= bottom) return current;
        if (rect.bottom() > bottom) rect.setBottom(bottom);
        const QModelIndex found = closestLine(current, rect);
        if (found.isValid()) return found;
      }
    case MoveHome:
      return line(0);
    case MoveEnd:
      return line(count - 1);
    default:
      // Every line spans the contents' width: there is none beside it.
      return current;
  }
}

void ResultListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  layOutPending();
  const int dx = horizontalOffset();
  const int dy = verticalOffset();
  QItemSelection selection;
  // A rectangle of one pixel stands for a single point, as from a click.
  if (rect.width() == 1 && rect.height() == 1) {
    const int row = lineAtContentsPoint(rect.x() + dx, rect.y() + dy);
    if (row >= 0 && isLineEnabled(row)) selection.select(line(row), line(row));
  } else if (state() == DragSelectingState) {
    // A rubber band takes the lines it touches, while the case below looks only at the lines under
    // two opposite corners.
    const Lines lines = linesMeeting(rect.translated(dx, dy));
    if (lines.last >= lines.first) selection.select(line(lines.first), line(lines.last));
  } else {
    const int top = lineAtContentsPoint(rect.left() + dx, rect.top() + dy);
    const int bottom = lineAtContentsPoint(rect.right() + dx, rect.bottom() + dy);
    // The corners can come in either order, hence min and max. If one of them hits no enabled
    // line, nothing is added.
    if (top >= 0 && bottom >= 0 && isLineEnabled(top) && isLineEnabled(bottom))
      selection.select(line(std::min(top, bottom)), line(std::max(top, bottom)));
  }
  // Called even with an empty selection: a command that clears must still take effect.
  selectionModel()->select(selection, command);
}

QRegion ResultListView::visualRegionForSelection(const QItemSelection &selection) const {
  QRegion region;
  const QRect area = viewport()->rect();
  for (const QItemSelectionRange &range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    // A range is contiguous, so one rectangle from its first to its last line covers it, at the
    // same cost for two lines or a million.
    const QRect rect(visualRect(line(range.top())).topLeft(), visualRect(line(range.bottom())).bottomRight());
    if (area.intersects(rect)) region += rect;
  }
  return region;
}

// QListView tells assistive tools the line by its place in its own layout, which this view
// does not fill: the row is that place.
void ResultListView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
#if QT_CONFIG(accessibility)
  if (QAccessible::isActive() && current.isValid() && hasFocus()) {
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current.row());
    QAccessible::updateAccessibility(&event);
  }
#endif
  QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
}

void ResultListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
#if QT_CONFIG(accessibility)
  if (QAccessible::isActive()) {
    // Only the first line of a change is announced. For an empty list value(0) gives an invalid
    // index, which the next test skips.
    const QModelIndex added = selected.indexes().value(0);
    if (added.isValid()) {
      QAccessibleEvent event(this, QAccessible::SelectionAdd);
      event.setChild(added.row());
      QAccessible::updateAccessibility(&event);
    }
    const QModelIndex removed = deselected.indexes().value(0);
    if (removed.isValid()) {
      QAccessibleEvent event(this, QAccessible::SelectionRemove);
      event.setChild(removed.row());
      QAccessible::updateAccessibility(&event);
    }
  }
#endif
  QAbstractItemView::selectionChanged(selected, deselected);  // NOLINT(bugprone-parent-virtual-call)
}

// ---- painting ----

bool ResultListView::viewportEvent(QEvent *event) {
  // The line under the mouse, which the base class keeps to itself.
  switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
      // Stored before the base class handles the event; paintEvent() compares each line with it.
      hover_ = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      hover_ = QPersistentModelIndex();
      break;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

void ResultListView::paintEvent(QPaintEvent *event) {
  if (!itemDelegate()) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());

  // Only the lines that the damaged area meets are painted, so the cost does not depend on the
  // length of the list.
  const Lines lines = linesMeeting(event->rect().translated(horizontalOffset(), verticalOffset()));
  const QModelIndex current = currentIndex();
  const QItemSelectionModel *selections = selectionModel();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State state = option.state;
  const bool enabled = state & QStyle::State_Enabled;
  const int maxWidth = std::max(viewport()->width(), contentsWidth());

  for (int row = lines.first; row <= lines.last; ++row) {
    const QModelIndex index = line(row);
    option.rect = visualRect(index);
    option.rect.setWidth(std::min(maxWidth, option.rect.width()));
    // One option object serves all lines, so state and palette group must be set anew for each, or
    // a line would inherit them from the one before.
    option.state = state;
    if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
    if (enabled) {
      const bool lineEnabled = index.flags() & Qt::ItemIsEnabled;
      if (!lineEnabled) option.state &= ~QStyle::State_Enabled;
      option.palette.setCurrentColorGroup(lineEnabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (focus && current == index) {
      option.state |= QStyle::State_HasFocus;
      if (this->state() == EditingState) option.state |= QStyle::State_Editing;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == hover_);
    if (alternatingRowColors()) {
      option.features.setFlag(QStyleOptionViewItem::Alternate, row % 2 != 0);
      // The delegate paints the rest of the line's background.
      const QStyle::State withSelection = option.state;
      // The row's own background is drawn as if unselected, so that the alternating colour appears
      // there; the delegate then gets the selected state back.
      option.state &= ~QStyle::State_Selected;
      style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
      option.state = withSelection;
    }
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

}  // namespace mainwin
