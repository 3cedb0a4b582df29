/*
 * Works the installer's windows in the test process, against a small scripted medium in drive A,
 * and checks their texts, their message boxes and what lands on drive C. A modal dialog holds up
 * the click that opens it, so a test first queues a driver with ModalRunner::pushDriver and then
 * clicks; once that click returns, the driver has run and its findings can be checked. The
 * recorder collects message boxes in place of the user, except where a test watches the real ones.
 * After each InstallerWindows test, TearDown checks that no driver is left over and no dialog
 * opened without one.
 */
#include "InstallFixture.h"
#include "support/EnterKeys.h"

#include "install/gui/DoInst.h"
#include "install/gui/EndUnit.h"
#include "install/gui/InstMain.h"
#include "install/gui/PrgCopy.h"
#include "install/gui/WindowUi.h"
#include "platform/ProgramDir.h"
#include "platform/gui/ModalRunner.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

using install_test::InstallFixture;
using platform::ModalRunner;
using testing_support::MessageRecorder;

namespace {

// Types the text as key presses, as a user would.
void typeInto(QWidget *widget, const QString &text) {
  // The events carry key code 0 and the character as text, so characters such as ä need no key of
  // their own. sendEvent returns after the widget has handled the event, so the field takes each
  // character before the next one arrives.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &release);
  }
}

// The blanks at both ends belong to the message: the texts are compared whole.
const QString Copied = QStringLiteral("     Die Programmdateien wurden kopiert     ");

// Works the installation dialog: the test's changes, then "&Installation beginnen".
void startInstallation(std::function<void(tInstallForm &)> change = {}) {
  // This only queues the driver; the caller still has to open the dialog. The change is captured
  // by value because the driver runs after this function has returned.
  ModalRunner::pushDriver([change](QDialog &dialog) {
    // The cast is unchecked, so the next dialog to open must be the installation dialog.
    auto &form = static_cast<tInstallForm &>(dialog);
    // Calling an empty std::function would throw, and the default argument is empty.
    if (change) change(form);
    form.StartButton->click();
  });
}

}  // namespace

// The script and its one file are on disk before SetUp builds the start screen, because the form
// reads the group name when it is created. A test that later writes a script with another group
// must call FormCreate again, while a new [SIZE] is picked up when the installation starts.
class InstallerWindows : public InstallFixture {
 protected:
  InstallerWindows() {
    // The path is set outside the fixture object and would outlast it, so the destructor empties
    // it again. With the program in drive A, the dialog shows A: as the source.
    platform::setProgramPath(host("a/install"));
    // SOURCEDIR names the last part of the proposed target: NETZ gives C:\WINDOWS\NETZ.
    writeScript({"[INSTALL]", "SOURCEDIR=NETZ", "[GROUP]", "Netzgruppe", "[SIZE]", "1", "[FILES]", "A.TXT", "[ICON]",
                 "Netz,A.TXT,0"});
    writeFile("a/A.TXT", "a\r\n");
  }
  ~InstallerWindows() override { platform::setProgramPath({}); }

  void SetUp() override {
    main_ = std::make_unique<tMain>();
    main_->show();
  }
  void TearDown() override {
    // A driver still waiting here means that a dialog the test counted on never opened.
    EXPECT_EQ(ModalRunner::pendingDrivers(), 0);
    EXPECT_TRUE(ModalRunner::undrivenDialogs().isEmpty()) << ModalRunner::undrivenDialogs().join(u',').toStdString();
    main_->InstallForm->setInstalled(true);  // lets the window go without a question
    main_.reset();
  }
  // Valid from SetUp to TearDown only, as is form(); in the constructor main_ is still null.
  tMain &main() { return *main_; }
  tInstallForm &form() { return *main_->InstallForm; }

  MessageRecorder recorder;

 private:
  std::unique_ptr<tMain> main_;
};

