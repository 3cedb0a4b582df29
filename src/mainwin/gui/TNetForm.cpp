/*
 * Builds the main window's controls, menus and tool bar in code, without Qt layouts, and carries
 * the program from loading its files to saving them on exit. The constructor creates and connects
 * the controls; FormCreate then sets the fonts, reads settings, categories and catalogue into the
 * form's own lists, places the window and runs the first search. layoutControls sets heights and
 * left edges from the fonts, and FormResize later fits the widths and the list's height to the
 * window. Menu items, tool buttons and context menu entries share handlers, called through
 * runGuarded so that an exception ends in the error box. Closing goes through closeEvent, which
 * saves by way of NetWrite before it lets the window go.
 */
#include "mainwin/gui/TNetForm.h"

#include "catalog/CatalogFile.h"
#include "platform/Ansi.h"
#include "platform/TextFile.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"
#include "platform/gui/Messages.h"
#include "search/ResultListModel.h"
#include "search/SearchCriteria.h"
#include "search/gui/ResultListView.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusTipEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>

namespace mainwin {
namespace {

// The panel height, button size and button top belong together: 7 above + 28 for the button + 7
// below = 42. Change one alone and the buttons no longer stand in the middle of the panel.
constexpr int SpeedPanelHeight = 42;
constexpr int SpeedButtonSize = 28;
constexpr int SpeedButtonTop = 7;
// Counted in characters of the list font; layoutControls turns it into pixels.
constexpr int ListWidthInChars = 74;
// Below this size a stored window place is not taken, and the user cannot shrink it further.
constexpr QSize LeastWindowSize(200, 120);

// Set on the window, this font passes on to the child controls, so a control that is to look
// different sets its own, as the status bar and the two lists do.
QFont windowFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  font.setBold(true);
  return font;
}

// The list width is counted in characters, which needs a font of fixed pitch. Where Courier New is
// not installed, the TypeWriter hint asks Qt for another font of that kind.
QFont listFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

// A header with no table behind it: QHeaderView takes its sections from a model, so a model of no
// rows and one column carries the caption. Model and header both belong to the parent. The one
// section stretches, so the caption bar fills whatever width FormResize gives it.
QHeaderView *makeHeader(QWidget *parent, const QString &caption, const char *objectName) {
  auto *model = new QStandardItemModel(0, 1, parent);
  model->setHorizontalHeaderLabels({caption});
  auto *header = new QHeaderView(Qt::Horizontal, parent);
  header->setModel(model);
  header->setStretchLastSection(true);
  header->setSectionsClickable(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setObjectName(QString::fromLatin1(objectName));
  header->setAccessibleName(caption);
  return header;
}

}  // namespace

// The order matters: buildControls makes the panel, logo and lists that later steps use, and
// connectControls follows the filling of ComboBox1, whose index moves from -1 to 0 with its first
// entry. Connected earlier, that would start a search before a catalogue is loaded. No file is
// read here; that is left to FormCreate.
TNetForm::TNetForm() {
  setObjectName(QStringLiteral("NetForm"));
  setWindowTitle(QStringLiteral("Linkorb"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
  setFont(windowFont());
  setMinimumSize(LeastWindowSize);
  buildControls();
  buildMenus();
  buildSpeedBar();
  buildPopupMenu();
  buildDesktopCommands();
  connectControls();
  // Until start-up has run its first search, and for good when it failed before, the
  // controls stand as the first criterion shows them.
  setFavouriteCommands(CritAtoZ);
  showCriterionControls(CritAtoZ);
}

TNetForm::~TNetForm() = default;

// The cast is unchecked. It holds because buildLists puts a ResultListView into ListBox1; a view
// of another type there would make lineHeight and heightForLines undefined.
ResultListView *TNetForm::resultView() const { return static_cast<ResultListView *>(ListBox1); }

// Taking the handler as a member pointer lets the tables of menus and buttons name their handlers
// as plain data. Exceptions must not pass into Qt's event loop, so they are stopped here, where
// the signal arrives.
void TNetForm::runGuarded(void (TNetForm::*handler)()) {
  platform::guarded([this, handler] { (this->*handler)(); });
}

// The controls become children of the central widget, which has no layout, and get no position
// here. They lie in its top left corner until layoutControls and FormResize have run.
void TNetForm::buildControls() {
  auto *client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  auto *speedPanel = new QFrame(client);
  speedPanel->setObjectName(QStringLiteral("SpeedPanel"));
  speedPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  speedPanel->setAccessibleName(QStringLiteral("Symbolleiste"));
  SpeedPanel = speedPanel;

  StatusBar = new QLabel(client);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setAccessibleName(QStringLiteral("Statuszeile"));
  StatusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StatusBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont statusFont(QStringLiteral("Arial"));
  statusFont.setPixelSize(11);
  statusFont.setBold(false);  // else the window's bold is inherited
  StatusBar->setFont(statusFont);

  buildSearchControls(client);
  buildLists(client);

  NetLogo = new QLabel(client);
  NetLogo->setObjectName(QStringLiteral("NetLogo"));
  NetLogo->setPixmap(QPixmap(QStringLiteral(":/icons/logo.png")));
  // FormResize and layoutControls calculate with this size, for example (42 - 32) / 2 = 5 for the
  // logo's top in the panel.
  NetLogo->setFixedSize(32, 32);
  NetLogo->setToolTip(QStringLiteral("Copyright"));
  NetLogo->setStatusTip(QStringLiteral("Copyright"));
  NetLogo->setAccessibleName(QStringLiteral("Copyright"));
  // A QLabel has no click signal, so eventFilter watches for the release of the mouse button on
  // the logo.
  NetLogo->installEventFilter(this);
}

// ComboBox2 and Edit1 are alternatives for the second part of a search: layoutControls lays both
// on the same rectangle, and their two labels on the same spot.
void TNetForm::buildSearchControls(QWidget *client) {
  SuchKritLabel = platform::makeLabel(client, QStringLiteral("Suchkriterium:"), QStringLiteral("SuchKritLabel"));
  SuchauswLabel = platform::makeLabel(client, QStringLiteral("Suchauswahl:"), QStringLiteral("SuchauswLabel"));
  SuchstrLabel = platform::makeLabel(client, QStringLiteral("Suchstring:"), QStringLiteral("SuchstrLabel"));

  ComboBox1 = new QComboBox(client);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setAccessibleName(QStringLiteral("Suchkriterium"));
  // The captions go in by ascending criterion number, and FormCreate passes CritAtoZ as the index
  // to select. A criterion inserted out of sequence would shift the entries against the numbers.
  for (int c = CritAtoZ; c <= CritUnreachable; ++c) ComboBox1->addItem(QString::fromLatin1(criterionCaption(c)));
  ComboBox2 = new QComboBox(client);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->setAccessibleName(QStringLiteral("Suchauswahl"));
  Edit1 = new QLineEdit(client);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setAccessibleName(QStringLiteral("Suchstring"));
  // On Linux a combo box is announced by its value; its label reaches the screen reader as
  // the relation of the buddy.
  SuchKritLabel->setBuddy(ComboBox1);
  SuchauswLabel->setBuddy(ComboBox2);
  SuchstrLabel->setBuddy(Edit1);
}

// The two panes differ in kind: ListBox1 is a view on ResultListModel, ListBox2 holds plain text.
// Event filters sit on both, for the keys of the first and the tool tips of the second.
void TNetForm::buildLists(QWidget *client) {
  Header1 = makeHeader(client, QStringLiteral("Name"), "Header1");
  Header2 = makeHeader(client, QStringLiteral("Sonstiges"), "Header2");

  auto *resultView = new ResultListView(client);
  ListBox1 = resultView;
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setAccessibleName(QStringLiteral("Name"));
  ListBox1->setUniformItemSizes(true);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With this policy a request for the context menu arrives as a signal, which connectControls
  // answers with NetPopupMenu.
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  ResultModel = new ResultListModel(Catalog, Results, this);
  // Setting the model also creates the selection model that connectControls connects to. Setting
  // another model later would replace it, and ListBox1Click would no longer be called.
  ListBox1->setModel(ResultModel);
  ListBox1->installEventFilter(this);

  // Four lines in a panel five lines high, read as text: a longer line runs on behind the
  // edge and shows whole in its tool tip.
  ListBox2 = new QPlainTextEdit(client);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox2->setAccessibleName(QStringLiteral("Sonstiges"));
  ListBox2->setReadOnly(true);
  ListBox2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ListBox2->setFocusPolicy(Qt::StrongFocus);
  ListBox2->setTabChangesFocus(true);
  ListBox2->setLineWrapMode(QPlainTextEdit::NoWrap);
  ListBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No margin inside the frame: five lines (the four details and the last check) fit the
  // pane as the list box held them.
  ListBox2->document()->setDocumentMargin(0);
  // In a scroll area the tool tip event goes to the viewport, so the filter has to sit there and
  // not on the edit itself.
  ListBox2->viewport()->installEventFilter(this);

  // A hidden ruler: layoutControls gives it the list font and reads its width as that of ten
  // characters. A text of another length needs another divisor there.
  TestLabel = new QLabel(QStringLiteral("1234567890"), client);
  TestLabel->setObjectName(QStringLiteral("TestLabel"));
  TestLabel->hide();
}

// The combo boxes and the edit report changes of state, not clicks, so their handlers run also
// when code changes the control. Code that does not want that blocks the signals, as FormCreate
// does with ComboBox1.
void TNetForm::connectControls() {
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { runGuarded(&TNetForm::ComboBox1Change); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { runGuarded(&TNetForm::ComboBox2Change); });
  // FormActivate takes the control as an argument and so does not fit the signature runGuarded
  // expects; the lambda guards it directly.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { platform::guarded([this] { FormActivate(Edit1); }); });
  // A mouse click moves the current line before it selects it, so the details follow the
  // selection rather than the current line.
  connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { runGuarded(&TNetForm::ListBox1Click); });
  // NetPopupMenuPopup runs before the menu opens, so that whatever it sets is in force when the
  // menu is shown. The position of the request is relative to the viewport of a scroll area, hence
  // the viewport does the mapping.
  connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    NetPopupMenuPopup();
    NetPopupMenu->popup(ListBox1->viewport()->mapToGlobal(pos));
  });
}

