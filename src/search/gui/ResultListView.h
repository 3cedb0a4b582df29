#pragma once
// The result list's view: the right mouse button opens the context menu on the selected
// line without moving the selection, and no mouse action takes the selection away. Its
// lines, like those of the details panel, are exactly one font height high, so that the
// list can be sized to whole lines.
//
// All lines are alike, so the view finds a line's place by arithmetic: laying out, showing,
// growing and scrolling cost the same for a million lines as for a thousand, where
// QListView's own layout walks every line. Its geometry is the one QListView gives a list
// without spacing, grid, wrapping or hidden rows, with uniform item sizes: each line as
// high as the delegate's hint for the last line, and as wide as that hint or the viewport,
// whichever is wider; the vertical scroll bar steps by lines unless the style scrolls by
// pixels.
#include <QListView>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace mainwin {

class FontLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class ResultListView : public QListView {
  Q_OBJECT
 public:
  explicit ResultListView(QWidget *parent = nullptr);

  // The height of one line, and the widget height that shows `lines` whole lines.
  int lineHeight() const;
  int heightForLines(int lines) const;

  QRect visualRect(const QModelIndex &index) const override;
  QModelIndex indexAt(const QPoint &point) const override;
  void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;
  void reset() override;

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event = nullptr) const override;

  void rowsInserted(const QModelIndex &parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
  void updateGeometries() override;
  bool viewportEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection &selection) const override;

 private:
  // Lines `first` to `last`; none when last < first.
  struct Lines {
    int first = 0;
    int last = -1;
  };

  int lineCount() const;
  QModelIndex line(int row) const;
  bool isLineEnabled(int row) const;
  bool scrollsByLines() const { return verticalScrollMode() == ScrollPerItem; }
  // The delegate's hint for the last line, measured once per layout.
  QSize lineSize() const;
  int lineStep() const;
  int contentsWidth() const;
  int contentsHeight() const;
  // A line's rectangle, and the lines a rectangle meets, in contents coordinates.
  QRect lineRect(int row) const;
  Lines linesMeeting(const QRect &area) const;
  int lineAtContentsPoint(int x, int y) const;
  // The enabled line nearest to `current` among those `area` meets, not `current` itself.
  QModelIndex closestLine(const QModelIndex &current, const QRect &area) const;
  int verticalScrollToValue(int row, const QRect &rect, ScrollHint hint) const;
  void layOutPending() const;
  void layOutScrollBars();

  mutable QSize lineSize_;
  QPersistentModelIndex hover_;
};

}  // namespace mainwin