TEST_F(InstallerWindows, TheDialogOpensWithSourceTargetAndGroup) {
  QString label2, edit1, edit2;
  bool startFocused = false;
  // Capturing by reference is fine here: the driver runs inside the click below, while the locals
  // are alive.
  ModalRunner::pushDriver([&](QDialog &dialog) {
    auto &f = static_cast<tInstallForm &>(dialog);
    label2 = f.Label2->text();
    edit1 = f.Edit1->text();
    edit2 = f.Edit2->text();
    // hasFocus() is true only in the active window, which a test window need not be; focusWidget()
    // names the child that would get the focus.
    startFocused = f.StartButton->hasFocus() || f.focusWidget() == f.StartButton;
    // The start screen hides both of its buttons while the dialog is open and shows them again
    // after "&Zurück".
    EXPECT_FALSE(main().OkButton->isVisible());
    EXPECT_FALSE(main().CancelButton->isVisible());
    f.BackButton->click();
  });
  main().OkButton->click();
  EXPECT_EQ(label2, QStringLiteral("A:"));
  EXPECT_EQ(edit1, QStringLiteral("C:\\WINDOWS\\NETZ"));
  EXPECT_EQ(edit2, QStringLiteral("Netzgruppe"));
  EXPECT_TRUE(startFocused);
  // "&Zurück": ready again, nothing on disk.
  EXPECT_TRUE(main().OkButton->isVisible());
  EXPECT_TRUE(main().CancelButton->isVisible());
  EXPECT_EQ(main().CancelButton->text(), QStringLiteral("&Beenden"));
  EXPECT_FALSE(exists("c/WINDOWS/NETZ"));
  EXPECT_TRUE(recorder.boxes().empty());
}

TEST_F(InstallerWindows, TheCheckBoxesSwitchTheFields) {
  ModalRunner::pushDriver([](QDialog &dialog) {
    auto &f = static_cast<tInstallForm &>(dialog);
    // Both boxes start checked. CheckBox2 takes CheckBox3 along in both directions and locks or
    // frees both fields, while CheckBox3 alone switches only the group field.
    f.CheckBox2->click();
    EXPECT_FALSE(f.CheckBox3->isChecked());
    EXPECT_FALSE(f.Edit1->isEnabled());
    EXPECT_FALSE(f.Edit2->isEnabled());
    f.CheckBox2->click();
    EXPECT_TRUE(f.CheckBox3->isChecked());
    EXPECT_TRUE(f.Edit1->isEnabled());
    EXPECT_TRUE(f.Edit2->isEnabled());
    f.CheckBox3->click();
    EXPECT_TRUE(f.Edit1->isEnabled());
    EXPECT_FALSE(f.Edit2->isEnabled());
    f.BackButton->click();
  });
  main().OkButton->click();
}