namespace {
// The table exists before any form does, so it names the form's fields and handlers by member
// pointers. buildMenus applies them to the actual form.
struct ItemEntry {
  QAction *TNetForm::*action;  // null for a separator line
  const char *name;
  const char16_t *caption;
  void (TNetForm::*handler)();
};
// An initializer_list only refers to its items. Those in MenuTable live as long as the table, but
// an entry built inside a function and returned from it would refer to items already gone.
struct MenuEntry {
  QMenu *TNetForm::*menu;
  const char *name;
  const char16_t *caption;
  std::initializer_list<ItemEntry> items;
};
// The menu bar: each menu with its items; a null item is a separator line.
const MenuEntry MenuTable[] = {
    {&TNetForm::DateiMenu,
     "DateiMenu",
     u"&Datei",
     {{nullptr, "", u"", nullptr},
      {&TNetForm::Datenbankspeichern1, "Datenbankspeichern1", u"Datenbank &speichern",
       &TNetForm::Datenbankspeichern1Click},
      {&TNetForm::Drucken1, "Drucken1", u"&Drucken", &TNetForm::Drucken1Click},
      {&TNetForm::Druckereinrichten1, "Druckereinrichten1", u"Drucker &einrichten", &TNetForm::Druckereinrichten1Click},
      {&TNetForm::ExitItem, "ExitItem", u"&Beenden", &TNetForm::ExitItemClick}}},
    {&TNetForm::PrivMenu,
     "PrivMenu",
     u"&Private Favoriten",
     {{&TNetForm::PersAdd1, "PersAdd1", u"Priv. Favoriten &+", &TNetForm::PersAddButtonClick},
      {&TNetForm::PersAll1, "PersAll1", u"&Alle selektierten Anbieter zu priv. Favoriten hinzuf\u00fcgen",
       &TNetForm::PersAllButtonClick},
      {&TNetForm::PersSub1, "PersSub1", u"Priv. Favoriten &-", &TNetForm::PersSubButtonClick},
      {&TNetForm::PrivClear1, "PrivClear1", u"Private Favoriten &l\u00f6schen", &TNetForm::PrivClearButtonClick},
      {&TNetForm::PrivFavoritenKategorienamendern1, "PrivFavoritenKategorienamendern1",
       u"Priv. Favoriten Kategoriename \u00e4ndern", &TNetForm::PrivFavoritenKategorienamendern1Click}}},
    {&TNetForm::DatenbankMenu,
     "DatenbankMenu",
     u"D&atenbank",
     {{&TNetForm::AnbieterNeu1, "AnbieterNeu1", u"&Anbieter neu", &TNetForm::AddButtonClick},
      {&TNetForm::AnbieterLoeschen1, "AnbieterLoeschen1", u"Anbieter &l\u00f6schen", &TNetForm::SubButtonClick},
      {&TNetForm::AlleselektiertenAnbieterlschen1, "AlleselektiertenAnbieterlschen1",
       u"Alle &selektierten Anbieter l\u00f6schen", &TNetForm::AlleselektiertenAnbieterlschen1Click},
      {&TNetForm::AnbieterEditieren1, "AnbieterEditieren1", u"Anbieter &editieren", &TNetForm::EditButtonClick},
      {&TNetForm::NeueAnbieter1, "NeueAnbieter1", u"&Neue Anbieter einlesen", &TNetForm::NeueAnbButtonClick},
      {&TNetForm::AnbieterImportieren1, "AnbieterImportieren1", u"Anbieter &importieren", &TNetForm::ImportButtonClick},
      {&TNetForm::AdressenPruefen1, "AdressenPruefen1", u"Adressen &pr\u00fcfen", &TNetForm::AdressenPruefen1Click}}},
    {&TNetForm::BrowserMenu,
     "BrowserMenu",
     u"&Internet-Browser",
     {{&TNetForm::MarkiertenAnbieter1, "MarkiertenAnbieter1",
       u"&Markierten Anbieter in Internet-Browser \u00fcbernehmen", &TNetForm::GotoButtonClick},
      {&TNetForm::PrivFavoritenBrowser1, "PrivFavoritenBrowser1",
       u"&Priv. Favoriten in Internet-Browser \u00fcbernehmen", &TNetForm::DecoderButtonClick}}},
    {&TNetForm::KonfigMenu,
     "KonfigMenu",
     u"&Konfiguration",
     {{&TNetForm::DecoderVerzeichnis1, "DecoderVerzeichnis1", u"Browser-&Verzeichnis",
       &TNetForm::DecoderVerzeichnis1Click},
      {&TNetForm::Suchkriteriennderneditieren1, "Suchkriteriennderneditieren1", u"&Suchkriterien \u00e4ndern/editieren",
       &TNetForm::Suchkriteriennderneditieren1Click}}},
    {&TNetForm::HilfeMenu,
     "HilfeMenu",
     u"&Hilfe",
     {{&TNetForm::N2, "N2", u"&Inhalt", &TNetForm::N2Click},
      {&TNetForm::Informationen1, "Informationen1", u"&Informationen", &TNetForm::InfoButtonClick},
      {&TNetForm::Begruessungsseite1, "Begruessungsseite1", u"Be&gr\u00fc\u00dfungsseite", &TNetForm::ShowSplash},
      {&TNetForm::About1, "About1", u"&Copyright", &TNetForm::About1Click}}},
};

}  // namespace

