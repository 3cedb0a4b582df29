/*
 * Builds a frameless banner, two nested framed panels with a title, a logo and a line of text, and
 * centres it on the primary screen. The constructor does all the work from the inside out: the
 * labels take the size of their text, are placed by it, and the panels and the window are then
 * sized round them. The wait cursor lasts as long as the object, so the banner has to be destroyed
 * for the normal cursor to return.
 */
#include "mainwin/gui/TSplashForm1.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>

namespace mainwin {
namespace {
// The size is in pixels, so it does not follow the screen's resolution as a point size would.
// Where the family is not installed, the style hint steers Qt to a sans-serif font.
QFont bannerFont(int pixels) {
  QFont font(QStringLiteral("AvantGarde Bk BT"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}
}  // namespace

TSplashForm1::TSplashForm1() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashForm1"));
  setAccessibleName(QStringLiteral("Linkorb 1.3"));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  font.setBold(true);
  setFont(font);

  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(2);
  // The inner panel: a lowered outer bevel round a raised inner one, shaded from its grey.
  Panel1 = new QFrame(Panel2);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A child widget does not paint its own background by default; without this the grey of the
  // palette would not fill the panel.
  Panel1->setAutoFillBackground(true);
  Panel1->setPalette(QPalette(QColor(0x80, 0x80, 0x80)));
  // Created before the labels, its siblings, and so stacked beneath them.
  Panel1Bevel = new QFrame(Panel1);
  Panel1Bevel->setObjectName(QStringLiteral("Panel1Bevel"));
  Panel1Bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);

  HeaderLabel = new QLabel(QStringLiteral("Linkorb 1.3"), Panel1);
  HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
  HeaderLabel->setFont(bannerFont(32));
  HeaderLabel->setStyleSheet(QStringLiteral("color: #0000ff;"));
  // A label gets the size of its text only now, and the placing below reads that width and height.
  HeaderLabel->adjustSize();
  BannerLogo = new QLabel(Panel1);
  BannerLogo->setObjectName(QStringLiteral("BannerLogo"));
  BannerLogo->setPixmap(QPixmap(QStringLiteral(":/icons/logo.png")));
  BannerLogo->setFixedSize(32, 32);
  HeaderSubLabel = new QLabel(QStringLiteral("Offline-Suchsystem f\u00fcr das Internet."), Panel1);
  HeaderSubLabel->setObjectName(QStringLiteral("HeaderSubLabel"));
  HeaderSubLabel->setFont(bannerFont(13));
  HeaderSubLabel->setStyleSheet(QStringLiteral("color: #ffffff;"));
  HeaderSubLabel->adjustSize();

  HeaderLabel->move(10, 10);
  // With a title 200 wide and 40 high the logo starts at 10 + 200 + 30 = 240 and the line below at
  // 10 + 40 + 5 = 55. If that line ends before 272, the inner width is 240 + 32 + 10 = 282 and the
  // window is 302 wide.
  BannerLogo->move(HeaderLabel->x() + HeaderLabel->width() + 30, HeaderLabel->y());
  HeaderSubLabel->move(10, HeaderLabel->y() + HeaderLabel->height() + 5);
  int innerWidth = std::max(BannerLogo->x() + BannerLogo->width(), HeaderSubLabel->x() + HeaderSubLabel->width()) + 10;
  int innerHeight =
      std::max(BannerLogo->y() + BannerLogo->height(), HeaderSubLabel->y() + HeaderSubLabel->height()) + 10;
  Panel1->setGeometry(10, 10, innerWidth, innerHeight);
  Panel1Bevel->setGeometry(Panel1->frameWidth(), Panel1->frameWidth(), innerWidth - 2 * Panel1->frameWidth(),
                           innerHeight - 2 * Panel1->frameWidth());
  Panel2->setGeometry(0, 0, innerWidth + 20, innerHeight + 20);
  setFixedSize(Panel2->size());
  // Needs the final size set just above, as half of it is subtracted from the screen's centre.
  if (QScreen *screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Qt stacks override cursors; this takes off the one that the constructor put on.
TSplashForm1::~TSplashForm1() { QApplication::restoreOverrideCursor(); }

}  // namespace mainwin
