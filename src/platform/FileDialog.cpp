/*
 * Asks the user for an existing file or a directory through Qt's file dialog with German labels,
 * and gives back the chosen path or nothing. Both questions first look for a responder, one
 * function shared by the whole program; while one is set, it answers in place of the dialog and no
 * window opens.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QListView>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

namespace platform {
namespace {
// Built on first use, so it can be set from any point of start-up, whatever the order of static
// objects.
FileDialog::Responder &responder() {
  static FileDialog::Responder instance;
  return instance;
}

// Profile folders have long names ("k3x9q2ab.default-esr"): the side bar is made wide enough to
// show each place's name whole, up to a third of a usual screen.
void widenSidebar(QFileDialog &dialog) {
  // This is the object name inside Qt's own dialog; where no such view is found, the width is left
  // alone.
  auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
  if (!sidebar) return;
  constexpr int Widest = 340;
  // Entries, both frame edges and room for a scroll bar: 250 + 2 * 1 + 16 makes 268, while a need
  // of 400 is held to 340.
  const int needed =
      sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() + sidebar->verticalScrollBar()->sizeHint().width();
  sidebar->setMinimumWidth(std::min(needed, Widest));
}
}  // namespace

std::optional<QString> FileDialog::getOpenFileName(QWidget *parent, const FileOpenRequest &request) {
  if (responder()) return responder()(request);

  QFileDialog dialog(parent, request.caption, request.directory);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The side bar of the desktop's own dialog cannot be given places.
  if (!request.places.isEmpty()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(request.filters);
  // The labels in German, as every other window of the program.
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("\u00d6&ffnen"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbruch"));
  if (!request.places.isEmpty()) {
    // The places are added to those that Qt already lists, and one that is there already is not
    // repeated.
    QList<QUrl> urls = dialog.sidebarUrls();
    for (const QString &place : request.places) {
      QUrl url = QUrl::fromLocalFile(place);
      if (!urls.contains(url)) urls << url;
    }
    dialog.setSidebarUrls(urls);
    // Only after the places are set, since the width is measured from the entries.
    widenSidebar(dialog);
  }
  // Cancelling and accepting without a file both give an empty result.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// The request is taken by value, so the mark set here does not reach the caller's copy; it tells a
// responder that a directory is wanted. The dialog itself uses only the caption and the start
// directory of the request.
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

// The responder stays until it is replaced or cleared, so one that captures local variables by
// reference must be cleared before they go.
void FileDialog::setResponder(Responder r) { responder() = std::move(r); }
void FileDialog::clearResponder() { responder() = nullptr; }

}  // namespace platform
