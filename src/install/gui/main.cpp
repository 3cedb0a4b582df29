// install: the installer of Linkorb, started from the distribution medium.
#include "install/gui/InstMain.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  tMain mainWindow;
  mainWindow.show();
  app.exec();
  return 0;
}
