#pragma once
// The main window. It owns the shared state of the program for the whole run: the
// catalogue, the category tables, the settings, the favourite profiles and the result
// index; every dialog works on this state directly.
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogSession.h"
#include "catalog/Categories.h"
#include "catalog/ProfileList.h"
#include "catalog/Settings.h"
#include "search/ResultIndex.h"
#include "search/RunningSearch.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QDialog;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QHeaderView;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QToolButton;

namespace linkcheck {
class CheckSession;
}

namespace mainwin {

class ResultListModel;
class ResultListView;

class TNetForm : public QMainWindow {
  Q_OBJECT
 public:
  TNetForm();
  ~TNetForm() override;

  // ---- shared state ----
  catalog::Catalog Catalog;
  catalog::CategoryTable LanguageTable;
  catalog::CategoryTable BranchTable;
  catalog::AppSettings AppSettings;
  favourites::ProfileList ProfileList;
  ResultIndex Results;  // ListBox3 and ResultCount
  bool SearchRunning = false;
  // How often a running search shows the lines it has found so far.
  int RefreshIntervalMs = 150;
  // Called at every event step of a running search; a test seam for failures inside it.
  std::function<void()> SearchStepHook;
  bool DialogCancelled = false;
  bool AddAllListed = false;
  // The folder of the last bookmark file imported in this run, where the open dialog starts.
  QString LastImportFolder;
  std::size_t ResultCount() const { return Results.ResultCount(); }

  // What start-up read of NETLISTE.TXT and NETKATEG.INI, and what a save may do with them.
  catalog::CatalogSession Session;

  // ---- controls ----
  QWidget *SpeedPanel = nullptr;
  QLabel *StatusBar = nullptr;
  QLabel *SuchKritLabel = nullptr;
  QComboBox *ComboBox1 = nullptr;
  QLabel *SuchauswLabel = nullptr;
  QComboBox *ComboBox2 = nullptr;
  QLabel *SuchstrLabel = nullptr;
  QLineEdit *Edit1 = nullptr;
  QHeaderView *Header1 = nullptr;
  QListView *ListBox1 = nullptr;
  QHeaderView *Header2 = nullptr;
  QPlainTextEdit *ListBox2 = nullptr;
  QLabel *TestLabel = nullptr;
  QLabel *NetLogo = nullptr;
  QMenu *NetPopupMenu = nullptr;
  ResultListModel *ResultModel = nullptr;

  QToolButton *ExitBtn = nullptr, *SaveButton = nullptr, *PrintButton = nullptr, *PersAddButton = nullptr,
              *PersAllButton = nullptr, *PersSubButton = nullptr, *PrivClearButton = nullptr, *AddButton = nullptr,
              *SubButton = nullptr, *DeleteAllButton = nullptr, *EditButton = nullptr, *NeueAnbButton = nullptr,
              *ImportButton = nullptr, *DecoderButton = nullptr, *GotoButton = nullptr, *InfoButton = nullptr,
              *HelpButton = nullptr;

  QMenu *DateiMenu = nullptr, *PrivMenu = nullptr, *DatenbankMenu = nullptr, *BrowserMenu = nullptr,
        *KonfigMenu = nullptr, *HilfeMenu = nullptr;
  QAction *Datenbankspeichern1 = nullptr, *Drucken1 = nullptr, *Druckereinrichten1 = nullptr, *ExitItem = nullptr,
          *PersAdd1 = nullptr, *PersAll1 = nullptr, *PersSub1 = nullptr, *PrivClear1 = nullptr,
          *PrivFavoritenKategorienamendern1 = nullptr, *AnbieterNeu1 = nullptr, *AnbieterLoeschen1 = nullptr,
          *AlleselektiertenAnbieterlschen1 = nullptr, *AnbieterEditieren1 = nullptr, *NeueAnbieter1 = nullptr,
          *AnbieterImportieren1 = nullptr, *MarkiertenAnbieter1 = nullptr, *PrivFavoritenBrowser1 = nullptr,
          *DecoderVerzeichnis1 = nullptr, *Suchkriteriennderneditieren1 = nullptr, *N2 = nullptr,
          *Informationen1 = nullptr, *Begruessungsseite1 = nullptr, *About1 = nullptr;
  QAction *PopupItems[9] = {};
  // Beside the commands above: the provider in the web browser, its address on the clipboard,
  // the search field by key.
  QAction *WebBrowser1 = nullptr, *PopupWebBrowser = nullptr, *PopupAdresseKopieren = nullptr,
          *SuchfeldAction = nullptr;
  std::unique_ptr<QDialog> PrivAddForm;

