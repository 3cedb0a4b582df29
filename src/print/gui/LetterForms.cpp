/*
 * Builds the two letter forms in code and prints what the user typed. Each constructor runs
 * FormCreate, which builds the top panel first, stacks the labelled fields below it, fixes the
 * window size from the last field and then centres the window. A click on the print button reads
 * the fields through data() into a plain struct, turns that into letter lines and sends them to a
 * line device of the current printer. Printing does not close a form; only the cancel path here
 * calls reject().
 */
#include "print/gui/LetterForms.h"

#include "platform/Ansi.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Printer.h"
#include "print/Letters.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace print {
namespace {
constexpr int LabelLeft = 10;
constexpr int LabelWidth = 120;
// Fields start at x = 135: 10 for the left edge, 120 for the label and a gap of 5.
constexpr int FieldLeft = LabelLeft + LabelWidth + 5;

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): caption and name, as every builder takes them
QToolButton *makePictureButton(QWidget *parent, const QString &text, const QString &objectName, const QIcon &picture) {
  auto *button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setText(text);
  // The ampersand only marks the shortcut letter, so it is taken out of the accessible name:
  // "&Drucken" becomes "Drucken".
  button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  button->setIcon(picture);
  platform::pressOnEnter(*button);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // The position is provisional, as buildTopPanel moves each button. The size stays, and the panel
  // height there counts on these 50 pixels.
  button->setGeometry(0, 5, 70, 50);
  return button;
}

QString text(const QLineEdit *edit) { return edit->text(); }
}  // namespace

LetterFormBase::LetterFormBase(QWidget *parent) : QDialog(parent) {}

// Has to run before a form places its own controls, because they are positioned from the height of
// TopPanel.
void LetterFormBase::buildTopPanel() {
  platform::setDialogFrame(*this);
  auto *panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  TopPanel = panel;
  TopPanel->setObjectName(QStringLiteral("TopPanel"));
  // The icon theme is asked first; the arrow of the widget style steps in when the theme has no
  // such icon.
  CancelButton = makePictureButton(
      TopPanel, QStringLiteral("&Zur\u00fcck"), QStringLiteral("CancelButton"),
      QIcon::fromTheme(QStringLiteral("go-previous"), QApplication::style()->standardIcon(QStyle::SP_ArrowBack)));
  CancelButton->move(10, 5);
  // The printer of the main window's print button: the style has no printer picture.
  PrintButton = makePictureButton(TopPanel, QStringLiteral("&Drucken"), QStringLiteral("PrintButton"),
                                  QIcon(QStringLiteral(":/icons/print.png")));
  PrintButton->move(CancelButton->x() + CancelButton->width() + 5, 5);
  // With 70 pixel buttons the second one starts at 10 + 70 + 5 = 85, so the panel is 85 + 70 + 10
  // = 165 wide and 60 high. The width holds only until centre() stretches it.
  TopPanel->setGeometry(0, 0, PrintButton->x() + PrintButton->width() + 10, 5 + 50 + 5);
  connect(CancelButton, &QToolButton::clicked, this, [this] { AbortBtnClick(); });
  // Printing reports failures by exception, so this slot runs inside guarded(); the cancel slot
  // only closes the dialog and needs no such wrapper.
  connect(PrintButton, &QToolButton::clicked, this, [this] { platform::guarded([this] { PrintBtnClick(); }); });
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): caption and names as every builder takes them
QLineEdit *LetterFormBase::addField(QLabel *&labelPanel, const QString &caption, const QString &labelName,
                                    const QString &fieldName, int top, int width) {
  // The field comes before its label because the label copies the field's height, which depends on
  // the font and style. The creation order of the fields also gives the default tab order, so the
  // calls in FormCreate must follow the order on screen.
  auto *field = new QLineEdit(this);
  field->setObjectName(fieldName);
  // Typed or pasted text beyond 255 characters is cut by the line edit itself, so the letters get
  // no longer entry from a form.
  field->setMaxLength(255);
  field->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
  field->setGeometry(FieldLeft, top, width, field->sizeHint().height());
  labelPanel = new QLabel(caption, this);
  labelPanel->setObjectName(labelName);
  labelPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  labelPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  labelPanel->setGeometry(LabelLeft, top, LabelWidth, field->height());
  labelPanel->setBuddy(field);
  return field;
}