// Goes through MenuTable in order, so the table alone decides the sequence of menus and items. The
// created menus and actions are written back into the form's fields, which must not be used before
// this has run.
void TNetForm::buildMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  bar->setAccessibleName(QStringLiteral("Men\u00fcleiste"));
  for (const MenuEntry &entry : MenuTable) {
    const QString name = QString::fromLatin1(entry.name);
    QMenu *menu = bar->addMenu(QString::fromUtf16(entry.caption));
    menu->setObjectName(name);
    // The entry in the menu bar gets a name apart from its menu's, for example DateiMenu for the
    // menu and DateiMenuItem for the entry.
    menu->menuAction()->setObjectName(name + QStringLiteral("Item"));
    // A separator that stands first is drawn as the menu has it, with room of its own below
    // the menu's frame.
    menu->setSeparatorsCollapsible(false);
    menu->setStyleSheet(QStringLiteral("QMenu::separator { height: 9px; }"));
    this->*entry.menu = menu;
    for (const ItemEntry &item : entry.items) {
      // This test has to come before the field is written below: storing through a null member
      // pointer is undefined.
      if (!item.action) {
        menu->addSeparator();
        continue;
      }
      QAction *action = menu->addAction(QString::fromUtf16(item.caption));
      action->setObjectName(QString::fromLatin1(item.name));
      action->setStatusTip(QString());
      auto handler = item.handler;
      connect(action, &QAction::triggered, this, [this, handler] { runGuarded(handler); });
      this->*item.action = action;
    }
  }
  // ExitItem is filled by the loop above, so this cannot move before it. The application-wide
  // context lets Alt+X work also while another window of the program is active, unless a modal one
  // blocks it.
  ExitItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
  ExitItem->setShortcutContext(Qt::ApplicationShortcut);
  ExitItem->setStatusTip(QStringLiteral("Anwendung verlassen"));
}

