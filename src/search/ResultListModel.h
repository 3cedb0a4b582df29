#pragma once
// The result list as a model over the result index, so that a result of a million lines
// needs no widget item per line.
#include "catalog/Catalog.h"
#include "search/ResultIndex.h"

#include <QAbstractListModel>

namespace mainwin {

class ResultListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  ResultListModel(const catalog::Catalog &catalog, const ResultIndex &index, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  // A line dragged out carries its provider's address as a copy does.
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::LinkAction; }
  // The view asks for the index of every line it lays out: answered here without the
  // virtual calls of the base class's check.
  QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override {
    if (row < 0 || row >= published_ || column != 0 || parent.isValid()) return {};
    return createIndex(row, column);
  }

  // Tells the view about lines the index gained since the last call.
  void publishAppended();
  // The index was emptied or rebuilt.
  void publishReset();
  // Line `line` was taken out of the index.
  void publishRemoved(int line);

 private:
  const catalog::Catalog &catalog_;
  const ResultIndex &index_;
  int published_ = 0;
};

}  // namespace mainwin