// Call this last, after setFixedSize: both the panel width and the window position are computed
// from the final size of the form.
void LetterFormBase::centre() {
  TopPanel->resize(width(), TopPanel->height());  // along the whole top edge
  // Without a primary screen the position is left to the window system. On an available area 1920
  // wide starting at 0, the centre is x = 959, so a form 595 wide goes to 959 - 297 = 662.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void LetterFormBase::AbortBtnClick() { reject(); }

// ---- registration form ----

TAnbRegForm::TAnbRegForm(QWidget *parent) : LetterFormBase(parent) { FormCreate(); }

void TAnbRegForm::FormCreate() {
  setObjectName(QStringLiteral("AnbRegForm"));
  setWindowTitle(QStringLiteral("Internet-Registrierungsformular"));
  buildTopPanel();
  constexpr int WideField = 450, NarrowField = 250;
  // The right edge of the wide fields is 135 + 450 = 585; the header text and the window width are
  // derived from it.
  const int fieldRight = FieldLeft + WideField;

  HeaderLabel = new QLabel(QStringLiteral("Sehr geehrter Internet-Anbieter!"), this);
  HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
  // The label needs its real size here, since the header text below is placed from its height.
  HeaderLabel->adjustSize();
  HeaderLabel->move(10, TopPanel->height() + 5);
  HeaderText = new QLabel(
      QStringLiteral("Falls auch Ihr Internet-Angebot  in die Datenbank aufgenommen oder Eintr\u00e4ge "
                     "vervollst\u00e4ndigt werden sollen, f\u00fcllen Sie einfach das Formular aus, drucken es aus "
                     "und senden es an die auf dem Ausdruck angegebene Adresse. F\u00fcr Ihre Unterst\u00fctzung "
                     "vielen Dank."),
      this);
  HeaderText->setObjectName(QStringLiteral("HeaderText"));
  HeaderText->setWordWrap(true);
  HeaderText->setTextFormat(Qt::PlainText);
  const int textWidth = fieldRight - 10;
  // Word wrap must already be on, otherwise heightForWidth has no wrapped height to give. The text
  // is 575 wide, from x = 10 to 585.
  HeaderText->setGeometry(10, HeaderLabel->y() + HeaderLabel->height() + 10, textWidth,
                          HeaderText->heightForWidth(textWidth));

  int top = HeaderText->y() + HeaderText->height() + 10;
  // Moves top below the field just added and hands the field through. Because addField is the
  // argument of next, it still sees the old top. A field at 200 with a height of 24 sets top to
  // 229 for the following one.
  auto next = [&top](QLineEdit *field) {
    top = field->y() + field->height() + 5;
    return field;
  };
  NameEdit = next(addField(NamePanel, QStringLiteral("Name/Titel:"), QStringLiteral("NamePanel"),
                           QStringLiteral("NameEdit"), top, WideField));
  URLEdit = next(addField(URLPanel, QStringLiteral("Adresse (URL):"), QStringLiteral("URLPanel"),
                          QStringLiteral("URLEdit"), top, WideField));
  BrancheEdit = next(addField(BranchePanel, QStringLiteral("Branche(n):"), QStringLiteral("BranchePanel"),
                              QStringLiteral("BrancheEdit"), top, WideField));
  LandEdit = next(addField(LandPanel, QStringLiteral("Sprache / Land:"), QStringLiteral("LandPanel"),
                           QStringLiteral("LandEdit"), top, NarrowField));
  InfoEdit = next(addField(InfoPanel, QStringLiteral("Info:"), QStringLiteral("InfoPanel"), QStringLiteral("InfoEdit"),
                           top, WideField));
  GebuehrEdit = next(addField(GebuehrPanel, QStringLiteral("Geb\u00fchren:"), QStringLiteral("GebuehrPanel"),
                              QStringLiteral("GebuehrEdit"), top, NarrowField));
  // The window is 595 wide, and its height follows from the last row, so a field added after the
  // fees has to take over that role here.
  setFixedSize(fieldRight + 10, GebuehrPanel->y() + GebuehrPanel->height() + 10);
  centre();
}

// The values are matched to RegistrationData by position, so this order must stay the order of the
// struct's members. All of them are strings, and the compiler would accept a swap.
RegistrationData TAnbRegForm::data() const {
  using platform::toAnsi;
  return {toAnsi(text(NameEdit)), toAnsi(text(URLEdit)),  toAnsi(text(BrancheEdit)),
          toAnsi(text(LandEdit)), toAnsi(text(InfoEdit)), toAnsi(text(GebuehrEdit))};
}

// Empty fields are accepted in this form, unlike in TWerbeForm. The device lives until the end of
// the call, also when PrintLetter throws.
void TAnbRegForm::PrintBtnClick() {
  auto device = platform::Printer::current().lineDevice();
  PrintLetter(*device, RegistrationLetter(data()));
}

// ---- ad-material request form ----

TWerbeForm::TWerbeForm(QWidget *parent) : LetterFormBase(parent) { FormCreate(); }

void TWerbeForm::FormCreate() {
  setObjectName(QStringLiteral("WerbeForm"));
  setWindowTitle(QStringLiteral("Bestellschein f\u00fcr Werbeunterlagen"));
  buildTopPanel();
  constexpr int WideField = 300, NarrowField = 100;
  const int fieldRight = FieldLeft + WideField;

  HeaderLabel = new QLabel(QStringLiteral("Bestellschein bitte ausf\u00fcllen, ausdrucken und an die auf dem "
                                          "Ausdruck angegebene Adresse senden."),
                           this);
  HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
  HeaderLabel->setWordWrap(true);
  HeaderLabel->setTextFormat(Qt::PlainText);
  // The header spans label and field columns: the fields end at 135 + 300 = 435, which leaves 425
  // from x = 10.
  const int headerWidth = fieldRight - LabelLeft;
  HeaderLabel->setGeometry(LabelLeft, TopPanel->height() + 10, headerWidth, HeaderLabel->heightForWidth(headerWidth));

  int top = HeaderLabel->y() + HeaderLabel->height() + 10;
  // Same stacking as in the registration form: each field sets the top of the next row, 5 pixels
  // below its own bottom edge.
  auto next = [&top](QLineEdit *field) {
    top = field->y() + field->height() + 5;
    return field;
  };
  NameEdit = next(addField(NameLabel, QStringLiteral("Name:"), QStringLiteral("NameLabel"), QStringLiteral("NameEdit"),
                           top, WideField));
  VornameEdit = next(addField(VornameLabel, QStringLiteral("Vorname:"), QStringLiteral("VornameLabel"),
                              QStringLiteral("VornameEdit"), top, WideField));
  StrasseEdit = next(addField(StrasseLabel, QStringLiteral("Stra\u00dfe:"), QStringLiteral("StrasseLabel"),
                              QStringLiteral("StrasseEdit"), top, WideField));
  PLZEdit = next(addField(PLZLabel, QStringLiteral("PLZ:"), QStringLiteral("PLZLabel"), QStringLiteral("PLZEdit"), top,
                          NarrowField));
  OrtEdit = next(addField(OrtLabel, QStringLiteral("Ort:"), QStringLiteral("OrtLabel"), QStringLiteral("OrtEdit"), top,
                          WideField));
  // Comes to 10 + 425 + 10 = 445 wide, the same margin right of the fields as on the left.
  setFixedSize(HeaderLabel->x() + HeaderLabel->width() + 10, OrtEdit->y() + OrtEdit->height() + 10);
  centre();
}

// Filled by position, in the member order of WerbeData: Name, Vorname, Strasse, PLZ, Ort.
WerbeData TWerbeForm::data() const {
  using platform::toAnsi;
  return {toAnsi(text(NameEdit)), toAnsi(text(VornameEdit)), toAnsi(text(StrasseEdit)), toAnsi(text(PLZEdit)),
          toAnsi(text(OrtEdit))};
}

// Shows at most one message per click, for the first empty field, so several gaps are reported one
// after the other on repeated attempts.
bool TWerbeForm::DataOK() {
  std::string missing = WerbeDataMissing(data());
  if (missing.empty()) return true;
  platform::MessageService::show(platform::MsgType::Information, missing, platform::MbOk);
  return false;
}

// The check comes before the device is created, so an incomplete form never gets as far as the
// printer.
void TWerbeForm::PrintBtnClick() {
  if (!DataOK()) return;
  auto device = platform::Printer::current().lineDevice();
  PrintLetter(*device, WerbeLetter(data()));
}

}  // namespace print
