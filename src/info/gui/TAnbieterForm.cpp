/*
 * Shows information for providers on two topics, advertising and registration, with a button to
 * open the form that belongs to the current one. ShowTopic switches everything that depends on the
 * topic: the red label, the caption beside the form button and the memo. Topic remembers the
 * choice for BestellButtonClick. Each opening of the page, and each return from a form, starts
 * again with advertising.
 */
#include "info/gui/TAnbieterForm.h"

#include "info/InfoTexts.h"
#include "info/gui/PageFrame.h"
#include "platform/Ansi.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Guard.h"
#include "print/gui/ProviderLetters.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

namespace info {
namespace {
// Shared by the memo's position and the width of the topic labels, so moving the memo also rewraps
// the labels.
constexpr int MemoLeft = 200;

// A topic label beside its button, wrapped in the room up to the memo.
QLabel *topicLabel(QWidget *parent, const QString &text, const QString &name, const QPushButton &button) {
  QLabel *label = platform::makeLabel(parent, text, name);
  label->setWordWrap(true);
  int left = button.x() + button.width() + 10;
  // A button at x 10 and 30 wide gives left 50 and a width of 140, which ends 10 pixels before the
  // memo.
  int width = MemoLeft - 10 - left;
  // Word wrap is switched on before this, so that the height covers all wrapped lines.
  label->setGeometry(left, button.y(), width, label->heightForWidth(width));
  return label;
}
}  // namespace

TAnbieterForm::TAnbieterForm(QWidget *parent)
    : QDialog(parent), OpenWerbeForm(print::ShowWerbeForm), OpenAnbRegForm(print::ShowAnbRegForm) {
  FormCreate();
}

void TAnbieterForm::FormCreate() {
  setObjectName(QStringLiteral("AnbieterForm"));
  setPageFrame(*this, QStringLiteral("Informationen f\u00fcr Internet-Anbieter"));
  Panel1 = makeRaisedPanel(this, QStringLiteral("Panel1"));
  Panel1->move(0, 0);

  Button1 = makePictureButton(Panel1, QStringLiteral("Button1"), "werbung");
  Button1->move(10, 10);
  Label1 =
      topicLabel(Panel1, QStringLiteral("Werbung auf Begr\u00fc\u00dfungsseite"), QStringLiteral("Label1"), *Button1);
  Button2 = makePictureButton(Panel1, QStringLiteral("Button2"), "registrierung");
  Button2->move(10, Button1->y() + Button1->height() + 20);
  Label2 =
      topicLabel(Panel1, QStringLiteral("Registrierung Ihres Internet-Angebotes"), QStringLiteral("Label2"), *Button2);
  // Copies the label texts as they are now, so the labels must have been made. Label3 is still
  // empty here; ShowTopic names its button.
  nameButtonByLabel(*Button1, *Label1);
  nameButtonByLabel(*Button2, *Label2);

  Memo1 = makeMemo(Panel1, QStringLiteral("Memo1"), true);
  // Uses the caption set by setPageFrame above.
  Memo1->setAccessibleName(windowTitle());
  Memo1->setGeometry(MemoLeft, 10, 400, 300);

  BestellButton = makePictureButton(Panel1, QStringLiteral("BestellButton"), "print");
  BestellButton->move(10, Memo1->y() + Memo1->height() + 10);
  Label3 = platform::makeLabel(Panel1, QString(), QStringLiteral("Label3"));
  Label3->setGeometry(BestellButton->x() + BestellButton->width() + 10, BestellButton->y(), 300, PictureButtonSize);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The memo ends at x 600 and the form button at y 350, so the panel becomes 610 by 360.
  Panel1->resize(Memo1->x() + Memo1->width() + 10, BestellButton->y() + BestellButton->height() + 10);

  OKButton = makeOkButton(*this, QStringLiteral("&OK"));
  // Needs the panel's final size, as the page takes its width and the button's position from it.
  placeOkBelow(*this, *OKButton, *Panel1, Panel1->width());

  connect(Button1, &QPushButton::clicked, this, [this] { platform::guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { platform::guarded([this] { Button2Click(); }); });
  connect(BestellButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { BestellButtonClick(); }); });
  connect(OKButton, &QPushButton::clicked, this, &TAnbieterForm::OKButtonClick);
}

void TAnbieterForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored. Skipping it keeps the topic the user was reading.
  if (!event->spontaneous()) FormActivate();
}

void TAnbieterForm::FormActivate() { ShowTopic(TopicAdvertising); }

void TAnbieterForm::ShowTopic(int topic) {
  // Has to be kept in step with the display, because BestellButtonClick chooses the form by it.
  Topic = topic;
  setTextColour(*Label1, topic == TopicAdvertising ? Qt::red : Qt::black);
  setTextColour(*Label2, topic == TopicRegistration ? Qt::red : Qt::black);
  Label3->setText(platform::fromAnsi(OrderFormCaption(topic)));
  // Repeated for every topic, since the accessible name is a copy of the caption just set.
  nameButtonByLabel(*BestellButton, *Label3);
  Memo1->clear();
  QStringList lines;
  // The texts are Windows-1252 and are converted line by line before they are joined for the memo.
  for (const std::string &line : ProviderTopicLines(topic)) lines << platform::fromAnsi(line);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TAnbieterForm::Button1Click() { ShowTopic(TopicAdvertising); }
void TAnbieterForm::Button2Click() { ShowTopic(TopicRegistration); }

void TAnbieterForm::BestellButtonClick() {
  // Any topic other than registration opens the advertising form.
  if (Topic == TopicRegistration)
    OpenAnbRegForm(this);
  else
    OpenWerbeForm(this);
  // Goes back to the advertising topic, also after the registration form.
  FormActivate();
}

void TAnbieterForm::OKButtonClick() { reject(); }

}  // namespace info
