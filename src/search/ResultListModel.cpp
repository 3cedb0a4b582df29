/*
 * Shows the result index to Qt's views line by line, reading each name from the catalogue when
 * asked. published_ is the number of lines the views have been told of, and it may lag behind the
 * index while a search adds lines. The index changes first, then the matching publish call brings
 * published_ and the views up to it.
 */
#include "search/ResultListModel.h"

#include "platform/Ansi.h"
#include "search/ProviderLinks.h"

#include <QMimeData>

namespace mainwin {

ResultListModel::ResultListModel(const catalog::Catalog &catalog, const ResultIndex &index, QObject *parent)
    : QAbstractListModel(parent), catalog_(catalog), index_(index) {}

int ResultListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : published_; }

QVariant ResultListModel::data(const QModelIndex &index, int role) const {
  // The index may already be shorter than published_, so both bounds are tested.
  if (!index.isValid() || index.row() >= published_ || std::size_t(index.row()) >= index_.ResultCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  std::size_t row = index_.rowAt(std::size_t(index.row()));
  if (row >= catalog_.count()) return {};
  return platform::fromAnsi(catalog_.get(row, catalog::Field::Name));
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags flags = QAbstractListModel::flags(index);
  return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList ResultListModel::mimeTypes() const {
  return {QStringLiteral("text/plain"), QString::fromLatin1(UriListMime), QString::fromLatin1(MozUrlMime)};
}

QMimeData *ResultListModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty() || !indexes.first().isValid() || std::size_t(indexes.first().row()) >= index_.ResultCount())
    return nullptr;
  // Only the first index counts. The caller owns the returned object; null means there is nothing
  // to drag.
  const std::size_t row = index_.rowAt(std::size_t(indexes.first().row()));
  if (row >= catalog_.count()) return nullptr;
  return providerMimeData(platform::fromAnsi(catalog_.get(row, catalog::Field::Name)),
                          platform::fromAnsi(catalog_.get(row, catalog::Field::Address)))
      .release();
}

void ResultListModel::publishAppended() {
  int total = int(index_.ResultCount());
  // Fewer lines than published cannot be told as an insertion.
  if (total < published_) return publishReset();
  if (total == published_) return;
  // With 100 lines published and 250 in the index, rows 100 to 249 are announced.
  beginInsertRows(QModelIndex(), published_, total - 1);
  published_ = total;
  endInsertRows();
}

void ResultListModel::publishReset() {
  beginResetModel();
  published_ = int(index_.ResultCount());
  endResetModel();
}

// The line has left the index already. published_ must be one above the index's count, so that the
// new count fits the single row announced.
void ResultListModel::publishRemoved(int line) {
  beginRemoveRows(QModelIndex(), line, line);
  published_ = int(index_.ResultCount());
  endRemoveRows();
}

}  // namespace mainwin
