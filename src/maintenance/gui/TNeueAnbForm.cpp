/*
 * Lays out the dialog that starts the NETNEU.TXT merge and shows its progress. A click on OKButton
 * runs OKButtonClick, which opens the file through OpenSource and passes it to ReadNetNeu; that
 * method looks for the header, then runs the free function of the same name on form_.Catalog, with
 * hooks for the status line and the profile names. Events are processed during the merge, so
 * running_ keeps a second start and closing out until it ends. form_.DialogCancelled tells a merge
 * that was begun (false) from a file without a header or a closed dialog (true).
 */
#include "maintenance/gui/TNeueAnbForm.h"

#include "catalog/Settings.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/gui/Busy.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"
#include "platform/gui/Messages.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <optional>

namespace maintenance {
using platform::MessageService;
using platform::MsgType;

namespace {
constexpr int PanelWidth = 500;
constexpr int ButtonWidth = 100;
constexpr int Margin = 10;
// The status line repaints at this interval; processing events after every record would
// cost more than the merge itself.
constexpr int RepaintIntervalMs = 50;

struct PictureButton {
  QString name, caption, icon;
};

QPushButton *makePictureButton(QWidget *parent, const PictureButton &texts) {
  QPushButton *button = platform::makeButton(parent, texts.caption, texts.name);
  button->setIcon(QIcon(texts.icon));
  return button;
}
}  // namespace

TNeueAnbForm::TNeueAnbForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

void TNeueAnbForm::FormCreate() {
  setObjectName(QStringLiteral("NeueAnbForm"));
  setWindowTitle(QStringLiteral("Neue Anbieter in Datenbank einlesen"));
  platform::setDialogFrame(*this, true);

  Panel1 = platform::makePanel(*this);
  // Raised inner and lowered outer bevel.
  Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Panel1->setLineWidth(1);
  Panel1->setMidLineWidth(1);
  StatusLabel = platform::makeLabel(Panel1, QStringLiteral("Status:"), QStringLiteral("StatusLabel"));
  StatusField = new QLineEdit(Panel1);
  StatusField->setObjectName(QStringLiteral("StatusField"));
  StatusField->setAccessibleName(StatusLabel->accessibleName());
  StatusLabel->setBuddy(StatusField);
  StatusField->setReadOnly(true);
  int fieldHeight = StatusField->sizeHint().height();
  // The field takes the width the label leaves: a label 40 wide puts it at 10 + 40 + 10 = 60, with
  // a width of 500 - 10 - 60 = 430.
  int fieldLeft = Margin + StatusLabel->width() + Margin;
  StatusField->setGeometry(fieldLeft, Margin, PanelWidth - Margin - fieldLeft, fieldHeight);
  StatusLabel->move(Margin, Margin + (fieldHeight - StatusLabel->height()) / 2);
  Panel1->resize(PanelWidth, fieldHeight + 2 * Margin);

  OKButton = makePictureButton(
      this, {QStringLiteral("OKButton"), QStringLiteral("&Ausf\u00fchren"), QStringLiteral(":/icons/neueanb.png")});
  OKButton->setDefault(true);
  HelpButton = makePictureButton(
      this, {QStringLiteral("HelpButton"), QStringLiteral("&Hilfe"), QStringLiteral(":/icons/help.png")});
  CloseButton = makePictureButton(
      this, {QStringLiteral("CloseButton"), QStringLiteral("&Schlie\u00dfen"), QStringLiteral(":/icons/exit.png")});
  platform::layoutButtons(*this, *Panel1, CloseButton, OKButton, HelpButton, platform::OkPlace::Centre, ButtonWidth);

  // A click can arrive while the merge processes events; without the test of running_ a second
  // merge would start inside the first.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    if (running_) return;
    platform::guarded([this] { OKButtonClick(); });
    accept();  // the dialog closes after its action, also after a warning or an error
  });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

void TNeueAnbForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimised window is
  // restored; it leaves the status text and the focus alone.
  if (!event->spontaneous()) {
    FormActivate();
    OKButton->setFocus();
  }
}

void TNeueAnbForm::FormActivate() {
  StatusField->setText(QStringLiteral("Bitte Einlesen durch Dr\u00fccken von \"OK\" starten"));
}

void TNeueAnbForm::OKButtonClick() {
  const std::string path = catalog::GetProgVerz() + NetNeuFileName;
  std::unique_ptr<LineSource> source;
  // A RunError on opening ends the action before running_ is set. Other exceptions pass on to
  // guarded in the click handler.
  try {
    source = OpenSource(path);
  } catch (const platform::RunError &) {
    MessageService::show(MsgType::Warning, std::string_view("Datei NETNEU.TXT nicht gefunden."), platform::MbOk);
    return;
  }
  running_ = true;
  // Resets the flag on a normal return and on an exception alike; left set, it would make reject
  // and closeEvent refuse from then on.
  struct Done {
    bool &running;
    ~Done() { running = false; }
  } done{running_};
  ReadNetNeu(*source);
}

// Relies on the caller having set running_, because events are processed in here. SkipToHeader
// reads ahead in source and the merge goes on with the same object, so nothing else may read from
// it in between.
void TNeueAnbForm::ReadNetNeu(LineSource &source) {
  std::optional<platform::BusyCursor> hourglass(std::in_place);
  if (!SkipToHeader(source)) {
    // The wait cursor goes before the message box waits for the user. If an exception leaves the
    // method, the optional's destructor takes it away.
    hourglass.reset();
    // Without its header the file holds no provider: the markers stay as they are.
    form_.DialogCancelled = true;
    MessageService::show(MsgType::Warning, std::string_view("Die Datei NETNEU.TXT enth\xE4lt keine Zeile [ANBIETER+]."),
                         platform::MbOk);
    return;
  }
  // From here on the catalogue changes: the result list is rebuilt also after an error.
  form_.DialogCancelled = false;
  QElapsedTimer sinceRepaint;
  MergeHooks hooks;
  // The timer is invalid until its first start, so the first record is painted at once. After that
  // the text is set for each record but events are processed only when 50 ms have passed: with a
  // record every 20 ms, that is at every third one.
  hooks.onRecord = [this, &sinceRepaint](std::size_t k) {
    StatusField->setText(QStringLiteral("Anbieter %1 wird eingelesen.").arg(k));
    if (!sinceRepaint.isValid() || sinceRepaint.elapsed() >= RepaintIntervalMs) {
      platform::processPendingEvents();
      sinceRepaint.start();
    }
  };
  hooks.onProfiles = [this](std::string_view profiles) { form_.ProfileList.PrivComboAdd(profiles); };
  // The qualifier is needed: within the class the plain name finds the member function, which
  // hides the free one.
  maintenance::ReadNetNeu(form_.Catalog, source, hooks);
  hourglass.reset();
  // Lets the last record's number appear, which the repaint interval may have held back.
  platform::processPendingEvents();
  MessageService::show(MsgType::Confirmation, std::string_view("Die Datei NETNEU.TXT wurde erfolgreich eingelesen."),
                       platform::MbOk);
}

void TNeueAnbForm::CloseButtonClick() { reject(); }

void TNeueAnbForm::HelpButtonClick() { platform::HelpSystem::showTopic(3); }

void TNeueAnbForm::reject() {
  // "&Schließen", Esc and the close box; none of them while the merge runs.
  if (running_) return;
  form_.DialogCancelled = true;
  QDialog::reject();
}

void TNeueAnbForm::closeEvent(QCloseEvent *event) {
  // Ignoring the event keeps the window open. Otherwise QDialog::closeEvent goes through reject,
  // which sets DialogCancelled.
  if (running_) return event->ignore();
  QDialog::closeEvent(event);
}

}  // namespace maintenance
