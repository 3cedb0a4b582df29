// The main window on a Linux desktop: the selected provider in the web browser and on the
// clipboard, a result line dragged out and a link dropped in, the keys of the menus, the
// keyboard focus and the details panel as text.
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"
#include "platform/gui/Messages.h"
#include "search/ProviderLinks.h"
#include "search/ResultListModel.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

namespace mainwin {
using platform::MessageService;
using platform::MsgType;

namespace {
// Menu items name the keys of the result list behind a tab, where a menu shows its shortcuts.
// The keys themselves belong to the list alone: registered as shortcuts of the items, Return
// would open the browser from the menu bar's keyboard navigation too.
QString withListKey(const QString &caption, const QKeySequence &key) {
  return caption + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

const QKeySequence ReturnKey(Qt::Key_Return);
}  // namespace

void TNetForm::buildDesktopCommands() {
  Datenbankspeichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Drucken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  ExitItem->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
  N2->setShortcut(QKeySequence(Qt::Key_F1));
  platform::HelpSystem::installHelpKey();

  WebBrowser1 = BrowserMenu->addAction(withListKey(QStringLiteral("Im Web-&Browser \u00f6ffnen"), ReturnKey));
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  NetPopupMenu->addSeparator();
  PopupWebBrowser = NetPopupMenu->addAction(withListKey(QStringLiteral("Im Web-&Browser \u00f6ffnen"), ReturnKey));
  PopupWebBrowser->setObjectName(QStringLiteral("PopupWebBrowser"));
  PopupAdresseKopieren =
      NetPopupMenu->addAction(withListKey(QStringLiteral("Adresse &kopieren"), QKeySequence(QKeySequence::Copy)));
  PopupAdresseKopieren->setObjectName(QStringLiteral("PopupAdresseKopieren"));
  for (QAction *open : {WebBrowser1, PopupWebBrowser})
    connect(open, &QAction::triggered, this, [this] { runGuarded(&TNetForm::WebBrowserClick); });
  connect(PopupAdresseKopieren, &QAction::triggered, this, [this] { runGuarded(&TNetForm::AdresseKopierenClick); });

  SuchfeldAction = new QAction(this);
  SuchfeldAction->setObjectName(QStringLiteral("SuchfeldAction"));
  SuchfeldAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  addAction(SuchfeldAction);
  connect(SuchfeldAction, &QAction::triggered, this, &TNetForm::SuchfeldClick);

  connect(ListBox1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
    if (index.isValid()) runGuarded(&TNetForm::WebBrowserClick);
  });
  // A line dragged out carries what a copy carries; a link dropped on the window comes in.
  ListBox1->setDragEnabled(true);
  ListBox1->setDragDropMode(QAbstractItemView::DragOnly);
  ListBox1->setDefaultDropAction(Qt::CopyAction);
  setAcceptDrops(true);
  ListBox1->setFocus(Qt::OtherFocusReason);
}

bool TNetForm::ListBox1DesktopKey(const QKeyEvent &key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    runGuarded(&TNetForm::WebBrowserClick);
    return true;
  }
  if (key.matches(QKeySequence::Copy)) {
    runGuarded(&TNetForm::AdresseKopierenClick);
    return true;
  }
  return false;
}

std::optional<std::size_t> TNetForm::selectedRowOrTell() {
  const int line = SelectedLine();
  if (line < 0 || std::size_t(line) >= ResultCount()) {
    MessageService::show(MsgType::Information,
                         std::string_view("Bitte vor Aufruf dieser Funktion einen Anbieter ausw\xE4hlen."),
                         platform::MbOk);
    return std::nullopt;
  }
  return Results.rowAt(std::size_t(line));
}

