#include "mainwin/ResultListView.h"

#include <QMouseEvent>

namespace mainwin {

void ResultListView::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QListView::mousePressEvent(event);
}

}  // namespace mainwin
