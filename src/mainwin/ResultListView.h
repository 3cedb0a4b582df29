#pragma once
// The result list's view: the right mouse button opens the context menu on the selected
// line without moving the selection.
#include <QListView>

namespace mainwin {

class ResultListView : public QListView {
  Q_OBJECT
 public:
  using QListView::QListView;

 protected:
  void mousePressEvent(QMouseEvent *event) override;
};

}  // namespace mainwin