// The left edges form groups. Within a group the step is 27, so buttons 28 wide overlap by one
// pixel and share an edge (106, 133, 160, 187); a step of 33 leaves a gap of 5 before the next
// group, as 7 + 28 = 35 and then 40.
void TNetForm::buildSpeedBar() {
  struct SpeedButtonEntry {
    // The address of the form's own field, which the loop fills with the new button.
    QToolButton **button;
    const char *name;
    const char *icon;
    const char16_t *hint;
    void (TNetForm::*handler)();
    int left;
  };
  const SpeedButtonEntry entries[] = {
      {&ExitBtn, "ExitBtn", "exit", u"Beenden", &TNetForm::ExitItemClick, 7},
      {&SaveButton, "SaveButton", "save", u"Datenbank speichern", &TNetForm::Datenbankspeichern1Click, 40},
      {&PrintButton, "PrintButton", "print", u"Datenbank drucken", &TNetForm::Drucken1Click, 73},
      {&PersAddButton, "PersAddButton", "persadd", u"In Liste privater Favoriten aufnehmen",
       &TNetForm::PersAddButtonClick, 106},
      {&PersAllButton, "PersAllButton", "persall",
       u"Alle ausgew\u00e4hlten Anbieter als private Favoriten \u00fcbernehmen", &TNetForm::PersAllButtonClick, 133},
      {&PersSubButton, "PersSubButton", "perssub", u"Aus Liste privater Favoriten l\u00f6schen",
       &TNetForm::PersSubButtonClick, 160},
      {&PrivClearButton, "PrivClearButton", "privclear", u"Alle Privaten Favoriten l\u00f6schen",
       &TNetForm::PrivClearButtonClick, 187},
      {&AddButton, "AddButton", "add", u"Neuen Anbieter in Datenbank aufnehmen", &TNetForm::AddButtonClick, 220},
      {&SubButton, "SubButton", "sub", u"Anbieter aus Datenbank l\u00f6schen", &TNetForm::SubButtonClick, 247},
      {&DeleteAllButton, "DeleteAllButton", "deleteall", u"Alle selektierten Anbieter l\u00f6schen",
       &TNetForm::AlleselektiertenAnbieterlschen1Click, 274},
      {&EditButton, "EditButton", "edit", u"Datenbank-Eintrag editieren", &TNetForm::EditButtonClick, 301},
      {&NeueAnbButton, "NeueAnbButton", "neueanb", u"Neue Anbieter in Datenbank einlesen",
       &TNetForm::NeueAnbButtonClick, 328},
      {&ImportButton, "ImportButton", "import", u"Bookmarks importieren", &TNetForm::ImportButtonClick, 355},
      {&DecoderButton, "DecoderButton", "decoder", u"Private Favoriten in Web-Browser \u00fcbernehmen",
       &TNetForm::DecoderButtonClick, 388},
      {&GotoButton, "GotoButton", "goto", u"Aktuell selektierten Anbieter in Web-Browser \u00fcbernehmen",
       &TNetForm::GotoButtonClick, 415},
      {&InfoButton, "InfoButton", "info", u"Informationen", &TNetForm::InfoButtonClick, 448},
      {&HelpButton, "HelpButton", "help", u"Hilfe", &TNetForm::N2Click, 481},
  };
  for (const SpeedButtonEntry &entry : entries) {
    auto *button = new QToolButton(SpeedPanel);
    QString hint = QString::fromUtf16(entry.hint);
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(entry.icon))));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleName(hint);
    // A click leaves the keyboard focus where it was, so the arrow keys go on working in the
    // result list after a command.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(entry.left, SpeedButtonTop, SpeedButtonSize, SpeedButtonSize);
    // The table is local and gone when a button is clicked, so the lambda holds its own copy of
    // the handler instead of a reference to the entry.
    auto handler = entry.handler;
    connect(button, &QToolButton::clicked, this, [this, handler] { runGuarded(handler); });
    *entry.button = button;
  }
  // The logo moves from the client area into the panel, so its position now counts from the
  // panel's corner, like that of the buttons. setParent hides a widget; that does no harm here
  // because the window has not been shown yet.
  NetLogo->setParent(SpeedPanel);
}

