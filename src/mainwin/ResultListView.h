#pragma once
// The result list's view: the right mouse button opens the context menu on the selected
// line without moving the selection, and no mouse action takes the selection away. Its
// lines, like those of the details panel, are exactly one font height high, so that the
// list can be sized to whole lines.
//
// Every line has the same height and stands one below the other, so the view computes
// where a line is instead of laying out every line, as the base class does whenever the
// list changes: a result of a million lines costs nothing to lay out. It scrolls by lines.
#include <QListView>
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

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event = nullptr) const override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection &selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

 private:
  int lines() const;
  // Whole lines the viewport shows, at least one.
  int wholeLinesShown() const;
  int topLine() const;
  // The line at a viewport y, which may lie outside the list.
  int lineAtY(int y) const;
  QModelIndex lineIndex(int line) const;
  int lineWidth() const;
  int lineWidth_ = 0;  // of the last line, as the base class measures uniform lines
  QPersistentModelIndex hover_;
};

}  // namespace mainwin
