#pragma once
// The help system: a window beside the program that shows the program's help file from
// the program directory, at its contents or at one of its numbered topics. The file is
// HTML with the anchors "contents" and "topic1" .. "topic6".
#include <QString>
#include <string>

class QTextBrowser;

namespace platform {

class HelpSystem {
 public:
  static void setHelpFile(std::string fileName);

  static void showContents();
  static void showTopic(int topic);
  // F1 in every dialog: its help button, or the contents where it has none. Once per program.
  static void installHelpKey();

  // The window and the anchor of the last request, for tests and the window itself.
  static QTextBrowser *window();
  static QString lastAnchor();
};

}  // namespace platform
