#pragma once
// The result list's view: the right mouse button opens the context menu on the selected
// line without moving the selection, and no mouse action takes the selection away. Its
// lines, like those of the details panel, are exactly one font height high, so that the
// list can be sized to whole lines.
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

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event = nullptr) const override;
};

}  // namespace mainwin