void TNetForm::buildPopupMenu() {
  NetPopupMenu = new QMenu(this);
  NetPopupMenu->setObjectName(QStringLiteral("NetPopupMenu"));
  struct PopupEntry {
    const char16_t *caption;
    const char *name;
    void (TNetForm::*handler)();
  };
  // The position in this table is also the index in PopupItems and the number in the object name:
  // the third entry is PopupItems[2], named Popup2. An entry inserted in the middle renumbers
  // those after it, and the count 9 stands in the loop as well.
  const PopupEntry entries[9] = {
      {u"Markierten Anbieter zur Liste priv. Favoriten &hinzuf\u00fcgen", "Popup0", &TNetForm::PersAddButtonClick},
      {u"Markierten Anbieter aus Liste priv. Favoriten &entfernen", "Popup1", &TNetForm::PersSubButtonClick},
      {u"Markierten Anbieter aus Datenbank &l\u00f6schen", "Popup2", &TNetForm::SubButtonClick},
      {u"Markierten Anbieter in &Internet-Browser \u00fcbernehmen", "Popup3", &TNetForm::GotoButtonClick},
      {u"&Markierten Anbieter editieren", "Popup4", &TNetForm::EditButtonClick},
      {u"&Alle selektierten Anbieter zu priv. Favoriten hinzuf\u00fcgen", "Popup5", &TNetForm::PersAllButtonClick},
      {u"Alle &priv. Favoriten l\u00f6schen", "Popup6", &TNetForm::PrivClearButtonClick},
      {u"Alle &selektierten Anbieter l\u00f6schen", "Popup7", &TNetForm::AlleselektiertenAnbieterlschen1Click},
      {u"&Neuen Anbieter in Datenbank aufnehmen", "Popup8", &TNetForm::AddButtonClick},
  };
  for (int i = 0; i < 9; ++i) {
    QAction *action = NetPopupMenu->addAction(QString::fromUtf16(entries[i].caption));
    action->setObjectName(QString::fromLatin1(entries[i].name));
    auto handler = entries[i].handler;
    connect(action, &QAction::triggered, this, [this, handler] { runGuarded(handler); });
    PopupItems[i] = action;
  }
}

