/*
 * Builds and places the welcome page by hand, without Qt layouts, and ties its check box to the
 * application settings. FormCreate makes the controls, layoutControls then derives each position
 * from the measured sizes of controls placed earlier, and the signals are connected last.
 * FormActivate copies the setting into the check box on each show and after the advertising page
 * closes; CheckBox1Click copies it back. The advertising page is a second, simpler dialog whose
 * text is fixed when it is built.
 */
#include "info/gui/TSplashForm.h"

#include "catalog/Settings.h"
#include "info/InfoTexts.h"
#include "info/gui/PageFrame.h"
#include "platform/Ansi.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/ModalRunner.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

namespace info {
namespace {

// Height in pixels of the two buttons that lie along the bottom of the advertising panels.
constexpr int ClickButtonHeight = 20;

// Qt tries the two families in order and falls back on a sans-serif face if neither is installed.
// The size is in pixels, like the coordinates of the layout.
QFont headerFont(int pixels) {
  QFont font(QStringLiteral("AvantGarde Bk BT"));
  font.setFamilies({QStringLiteral("AvantGarde Bk BT"), QStringLiteral("URW Gothic")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

// The label still has the size makeLabel gave it; fitToWidth must run once the column width is
// known, or the wrapped lines may not fit.
QLabel *wrappedLabel(QWidget *parent, const QString &text, const QString &objectName, Qt::Alignment alignment) {
  QLabel *label = platform::makeLabel(parent, text, objectName);
  label->setWordWrap(true);
  label->setAlignment(alignment);
  return label;
}

// Gives a word-wrapped label its width and the height its lines need there.
void fitToWidth(QLabel &label, int width) { label.resize(width, label.heightForWidth(width)); }

// These give the first pixel past the widget, so a gap can be added directly: y 10 and height 32
// give 42, where QRect::bottom() would give 41.
int bottom(const QWidget &w) { return w.y() + w.height(); }
int right(const QWidget &w) { return w.x() + w.width(); }

}  // namespace

// Only a reference to the settings is kept, so they must outlive the dialog.
TSplashForm::TSplashForm(catalog::AppSettings &settings, QWidget *parent) : QDialog(parent), settings_(settings) {
  FormCreate();
}

void TSplashForm::FormCreate() {
  setObjectName(QStringLiteral("SplashForm"));
  setPageFrame(*this, QString());
  setAccessibleName(QStringLiteral("Begr\u00fc\u00dfungsseite"));

  Panel1 = makeRaisedPanel(this, QStringLiteral("Panel1"));
  // A child widget paints its palette's Window colour only with this switched on; without it the
  // grey set below would not fill the panel.
  Panel1->setAutoFillBackground(true);
  QPalette grey = Panel1->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  Panel1->setPalette(grey);
  HeaderLabel = platform::makeLabel(Panel1, QStringLiteral("Linkorb 1.3"), QStringLiteral("HeaderLabel"));
  HeaderLabel->setFont(headerFont(37));
  setTextColour(*HeaderLabel, Qt::blue);
  NetLogo = new QLabel(Panel1);
  NetLogo->setObjectName(QStringLiteral("NetLogo"));
  NetLogo->setPixmap(QPixmap(QStringLiteral(":/icons/logo.png")));
  // The layout centres the logo by its height before the window is ever shown, so the size has to
  // be fixed here.
  NetLogo->setFixedSize(32, 32);
  NetLogo->setAccessibleName(QStringLiteral("Linkorb"));
  HeaderSubLabel = platform::makeLabel(Panel1, QStringLiteral("Offline-Suchsystem f\u00fcr das Internet."),
                                       QStringLiteral("HeaderSubLabel"));
  HeaderSubLabel->setFont(headerFont(15));
  setTextColour(*HeaderSubLabel, Qt::white);
  AnbieterLabel =
      platform::makeLabel(Panel1, QStringLiteral("\u00dcber 6000 Anbieter"), QStringLiteral("AnbieterLabel"));
  NeuLabel = platform::makeLabel(Panel1, QStringLiteral("Neu:"), QStringLiteral("NeuLabel"));
  QFont neuFont(QStringLiteral("Arial"));
  neuFont.setPixelSize(20);
  neuFont.setBold(true);
  NeuLabel->setFont(neuFont);
  Label1 = platform::makeLabel(Panel1, QStringLiteral("Bookmarks-Import-Funktion"), QStringLiteral("Label1"));
  Label2 = platform::makeLabel(Panel1, QStringLiteral("Druckfunktion"), QStringLiteral("Label2"));
  Label3 = platform::makeLabel(Panel1, QStringLiteral("Funktion zum \u00c4ndern der Suchkriterien"),
                               QStringLiteral("Label3"));
  Label4 =
      wrappedLabel(Panel1, QStringLiteral("Pop-Up-Menu zur schnelleren Selektion von Anbietern (rechte Maustaste)"),
                   QStringLiteral("Label4"), Qt::AlignLeft | Qt::AlignTop);

  Panel2 = makeRaisedPanel(this, QStringLiteral("Panel2"));
  Label14 = platform::makeLabel(Panel2, QStringLiteral("F\u00fcr alle Internet-Anbieter:"), QStringLiteral("Label14"));
  Label10 =
      wrappedLabel(Panel2, QStringLiteral("Stellen Sie hier Ihr Internet-Programm den Anwendern von Linkorb vor!"),
                   QStringLiteral("Label10"), Qt::AlignHCenter | Qt::AlignTop);
  Button1 = platform::makeButton(Panel2, QStringLiteral("Bitte anklicken"), QStringLiteral("Button1"));

  Panel3 = makeRaisedPanel(this, QStringLiteral("Panel3"));
  Label12 = platform::makeLabel(Panel3, QStringLiteral("Oder auch hier!"), QStringLiteral("Label12"));
  Label11 = wrappedLabel(Panel3, QStringLiteral("(N\u00e4here Informationen hierzu im Info-Teil.)"),
                         QStringLiteral("Label11"), Qt::AlignHCenter | Qt::AlignTop);
  Button2 = platform::makeButton(Panel3, QStringLiteral("Bitte anklicken"), QStringLiteral("Button2"));

  Panel5 = makeRaisedPanel(this, QStringLiteral("Panel5"));
  Label17 = platform::makeLabel(Panel5, QStringLiteral("Begr\u00fc\u00dfungsseite weiterhin anzeigen?"),
                                QStringLiteral("Label17"));
  CheckBox1 = new QCheckBox(QStringLiteral("Ja"), Panel5);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  // The caption "Ja" means little by itself, so a screen reader gets the question from the label
  // beside it.
  CheckBox1->setAccessibleName(Label17->text());
  CheckBox1->adjustSize();

  OKButton = makeOkButton(*this, QStringLiteral("&OK"));
  // Every control must exist by now, because layoutControls uses them all without testing for
  // null.
  layoutControls();

  // clicked is emitted for the user's action but not for setChecked, so FormActivate can load the
  // check box without writing the setting back.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { platform::guarded([this] { CheckBox1Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { platform::guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { platform::guarded([this] { Button2Click(); }); });
  connect(OKButton, &QPushButton::clicked, this, &TSplashForm::OKButtonClick);
}

void TSplashForm::layoutControls() {
  // Panel1: one column 10 pixels in, each line 10 below the one above.
  HeaderLabel->adjustSize();
  HeaderLabel->move(10, 10);
  // The logo is centred on the header's height: a header 46 pixels high at y 10 puts the 32-pixel
  // logo at 10 + 14 / 2 = 17.
  NetLogo->move(right(*HeaderLabel) + 20, HeaderLabel->y() + (HeaderLabel->height() - NetLogo->height()) / 2);
  // The font was changed after makeLabel had sized the label, so it is measured again before the
  // next line is placed below it.
  HeaderSubLabel->adjustSize();
  HeaderSubLabel->move(10, bottom(*HeaderLabel) + 10);
  AnbieterLabel->move(10, bottom(*HeaderSubLabel) + 10);
  NeuLabel->adjustSize();
  NeuLabel->move(10, bottom(*AnbieterLabel) + 20);
  Label1->move(10, bottom(*NeuLabel) + 5);
  Label2->move(10, bottom(*Label1) + 10);
  Label3->move(10, bottom(*Label2) + 10);
  // Label4 is left out of the maximum because it wraps: it takes the width found here, and its
  // height then decides the height of the panel.
  int panel1Width = std::max({right(*NetLogo), right(*HeaderSubLabel), right(*Label3)}) + 10;
  fitToWidth(*Label4, panel1Width - 20);
  Label4->move(10, bottom(*Label3) + 10);
  Panel1->setGeometry(10, 10, panel1Width, bottom(*Label4) + 50);

  // Panel5 under Panel1, as wide; the OK button 80 pixels right of it.
  Label17->move(10, 10);
  CheckBox1->move(right(*Label17) + 10, Label17->y() + (Label17->height() - CheckBox1->height()) / 2);
  // The taller of label and check box sets the height, with 10 pixels left below it.
  int panel5Height = std::max(bottom(*Label17), bottom(*CheckBox1)) + 10;
  Panel5->setGeometry(10, bottom(*Panel1) + 10, panel1Width, panel5Height);
  OKButton->setGeometry(right(*Panel5) + 80, Panel5->y() + (panel5Height - OkButtonHeight) / 2, OkButtonWidth,
                        OkButtonHeight);
  // The OK button is the rightmost control, so it fixes the window's width, and the advertising
  // panels then fill what remains beside Panel1.
  int clientWidth = right(*OKButton) + 20;
  int clientHeight = bottom(*Panel5) + 10;

  // Panel2 and Panel3 right of Panel1, each half its height less 5, up to 10 from the edge.
  int left = right(*Panel1) + 10;
  int width = clientWidth - 10 - left;
  // With a Panel1 of height 300 each panel is 145 high: Panel2 covers y 10 to 155, Panel3 starts
  // at 165 and ends at 310, level with Panel1. An odd height loses one pixel to the division.
  int height = Panel1->height() / 2 - 5;
  Panel2->setGeometry(left, Panel1->y(), width, height);
  Panel3->setGeometry(left, bottom(*Panel2) + 10, width, height);
  const struct {
    QFrame *panel;
    QLabel *title;
    QLabel *text;
    QPushButton *button;
  } adPanels[] = {{Panel2, Label14, Label10, Button1}, {Panel3, Label12, Label11, Button2}};
  for (const auto &ad : adPanels) {
    // The button lies inside the frame on three sides. With a frame 2 wide and a panel 145 high it
    // starts at 145 - 2 - 20 = 123 and is 4 pixels narrower than the panel.
    int inner = ad.panel->frameWidth();
    ad.title->move((width - ad.title->width()) / 2, 10);
    fitToWidth(*ad.text, width - 20);
    ad.text->move(10, bottom(*ad.title) + 10);
    ad.button->setGeometry(inner, height - inner - ClickButtonHeight, width - 2 * inner, ClickButtonHeight);
  }

  setFixedSize(clientWidth, clientHeight);
  placeCentred(*this);
}

void TSplashForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Shows caused by the window system are skipped, so restoring the window does not reload the
  // check box.
  if (!event->spontaneous()) FormActivate();
}

void TSplashForm::FormActivate() { CheckBox1->setChecked(settings_.ShowWelcomePage); }

void TSplashForm::CheckBox1Click() { settings_.ShowWelcomePage = CheckBox1->isChecked(); }

void TSplashForm::ShowSplClickForm() {
  {
    // The inner block destroys the page before the check box is loaded again from the settings.
    TSplClickForm page(this);
    platform::ModalRunner::run(page);
  }
  FormActivate();
}

void TSplashForm::Button1Click() { ShowSplClickForm(); }
void TSplashForm::Button2Click() { ShowSplClickForm(); }
void TSplashForm::OKButtonClick() { reject(); }

// The text comes from SplClickLines and is set once here, so this page needs no showEvent of its
// own.
TSplClickForm::TSplClickForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SplClickForm"));
  setPageFrame(*this, QStringLiteral("Infos"));
  Memo1 = makeMemo(this, QStringLiteral("Memo1"), true);
  Memo1->setAccessibleName(QStringLiteral("Infos"));
  Memo1->setGeometry(10, 10, 550, 300);
  QStringList lines;
  for (const std::string &line : SplClickLines()) lines << platform::fromAnsi(line);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  OKButton = makeOkButton(*this, QStringLiteral("&OK"));
  // The width is the memo's 550 pixels plus a margin of 10 on either side.
  placeOkBelow(*this, *OKButton, *Memo1, 570);
  connect(OKButton, &QPushButton::clicked, this, &TSplClickForm::OKButtonClick);
}

void TSplClickForm::OKButtonClick() { reject(); }

}  // namespace info
