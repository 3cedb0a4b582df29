#pragma once
// The one file-open dialog. Tests install a responder that sees each request (caption,
// filters, side-bar places) and answers it with a file name, or with none for "cancel".
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// A directory of the side bar under the name it is shown by.
struct FilePlace {
  QString path, name;
  bool operator==(const FilePlace &) const = default;
};

struct FileOpenRequest {
  QString caption;
  QString directory;              // where the dialog opens; empty for the current directory
  QStringList filters;            // "Name (*.a *.b)", the first one chosen
  std::vector<FilePlace> places;  // directories offered in the side bar
  // A directory chooser rather than a file-open dialog.
  bool chooseDirectory = false;
};

class FileDialog {
 public:
  using Responder = std::function<std::optional<QString>(const FileOpenRequest &)>;

  // Shows the dialog modally; the full path of the chosen file, or nothing when cancelled.
  static std::optional<QString> getOpenFileName(QWidget *parent, const FileOpenRequest &request);
  // The directory chooser (the request's caption and start directory); the chosen directory.
  static std::optional<QString> getExistingDirectory(QWidget *parent, FileOpenRequest request);

  // While a responder is set, no dialog is shown: the responder answers instead.
  static void setResponder(Responder responder);
  static void clearResponder();
};

}  // namespace platform
