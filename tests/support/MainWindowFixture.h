#pragma once
// Starts the real main window on a temporary program directory, with the message boxes
// answered by a recorder and drive C: in the same temporary directory.
#include "catalog/CatalogFile.h"
#include "mainwin/gui/Startup.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Help.h"
#include "platform/gui/ModalRunner.h"
#include "search/ResultListModel.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace testing_support {

// One catalogue record in the file's written form.
inline std::vector<std::string> record(const catalog::ProviderEntry &e) {
  return {"N:" + e.Name, "A:" + e.Address, "B:" + e.BranchCodes, "S:" + e.LanguageCodes,
          "I:" + e.Info, "G:" + e.Fee,     "P:" + e.Profiles,    ""};
}

inline std::string catalogFile(const std::vector<catalog::ProviderEntry> &entries) {
  std::vector<std::string> lines{"[NET-DATEN]"};
  for (const auto &e : entries)
    for (auto &line : record(e)) lines.push_back(std::move(line));
  return crlf(lines);
}

// A small help file: the contents and the six topics, each followed by enough space that
// the window, scrolled to it, shows it at the top.
inline std::string helpFile() {
  std::string html = "<html><body><h1><a name=\"contents\"></a>Inhalt</h1>";
  for (int topic = 1; topic <= 6; ++topic)
    html += "<p style=\"margin-top:900px\"><a name=\"topic" + std::to_string(topic) + "\"></a>Thema " +
            std::to_string(topic) + "</p>";
  return html + "<p style=\"margin-top:900px\">Ende</p></body></html>";
}

// The line at the top of the help window, or empty when none is shown.
inline QString helpShownAtTop() {
  QTextBrowser *help = platform::HelpSystem::window();
  if (!help || !help->isVisible()) return {};
  return help->cursorForPosition(QPoint(4, 4)).block().text();
}

// Clicks into the help window's scroll bar below its handle, as a user pages down; true
// when the window took the click (a window blocked by a modal dialog takes none).
inline bool helpWindowTakesClicks() {
  QTextBrowser *help = platform::HelpSystem::window();
  if (!help || !help->isVisible()) return false;
  QScrollBar *bar = help->verticalScrollBar();
  if (bar->value() == bar->maximum()) bar->setValue(bar->minimum());
  const int before = bar->value();
  // Through the window system's input, which a modal dialog filters, not to the widget.
  QPoint inBar(bar->width() / 2, bar->height() - bar->width() - 2);
  QTest::mouseClick(help->window()->windowHandle(), Qt::LeftButton, {}, bar->mapTo(help->window(), inBar));
  QCoreApplication::processEvents();
  return bar->value() != before;
}

// Chooses an item of a box as the user does: opens its list, moves to the item and presses
// Enter. Unlike a choice by the program, this raises the box's choice also for the item
// that it shows already.
inline void chooseInBox(QComboBox *box, int index) {
  box->showPopup();
  QAbstractItemView *view = box->view();
  view->setCurrentIndex(box->model()->index(index, box->modelColumn()));
  QTest::keyClick(view, Qt::Key_Return);
}

// Works the next dialog shown, which must be of the class Dialog.
template <typename Dialog>
void drive(const std::function<void(Dialog &)> &work) {
  platform::ModalRunner::pushDriver([work](QDialog &d) {
    auto *dialog = dynamic_cast<Dialog *>(&d);
    ASSERT_NE(dialog, nullptr) << d.objectName().toStdString();
    work(*dialog);
  });
}

// Every driver queued has run, and no dialog came up without one.
inline void expectEveryDialogDriven() {
  EXPECT_EQ(platform::ModalRunner::pendingDrivers(), 0);
  EXPECT_EQ(platform::ModalRunner::undrivenDialogs(), QStringList());
}

class MainWindowTest : public ::testing::Test {
 protected:
  ProgramDirFixture program;
  MessageRecorder messages;
  std::unique_ptr<mainwin::TNetForm> form;

  MainWindowTest() {
    QDir().mkpath(QString::fromStdString(program.dir() + "c/WINDOWS"));
    ::setenv("LINKORB_DRIVES", ("C=" + program.dir() + "c").c_str(), 1);
    platform::ModalRunner::enableTestMode();
    // Without the welcome page at start, unless a test writes its own settings.
    program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False"}));
    program.write("LINKORB.HLP", helpFile());
  }
  ~MainWindowTest() override {
    if (platform::HelpSystem::window()) platform::HelpSystem::window()->close();
    if (form) form->hide();
    ::unsetenv("LINKORB_DRIVES");
  }

  void writeCatalog(const std::vector<catalog::ProviderEntry> &entries) {
    program.write("NETLISTE.TXT", catalogFile(entries));
  }
  // A first start: no settings file, so the welcome page opens.
  void removeSettings() { std::remove(program.file("NTCONFIG.INI").c_str()); }
  void writeCategories(const std::vector<std::string> &lines) { program.write("NETKATEG.INI", crlf(lines)); }

  // Start-up as the program does it.
  void start() {
    form = mainwin::startProgram();
    QCoreApplication::processEvents();
  }

  // Ends the program as "&Beenden" does; true when the window closed.
  bool exitProgram() {
    form->ExitItemClick();
    return !form->isVisible();
  }

  void chooseCriterion(int criterion) { form->ComboBox1->setCurrentIndex(criterion); }
  void chooseSelection(int index) { form->ComboBox2->setCurrentIndex(index); }
  void typeSearchText(const QString &text) { form->Edit1->setText(text); }

  QStringList listLines() const {
    QStringList lines;
    for (int i = 0; i < form->ResultModel->rowCount(); ++i)
      lines << form->ResultModel->data(form->ResultModel->index(i), Qt::DisplayRole).toString();
    return lines;
  }
  QStringList detailLines() const {
    const QString text = form->ListBox2->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  }
  QStringList selectionEntries() const {
    QStringList entries;
    for (int i = 0; i < form->ComboBox2->count(); ++i) entries << form->ComboBox2->itemText(i);
    return entries;
  }
  // The row index invariants; empty when they hold.
  std::string indexBreach() const { return form->Results.checkInvariants(form->Catalog); }
};

}  // namespace testing_support
