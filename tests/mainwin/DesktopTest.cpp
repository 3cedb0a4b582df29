// The main window as a desktop program: the browser started through a stand-in xdg-open
// that writes down its arguments, the clipboard, drops from a browser, keys and focus.
#include "support/MainWindowFixture.h"

#include "browser/gui/BrowserDirForms.h"
#include "browser/gui/TChangeDecForm.h"
#include "maintenance/gui/TInsertForm.h"
#include "maintenance/gui/TKatChangeForm.h"
#include "maintenance/gui/TNeueAnbForm.h"
#include "platform/gui/FileDialog.h"
#include "print/gui/TPrintForm.h"
#include "search/SearchCriteria.h"

#include <sys/stat.h>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>

using namespace testing_support;
using namespace mainwin;

namespace {

// A directory first in PATH with an xdg-open that appends each call's arguments, one per
// line after their count, to a log beside it. Qt looks the launcher up once per program.
class StandInBrowser {
 public:
  StandInBrowser() {
    script_ = dir_.filePath(QStringLiteral("xdg-open")).toStdString();
    log_ = dir_.filePath(QStringLiteral("calls.log")).toStdString();
    writeBytes(script_, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> '" + log_ + "'\n");
    executable(true);
    ::setenv("PATH", (dir_.path().toStdString() + ":" + ::getenv("PATH")).c_str(), 1);
    ::unsetenv("BROWSER");
    ::unsetenv("DEFAULT_BROWSER");
  }
  // Without the execute bits the script stays in its place but cannot be started, which gives a
  // failing launch at a path that exists.
  void executable(bool on) const { ::chmod(script_.c_str(), on ? 0755 : 0644); }
  // A missing log is no error here: the first test has none yet, and the script creates it again
  // by appending.
  void clear() const { std::remove(log_.c_str()); }
  // The arguments of the calls so far, after waiting for `calls` of them.
  QStringList waitForCalls(int calls) const {
    // The launched script runs as a process of its own, so its log is polled for up to ten
    // seconds. After that the lines found so far are returned, and the comparison in the test
    // shows what was missing.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
      // Dropping empty parts removes the one after the last newline. An empty argument would
      // vanish too and upset the counting, so the tests use non-empty ones.
      QStringList lines = QString::fromStdString(readBytes(log_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      if (countCalls(lines) >= calls) return lines;
      // Waiting this way keeps the event loop of the program running between two looks at the log.
      QTest::qWait(20);
    }
    return QString::fromStdString(readBytes(log_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  static int countCalls(const QStringList &lines) {
    int calls = 0;
    for (qsizetype i = 0; i < lines.size(); i += 1 + lines[i].toInt()) ++calls;
    return calls;
  }
  QTemporaryDir dir_;
  std::string script_, log_;
};

// Built at the first call, which SetUp makes before any window starts, and shared by the tests
// after that. A new directory for each test would not be found, as the launcher's path is looked
// up once.
StandInBrowser &standIn() {
  static StandInBrowser instance;
  return instance;
}

// The size is doubled because QString counts 16-bit units: "Anton" gives 10 bytes. They are in the
// machine's byte order, with no byte order mark and no closing zero.
QByteArray utf16(const QString &text) { return {reinterpret_cast<const char *>(text.utf16()), text.size() * 2}; }

}  // namespace

// Starts the window on four providers whose addresses differ in kind: one with characters to be
// escaped, one without a scheme, one with a script scheme and one empty. The tests name them by
// their line, 0 to 3.
class DesktopTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The log outlives a test, so it is emptied here; otherwise calls of an earlier test would
    // count in this one.
    standIn().clear();
    writeCatalog({{"Alpha", "https://alpha.example/a?b=1&c=\"x y\"", "RE", "", "", "", ""},
                  {"Anton", "www.anton.example", "RE", "", "", "", ""},
                  {"Arglist", "javascript:alert(document.cookie)", "", "", "", "", ""},
                  {"Axel", "", "", "", "", "", ""}});
    // Two providers carry RE and none carries KU.
    writeCategories({"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Reisen;RE", "2=Kunst;KU"});
    start();
    activateMainWindow();
  }
  // As the window manager does when a dialog has closed.
  void activateMainWindow() {
    form->activateWindow();
    // Key shortcuts and QApplication::focusWidget() need an active window. A failed assertion
    // leaves just this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void drop(QMimeData &data) {
    // Both events go to the form itself, so the middle of the list is converted to the form's
    // coordinates.
    QPoint at = form->ListBox1->mapTo(form.get(), form->ListBox1->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    // Keeps the answer to the enter event. The drop is sent even after a refusal, so a test can
    // also see that refused data opens no form.
    dropAccepted = enter.isAccepted();
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &dropped);
    QCoreApplication::processEvents();  // the form opens once the drop has ended
  }
  bool dropAccepted = false;
};

// The offscreen platform starts no browser: these run on an X server (see CMakeLists.txt).
#define SKIP_WITHOUT_DESKTOP_SERVICES()                              \
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) \
  GTEST_SKIP() << "the offscreen platform opens no address; the run under xvfb-run does"

TEST_F(DesktopTest, ReturnDoubleClickAndTheMenusOpenTheAddressInTheBrowser) {
  // Has to stand in the test body itself: the skip works by returning from the function it is
  // written in.
  SKIP_WITHOUT_DESKTOP_SERVICES();
  // Return on the first line; its address holds a quote and a blank, and stays one argument.
  QTest::keyClick(form->ListBox1, Qt::Key_Return);
  EXPECT_EQ(standIn().waitForCalls(1), (QStringList{"1", "https://alpha.example/a?b=1&c=%22x%20y%22"}));

  // A double click on the second, whose address names no scheme.
  QRect second = form->ListBox1->visualRect(form->ResultModel->index(1));
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(form->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(form->SelectedLine(), 1);
  // The log grows through the test: the first call took two lines, so mid(2) starts at the second
  // call, and mid(4) below at the third.
  EXPECT_EQ(standIn().waitForCalls(2).mid(2), (QStringList{"1", "http://www.anton.example"}));

  // The item of the "Internet-Browser" menu and that of the context menu.
  form->WebBrowser1->trigger();
  form->PopupWebBrowser->trigger();
  EXPECT_EQ(standIn().waitForCalls(4).mid(4),
            (QStringList{"1", "http://www.anton.example", "1", "http://www.anton.example"}));
  EXPECT_EQ(messages.texts(), QStringList());
  // The part after a tab in a menu text is its key hint, so the comparison stops before it.
  EXPECT_EQ(form->WebBrowser1->text().section(QLatin1Char('\t'), 0, 0), QString::fromUtf8("Im Web-&Browser öffnen"));
}

TEST_F(DesktopTest, RefusedEmptyAndUnstartableAddressesGetAMessage) {
  SKIP_WITHOUT_DESKTOP_SERVICES();
  form->SelectLine(2);
  QTest::keyClick(form->ListBox1, Qt::Key_Return);
  // Asserted rather than expected, because the next lines read the first box.
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Information);
  EXPECT_TRUE(messages.boxes()[0].text.contains(QStringLiteral("javascript:alert(document.cookie)")));
  form->SelectLine(3);
  form->WebBrowser1->trigger();
  // Messages add up until they are cleared, so this is the second one. value() yields an empty
  // string if it is missing, where an index would be out of range.
  EXPECT_EQ(messages.texts().value(1), QString::fromUtf8("Für den markierten Anbieter ist keine Adresse eingetragen."));
  // Nothing was started for either: the next call is the first in the log.
  form->SelectLine(1);
  form->WebBrowser1->trigger();
  // A call wrongly started for one of the two earlier lines would normally stand first in the log
  // and make this comparison fail, which spares a fixed wait for something not to happen.
  EXPECT_EQ(standIn().waitForCalls(1), (QStringList{"1", "http://www.anton.example"}));

  messages.clear();
  standIn().executable(false);
  form->WebBrowser1->trigger();
  // Put back before the assertions, as a failing one leaves the test and the later tests share
  // this script.
  standIn().executable(true);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Error);
  EXPECT_TRUE(messages.boxes()[0].text.startsWith(QStringLiteral("Der Web-Browser konnte nicht gestartet werden.")));

