#pragma once
// Starts the real main window on a temporary program directory, with the message boxes
// answered by a recorder and drive C: in the same temporary directory.
#include "catalog/CatalogFile.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/Guard.h"
#include "platform/ModalRunner.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <cstdio>
#include <cstdlib>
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
  }
  ~MainWindowTest() override {
    if (form) form->hide();
    ::unsetenv("LINKORB_DRIVES");
  }

  void writeCatalog(const std::vector<catalog::ProviderEntry> &entries) {
    program.write("NETLISTE.TXT", catalogFile(entries));
  }
  // A first start: no settings file, so the welcome page opens.
  void removeSettings() { std::remove(program.file("NTCONFIG.INI").c_str()); }
  void writeCategories(const std::vector<std::string> &lines) { program.write("NETKATEG.INI", crlf(lines)); }

  // Start-up as the program does it: create, load, show.
  void start() {
    form = std::make_unique<mainwin::TNetForm>();
    platform::guarded([this] {
      form->FormCreate();
      form->CreatePrivAddForm();
    });
    form->show();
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
    QStringList lines;
    for (int i = 0; i < form->ListBox2->count(); ++i) lines << form->ListBox2->item(i)->text();
    return lines;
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
