/*
 * Imports a bookmark file or a browser's own bookmark store into the catalogue. Three check boxes,
 * working as a one-of-three choice, set what happens to differing names, and OKButtonClick
 * validates the file before handing it to ImportFile. That method reads all bookmarks first and
 * only then changes the catalogue, with a progress window and, if wanted, a question for each
 * differing name. DialogCancelled starts as true when the dialog is shown and ends as false once
 * an import has begun, which tells the main window to refresh. The dialog stays open afterwards,
 * so several files can be imported in turn.
 */
#include "browser/gui/TImportForm.h"

#include "browser/BookmarkFile.h"
#include "browser/BrowserStores.h"
#include "browser/gui/TDiffNameForm.h"
#include "browser/gui/TGaugeForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Busy.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/FormLayout.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace browser {
using platform::MessageService;
using platform::MsgType;

namespace {
constexpr int Margin = 10;
constexpr int BookmarkButtonWidth = 120;
constexpr int MinEditWidth = 250;
constexpr int ButtonWidth = 100;

void inform(const QString &text) { MessageService::show(MsgType::Information, text, platform::MbOk); }

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text) {
  auto *box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(text);
  return box;
}

// The file name's own last extension must be HTM or HTML, in any letter case.
bool hasBookmarkExtension(const QString &file) {
  // For links.htm.bak the suffix is bak, so the file is refused.
  QString suffix = QFileInfo(file).suffix();
  return suffix.compare(QStringLiteral("htm"), Qt::CaseInsensitive) == 0 ||
         suffix.compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0;
}

bool readable(const QString &file) {
  QFile probe(file);
  // isFile rules out directories, and the trial opening rules out files without read permission.
  // The probe closes itself on return.
  return QFileInfo(file).isFile() && probe.open(QIODevice::ReadOnly);
}
}  // namespace

TImportForm::TImportForm(mainwin::TNetForm &form) : form_(form) { FormCreate(); }

// Defaulted here, where TGaugeForm is a complete type, as deleting it through GaugeForm requires.
TImportForm::~TImportForm() = default;

void TImportForm::FormCreate() {
  setObjectName(QStringLiteral("ImportForm"));
  setWindowTitle(QStringLiteral("Bookmarks in Datenbank einlesen"));
  platform::setDialogFrame(*this);
  QFont bold(QStringLiteral("MS Sans Serif"));
  bold.setPointSize(8);
  bold.setBold(true);
  // Has to precede the measuring below, because the size hints depend on the font.
  setFont(bold);

  Panel1 = platform::makePanel(*this);
  AuswahlLabel = platform::makeLabel(
      Panel1, QStringLiteral("Falls eine Bookmark bereits unter anderer Bezeichnung in Linkorb vorhanden ist:"),
      QStringLiteral("AuswahlLabel"));
  UebernehmenCheckBox =
      checkBox(Panel1, "UebernehmenCheckBox", QStringLiteral("Bezeichnung von Linkorb \u00fcbernehmen"));
  UeberschreibenCheckBox =
      checkBox(Panel1, "UeberschreibenCheckBox", QStringLiteral("Bezeichnung der Bookmark \u00fcbernehmen"));
  UeberpruefenCheckBox =
      checkBox(Panel1, "UeberpruefenCheckBox", QStringLiteral("Einzeln manuell \u00fcberpr\u00fcfen"));

  Panel2 = platform::makePanel(*this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  BookmarkLabel = platform::makeLabel(Panel2, QStringLiteral("Bookmark-Datei:"), QStringLiteral("BookmarkLabel"));
  BookmarkEdit = new QLineEdit(Panel2);
  BookmarkEdit->setObjectName(QStringLiteral("BookmarkEdit"));
  BookmarkEdit->setAccessibleName(BookmarkLabel->accessibleName());
  BookmarkLabel->setBuddy(BookmarkEdit);
  BookmarkButton =
      platform::makeButton(Panel2, QStringLiteral("&Datei ausw\u00e4hlen"), QStringLiteral("BookmarkButton"));

  // The first panel: the label, then the three boxes, 10 pixels apart.
  AuswahlLabel->move(Margin, Margin);
  int top = AuswahlLabel->y() + AuswahlLabel->height() + Margin;
  int width = AuswahlLabel->width();
  for (QCheckBox *box : {UebernehmenCheckBox, UeberschreibenCheckBox, UeberpruefenCheckBox}) {
    box->resize(box->sizeHint());
    box->move(Margin, top);
    // After the last box, top already includes the lower margin and serves as the panel's height.
    // A label 16 high and boxes 20 high give 36, 66, 96 and finally 126.
    top += box->height() + Margin;
    width = std::max(width, box->width());
  }
  // The second panel, as wide as the first: label, field and button in one row.
  const int rowHeight = std::max(BookmarkEdit->sizeHint().height(), 25);
  // Everything in the row except the field: with a label 100 wide, 10 + 100 + 10 + 10 + 120 + 10 =
  // 260. The panel is then at least 260 + 250 = 510 wide, or wider if the first panel's texts need
  // it.
  const int fixedPart = Margin + BookmarkLabel->sizeHint().width() + Margin + Margin + BookmarkButtonWidth + Margin;
  const int panelWidth = std::max(width + 2 * Margin, fixedPart + MinEditWidth);
  Panel1->setGeometry(Margin, Margin, panelWidth, top);
  Panel2->setGeometry(Margin, Panel1->y() + Panel1->height() + Margin, panelWidth, rowHeight + 2 * Margin);
  BookmarkButton->setGeometry(panelWidth - Margin - BookmarkButtonWidth, Margin, BookmarkButtonWidth, rowHeight);
  BookmarkLabel->resize(BookmarkLabel->sizeHint());
  BookmarkLabel->move(Margin, Margin + (rowHeight - BookmarkLabel->height()) / 2);
  int editLeft = BookmarkLabel->x() + BookmarkLabel->width() + Margin;
  // The field takes what is left between label and button. In a panel 510 wide the button starts
  // at 380 and the field at 120, leaving 380 - 10 - 120 = 250.
  BookmarkEdit->setGeometry(editLeft, Margin, BookmarkButton->x() - Margin - editLeft, rowHeight);

  OKButton = platform::makeButton(this, QStringLiteral("&Ausf\u00fchren"), QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  AbortButton = platform::makeButton(this, QStringLiteral("&Schlie\u00dfen"), QStringLiteral("AbortButton"));
  HelpButton = platform::makeButton(this, QStringLiteral("&Hilfe"), QStringLiteral("HelpButton"));
  platform::layoutButtons(*this, *Panel2, AbortButton, OKButton, HelpButton, platform::OkPlace::Centre, ButtonWidth);

  connect(UebernehmenCheckBox, &QCheckBox::clicked, this, [this] { UebernehmenCheckBoxClick(); });
  connect(UeberschreibenCheckBox, &QCheckBox::clicked, this, [this] { UeberschreibenCheckBoxClick(); });
  connect(UeberpruefenCheckBox, &QCheckBox::clicked, this, [this] { UeberpruefenCheckBoxClick(); });
  connect(BookmarkButton, &QPushButton::clicked, this,
          [this] { platform::guarded([this] { BookmarkButtonClick(); }); });
  connect(OKButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { OKButtonClick(); }); });
  connect(AbortButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });

  // Owned by this pointer and also a Qt child of the dialog. Deleting it through the pointer takes
  // it off the parent's list, so it is not deleted twice.
  GaugeForm = std::make_unique<TGaugeForm>(this);
}

void TImportForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormActivate();
}

// accept and reject both end in done, so the progress window is released however the dialog
// closes. ImportFile needs that window, which is why the import command makes a new dialog each
// time.
void TImportForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TImportForm::FormActivate() {
  UebernehmenCheckBox->setChecked(true);
  UeberschreibenCheckBox->setChecked(false);
  UeberpruefenCheckBox->setChecked(false);
  // Stands for "nothing imported yet"; ImportFile clears it.
  form_.DialogCancelled = true;
}

void TImportForm::FormClose() { GaugeForm.reset(); }

void TImportForm::checkOnly(QCheckBox *clicked) {
  // Unticking a box is allowed and leaves the others as they are, so all three can be empty;
  // nameOption then falls back to the catalogue's name.
  if (!clicked->isChecked()) return;
  for (QCheckBox *box : {UebernehmenCheckBox, UeberschreibenCheckBox, UeberpruefenCheckBox})
    if (box != clicked) box->setChecked(false);
}

void TImportForm::UebernehmenCheckBoxClick() { checkOnly(UebernehmenCheckBox); }
void TImportForm::UeberschreibenCheckBoxClick() { checkOnly(UeberschreibenCheckBox); }
void TImportForm::UeberpruefenCheckBoxClick() { checkOnly(UeberpruefenCheckBox); }

NameOption TImportForm::nameOption() const {
  if (UeberschreibenCheckBox->isChecked()) return NameOption::TakeBookmark;
  if (UeberpruefenCheckBox->isChecked()) return NameOption::AskEach;
  return NameOption::KeepCatalogue;
}