  messages.clear();
  chooseCriterion(CritName);  // an empty list
  form->WebBrowser1->trigger();
  EXPECT_EQ(messages.texts(),
            QStringList{QString::fromUtf8("Bitte vor Aufruf dieser Funktion einen Anbieter auswählen.")});
}

TEST_F(DesktopTest, CopyAndDragCarryTheAddressAsTextAndAsTitledLink) {
  // Both ways of copying must give the same three formats, so they run through the same checks.
  struct Way {
    const char *what;
    std::function<void()> copy;
  } ways[] = {
      {"Ctrl+C in the list", [this] { QTest::keyClick(form->ListBox1, Qt::Key_C, Qt::ControlModifier); }},
      {"the context menu", [this] { form->PopupAdresseKopieren->trigger(); }},
  };
  for (const Way &way : ways) {
    // Emptied before each way, so the second cannot pass on what the first one copied.
    QGuiApplication::clipboard()->clear();
    form->SelectLine(1);
    way.copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr) << way.what;
    EXPECT_EQ(data->text(), QStringLiteral("www.anton.example")) << way.what;
    EXPECT_EQ(data->data(QStringLiteral("text/uri-list")), QByteArray("http://www.anton.example\r\n")) << way.what;
    EXPECT_EQ(data->data(QStringLiteral("text/x-moz-url")), utf16(QStringLiteral("http://www.anton.example\nAnton")))
        << way.what;
  }
  // Ctrl+C in the search field copies its own text, as everywhere.
  chooseCriterion(CritName);
  typeSearchText(QStringLiteral("Ant"));
  form->Edit1->selectAll();
  QTest::keyClick(form->Edit1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Ant"));

  // A line dragged out carries the same.
  std::unique_ptr<QMimeData> dragged(form->ResultModel->mimeData({form->ResultModel->index(0)}));
  ASSERT_NE(dragged, nullptr);
  EXPECT_EQ(dragged->text(), QStringLiteral("www.anton.example"));
  EXPECT_EQ(dragged->data(QStringLiteral("text/x-moz-url")), utf16(QStringLiteral("http://www.anton.example\nAnton")));
  EXPECT_TRUE(form->ResultModel->flags(form->ResultModel->index(0)) & Qt::ItemIsDragEnabled);
}

TEST_F(DesktopTest, ADroppedLinkOpensTheEntryFormFilledIn) {
  // Firefox: its link type with the title.
  QMimeData firefox;
  // Both formats are offered at once. The title is in this one alone, so a filled name field shows
  // that it was the one read.
  firefox.setData(QStringLiteral("text/x-moz-url"),
                  utf16(QString::fromUtf8("https://www.debian.org/\nDebian – Start")));
  firefox.setData(QStringLiteral("text/uri-list"), "https://www.debian.org/\r\n");
  // The steps for the dialog are registered before the drop, because the form opens while drop()
  // is still processing events.
  drive<maintenance::TInsertForm>([](maintenance::TInsertForm &d) {
    EXPECT_EQ(d.EditorMode, maintenance::EditorModes::Add);
    EXPECT_EQ(d.EdURL->text(), QStringLiteral("https://www.debian.org/"));
    EXPECT_EQ(d.EdName->text(), QString::fromUtf8("Debian – Start"));
    d.AbortButton->click();
  });
  drop(firefox);
  EXPECT_TRUE(dropAccepted);
  expectEveryDialogDriven();

  // A URI list brings no title; saved, the provider takes its place in the catalogue.
  QMimeData list;
  list.setData(QStringLiteral("text/uri-list"), "https://aquarium.example/\r\n");
  drive<maintenance::TInsertForm>([](maintenance::TInsertForm &d) {
    EXPECT_EQ(d.EdURL->text(), QStringLiteral("https://aquarium.example/"));
    EXPECT_EQ(d.EdName->text(), QString());
    d.EdName->setText(QStringLiteral("Aquarium"));
    d.SaveButton->click();
  });
  drop(list);
  expectEveryDialogDriven();
  // "Aquarium" sorts between "Anton" and "Arglist". "Debian" is absent, as its form was left by
  // the abort button.
  EXPECT_EQ(listLines(), (QStringList{"Alpha", "Anton", "Aquarium", "Arglist", "Axel"}));

  // A script link, a file and a line of our own list are no new provider.
  QMimeData script;
  script.setData(QStringLiteral("text/x-moz-url"), utf16(QStringLiteral("javascript:alert(1)\nKlick")));
  drop(script);
  // Each drop sets the flag anew, so this is the answer to the script link and not to the list
  // before it.
  EXPECT_FALSE(dropAccepted);
  QMimeData file;
  file.setData(QStringLiteral("text/uri-list"), "file:///etc/passwd\r\n");
  drop(file);
  EXPECT_FALSE(dropAccepted);
  expectEveryDialogDriven();
}

TEST_F(DesktopTest, F1ShowsTheHelpOfTheActiveWindowAndEscClosesIt) {
  QTest::keyClick(form->ListBox1, Qt::Key_F1);
  EXPECT_EQ(platform::HelpSystem::lastAnchor(), QStringLiteral("contents"));
  QTextBrowser *help = platform::HelpSystem::window();
  ASSERT_TRUE(help && help->isVisible());
  help->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  QTest::keyClick(help, Qt::Key_Escape);
  // Holds whether closing hides the help window or deletes it.
  EXPECT_FALSE(platform::HelpSystem::window() && platform::HelpSystem::window()->isVisible());

  // In a dialog: the topic its "&Hilfe" shows, and the dialog stays open; without one, the contents.
  drive<browser::TChangeDecForm>([](browser::TChangeDecForm &d) {
    QTest::keyClick(d.NewDecVerz, Qt::Key_F1);
    EXPECT_EQ(platform::HelpSystem::lastAnchor(), QStringLiteral("topic5"));
    EXPECT_TRUE(d.isVisible());
    d.CancelButton->click();
  });
  form->DecoderVerzeichnis1->trigger();
  drive<maintenance::TInsertForm>([](maintenance::TInsertForm &d) {
    QTest::keyClick(d.EdName, Qt::Key_F1);
    // The dialog before left "topic5" here, so "contents" proves that this F1 set the topic again.
    EXPECT_EQ(platform::HelpSystem::lastAnchor(), QStringLiteral("contents"));
    d.AbortButton->click();
  });
  form->AddButtonClick();
  expectEveryDialogDriven();
  EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(DesktopTest, MenuKeysSaveprintEndAndFindTheSearchField) {
  // Removed first, so that finding the file afterwards shows that Ctrl+S wrote it.
  std::remove(program.file("NTCONFIG.INI").c_str());
  QTest::keyClick(form->ListBox1, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(program.file("NTCONFIG.INI")))) << "Ctrl+S saves";

  drive<print::TPrintForm>([](print::TPrintForm &d) { d.reject(); });
  QTest::keyClick(form->ListBox1, Qt::Key_P, Qt::ControlModifier);
  expectEveryDialogDriven();
  activateMainWindow();

  QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->ComboBox2) << "with \"A - Z\" the selection box";
  chooseCriterion(CritName);
  // Focus goes back to the list first, so the check below cannot pass just because the search
  // field already had it.
  form->ListBox1->setFocus();
  QTest::keyClick(form->ListBox1, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->Edit1);