// Needs the list fonts, so FormCreate sets them first. The left edges and the heights of headers
// and details pane set here stay; FormResize builds on them and replaces the widths, the list's
// height and the tops of what lies below the list.
void TNetForm::layoutControls() {
  QWidget *client = centralWidget();
  SpeedPanel->setGeometry(0, 0, client->width(), SpeedPanelHeight);
  NetLogo->move(NetLogo->x(), (SpeedPanelHeight - NetLogo->height()) / 2);

  int labelTop = SpeedPanelHeight + 3;
  SuchKritLabel->move(5, labelTop);
  int boxTop = labelTop + SuchKritLabel->height() + 3;
  int boxHeight = ComboBox1->sizeHint().height();
  ComboBox1->setGeometry(5, boxTop, 200, boxHeight);
  ComboBox2->setGeometry(ComboBox1->x() + ComboBox1->width() + 5, boxTop, 200, boxHeight);
  // The same rectangle as ComboBox2, so that switching between the two moves nothing else.
  Edit1->setGeometry(ComboBox2->geometry());
  SuchauswLabel->move(ComboBox2->x(), labelTop);
  SuchstrLabel->move(ComboBox2->x(), labelTop);

  // The font has to be set before adjustSize, or the label would be measured in the window's font.
  TestLabel->setFont(ListBox1->font());
  TestLabel->adjustSize();
  int fontHeight = QFontMetrics(ListBox1->font()).height();
  // Multiplying first keeps the fraction of a character's width: a ruler of 83 pixels gives 83 *
  // 74 / 10 = 614, while 83 / 10 * 74 would give 592.
  int listWidth = TestLabel->width() * ListWidthInChars / 10;
  Header1->setGeometry(SuchKritLabel->x(), boxTop + boxHeight + 5, listWidth, fontHeight + 10);
  ListBox1->setGeometry(Header1->x(), Header1->y() + Header1->height(), listWidth, resultView()->heightForLines(2));
  // The top of 0, here and for ListBox2 below, is a placeholder: both stand under the list, whose
  // height FormResize has yet to find.
  Header2->setGeometry(Header1->x(), 0, listWidth, fontHeight + 10);
  // Five font heights, as the list box was; never less than five whole lines of the pane,
  // so that the line of the last address check below the four details is not cut.
  const int fiveLines = 5 * QFontMetrics(ListBox2->font()).lineSpacing() + 2 * ListBox2->frameWidth();
  ListBox2->setGeometry(Header1->x(), 0, listWidth, std::max(5 * fontHeight, fiveLines));
}

// Runs once the constructor is done and before the window is shown. It catches nothing for good: a
// failure leaves to the caller with the lists filled as far as reading got, and the steps after it
// are skipped.
void TNetForm::FormCreate() {
  // A start over an earlier one begins with empty lists.
  Catalog.clear();
  LanguageTable.clear();
  BranchTable.clear();
  ProfileList.clear();
  Results.clear();

  // The fonts set the line height, and that the layout of the controls.
  ListBox1->setFont(listFont());
  ListBox2->setFont(listFont());
  layoutControls();
  int clientWidth = Header1->x() + Header1->width() + 5;
  // Wide enough for the list with 5 pixels on either side: a list of 592 gives 5 + 592 + 5 = 602.
  // placeWindow uses the same width when no stored place is taken.
  resize(clientWidth, height());

  // The settings and the categories come before the catalogue, whose search needs them.
  const std::string dir = catalog::GetProgVerz();
  // The directory and the file name are joined as they stand, so the directory has to end with its
  // separator.
  catalog::ConfigRead(dir + catalog::ConfigFileName, AppSettings);
  Session.loadCategories(dir + catalog::CategoryFileName, LanguageTable, BranchTable);

  // The window rectangle, stored or default; the window keeps that place.
  placeWindow(clientWidth);

  // The profiles start with "Standard"; then the browser directory and the catalogue.
  ProfileList.clear();
  ProfileList.setSorted(true);
  ProfileList.addEntry("Standard;0");
  catalog::GetNetscapeVerz(platform::DriveTable::fromEnvironment(), AppSettings);
  // The profiles of the rows read, counted by the reader, join the list in file order, also
  // when the read failed.
  catalog::ProfileTallies profiles;
  // The tallies lie outside the try block so that those counted before a failure are still there
  // in the handler. It adds them and throws on, so the first search below does not run after a
  // failed read.
  try {
    Session.loadCatalog(dir + catalog::CatalogFileName, Catalog, &profiles);
  } catch (...) {
    ProfileList.PrivComboAddTallies(profiles);
    throw;
  }
  ProfileList.PrivComboAddTallies(profiles);

  // The first search, under "A - Z".
  {
    // Unblocked, a change of index would search through the signal as well, and an unchanged index
    // not at all. With the signal blocked and the handler called directly, exactly one search
    // runs, and its exception reaches the caller of FormCreate.
    QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(CritAtoZ);
  }
  ComboBox1Change();
}

