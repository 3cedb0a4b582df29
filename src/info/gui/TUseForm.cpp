/*
 * Shows the sections of a text file, one at a time, beside a column of picture buttons. FormCreate
 * makes a hidden button and an empty label for each possible section; FormActivate reads the
 * titles and reveals the buttons that have one. A click goes through ShowSection, which colours
 * the labels and clears the memo, to GetLines, which copies the section into a scratch file and
 * loads the memo from that.
 */
#include "info/gui/TUseForm.h"

#include "catalog/Settings.h"
#include "info/InfoFiles.h"
#include "info/gui/PageFrame.h"
#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <cstdio>

namespace info {
namespace {
// Left edge of the memo inside Panel1; the section labels must end before it.
constexpr int MemoLeft = 200;
constexpr int MemoWidth = 400;

// Removes the scratch file however the loading of the memo ends.
class ScratchFile {
 public:
  explicit ScratchFile(std::string path) : path_(std::move(path)) {}
  // The result of the removal is ignored, so a file that is already gone does no harm.
  ~ScratchFile() { std::remove(path_.c_str()); }
  // Copying is barred so that a single object is responsible for removing the file.
  ScratchFile(const ScratchFile &) = delete;
  ScratchFile &operator=(const ScratchFile &) = delete;
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};
}  // namespace

TUseForm::TUseForm(QWidget *parent) : QDialog(parent) { FormCreate(); }

void TUseForm::FormCreate() {
  setObjectName(QStringLiteral("UseForm"));
  setPageFrame(*this, QStringLiteral("Informationen zum Internet"));
  Panel1 = makeRaisedPanel(this, QStringLiteral("Panel1"));
  Panel1->move(10, 10);

  // These tables hold the addresses of the members, so the loop can fill Button1 to Button7 and
  // Label1 to Label7 by index. Their order must match that of the handlers.
  QPushButton **buttons[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7};
  QLabel **labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
  void (TUseForm::*handlers[])() = {&TUseForm::Button1Click, &TUseForm::Button2Click, &TUseForm::Button3Click,
                                    &TUseForm::Button4Click, &TUseForm::Button5Click, &TUseForm::Button6Click,
                                    &TUseForm::Button7Click};
  int top = 10;
  for (int i = 0; i < MaxSections; ++i) {
    QPushButton *b = makePictureButton(Panel1, QStringLiteral("Button%1").arg(i + 1), "info");
    b->move(10, top);
    // Stays hidden until FormActivate finds a title for this section.
    b->hide();
    QLabel *l = platform::makeLabel(Panel1, QString(), QStringLiteral("Label%1").arg(i + 1));
    // The width is chosen so that the label ends at x 190, 10 pixels before the memo, whatever the
    // size of the picture button.
    l->setGeometry(10 + PictureButtonSize + 10, top, MemoLeft - 10 - (10 + PictureButtonSize + 10), PictureButtonSize);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setWordWrap(true);
    auto handler = handlers[i];
    connect(b, &QPushButton::clicked, this,
            [this, handler] { platform::guarded([this, handler] { (this->*handler)(); }); });
    *buttons[i] = b;
    *labels[i] = l;
    top += PictureButtonSize + 10;
  }

  Memo1 = makeMemo(Panel1, QStringLiteral("Memo1"), false);
  Memo1->setAccessibleName(QStringLiteral("Informationen zum Internet"));
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPointSize(8);
  Memo1->setFont(courier);
  // From the top of the first button to 10 pixels below the seventh.
  Memo1->setGeometry(MemoLeft, 10, MemoWidth, top - 10);
  Panel1->resize(MemoLeft + MemoWidth + 10, Memo1->y() + Memo1->height() + 10);

  OKButton = makeOkButton(*this, QStringLiteral("&OK"));
  placeOkBelow(*this, *OKButton, *Panel1, Panel1->width() + 20);
  connect(OKButton, &QPushButton::clicked, this, &TUseForm::OKButtonClick);
}

// Section numbers start at 1, so n = 3 reads all[2]. The table is built from the members at each
// call and is of use only after FormCreate has set them.
QPushButton *TUseForm::button(int n) const {
  QPushButton *const all[] = {Button1, Button2, Button3, Button4, Button5, Button6, Button7};
  return all[n - 1];
}

QLabel *TUseForm::label(int n) const {
  QLabel *const all[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7};
  return all[n - 1];
}

void TUseForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) platform::guarded([this] { FormActivate(); });
}

void TUseForm::FormActivate() {
  Memo1->clear();
  // Shown before the titles are read, so that a file that cannot be copied is reported once by
  // GetLines and the catch below can return silently.
  ShowSection(1);
  const std::string dir = catalog::GetProgVerz();
  std::vector<std::string> titles;
  try {
    titles = ReadSectionTitles(dir + NetInfoFileName);
  } catch (const platform::RunError &) {
    return;  // reported by the section shown above
  }
  // Index 0 belongs to section 1. Buttons beyond the last title are not touched here.
  for (std::size_t k = 0; k < titles.size(); ++k) {
    int n = int(k) + 1;
    // A title longer than its label is cut with an ellipsis; the tool tip and the button's
    // name keep it whole.
    const QString title = platform::fromAnsi(titles[k]);
    setFittedText(*label(n), title);
    button(n)->setAccessibleName(title);
    button(n)->setToolTip(label(n)->toolTip());
    button(n)->show();
  }
  ShowSection(1);
}

void TUseForm::ShowSection(int n) {
  // Goes over all the labels, so the earlier choice turns black again as the new one turns red.
  for (int k = 1; k <= MaxSections; ++k) setTextColour(*label(k), k == n ? Qt::red : Qt::black);
  // Cleared first, so that a failed copy leaves an empty memo and not the text of the previous
  // section under a new mark.
  Memo1->clear();
  GetLines(n);
}

void TUseForm::GetLines(int n) {
  const std::string dir = catalog::GetProgVerz();
  const std::string temp = dir + NetTempFileName;
  if (!CopySection(dir + NetInfoFileName, n, temp)) {
    platform::MessageService::show(platform::MsgType::Information, QStringLiteral("Datei NETINFO.TXT nicht gefunden."),
                                   platform::MbOk);
    return;
  }
  // Created only after the copy has succeeded; from here on the file is removed on leaving the
  // method, even if reading it throws.
  ScratchFile scratch(temp);
  QStringList lines;
  for (const std::string &line : ReadTextLines(scratch.path())) lines << platform::fromAnsi(line);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TUseForm::Button1Click() { ShowSection(1); }
void TUseForm::Button2Click() { ShowSection(2); }
void TUseForm::Button3Click() { ShowSection(3); }
void TUseForm::Button4Click() { ShowSection(4); }
void TUseForm::Button5Click() { ShowSection(5); }
void TUseForm::Button6Click() { ShowSection(6); }
void TUseForm::Button7Click() { ShowSection(7); }
void TUseForm::OKButtonClick() { reject(); }

}  // namespace info