void TNetForm::WebBrowserClick() {
  const std::optional<std::size_t> row = selectedRowOrTell();
  if (!row) return;
  const QString address = platform::fromAnsi(Catalog.get(*row, catalog::Field::Address));
  const BrowserAddress target = browserAddress(address);
  switch (target.verdict) {
    case AddressVerdict::Empty:
      MessageService::show(MsgType::Information,
                           QStringLiteral("F\u00fcr den markierten Anbieter ist keine Adresse eingetragen."),
                           platform::MbOk);
      return;
    case AddressVerdict::RefusedScheme:
      MessageService::show(MsgType::Information,
                           QStringLiteral("Die Adresse \u201e%1\u201c wird nicht ge\u00f6ffnet: Im Web-Browser "
                                          "\u00f6ffnet Linkorb nur Adressen mit http://, https:// oder ftp://.")
                               .arg(address),
                           platform::MbOk);
      return;
    case AddressVerdict::Malformed:
      MessageService::show(
          MsgType::Information,
          QStringLiteral("Die Adresse \u201e%1\u201c ist keine g\u00fcltige Internet-Adresse.").arg(address),
          platform::MbOk);
      return;
    case AddressVerdict::Openable:
      break;
  }
  if (!QDesktopServices::openUrl(target.url))
    MessageService::show(MsgType::Error,
                         QStringLiteral("Der Web-Browser konnte nicht gestartet werden. Bitte pr\u00fcfen Sie, ob "
                                        "ein Standard-Browser eingerichtet ist (xdg-open)."),
                         platform::MbOk);
}

void TNetForm::AdresseKopierenClick() {
  const std::optional<std::size_t> row = selectedRowOrTell();
  if (!row) return;
  QGuiApplication::clipboard()->setMimeData(
      providerMimeData(platform::fromAnsi(Catalog.get(*row, catalog::Field::Name)),
                       platform::fromAnsi(Catalog.get(*row, catalog::Field::Address)))
          .release());
}

void TNetForm::SuchfeldClick() {
  QWidget *target = Edit1->isVisible()       ? static_cast<QWidget *>(Edit1)
                    : ComboBox2->isVisible() ? static_cast<QWidget *>(ComboBox2)
                                             : static_cast<QWidget *>(ComboBox1);
  target->setFocus(Qt::ShortcutFocusReason);
  if (target == Edit1) Edit1->selectAll();
}

void TNetForm::FocusResultList() { ListBox1->setFocus(Qt::OtherFocusReason); }

bool TNetForm::acceptsDrop(const QDropEvent &event) const {
  // A line of our own list dropped back on the window is no new provider; while a search
  // runs, no command may change the catalogue.
  return !event.source() && !SearchRunning && AddButton->isEnabled() && event.mimeData() &&
         droppedLink(*event.mimeData()).has_value();
}

void TNetForm::dragEnterEvent(QDragEnterEvent *event) {
  if (!acceptsDrop(*event)) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TNetForm::dragMoveEvent(QDragMoveEvent *event) {
  if (!acceptsDrop(*event)) return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TNetForm::dropEvent(QDropEvent *event) {
  if (!acceptsDrop(*event)) return event->ignore();
  const DroppedLink link = *droppedLink(*event->mimeData());
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The form opens once the drop has ended: the browser that the link came from waits for
  // the end of the drop.
  QMetaObject::invokeMethod(
      this, [this, link] { platform::guarded([this, &link] { InsertDroppedLink(link.address, link.title); }); },
      Qt::QueuedConnection);
}

void TNetForm::ShowDetails(const QStringList &lines) { ListBox2->setPlainText(lines.join(QLatin1Char('\n'))); }

QString TNetForm::DetailsToolTipAt(const QPoint &viewportPos) const {
  const QTextBlock block = ListBox2->cursorForPosition(viewportPos).block();
  if (!block.isValid() || block.text().isEmpty()) return {};
  const QRect lineRect = ListBox2->cursorRect(QTextCursor(block));
  if (viewportPos.y() < lineRect.top() || viewportPos.y() > lineRect.bottom()) return {};
  const int width = ListBox2->fontMetrics().horizontalAdvance(block.text());
  const int room = ListBox2->viewport()->width() - 2 * int(ListBox2->document()->documentMargin());
  return width > room ? block.text() : QString();
}

}  // namespace mainwin