  // The menus show the keys.
  EXPECT_EQ(form->Datenbankspeichern1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(form->ExitItem->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));

  // Stands last because it closes the window the other checks work on.
  QTest::keyClick(form->Edit1, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible()) << "Ctrl+Q ends as Alt+X";
}

TEST_F(DesktopTest, FocusStaysInTheListAfterDialogsThatRebuildIt) {
  EXPECT_EQ(QApplication::focusWidget(), form->ListBox1) << "at start";
  // Input for the merge command below; it has to be there before that command runs.
  program.write("NETNEU.TXT", crlf({"[ANBIETER+]", "N:Albatros", "A:http://albatros.example"}));
  struct Command {
    const char *what;
    std::function<void()> run;
  } commands[] = {
      {"the entry form",
       [this] {
         drive<maintenance::TInsertForm>([](maintenance::TInsertForm &d) {
           d.EdName->setText(QStringLiteral("Aal"));
           d.EdURL->setText(QStringLiteral("http://aal.example"));
           d.SaveButton->click();
         });
         QTest::keyClick(form->ListBox1, Qt::Key_Insert);
       }},
      {"the merge",
       [this] {
         drive<maintenance::TNeueAnbForm>([](maintenance::TNeueAnbForm &d) { d.OKButton->click(); });
         form->NeueAnbieter1->trigger();
       }},
      {"the category editor",
       [this] {
         drive<maintenance::TKatChangeForm>([](maintenance::TKatChangeForm &d) { d.OKButton->click(); });
         form->Suchkriteriennderneditieren1->trigger();
       }},
  };
  // The commands run one after the other on the same window, so providers added by one are still
  // there for the next.
  for (const Command &command : commands) {
    // The list shown here depends on the categories, so the editor's change makes it rebuild. The
    // focus is set again because choosing a criterion may move it.
    if (std::string(command.what) == "the category editor") {
      chooseCriterion(CritBranch);
      form->ListBox1->setFocus();
    }
    const int criterion = form->SearchCriterion();
    messages.clear();
    command.run();
    expectEveryDialogDriven();
    activateMainWindow();
    EXPECT_EQ(QApplication::focusWidget(), form->ListBox1) << command.what;
    // A rebuilt list selects its first line; an empty one has no selection, which reads as -1.
    EXPECT_EQ(form->SelectedLine(), listLines().isEmpty() ? -1 : 0) << command.what;
    if (listLines().size() < 2) continue;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->SelectedLine(), 1) << command.what << ": the next Down moves in the list";
    // If the focus had landed in a selection box, Down would have changed its value instead of
    // moving in the list.
    EXPECT_EQ(form->SearchCriterion(), criterion) << command.what << ": the criterion stays";
  }
}