// Takes over the stored rectangle or falls back to the top left corner, full screen height and
// list width. With no screen known it calculates with 800 x 600.
void TNetForm::placeWindow(int clientWidth) {
  QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
  QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 800, 600);
  // The area of all screens together, so a window last left on a second screen counts as visible;
  // testing against one screen would bring it back to the first.
  QRect desktop = shown ? shown->availableVirtualGeometry() : available;
  QRect stored(AppSettings.WindowLeft, AppSettings.WindowTop, AppSettings.WindowWidth, AppSettings.WindowHeight);
  // A stored place that leaves no usable window (too small to work in, or wholly off the
  // screen) would keep the window out of sight for good: the default place stands in.
  bool usable = AppSettings.hasStoredRect() && stored.width() >= LeastWindowSize.width() &&
                stored.height() >= LeastWindowSize.height() && stored.intersects(desktop);
  // A stored size of 150 x 400 is refused because 150 is below 200, while 200 x 120 is just
  // enough. For the position, any overlap with the desktop will do.
  if (usable) {
    move(stored.topLeft());
    resize(stored.size());
  } else {
    move(0, 0);
    resize(clientWidth, available.height());
  }
  setWindowState(Qt::WindowNoState);
}

// Runs on each resize and show. It works from both ends: the panel and the first header hold the
// top, the status bar the bottom, and the list gets what the details pane and the gaps leave
// between them.
void TNetForm::FormResize() {
  QWidget *client = centralWidget();
  int clientWidth = client->width();
  int clientHeight = client->height();
  SpeedPanel->setGeometry(0, 0, clientWidth, SpeedPanelHeight);
  int helpRight = HelpButton->x() + HelpButton->width();
  // The help button ends at 481 + 28 = 509. The logo sits 5 from the right edge from a width of
  // 552 on (509 + 32 + 10 = 551 is still too narrow); below that it stays at 514, beside the
  // button, instead of covering it.
  if (helpRight + NetLogo->width() + 10 < clientWidth)
    NetLogo->move(clientWidth - 5 - NetLogo->width(), NetLogo->y());
  else
    NetLogo->move(helpRight + 5, NetLogo->y());

  int statusHeight = QFontMetrics(StatusBar->font()).height() + 8;
  StatusBar->setGeometry(0, clientHeight - statusHeight, clientWidth, statusHeight);

  // The list shows whole lines only, and at least two.
  int listSpace =
      clientHeight - (Header1->y() + Header1->height()) - Header2->height() - ListBox2->height() - statusHeight - 20;
  // The height for no lines is what the list needs beyond its lines, so it comes off first. The
  // division drops a partly fitting line: with 205 free, 2 for that rest and 16 per line, 203 / 16
  // gives 12.
  int lines = (listSpace - resultView()->heightForLines(0)) / resultView()->lineHeight();
  int listHeight = resultView()->heightForLines(std::max(lines, 2));
  int width = clientWidth - 10;
  Header1->resize(width, Header1->height());
  ListBox1->setGeometry(Header1->x(), Header1->y() + Header1->height(), width, listHeight);
  // Of the 20 pixels taken off the list's space, 10 go between the list and this header. The other
  // 10, and what was too little for a further line, stay free above the status bar.
  Header2->setGeometry(Header1->x(), ListBox1->y() + listHeight + 10, width, Header2->height());
  ListBox2->setGeometry(Header1->x(), Header2->y() + Header2->height(), width, ListBox2->height());
}

void TNetForm::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// A window can be shown without a change of size and so without a resizeEvent, hence the layout is
// done here too.
void TNetForm::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  FormResize();
  // The welcome page follows once the window stands on the screen and the event loop runs:
  // without a window manager no activation ever comes.
  if (!welcomeShown_) {
    // Set before the call is queued, so that later shows, such as the one in bringToFront, do not
    // open the welcome page again.
    welcomeShown_ = true;
    QMetaObject::invokeMethod(this, &TNetForm::NetMainStart, Qt::QueuedConnection);
  }
}

