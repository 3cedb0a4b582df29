#include "install/gui/PrgCopy.h"

#include <QLabel>
#include <QProgressBar>
#include <QStyle>

tCpyPrg::tCpyPrg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CpyPrg"));
  setWindowTitle(QStringLiteral("Kopierfortschritt"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(QFont(QStringLiteral("Arial"), 8));
  setModal(false);

  Label2 = new QLabel(QStringLiteral("Kopiere:"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setStyleSheet(QStringLiteral("color: blue"));
  Label2->move(30, 40);
  Label2->adjustSize();

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAccessibleName(QStringLiteral("Kopiere"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setStyleSheet(QStringLiteral("color: red"));
  Label1->setGeometry(Label2->x() + Label2->width() + 10, 40, 240, Label2->height());

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAccessibleName(QStringLiteral("Kopierfortschritt"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
  Image1->setGeometry(30, 72, 32, 32);

  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setAccessibleName(QStringLiteral("Kopierfortschritt"));
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Gauge1->setTextVisible(true);
  Gauge1->setFormat(QStringLiteral("%p%"));
  Gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: blue; }"));
  Gauge1->setGeometry(72, 78, 260, 20);

  setFixedSize(362, 130);
}