TEST_F(InstallerWindows, RefusalsLeadBackToReady) {
  struct Refusal {
    const char *name;
    std::function<void(tInstallForm &)> change;
    QStringList messages;
  };
  // Every case starts with both boxes checked. The first expects no message at all: with nothing
  // chosen, the dialog leads back without a word.
  const Refusal cases[] = {
      {"both boxes unchecked", [](tInstallForm &f) { f.CheckBox2->click(); }, {}},
      {"only the group box",
       [](tInstallForm &f) {
         // The first click clears both boxes, so the second one checks the group box alone.
         f.CheckBox2->click();
         f.CheckBox3->click();
       },
       {QStringLiteral("Eine Gruppe kann nur angelegt werden, wenn\ngleichzeitig auch die Programme "
                       "installiert\n              werden!")}},
      {"target equal to the source but for case and a backslash",
       [](tInstallForm &f) { f.Edit1->setText(QStringLiteral("a:\\")); },
       {QStringLiteral("Quell- und Zielverzeichnis d\u00fcrfen\n      nicht identisch sein!")}},
      {"target without a drive",
       [](tInstallForm &f) { f.Edit1->setText(QStringLiteral("NETZ")); },
       {QStringLiteral("Ziellaufwerk mu\u00df angegeben werden!")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    // The form lives on between rounds and keeps its boxes. Left unchecked by the first case, they
    // would make the second case's clicks end with the programs checked and the group not, the
    // opposite of what it needs.
    form().CheckBox2->setChecked(true);
    form().CheckBox3->setChecked(true);
    startInstallation(c.change);
    main().OkButton->click();
    EXPECT_EQ(recorder.texts(), c.messages);
    EXPECT_FALSE(form().Installed());
    EXPECT_TRUE(main().OkButton->isVisible());
    EXPECT_EQ(main().CancelButton->text(), QStringLiteral("&Beenden"));
    EXPECT_FALSE(exists("c/WINDOWS/NETZ"));
  }
  for (const auto &box : recorder.boxes()) EXPECT_EQ(box.buttons, platform::MbCancel);
}

TEST_F(InstallerWindows, TypedTargetIsUpperCaseAndTheGroupKeepsTheUsersText) {
  ModalRunner::pushDriver([](QDialog &dialog) {
    auto &f = static_cast<tInstallForm &>(dialog);
    f.Edit1->clear();
    f.Edit1->setFocus();
    // The field turns typed letters into capitals, ä into Ä included.
    typeInto(f.Edit1, QStringLiteral("c:\\netz\u00e4"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("C:\\NETZ\u00c4"));
    f.Edit2->setText(QStringLiteral("Meine Gruppe"));
    f.StartButton->click();
  });
  // The answer has to be queued before the click, which returns only after the box is gone.
  recorder.answerNext(platform::MbOk);
  // Not enough space: back to ready.
  writeScript({"[INSTALL]", "SOURCEDIR=NETZ", "[SIZE]", "2147483647", "[FILES]", "A.TXT"});
  main().OkButton->click();
  EXPECT_EQ(recorder.texts(),
            QStringList{QStringLiteral("Zu wenig freier Speicher f\u00fcr die \nInstallation auf Ziellaufwerk C:")});
  EXPECT_TRUE(main().OkButton->isVisible());

  QString edit1, edit2;
  // On the second opening the target is proposed afresh from the script, but the group name typed
  // before stays, although the new script has no [GROUP].
  ModalRunner::pushDriver([&](QDialog &dialog) {
    auto &f = static_cast<tInstallForm &>(dialog);
    edit1 = f.Edit1->text();
    edit2 = f.Edit2->text();
    f.BackButton->click();
  });
  main().OkButton->click();
  EXPECT_EQ(edit1, QStringLiteral("C:\\WINDOWS\\NETZ"));
  EXPECT_EQ(edit2, QStringLiteral("Meine Gruppe"));
}

TEST_F(InstallerWindows, ClosingTheReadyScreenAsks) {
  // "No" keeps the window open and leaves AbortConfirmed false; the second round below confirms
  // and closes it.
  ModalRunner::pushDriver([](QDialog &dialog) { static_cast<tEndForm &>(dialog).NoButton->click(); });
  main().CancelButton->click();
  EXPECT_TRUE(main().isVisible());
  EXPECT_FALSE(main().EndForm->AbortConfirmed);

  ModalRunner::pushDriver([](QDialog &dialog) {
    auto &end = static_cast<tEndForm &>(dialog);
    EXPECT_EQ(end.windowTitle(), QStringLiteral("Warnung"));
    // The warning is spread over four labels; joined with blanks they must give the whole
    // sentence.
    EXPECT_EQ(end.Label1->text() + u' ' + end.Label2->text() + u' ' + end.Label3->text() + u' ' + end.Label4->text(),
              QStringLiteral("Wenn die Installation beendet wird, kann Linkorb m\u00f6glicherweise nicht genutzt "
                             "werden! Trotzdem abbrechen?"));
    end.OkButton->click();
  });
  main().CancelButton->click();
  EXPECT_FALSE(main().isVisible());
  EXPECT_TRUE(main().EndForm->AbortConfirmed);
}

TEST_F(InstallerWindows, AFailedGroupStillEndsInDoneWithoutTheFollowUpMissing) {
  // A plain file where the folder home/data should be keeps the group files from being created.
  // The folder has to go first, since a file cannot be written over it.
  std::filesystem::remove_all(host("home/data"));
  writeFile("home/data", "no folder");
  startInstallation();
  main().OkButton->click();
  // The order matters: the files are copied before the group is tried, so its failure leaves them
  // installed and the window still ends in "&Ende".
  EXPECT_EQ(recorder.texts(), (QStringList{Copied, QStringLiteral("Kann Gruppendatei nicht anlegen!")}));
  EXPECT_EQ(readFile("c/WINDOWS/NETZ/A.TXT"), "a\r\n");
  EXPECT_FALSE(main().OkButton->isVisible());
  EXPECT_EQ(main().CancelButton->text(), QStringLiteral("&Ende"));
  EXPECT_TRUE(main().CancelButton->isVisible());
  main().CancelButton->click();  // no question once installed
  EXPECT_FALSE(main().isVisible());
}

namespace {

// Answers every real message box as it comes, after noting its text and text format.
class BoxWatcher : public QObject {
 public:
  BoxWatcher() {
    // The fixture's recorder would otherwise answer the messages and no real QMessageBox would
    // open.
    platform::MessageService::clearResponder();
    timer_.setInterval(10);
    // An open message box runs an event loop of its own, in which this timer keeps firing; that is
    // how the box gets answered while the code that raised it waits.
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        // A box that has been answered may still exist for a while; skipping hidden ones keeps it
        // from being noted twice.
        if (!box || !box->isVisible()) continue;
        texts << box->text();
        formats << box->textFormat();
        box->buttons().first()->click();
      }
    });
    timer_.start();
  }
  QStringList texts;
  QList<Qt::TextFormat> formats;

 private:
  QTimer timer_;
};

}  // namespace

