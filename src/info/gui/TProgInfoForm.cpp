/*
 * Shows a text file from the directory that GetProgVerz returns. The controls are built once in
 * the constructor, while the text is read again each time the program shows the dialog: showEvent
 * calls FormActivate, which converts the lines from ANSI and replaces the memo's content.
 */
#include "info/gui/TProgInfoForm.h"

#include "catalog/Settings.h"
#include "info/InfoFiles.h"
#include "info/gui/PageFrame.h"
#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <limits>

namespace info {

TProgInfoForm::TProgInfoForm(QWidget *parent) : QDialog(parent) { FormCreate(); }

void TProgInfoForm::FormCreate() {
  setObjectName(QStringLiteral("ProgInfoForm"));
  setPageFrame(*this, QStringLiteral("Infos \u00fcber weitere Programme"));
  Panel1 = makeRaisedPanel(this, QStringLiteral("Panel1"));
  Memo1 = makeMemo(Panel1, QStringLiteral("Memo1"), true);
  Memo1->setAccessibleName(windowTitle());
  Memo1->setGeometry(10, 10, 500, 250);
  Panel1->setGeometry(10, 10, 520, 270);
  OKButton = makeOkButton(*this, QStringLiteral("&OK"));
  placeOkBelow(*this, *OKButton, *Panel1, Panel1->width() + 20);
  setWindowState(Qt::WindowNoState);
  connect(OKButton, &QPushButton::clicked, this, &TProgInfoForm::OKButtonClick);
}

void TProgInfoForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for instance when a minimised window is
  // restored; the file is not read again then.
  if (!event->spontaneous()) platform::guarded([this] { FormActivate(); });
}

void TProgInfoForm::FormActivate() {
  std::vector<std::string> lines;
  try {
    // The memo takes the file as it is, however long its lines.
    lines = ReadTextLines(catalog::GetProgVerz() + ProgInfoFileName, std::numeric_limits<std::size_t>::max());
  } catch (const platform::RunError &) {
    // Only a RunError ends here, with the memo left as it was; other exceptions travel on into
    // platform::guarded.
    platform::MessageService::show(platform::MsgType::Information, QStringLiteral("Datei PROGINFO.TXT nicht gefunden."),
                                   platform::MbOk);
    return;
  }
  QStringList text;
  for (const std::string &line : lines) text << platform::fromAnsi(line);
  Memo1->setPlainText(text.join(QLatin1Char('\n')));
}

void TProgInfoForm::OKButtonClick() { reject(); }

}  // namespace info
