// main() of the address check's logic suite: an event loop for the network, no widgets.
#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
