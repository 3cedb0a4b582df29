#include "mainwin/ResultListView.h"

#include <QMouseEvent>

namespace mainwin {

QSize FontLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
}

ResultListView::ResultListView(QWidget *parent) : QListView(parent) { setItemDelegate(new FontLineDelegate(this)); }

int ResultListView::lineHeight() const { return fontMetrics().height(); }

int ResultListView::heightForLines(int lines) const { return lines * lineHeight() + 2 * frameWidth(); }

void ResultListView::mousePressEvent(QMouseEvent *event) {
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
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
    return QItemSelectionModel::ClearAndSelect;
  return command;
}

}  // namespace mainwin
