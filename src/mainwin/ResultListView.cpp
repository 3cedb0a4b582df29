/*
 * A list view that does its own geometry in place of QListView's layout: each line is one font
 * height tall, so positions follow from the row number by multiplication. The vertical scroll bar
 * counts lines and the horizontal one pixels; lineAtY, visualRect, painting and selection all
 * convert through verticalOffset and horizontalOffset. doItemsLayout measures the text width, and
 * updateGeometries derives the scroll ranges from it. The overrides for mouse, selection and
 * accessibility replace base behaviour that would deselect a line or consult the unused layout.
 */
#include "mainwin/ResultListView.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace mainwin {

// Drops the height the style would add around the text. It has to match lineHeight(), by which the
// view places the lines.
QSize FontLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
}

ResultListView::ResultListView(QWidget *parent) : QListView(parent) {
  // setItemDelegate takes no ownership; the view deletes the delegate as its parent.
  setItemDelegate(new FontLineDelegate(this));
  setVerticalScrollMode(ScrollPerItem);
}

// At least 1, since other methods divide by it.
int ResultListView::lineHeight() const { return std::max(1, fontMetrics().height()); }

// The widget height that shows this many whole lines: 10 lines of 16 pixels with a frame of 1 need
// 162.
int ResultListView::heightForLines(int lines) const { return lines * lineHeight() + 2 * frameWidth(); }

int ResultListView::lines() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// A line cut off at the bottom does not count: 100 pixels at 16 a line give 6. The minimum of 1
// keeps paging and scrolling moving in a very low window.
int ResultListView::wholeLinesShown() const { return std::max(1, viewport()->height() / lineHeight()); }

int ResultListView::topLine() const { return verticalScrollBar()->value(); }

int ResultListView::lineAtY(int y) const {
  int offset = y + verticalOffset();
  return offset < 0 ? -1 : offset / lineHeight();
}

QModelIndex ResultListView::lineIndex(int line) const {
  if (!model() || line < 0 || line >= lines()) return {};
  return model()->index(line, modelColumn(), rootIndex());
}

// A line reaches at least across the viewport, so a click to the right of a short text still hits
// it.
int ResultListView::lineWidth() const { return std::max(lineWidth_, viewport()->width()); }

QRect ResultListView::visualRect(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      index.column() != modelColumn() || index.row() >= lines())
    return {};
  return {-horizontalOffset(), index.row() * lineHeight() - verticalOffset(), lineWidth(), lineHeight()};
}

QModelIndex ResultListView::indexAt(const QPoint &point) const {
  if (point.x() + horizontalOffset() < 0 || point.x() + horizontalOffset() >= lineWidth()) return {};
  return lineIndex(lineAtY(point.y()));
}

void ResultListView::scrollTo(const QModelIndex &index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()) return;
  int line = index.row(), shown = wholeLinesShown(), top = topLine();
  switch (hint) {
    case EnsureVisible:
      if (line < top)
        top = line;
      else if (line >= top + shown)
        top = line - shown + 1;
      break;
    case PositionAtTop:
      top = line;
      break;
    case PositionAtBottom:
      top = line - shown + 1;
      break;
    case PositionAtCenter:
      top = line - shown / 2;
      break;
  }
  // The bar clamps the value to its range, so a negative top or one too far down needs no check
  // above.
  verticalScrollBar()->setValue(top);
}

void ResultListView::doItemsLayout() {
  // Lines are as wide as the last one's text, as the base class lays out uniform lines;
  // nothing else needs laying out.
  lineWidth_ = 0;
  if (int count = lines(); count > 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QModelIndex last = lineIndex(count - 1);
    lineWidth_ = itemDelegateForIndex(last)->sizeHint(option, last).width();
  }
  // Comes last because it calls updateGeometries, which needs the new lineWidth_.
  QAbstractItemView::doItemsLayout();  // NOLINT(bugprone-parent-virtual-call): past QListView's layout
}

void ResultListView::mousePressEvent(QMouseEvent *event) {
  // A right click is consumed here, so it changes neither the selection nor the current line.
  if (event->button() == Qt::RightButton) {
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
  if (!mouse) return command;
  // A click below the last line, or a Ctrl+click on the selected one, would deselect.
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  // Turned into a plain selection of the clicked line, so a Ctrl+click selects that line instead
  // of toggling it.
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
    return QItemSelectionModel::ClearAndSelect;
  return command;
}

// Returns the target line and leaves moving there to the base class. The modifiers are ignored, an
// empty list gives an invalid index, and without a current line any key leads to the first.
QModelIndex ResultListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  int count = lines();
  if (count == 0) return {};
  QModelIndex current = currentIndex();
  if (!current.isValid()) return lineIndex(0);
  int line = current.row();
  // A page keeps one line of the last page in sight.
  int page = std::max(1, wholeLinesShown() - 1);
  switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
      --line;
      break;
    case MoveDown:
    case MoveNext:
      ++line;
      break;
    case MovePageUp:
      line -= page;
      break;
    case MovePageDown:
      line += page;
      break;
    case MoveHome:
      line = 0;
      break;
    case MoveEnd:
      line = count - 1;
      break;
    case MoveLeft:
    case MoveRight:
      break;
  }
  return lineIndex(std::clamp(line, 0, count - 1));
}

int ResultListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int ResultListView::verticalOffset() const { return topLine() * lineHeight(); }

// The rectangle is in viewport coordinates and is cut to the existing lines. If it touches none,
// the empty selection is still passed on, because a command such as ClearAndSelect then has to
// clear the old one.
void ResultListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  QRect lineArea = rect.normalized();
  QItemSelection selection;
  int count = lines();
  int first = std::max(0, lineAtY(lineArea.top()));
  int last = std::min(count - 1, lineAtY(lineArea.bottom()));
  bool across = lineArea.right() + horizontalOffset() >= 0 && lineArea.left() + horizontalOffset() < lineWidth();
  if (across && first <= last) selection.select(lineIndex(first), lineIndex(last));
  selectionModel()->select(selection, command);
}

QRegion ResultListView::visualRegionForSelection(const QItemSelection &selection) const {
  QRegion region;
  int top = topLine(), bottom = top + wholeLinesShown();
  for (const QItemSelectionRange &range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    int first = std::max(range.top(), top), last = std::min(range.bottom(), bottom);
    if (first > last) continue;
    QRect from = visualRect(lineIndex(first)), to = visualRect(lineIndex(last));
    region += from.united(to);
  }
  return region;
}

void ResultListView::updateGeometries() {
  int count = lines();
  int shown = wholeLinesShown();
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(shown);
  verticalScrollBar()->setRange(0, std::max(0, count - shown));
  horizontalScrollBar()->setSingleStep(lineHeight());
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, count > 0 ? std::max(0, lineWidth_ - viewport()->width()) : 0);
  QAbstractItemView::updateGeometries();  // NOLINT(bugprone-parent-virtual-call): QListView's sets the bars
}

void ResultListView::scrollContentsBy(int dx, int dy) {
  // The vertical bar counts lines.
  scrollDirtyRegion(dx, dy * lineHeight());
  // dx is in pixels already and dy in lines: scrolling down by two lines gives dy -2, which moves
  // the picture by -32 pixels at 16 a line.
  viewport()->scroll(dx, dy * lineHeight());
}

bool ResultListView::viewportEvent(QEvent *event) {
  // The base class keeps the line under the mouse to itself; it is followed here for
  // painting, and the base class repaints the lines it leaves and enters.
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      // The cast holds for these two event types alone; the leave events below need no position
      // and just clear hover_.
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
  if (!model() || !itemDelegate()) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const QStyle::State state = option.state;
  const bool enabled = state & QStyle::State_Enabled;
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QModelIndex hover = hover_;
  // Only the lines touching the area to be repainted are drawn. Below the last line the loop has
  // nothing to do and the background stays.
  int first = std::max(0, lineAtY(event->rect().top()));
  int last = std::min(lines() - 1, lineAtY(event->rect().bottom()));
  for (int line = first; line <= last; ++line) {
    QModelIndex index = lineIndex(line);
    option.rect = visualRect(index);
    // Starts each line from the common state, so that the selection or focus flag of one line does
    // not carry over to the next.
    option.state = state;
    if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    // Uses the active colours even when the window is inactive, so the selected line keeps its
    // look; a disabled view keeps its own colour group.
    if (enabled) option.palette.setCurrentColorGroup(QPalette::Normal);
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    option.state.setFlag(QStyle::State_MouseOver, index == hover);
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

void ResultListView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  // QListView's own would ask its layout, which this view does not keep, for the child; the
  // same holds for the selection below.
  if (QAccessible::isActive() && current.isValid() && hasFocus()) {
    QAccessibleEvent focusEvent(this, QAccessible::Focus);
    focusEvent.setChild(current.row());
    QAccessible::updateAccessibility(&focusEvent);
  }
  QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
}

void ResultListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
  if (QAccessible::isActive()) {
    // value(0) returns an invalid index for an empty list, so a change that only adds or only
    // removes reports just that side. One line is reported for each side.
    QModelIndex added = selected.indexes().value(0);
    if (added.isValid()) {
      QAccessibleEvent event(this, QAccessible::SelectionAdd);
      event.setChild(added.row());
      QAccessible::updateAccessibility(&event);
    }
    QModelIndex removed = deselected.indexes().value(0);
    if (removed.isValid()) {
      QAccessibleEvent event(this, QAccessible::SelectionRemove);
      event.setChild(removed.row());
      QAccessible::updateAccessibility(&event);
    }
  }
  QAbstractItemView::selectionChanged(selected, deselected);  // NOLINT(bugprone-parent-virtual-call)
}

}  // namespace mainwin