// QMainWindow would pass a status tip to a QStatusBar, but here a plain label takes that part. An
// empty tip, sent when the mouse leaves a control, clears the label.
bool TNetForm::event(QEvent *event) {
  if (event->type() == QEvent::StatusTip) {
    // The status bar shows the hint under the mouse, and nothing else.
    StatusBar->setText(static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

// Relies on FormCreate having read AppSettings, which holds because startProgram calls it before
// the window is shown.
void TNetForm::NetMainStart() {
  if (AppSettings.ShowWelcomePage) runGuarded(&TNetForm::ShowSplash);
}

// The fields are filled by position, height before width, unlike QRect; a swap would still
// compile. x() and y() include the window frame and the size does not, just as move() and resize()
// take them in placeWindow, so the window does not drift from one run to the next.
catalog::WindowRect TNetForm::currentRect() const { return {height(), width(), x(), y()}; }

// Lets the session ask and warn without knowing the message boxes. The first function returns true
// for Yes alone. Yes is also the default, so it is the answer taken when the session is ended from
// outside with nobody to ask.
catalog::SessionPrompts TNetForm::SavePrompts() {
  return {[](const QString &question) {
            return platform::MessageService::show(platform::MsgType::Confirmation, question,
                                                  platform::MbYes | platform::MbNo, platform::MbYes) == platform::MbYes;
          },
          [](const QString &warning) {
            platform::MessageService::show(platform::MsgType::Warning, warning, platform::MbOk);
          }};
}

// Every exit saves as the command does: whatever is not saved then is kept beside the file.
void TNetForm::NetWrite() {
  // The catalogue goes first and the settings last. An exception from one step skips those after
  // it and reaches the caller, which is how closeEvent learns that the save failed.
  const std::string dir = catalog::GetProgVerz();
  const catalog::SessionPrompts prompts = SavePrompts();
  Session.saveCatalog(dir + catalog::CatalogFileName, Catalog, prompts);
  Session.saveCategories(dir + catalog::CategoryFileName, LanguageTable, BranchTable, prompts);
  catalog::WriteConfig(dir + catalog::ConfigFileName, AppSettings, currentRect());
}

void TNetForm::SaveCategories() {
  Session.saveCategories(catalog::GetProgVerz() + catalog::CategoryFileName, LanguageTable, BranchTable, SavePrompts());
}

void TNetForm::Datenbankspeichern1Click() { NetWrite(); }

// Goes through close() rather than quitting, so the save and the questions in closeEvent apply
// here as they do to the window's close button.
void TNetForm::ExitItemClick() { close(); }

void TNetForm::FormClose() { NetWrite(); }

// Decides in three stages: a running search postpones the close, an earlier accepted close passes
// at once, and otherwise the data is saved first. The question comes up only if that save failed
// and somebody is there to answer.
void TNetForm::closeEvent(QCloseEvent *event) {
  if (SearchRunning) {
    // The search processes events; the window closes once it has ended.
    closeAfterSearch_ = true;
    event->ignore();
    return;
  }
  // A further close event after an accepted one must neither save again nor repeat the question.
  if (closing_) return event->accept();
  // After a failed save the error box has been shown; the user may still end without saving,
  // but Enter keeps the program and its unsaved changes. With nobody to ask (an end from
  // outside), the program ends: the failed save left the old files whole.
  if (!platform::guarded([this] { FormClose(); }) && !platform::MessageService::unattended() &&
      platform::MessageService::show(
          platform::MsgType::Confirmation,
          QStringLiteral("Die Daten konnten nicht gespeichert werden. Soll Linkorb trotzdem "
                         "beendet werden? Ungespeicherte \u00c4nderungen gehen dann verloren."),
          platform::MbYes | platform::MbNo, platform::MbNo) != platform::MbYes) {
    // closing_ is still false here, so the next attempt to close saves again from the start.
    event->ignore();
    return;
  }
  closing_ = true;
  // Either window may not exist, hence the tests. Qt ends its loop when the last window has
  // closed, so one left open could keep the program running without its main window.
  if (PrivAddForm) PrivAddForm->close();
  if (platform::HelpSystem::window()) platform::HelpSystem::window()->close();
  event->accept();
}

void TNetForm::N2Click() {
  platform::HelpSystem::setHelpFile("LINKORB.HLP");
  platform::HelpSystem::showContents();
}

// Serves the three objects it is installed on: the logo, the result list and the viewport of the
// details pane. Returning true uses the event up; what is not handled goes on to the base class
// and then to the object itself.
bool TNetForm::eventFilter(QObject *watched, QEvent *event) {
  if (watched == NetLogo && event->type() == QEvent::MouseButtonRelease && NetLogo->isEnabled()) {
    runGuarded(&TNetForm::About1Click);
    return true;
  }
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    bool keypad = key->modifiers() & Qt::KeypadModifier;
    int code = key->key();
    // This check comes first, so a key it takes does not reach the delete, insert, plus and minus
    // handling below.
    if (ListBox1DesktopKey(*key)) return true;
    // Plus and minus count only from the number pad; those of the main keyboard go on to the list
    // as ordinary typing. Delete and Insert count from both, and ListBox1KeyDown is told which it
    // was.
    if (code == Qt::Key_Delete || code == Qt::Key_Insert ||
        (keypad && (code == Qt::Key_Plus || code == Qt::Key_Minus))) {
      platform::guarded([this, code, keypad] { ListBox1KeyDown(code, keypad); });
      return true;
    }
  }
  if (watched == ListBox2->viewport() && event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = DetailsToolTipAt(help->pos());
    // With no text for this spot, a tip still showing from another line has to be taken away. The
    // event is used up either way, so no other tip appears.
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, ListBox2->viewport());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace mainwin