  // ---- start-up and shutdown ----
  void FormCreate();
  void NetMainStart();
  void FormResize();
  void FormClose();
  // The save of the command and of every exit.
  void NetWrite();
  // NETKATEG.INI alone, as the category editor saves it.
  void SaveCategories();
  // The session's questions and warnings, as message boxes.
  catalog::SessionPrompts SavePrompts();
  catalog::WindowRect currentRect() const;

  // ---- commands of the menu bar and the speed bar ----
  void ExitItemClick();
  void Datenbankspeichern1Click();
  void N2Click();
  void Drucken1Click();
  void Druckereinrichten1Click();
  void PersAddButtonClick();
  void PersAllButtonClick();
  void PersSubButtonClick();
  void PrivClearButtonClick();
  void PrivFavoritenKategorienamendern1Click();
  void AddButtonClick();
  void SubButtonClick();
  void AlleselektiertenAnbieterlschen1Click();
  void EditButtonClick();
  void NeueAnbButtonClick();
  void ImportButtonClick();
  void GotoButtonClick();
  void DecoderButtonClick();
  void DecoderVerzeichnis1Click();
  void Suchkriteriennderneditieren1Click();
  void InfoButtonClick();
  void ShowSplash();
  void About1Click();
  // The add-to-profile dialog, created once at start-up.
  void CreatePrivAddForm();

  // ---- search and result list ----
  void ComboBox1Change();
  void ComboBox2Change();
  // The search; `sender` is Edit1 when the user typed.
  void FormActivate(QObject *sender = nullptr);
  int SearchCriterion() const;
  // Takes one line out of the result list and its index without a new search, selects the
  // same line again (or the one before) and refreshes the details.
  void RemoveResultLine(std::size_t line, bool rowDeleted);
  // The selected line of the result list, or -1.
  int SelectedLine() const;
  void SelectLine(int line);

  // ---- details panel, list keys, context menu ----
  void ListBox1Click();
  void ListBox1KeyDown(int key, bool keypad);
  void NetPopupMenuPopup();

  // ---- the desktop: browser, clipboard, drag and drop, keys, focus ----
  void WebBrowserClick();
  void AdresseKopierenClick();
  void SuchfeldClick();
  // The keyboard focus to the result list, as after every dialog that rebuilt it.
  void FocusResultList();
  // "Insert-Formular" for a new provider with a dropped link's address and title filled in.
  void InsertDroppedLink(const QString &address, const QString &title);
  // The details panel's lines, and the whole of a line too wide for the panel.
  void ShowDetails(const QStringList &lines);
  QString DetailsToolTipAt(const QPoint &viewportPos) const;

  // ---- favourite profiles ----
  void CopyPrivCombo(QComboBox *box, const std::string &name);

  // ---- address check ----
  QAction *AdressenPruefen1 = nullptr;
  void AdressenPruefen1Click();
  // The results of the checks, the running check and its windows; made on first use.
  linkcheck::CheckSession &LinkCheck();
  // The details line of the row's last check, or empty.
  QString CheckDetailLine(std::size_t row);
  // Whether an address failed its last check.
  std::function<bool(std::string_view)> UnreachableTest();

 signals:
  // A search ran to its end (not emitted when it failed).
  void SearchEnded();

 protected:
  bool event(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  void buildControls();
  void buildSearchControls(QWidget *client);
  void buildLists(QWidget *client);
  void connectControls();
  void buildMenus();
  void buildSpeedBar();
  void buildPopupMenu();
  void buildDesktopCommands();
  // The keys of the result list beyond those of ListBox1KeyDown; true when one was used.
  bool ListBox1DesktopKey(const QKeyEvent &key);
  bool acceptsDrop(const QDropEvent &event) const;
  // The catalogue row of the selected line; reports the missing selection when there is none.
  std::optional<std::size_t> selectedRowOrTell();
  void layoutControls();
  void setCommandsEnabled(bool enabled);
  void setFavouriteCommands(int criterion);
  // Shows the boxes and labels of the criterion and fills the selection box (no search).
  void showCriterionControls(int criterion);
  void placeWindow(int clientWidth);
  void runSearchPass();
  void endSearch();
  void runGuarded(void (TNetForm::*handler)());
  ResultListView *resultView() const;

  bool closing_ = false;
  bool closeAfterSearch_ = false;
  bool welcomeShown_ = false;
  bool listFocusedBeforeSearch_ = false;
  RunningSearchInputs searchInputs_;
  // Last, so that a running check ends before the rest of the window goes.
  std::shared_ptr<linkcheck::CheckSession> linkCheck_;
};

}  // namespace mainwin
