/*
 * Shows product, version and the publisher's details in a page sized to its texts. FormCreate
 * makes all labels first, since their widths decide how wide the panel becomes, then stacks the
 * centred lines, and lastly fits the panel and the page around them.
 */
#include "info/gui/TAboutBox.h"

#include "catalog/Publisher.h"
#include "info/gui/PageFrame.h"
#include "platform/Ansi.h"
#include "platform/gui/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace info {
namespace {
// The first free pixel row below the widget, one more than QRect::bottom() would give.
int bottom(const QWidget &w) { return w.y() + w.height(); }
}  // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent) { FormCreate(); }

void TAboutBox::FormCreate() {
  setObjectName(QStringLiteral("AboutBox"));
  setPageFrame(*this, QStringLiteral("Copyright"));
  Panel1 = makeRaisedPanel(this, QStringLiteral("Panel1"));
  NetLogo = new QLabel(Panel1);
  NetLogo->setObjectName(QStringLiteral("NetLogo"));
  NetLogo->setPixmap(QPixmap(QStringLiteral(":/icons/logo.png")));
  NetLogo->setAccessibleName(QStringLiteral("Linkorb"));
  NetLogo->setGeometry(30, 20, 32, 32);
  ProductName = platform::makeLabel(Panel1, QStringLiteral("Produktname: Linkorb"), QStringLiteral("ProductName"));
  ProductName->move(NetLogo->x() + NetLogo->width() + 10, NetLogo->y());
  Version = platform::makeLabel(Panel1, QStringLiteral("Version: 1.3"), QStringLiteral("Version"));
  Version->move(ProductName->x(), bottom(*ProductName) + 5);

  namespace publisher = catalog::publisher;
  Copyright = platform::makeLabel(Panel1, platform::fromAnsi(publisher::RightsLine), QStringLiteral("Copyright"));
  EmailLabel = platform::makeLabel(Panel1, QStringLiteral("E-Mail:"), QStringLiteral("EmailLabel"));
  EmailAddress = platform::makeLabel(Panel1, platform::fromAnsi(publisher::Email), QStringLiteral("EmailAddress"));
  InternetLabel = platform::makeLabel(Panel1, QStringLiteral("Homepage:"), QStringLiteral("InternetLabel"));
  InternetAddress =
      platform::makeLabel(Panel1, platform::fromAnsi(publisher::Homepage), QStringLiteral("InternetAddress"));
  // Each address is read under its label's name.
  EmailAddress->setAccessibleName(QStringLiteral("E-Mail"));
  InternetAddress->setAccessibleName(QStringLiteral("Homepage"));
  // Lets the user mark an address with the mouse and copy it.
  for (QLabel *address : {EmailAddress, InternetAddress}) address->setTextInteractionFlags(Qt::TextSelectableByMouse);

  QLabel *const centred[] = {Copyright, EmailLabel, EmailAddress, InternetLabel, InternetAddress};
  // The logo row is measured without its left margin of 30, to be comparable with the centred
  // labels. With the names at x 72 and 130 wide it counts as 172.
  int widest = ProductName->x() + std::max(ProductName->width(), Version->width()) - 30;
  for (QLabel *label : centred) widest = std::max(widest, label->width());
  // Adds a margin of 30 on both sides: a widest line of 172 gives a panel of 232.
  int panelWidth = widest + 60;
  int top = bottom(*NetLogo) + 20;
  // Runs parallel to centred, so a label added there needs its gap here. The logo ends at 52,
  // which puts the first line at 72; if that is 13 high, the next starts at 85 + 20 = 105.
  const int gaps[] = {0, 20, 2, 30, 2};  // above each line: the label pairs stand 30 apart
  for (std::size_t i = 0; i < std::size(centred); ++i) {
    top += gaps[i];
    centred[i]->move((panelWidth - centred[i]->width()) / 2, top);
    top = bottom(*centred[i]);
  }
  Panel1->setGeometry(10, 10, panelWidth, top + 20);

  OKButton = makeOkButton(*this, QStringLiteral("&OK"));
  // The panel stands at x 10, so 20 more leaves the same border on its right.
  placeOkBelow(*this, *OKButton, *Panel1, Panel1->width() + 20);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

// Leaves by the same way as Escape; the box has no outcome to tell apart.
void TAboutBox::OKButtonClick() { reject(); }

}  // namespace info