TEST_F(InstallerWindows, MessagesShowTheirTextAsPlainText) {
  writeScript({"[GROUP]", "<b>Fett</b>", "[SIZE]", "1", "[FILES]", "A.TXT", "[ENTRIES]", "0"});
  form().FormCreate();  // reads the group name of the new script
  BoxWatcher watcher;
  // An empty group name makes the installer fall back to the script's name and say so, which
  // brings the markup into a message.
  startInstallation([](tInstallForm &f) { f.Edit2->clear(); });
  main().OkButton->click();
  EXPECT_EQ(watcher.texts, (QStringList{Copied, QStringLiteral("Leerer Gruppenname  nicht erlaubt,\nes wird "
                                                               "<b>Fett</b> verwendet")}));
  // With Qt's default format, AutoText, the name would appear as a bold "Fett" without its tags.
  EXPECT_EQ(watcher.formats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
  EXPECT_EQ(form().Edit2->text(), QStringLiteral("<b>Fett</b>"));
}

// Runs under a real X server only (see CMakeLists.txt): there a window is shown only once
// the event loop has let the window system map it.
class ProgressUnderX : public InstallFixture {};

TEST_F(ProgressUnderX, EveryFileIsPaintedBeforeTheNextIsCopied) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
  // Notes what was really painted, not what was merely set. Repeated paints of the same text or
  // value count once, as do the first paints of the still empty label not at all.
  struct Painted : QObject {
    bool eventFilter(QObject *watched, QEvent *event) override {
      if (event->type() == QEvent::Paint) {
        if (auto *label = qobject_cast<QLabel *>(watched);
            label && !label->text().isEmpty() && (names.isEmpty() || names.back() != label->text()))
          names << label->text();
        if (auto *bar = qobject_cast<QProgressBar *>(watched);
            bar && (values.isEmpty() || values.back() != bar->value()))
          values << bar->value();
      }
      // Returning true would swallow the event and the widget would not be painted.
      return false;
    }
    QStringList names;
    QList<int> values;
  } painted;
  writeScript({"[SIZE]", "1", "[FILES]", "A.TXT", "B.TXT", "C.TXT"});
  for (const char *name : {"a/A.TXT", "a/B.TXT", "a/C.TXT"}) writeFile(name, "x");
  tCpyPrg progress;
  progress.Label1->installEventFilter(&painted);
  progress.Gauge1->installEventFilter(&painted);
  WindowUi windowUi(progress);
  install::Installation work(*drives, install::InstallScript(host("a/INSTALL.CFG")), windowUi);
  MessageRecorder recorder;
  // CopyProgram is called here without the dialog and the steps around it, so the test makes the
  // target folder itself.
  std::filesystem::create_directories(host("c/ZIEL"));
  EXPECT_TRUE(work.CopyProgram("A:", "C:\\ZIEL"));
  EXPECT_EQ(painted.names, (QStringList{QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("C.TXT")}));
  // Three files take the bar through 0, 50 and 100. If copying ran ahead of the painting, names or
  // values would be missing from the lists.
  EXPECT_EQ(painted.values, (QList<int>{0, 50, 100}));
}

TEST_F(InstallerWindows, EnterPressesTheFocusedButton) {
  // An empty list means that no button of the dialog failed to react to Enter.
  ModalRunner::pushDriver([](QDialog &dialog) { EXPECT_EQ(testing_support::enterMisses(dialog), QStringList()); });
  main().OkButton->click();
  // The start screen, a window of its own: Enter on a button presses it.
  int closes = 0;
  QObject counting;
  // Cuts every connection of the button's clicked signal. Otherwise Enter would raise the closing
  // question, for which no driver is queued.
  QObject::disconnect(main().CancelButton, &QPushButton::clicked, nullptr, nullptr);
  QObject::connect(main().CancelButton, &QPushButton::clicked, &counting, [&closes] { ++closes; });
  QTest::keyClick(main().CancelButton, Qt::Key_Return);
  EXPECT_EQ(closes, 1);
}