TEST_F(DesktopTest, DetailsPanelIsReachedByTabAndShowsALongLineInItsToolTip) {
  const std::string longInfo(200, 'i');
  writeCatalog({{"Alpha", "http://alpha.example", "", "", longInfo, "", ""}});
  // SetUp has already started a window on the four providers, so it is destroyed and a new one
  // started on the catalogue just written.
  form.reset();
  start();
  activateMainWindow();
  ASSERT_EQ(QApplication::focusWidget(), form->ListBox1);
  QTest::keyClick(form->ListBox1, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->ListBox2);
  QTest::keyClick(form->ListBox2, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), form->ListBox2) << "Tab leaves the panel again";

  // Sends a tool tip event to a point inside the given line, ten pixels right of its start, and
  // returns the text shown, or an empty string if no tip is visible.
  auto tipAtLine = [this](int line) {
    QTextCursor cursor(form->ListBox2->document()->findBlockByNumber(line));
    QPoint at = form->ListBox2->cursorRect(cursor).center() + QPoint(10, 0);
    QHelpEvent event(QEvent::ToolTip, at, form->ListBox2->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form->ListBox2->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The short line comes first: a tip still showing from the long one could be taken for its own.
  EXPECT_EQ(tipAtLine(0), QString()) << "a line that fits has no tool tip";
  EXPECT_EQ(tipAtLine(3), QStringLiteral("Infos  : ") + QString::fromStdString(longInfo));

  // Its text can be selected and copied.
  form->ListBox2->selectAll();
  form->ListBox2->copy();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Adresse: http://alpha.example\n")));
}

TEST_F(DesktopTest, TheExportsDirectoryDialogBrowsesForTheDirectory) {
  const std::string chosen = program.dir() + "Firefox Lesezeichen";
  QDir().mkpath(QString::fromStdString(chosen));
  std::vector<platform::FileOpenRequest> requests;
  // Answers in place of the file dialog and keeps the request, so that it can be checked after the
  // dialogs have closed.
  platform::FileDialog::setResponder([&](const platform::FileOpenRequest &request) -> std::optional<QString> {
    requests.push_back(request);
    return QString::fromStdString(chosen);
  });
  drive<browser::TGotoDlgForm>([&](browser::TGotoDlgForm &d) {
    EXPECT_EQ(d.BrowseButton->text(), QString::fromUtf8("&Durchsuchen …"));
    d.DecVerzEdit->setText(QString::fromStdString(program.dir()));
    d.BrowseButton->click();
    EXPECT_EQ(d.DecVerzEdit->text(), QString::fromStdString(chosen));
    d.OKButton->click();
  });
  form->GotoButtonClick();
  // The responder refers to local variables of this test, so it is removed before the first
  // assertion that could leave the function.
  platform::FileDialog::clearResponder();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].chooseDirectory);
  // Compared as QDir, so a closing slash in one of the two spellings makes no difference.
  EXPECT_EQ(QDir(requests[0].directory), QDir(QString::fromStdString(program.dir()))) << "opens at the typed one";
  EXPECT_TRUE(QFile::exists(QString::fromStdString(chosen + "/NetGoto.Htm"))) << "the export goes there";
}
