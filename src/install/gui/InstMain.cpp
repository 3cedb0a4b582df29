/*
 * Shows the start screen and decides what follows each dialog. The start button fills the
 * installation dialog with the proposed target and the source, runs it modally and then chooses
 * the visible buttons by its Installed flag. The same flag governs leaving: closeEvent() asks
 * FormCloseQuery(), which lets the window go after an installation and otherwise asks through the
 * abort dialog.
 */
#include "install/gui/InstMain.h"

#include "install/InstallScript.h"
#include "install/Installation.h"
#include "install/gui/DoInst.h"
#include "install/gui/EndUnit.h"
#include "install/gui/PrgCopy.h"
#include "platform/Ansi.h"
#include "platform/gui/ModalRunner.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using platform::fromAnsi;

namespace {

// All in pixels: TopBand is the space above the title, BottomBand the height of the lower panel,
// the other two the widths of its outer parts.
constexpr int TopBand = 120;
constexpr int BottomBand = 151;
constexpr int LeftPanel = 185;
constexpr int RightPanel = 200;

QFont pixelFont(const char *family, int pixels, bool bold, bool italic = false) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QPushButton *bigButton(const QString &text, const QString &name, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  // The ampersand only marks the shortcut letter: "&Start" is announced as "Start".
  button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  button->resize(118, 50);
  // Enter on the focused button presses it, as in the dialogs.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

tMain::tMain() : drives_(platform::DriveTable::fromEnvironment()) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(QStringLiteral("Installation der Datenbank"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette blue = palette();
  blue.setColor(QPalette::Window, QColor(0, 0, 255));
  setPalette(blue);

  Label1 = new QLabel(QStringLiteral("Linkorb"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(pixelFont("Arial", 64, true));
  Label1->setStyleSheet(QStringLiteral("color: black"));
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = new QLabel(QStringLiteral("Offline-Suchsystem f\u00fcr das Internet"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(pixelFont("Arial", 24, true));
  Label2->setStyleSheet(QStringLiteral("color: black"));
  Label2->setAlignment(Qt::AlignCenter);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Label3 = new QLabel(QStringLiteral("Installationsprogramm"), Panel1);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFont(pixelFont("MS Sans Serif", 32, true, true));
  Label3->setStyleSheet(QStringLiteral("color: white"));
  Label3->setAlignment(Qt::AlignCenter);
  Panel2 = new QWidget(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel3 = new QWidget(Panel1);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel4 = new QWidget(Panel1);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  OkButton = bigButton(QStringLiteral("&Start"), QStringLiteral("OkButton"), Panel2);
  CancelButton = bigButton(QStringLiteral("&Beenden"), QStringLiteral("CancelButton"), Panel4);
  connect(OkButton, &QPushButton::clicked, this, &tMain::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &tMain::CancelButtonClick);

  // The current directory of the run is where the installer lies.
  drives_.changeDirectory(install::InstallerDirectory());

  EndForm = new tEndForm(this);
  // The dialog takes the progress window by reference, so it is created and stored in CpyPrg
  // before the dialog's constructor runs.
  InstallForm = new tInstallForm(drives_, *(CpyPrg = new tCpyPrg(this)), this);
  // Comes last, since the layout done there touches the labels, panels and buttons created above.
  FormCreate();
}

tMain::~tMain() = default;

void tMain::FormCreate() {
  setFont(QFont(QStringLiteral("Arial"), 10));
  // Borderless windows are not maximised by every window manager: the screen's size is
  // set first, so that the start screen covers it either way.
  if (QScreen *screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  install::InstallScript script(drives_.table().toHostPathUtf8(install::ScriptFileName()));
  // Kept for OkButtonClick(), which builds the proposed target from it.
  TargetDirName = script.TargetDirName();
  layoutBands();
  OkButton->setFocus();
}

// Computes all positions from the current window size alone, so it can run again after each
// resize.
void tMain::layoutBands() {
  const int w = width(), h = height();
  Label1->setGeometry(0, TopBand, w, Label1->sizeHint().height());
  Label2->setGeometry(0, Label1->y() + Label1->height(), w, Label2->sizeHint().height());
  // The band sits at the lower edge but never covers the subtitle. With the subtitle ending at
  // 230, a window 768 high puts it at 617; at 300 the difference is 149, so 230 is taken and the
  // band runs past the edge.
  Panel1->setGeometry(0, std::max(Label2->y() + Label2->height(), h - BottomBand), w, BottomBand);
  const int titleHeight = Label3->sizeHint().height();
  Label3->setGeometry(0, 0, w, titleHeight);
  const int panelTop = titleHeight, panelHeight = BottomBand - titleHeight;
  Panel2->setGeometry(0, panelTop, LeftPanel, panelHeight);
  Panel4->setGeometry(w - RightPanel, panelTop, RightPanel, panelHeight);
  // A window narrower than 185 + 200 = 385 would otherwise give a negative width.
  Panel3->setGeometry(LeftPanel, panelTop, std::max(0, w - LeftPanel - RightPanel), panelHeight);
  OkButton->move((LeftPanel - OkButton->width()) / 2, (panelHeight - OkButton->height()) / 2);
  CancelButton->move((RightPanel - CancelButton->width()) / 2, (panelHeight - CancelButton->height()) / 2);
}

void tMain::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutBands();
}

void tMain::OkButtonClick() {
  OkButton->hide();
  CancelButton->hide();
  std::string windows = std::string(platform::DriveTable::WindowsDirectory).substr(0, 144);
  // If the directory already ends with a backslash, the join makes two of them, and
  // collapseBackslashes() leaves one.
  InstallForm->Edit1->setText(fromAnsi(install::collapseBackslashes(windows + "\\" + TargetDirName)));
  InstallForm->Label2->setText(QString::fromStdString(install::InstallerDirectory()));
  // Needed before each run: when the target cannot be built or the copy fails, the flow returns
  // without setting the flag, and this false is then the result.
  InstallForm->setInstalled(false);
  platform::ModalRunner::run(*InstallForm);
  // After success the start button stays hidden, and the remaining button closes the window
  // without a question. Otherwise both buttons return for another try.
  if (InstallForm->Installed()) {
    CancelButton->setText(QStringLiteral("&Ende"));
    CancelButton->setAccessibleName(QStringLiteral("Ende"));
    OkButton->hide();
    CancelButton->show();
    CancelButton->setFocus();
  } else {
    OkButton->show();
    CancelButton->show();
    OkButton->setFocus();
    repaint();
  }
}

// close() raises closeEvent(), so the button and the window manager take the same path.
void tMain::CancelButtonClick() { close(); }

bool tMain::FormCloseQuery() {
  if (InstallForm->Installed()) return true;
  // The dialog can be dismissed without either button; the flag must be false by then, so that
  // this counts as a no.
  EndForm->AbortConfirmed = false;
  platform::ModalRunner::run(*EndForm);
  return EndForm->AbortConfirmed;
}

void tMain::closeEvent(QCloseEvent *event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}
