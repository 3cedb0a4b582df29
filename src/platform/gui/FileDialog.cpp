#include "platform/gui/FileDialog.h"

#include "platform/gui/ModalRunner.h"

#include <QFileDialog>
#include <QListView>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

namespace platform {
namespace {
FileDialog::Responder &responder() {
  static FileDialog::Responder instance;
  return instance;
}

// Profile folders have long names ("k3x9q2ab.default-esr"): the side bar is made wide enough to
// show each place's name whole, up to a third of a usual screen.
void widenSidebar(QFileDialog &dialog) {
  auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
  if (!sidebar) return;
  constexpr int Widest = 340;
  const int needed =
      sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() + sidebar->verticalScrollBar()->sizeHint().width();
  sidebar->setMinimumWidth(std::min(needed, Widest));
}
// The side bar names a place by its folder; many profiles share a folder name ("Default"),
// so each place gets its own name. The side bar sets the folder's name again whenever the
// file system reports on the folder: the names are then set once more.
void nameSidebarPlaces(QFileDialog &dialog, const std::vector<FilePlace> &places) {
  auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
  if (!sidebar || !sidebar->model()) return;
  QAbstractItemModel *model = sidebar->model();
  auto apply = [&dialog, model, places] {
    const QList<QUrl> urls = dialog.sidebarUrls();
    for (int row = 0; row < model->rowCount() && row < urls.size(); ++row)
      for (const FilePlace &place : places)
        if (!place.name.isEmpty() && urls[row] == QUrl::fromLocalFile(place.path) &&
            model->index(row, 0).data().toString() != place.name)
          model->setData(model->index(row, 0), place.name, Qt::DisplayRole);
  };
  apply();
  QObject::connect(model, &QAbstractItemModel::dataChanged, &dialog, apply);
}

}  // namespace

std::optional<QString> FileDialog::getOpenFileName(QWidget *parent, const FileOpenRequest &request) {
  // With nobody to answer, the dialog is cancelled before it is shown.
  if (ModalRunner::unattended()) return std::nullopt;
  if (responder()) return responder()(request);

  QFileDialog dialog(parent, request.caption, request.directory);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The side bar of the desktop's own dialog cannot be given places.
  if (!request.places.empty()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(request.filters);
  // The labels in German, as every other window of the program.
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("\u00d6&ffnen"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbruch"));
  // The dialog keeps its side bar in Qt's settings for every program: the user's own
  // places go back there, without the profiles offered here.
  const QList<QUrl> ownPlaces = dialog.sidebarUrls();
  if (!request.places.empty()) {
    QList<QUrl> urls = ownPlaces;
    for (const FilePlace &place : request.places) {
      QUrl url = QUrl::fromLocalFile(place.path);
      if (!urls.contains(url)) urls << url;
    }
    dialog.setSidebarUrls(urls);
    nameSidebarPlaces(dialog, request.places);
    widenSidebar(dialog);
  }
  int result = QDialog::Rejected;
  {
    ModalRunner::OpenScope open;
    result = dialog.exec();
  }
  const bool chosen = result == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  dialog.setSidebarUrls(ownPlaces);
  if (!chosen) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> FileDialog::getExistingDirectory(QWidget *parent, FileOpenRequest request) {
  request.chooseDirectory = true;
  if (responder()) return responder()(request);

  QFileDialog dialog(parent, request.caption, request.directory);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Verzeichnis:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Ausw\u00e4hlen"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbruch"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

void FileDialog::setResponder(Responder r) { responder() = std::move(r); }
void FileDialog::clearResponder() { responder() = nullptr; }

}  // namespace platform
