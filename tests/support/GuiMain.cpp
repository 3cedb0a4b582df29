// main() of the window suites: a QApplication on the offscreen platform, and the modal
// runner in test mode so that no dialog waits for a user.
#include "platform/gui/ModalRunner.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  platform::ModalRunner::enableTestMode();
  return RUN_ALL_TESTS();
}