void TImportForm::BookmarkButtonClick() {
  platform::FileOpenRequest request;
  request.caption = QStringLiteral("\u00d6ffnen");
  // The folder of the file named, else that of the last import, else the home folder.
  QString current = BookmarkEdit->text().trimmed();
  if (!current.isEmpty())
    request.directory = QFileInfo(current).absolutePath();
  else if (!form_.LastImportFolder.isEmpty())
    request.directory = form_.LastImportFolder;
  else
    request.directory = QDir::homePath();
  request.filters = {QStringLiteral("Lesezeichen (*.htm *.html places.sqlite Bookmarks)"),
                     QStringLiteral("HTML-Dateien (*.htm *.html)"), QStringLiteral("Firefox-Profil (places.sqlite)"),
                     QStringLiteral("Chromium- und Chrome-Profil (Bookmarks)")};
  for (const ProfilePlace &place : browserProfilePlaces()) request.places.push_back({place.path, place.name});
  // A cancelled file dialog returns no value, and the field keeps its text.
  if (std::optional<QString> chosen = platform::FileDialog::getOpenFileName(this, request))
    BookmarkEdit->setText(QFileInfo(*chosen).absoluteFilePath());
}

void TImportForm::OKButtonClick() {
  QString file = BookmarkEdit->text();
  while (file.startsWith(u' ')) file.remove(0, 1);
  while (file.endsWith(u' ')) file.chop(1);
  if (file.isEmpty()) {
    inform(QStringLiteral("Bitte zuerst eine Bookmark-Datei ausw\u00e4hlen"));
    return;
  }
  // A browser's own store is known by its content, whatever its name.
  if (readable(file) && detectSource(file) != BookmarkSource::Html) {
    ImportFile(file);
    return;
  }
  // Tested before readability, so a missing notes.txt is reported for its ending and not as
  // missing.
  if (!hasBookmarkExtension(file)) {
    inform(QStringLiteral("Bookmark-Datei ben\u00f6tigt die Endung \"HTM\""));
    return;
  }
  if (!readable(file)) {
    inform(QStringLiteral("Datei ") + file + QStringLiteral(" nicht gefunden."));
    return;
  }
  ImportFile(file);
}

void TImportForm::ImportFile(const QString &file) {
  // Held in an optional so that the busy cursor can be ended before a message or question appears,
  // while an exception still ends it.
  std::optional<platform::BusyCursor> busy(std::in_place);
  std::vector<Bookmark> bookmarks;
  const BookmarkSource source = detectSource(file);
  if (source == BookmarkSource::Html) {
    HtmlBookmarks parsed = parseBookmarkHtml(readWholeFile(file));
    if (!parsed.recognised) {
      busy.reset();
      inform(QStringLiteral("Datei ist keine Netscape-Bookmark-Datei,"));
      return;
    }
    bookmarks = std::move(parsed.bookmarks);
  } else {
    StoreBookmarks store =
        source == BookmarkSource::FirefoxPlaces ? readFirefoxPlaces(file) : readChromiumBookmarks(file);
    // A failed read returns before the catalogue, LastImportFolder or DialogCancelled is touched,
    // as does an unrecognised HTML file above.
    if (!store.failure.isEmpty()) {
      busy.reset();
      inform(store.failure);
      return;
    }
    bookmarks = std::move(store.bookmarks);
  }

  form_.LastImportFolder = QFileInfo(file).absolutePath();
  // From here on the catalogue changes: the result list is rebuilt and the progress window
  // goes, also when an error ends the import half-way.
  struct ImportEnd {
    TImportForm &dialog;
    ~ImportEnd() {
      // The pointer is empty once FormClose has run, hence the test.
      if (dialog.GaugeForm) dialog.GaugeForm->finish();
      // The name questions use the same flag for their answers, so whatever the last one left
      // there is overwritten at the very end.
      dialog.form_.DialogCancelled = false;
    }
  } importEnd{*this};
  // Follows the declaration of importEnd, so an error while the window opens is covered too. An
  // empty list is fine: the gauge raises its maximum to at least 1.
  GaugeForm->start(int(bookmarks.size()));
  ImportHooks hooks;
  // Returns true to take the bookmark's name. On later questions busy is already empty, and
  // resetting it again does nothing.
  hooks.askName = [&](std::string_view url, std::string_view catalogueName, std::string_view bookmarkName) {
    busy.reset();  // the question brings the arrow back for the rest of the import
    TDiffNameForm question(form_, {url, catalogueName, bookmarkName});
    platform::ModalRunner::run(question);
    return !form_.DialogCancelled;
  };
  hooks.progress = [this](std::size_t handled) { GaugeForm->advance(int(handled)); };
  // The hooks refer to local variables of this method and are valid only during this call. The
  // name option is read once and holds for the whole run.
  const ImportCounts counts = ImportBookmarks(form_.Catalog, bookmarks, nameOption(), hooks);

  // Hides the window before the closing message; the second call from importEnd merely hides it
  // again.
  GaugeForm->finish();
  busy.reset();
  inform(QString::number(counts.read) + QStringLiteral(" Bookmarks in Datenbank eingelesen. ") +
         QString::number(counts.added) + QStringLiteral(" Anbieter neu aufgenommen."));
}

void TImportForm::HelpButtonClick() { platform::HelpSystem::showTopic(6); }

}  // namespace browser
