// The merge of NETNEU.TXT through its dialog on the real main window; checked by the result
// list, the status line, the messages and the saved catalogue.
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include "maintenance/gui/TInsertForm.h"
#include "maintenance/gui/TNeueAnbForm.h"
#include "platform/RunError.h"
#include "platform/gui/Help.h"
#include "search/SearchCriteria.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace testing_support;
using namespace mainwin;
using catalog::ProviderEntry;
using maintenance::LineSource;
using maintenance::TNeueAnbForm;

namespace {
// Beta and Kappa carry the token NE and Delta does not, so "new" lists exactly two of the three
// rows before any merge. Delta is the control: a step that clears markers must leave its "CO"
// without even a trailing blank.
const std::vector<ProviderEntry> Catalogue = {
    {"Beta", "http://beta.de", "CO NE", "D", "", "", ""},
    {"Delta", "http://delta.de", "CO", "D", "", "", "Web"},
    {"Kappa", "http://kappa.de", "NE", "D", "", "", ""},
};
// The line before [ANBIETER+] has to be skipped, the keys i: and g: are in lower case, and Gamma
// has neither B: nor a blank line after it. The order and number of lines matter: the test of an
// error in mid-file counts them.
const std::string TwoRecords = crlf({"Neue Anbieter", "[ANBIETER+]", "N:Alpha", "A:http://alpha.de", "B:CO", "S:E",
                                     "i:one", "g:two", "P:Reisen", "", "N:Gamma", "A:http://gamma.de"});

QString Utf(const char *text) { return QString::fromUtf8(text); }

}  // namespace

class NewProviderMergeTest : public MainWindowTest {
 protected:
  // The criterion is chosen before the merge, so a changed list afterwards shows that the merge
  // itself searched again. A failed ASSERT here keeps the test body from running on a wrong
  // starting list.
  void SetUp() override {
    writeCatalog(Catalogue);
    start();
    chooseCriterion(CritNew);
    ASSERT_EQ(listLines(), (QStringList{"Beta", "Kappa"}));
  }
  void TearDown() override {
    expectEveryDialogDriven();
    EXPECT_EQ(indexBreach(), "");
  }

  // Runs the merge with "&Ausführen" and returns the last status text.
  QString runMerge() {
    QString status;
    // The handler has to be registered before the click that opens the dialog. It writes to the
    // local status by reference, which works because it runs while click() is still on the stack.
    drive<TNeueAnbForm>([&status](TNeueAnbForm &d) {
      d.OKButton->click();
      EXPECT_FALSE(d.isVisible());
      status = d.StatusField->text();
    });
    form->NeueAnbButton->click();
    return status;
  }
  // Saves first, so every call rewrites NETLISTE.TXT from the catalogue in memory. The brackets
  // make trailing blanks visible: "CO NE " gives "Alpha [CO NE ]".
  QStringList savedNamesAndCodes() {
    form->Datenbankspeichern1Click();
    QStringList out;
    for (const QString &line : platform::fromAnsi(program.read("NETLISTE.TXT")).split(QStringLiteral("\r\n"))) {
      if (line.startsWith(QStringLiteral("N:"))) out << line.mid(2);
      // Relies on N: coming before B: in each saved record, since last() needs an entry to append
      // to.
      if (line.startsWith(QStringLiteral("B:"))) out.last() += QStringLiteral(" [") + line.mid(2) + QStringLiteral("]");
    }
    return out;
  }
};

TEST_F(NewProviderMergeTest, MergesTheFileAndListsExactlyItsProvidersAsNew) {
  program.write("NETNEU.TXT", TwoRecords);
  drive<TNeueAnbForm>([this](TNeueAnbForm &d) {
    EXPECT_EQ(d.windowTitle(), "Neue Anbieter in Datenbank einlesen");
    EXPECT_EQ(d.StatusLabel->text(), "Status:");
    EXPECT_EQ(d.StatusField->text(), Utf("Bitte Einlesen durch Drücken von \"OK\" starten"));
    EXPECT_EQ(d.OKButton->text(), Utf("&Ausführen"));
    EXPECT_TRUE(d.OKButton->isDefault());
    EXPECT_EQ(d.CloseButton->text(), Utf("&Schließen"));
    EXPECT_EQ(d.HelpButton->text(), "&Hilfe");
    d.HelpButton->click();
    EXPECT_EQ(platform::HelpSystem::lastAnchor(), "topic3");
    messages.clear();  // the fixture has no help file
    d.OKButton->click();
    EXPECT_EQ(d.StatusField->text(), "Anbieter 2 wird eingelesen.");
    EXPECT_FALSE(d.isVisible());
  });
  form->NeueAnbButtonClick();
  ASSERT_EQ(messages.texts(), QStringList{"Die Datei NETNEU.TXT wurde erfolgreich eingelesen."});
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Confirmation);
  EXPECT_EQ(messages.boxes()[0].buttons, platform::MbOk);
  EXPECT_FALSE(form->DialogCancelled);
  EXPECT_EQ(listLines(), (QStringList{"Alpha", "Gamma"}));  // searched anew
  form->SelectLine(0);
  // "i:one" arrives under Infos and "g:two" under Gebühr, so the lower-case keys were accepted.
  EXPECT_EQ(detailLines(), (QStringList{"Adresse: http://alpha.de", "Sprache: ", Utf("Gebühr : two"), "Infos  : one"}));
  // The old markers go and the merged rows get theirs: Beta "CO NE" becomes "CO ", Kappa "NE"
  // becomes empty, Alpha "CO" becomes "CO NE " and Gamma, without codes, "NE ". The new rows stand
  // in name order among the old ones.
  EXPECT_EQ(savedNamesAndCodes(),
            (QStringList{"Alpha [CO NE ]", "Beta [CO ]", "Delta [CO]", "Gamma [NE ]", "Kappa []"}));

  // A second merge of another file: "Neu" lists only its providers.
  program.write("NETNEU.TXT", crlf({"[ANBIETER+]", "N:Omega", "A:http://omega.de"}));
  // The record counter starts again at 1 with each merge.
  EXPECT_EQ(runMerge(), "Anbieter 1 wird eingelesen.");
  EXPECT_EQ(listLines(), QStringList{"Omega"});
  EXPECT_EQ(savedNamesAndCodes(),
            (QStringList{"Alpha [CO ]", "Beta [CO ]", "Delta [CO]", "Gamma []", "Kappa []", "Omega [NE ]"}));
}

TEST_F(NewProviderMergeTest, MergedProfilesAppearInTheSelectionBox) {
  program.write("NETNEU.TXT", TwoRecords + crlf({"", "N:Zeta", "A:http://zeta.de", "P:Web Reisen"}));
  // Chosen before the merge, so the merge has to refill the box while it is showing.
  chooseCriterion(CritFavourites);
  runMerge();
  EXPECT_EQ(selectionEntries(), (QStringList{"Reisen", "Standard", "Web"}));
  EXPECT_EQ(form->ComboBox2->currentText(), "Standard");
  // Entry 0 is Reisen. Zeta is found there because "Web Reisen" names two profiles, separated by
  // the blank.
  chooseSelection(0);
  EXPECT_EQ(listLines(), (QStringList{"Alpha", "Zeta"}));
  int web = form->ProfileList.indexOf("Web");
  // Must stop the test here: -1 cast to size_t would index far outside the entries.
  ASSERT_GE(web, 0);
  // Delta from the old catalogue and Zeta from the file.
  EXPECT_EQ(form->ProfileList.entries()[std::size_t(web)].count, 2);
}

TEST_F(NewProviderMergeTest, AFileThatCannotBeReadChangesNothing) {
  struct Case {
    const char *what;
    std::function<void()> prepare;
    const char *warning;
  };
  const Case cases[] = {
      {"missing", [] {}, "Datei NETNEU.TXT nicht gefunden."},
      {"a directory", [this] { QDir().mkpath(QString::fromStdString(program.file("NETNEU.TXT"))); },
       "Datei NETNEU.TXT nicht gefunden."},
      {"without header",
       [this] {
         // The header is compared with its letter case, so [anbieter+] does not count and Alpha is
         // not merged.
         program.write("NETNEU.TXT", crlf({"[anbieter+]", "N:Alpha", ""}));
       },
       "Die Datei NETNEU.TXT enth\u00e4lt keine Zeile [ANBIETER+]."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one directory and one running window. removeRecursively takes away a
    // directory of that name, std::remove a plain file; whichever does not apply has no effect.
    QDir(QString::fromStdString(program.file("NETNEU.TXT"))).removeRecursively();
    std::remove(program.file("NETNEU.TXT").c_str());
    c.prepare();
    messages.clear();
    runMerge();
    ASSERT_EQ(messages.texts(), QStringList{Utf(c.warning)});
    EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Warning);
    EXPECT_EQ(listLines(), (QStringList{"Beta", "Kappa"}));
    // "CO NE" and "NE" unchanged show that the old markers are not cleared when the file turns out
    // to be unusable.
    EXPECT_EQ(savedNamesAndCodes(), (QStringList{"Beta [CO NE]", "Delta [CO]", "Kappa [NE]"}));
  }
}

TEST_F(NewProviderMergeTest, SchliessenAndEscMergeNothing) {
  program.write("NETNEU.TXT", TwoRecords);
  drive<TNeueAnbForm>([](TNeueAnbForm &d) { d.CloseButton->click(); });
  form->NeueAnbButtonClick();
  EXPECT_TRUE(form->DialogCancelled);
  drive<TNeueAnbForm>([](TNeueAnbForm &d) {
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  form->NeueAnbButtonClick();
  EXPECT_TRUE(messages.boxes().empty());
  // The file could have been merged, which would have made five rows.
  EXPECT_EQ(form->Catalog.count(), 3u);
}

TEST_F(NewProviderMergeTest, WhileTheMergeRunsTheDialogCannotBeLeftOrRunAgain) {
  program.write("NETNEU.TXT", TwoRecords);
  QStringList seen;
  drive<TNeueAnbForm>([&seen](TNeueAnbForm &d) {
    // Worked from the event queue, which the merge processes while it runs.
    QMetaObject::invokeMethod(
        &d,
        [&d, &seen] {
          // Records when the queued call ran: after the status of the first record was set and
          // before that of the second.
          seen << d.StatusField->text();
          d.OKButton->click();
          QTest::keyClick(&d, Qt::Key_Return);
          d.CloseButton->click();
          QTest::keyClick(&d, Qt::Key_Escape);
          d.close();
          if (d.isVisible() && d.running()) seen << QStringLiteral("still open");
        },
        Qt::QueuedConnection);
    // Has to follow the queued call, which waits until the merge started here processes events.
    d.OKButton->click();
  });
  form->NeueAnbButtonClick();
  EXPECT_EQ(seen, (QStringList{"Anbieter 1 wird eingelesen.", "still open"}));
  // One message only: neither the second click nor Return started another merge.
  EXPECT_EQ(messages.texts(), QStringList{"Die Datei NETNEU.TXT wurde erfolgreich eingelesen."});
  EXPECT_EQ(listLines(), (QStringList{"Alpha", "Gamma"}));
  EXPECT_EQ(form->Catalog.count(), 5u);
}

TEST_F(NewProviderMergeTest, AnErrorInMidFileKeepsWhatWasMergedAndRebuildsTheList) {
  program.write("NETNEU.TXT", TwoRecords);
  // Passes the real file through and fails at a chosen line.
  struct FailingAfter : LineSource {
    std::unique_ptr<LineSource> file;
    int lines;
    bool atEnd() override { return file->atEnd(); }
    std::string_view nextLine() override {
      // The count is tested before it is lowered: with lines = 11, eleven calls deliver up to
      // "N:Gamma" and the twelfth, for Gamma's address, throws.
      if (lines-- == 0) throw platform::RunError::readError();
      return file->nextLine();
    }
  };
  drive<TNeueAnbForm>([](TNeueAnbForm &d) {
    d.OpenSource = [](const std::string &path) {
      auto source = std::make_unique<FailingAfter>();
      source->file = maintenance::OpenNetNeu(path);
      source->lines = 11;  // in the second record
      return std::unique_ptr<LineSource>(std::move(source));
    };
    d.OKButton->click();
    EXPECT_FALSE(d.isVisible());
  });
  form->NeueAnbButtonClick();
  ASSERT_EQ(messages.texts(), QStringList{"Lesefehler"});
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Error);
  // Alpha was complete and stays; Gamma, whose name alone had been read, is not added.
  EXPECT_EQ(listLines(), QStringList{"Alpha"});
  EXPECT_EQ(savedNamesAndCodes(), (QStringList{"Alpha [CO NE ]", "Beta [CO ]", "Delta [CO]", "Kappa []"}));
}

TEST_F(NewProviderMergeTest, ControlCharactersOfTheFileBecomeBlanksThatAnEditKeeps) {
  // The length 7 carries the zero byte into the string; without it the text would end at "N:Bin".
  // The literals are split after \x7F and \x81 because a hex escape would swallow the following c
  // or f as further digits.
  program.write("NETNEU.TXT", crlf({"[ANBIETER+]", std::string("N:Bin\0X", 7), "A:http://bin.de",
                                    "I:a\tb\x7F"
                                    "c",
                                    "G:\x81"
                                    "frei"}));
  EXPECT_EQ(runMerge(), "Anbieter 1 wird eingelesen.");
  form->SelectLine(0);
  drive<maintenance::TInsertForm>([](maintenance::TInsertForm &d) {
    EXPECT_EQ(d.EdName->text(), "Bin X");
    // The changed address shows in the saved file that the edit really stored the record.
    d.EdURL->setText("http://bin.com");
    d.SaveButton->click();
    EXPECT_FALSE(d.isVisible());
  });
  form->EditButtonClick();
  // The edit raised no message about characters, as the blanks were already in place.
  EXPECT_EQ(messages.texts().filter(QStringLiteral("Zeichen")), QStringList());
  form->Datenbankspeichern1Click();
  // One search for the whole block also checks the order of the lines, and "B:NE " that the edit
  // keeps the new marker.
  EXPECT_NE(
      program.read("NETLISTE.TXT").find(crlf({"N:Bin X", "A:http://bin.com", "B:NE ", "S:", "I:a b c", "G: frei"})),
      std::string::npos)
      << program.read("NETLISTE.TXT");
}

TEST_F(NewProviderMergeTest, EnterPressesTheFocusedButton) {
  // An empty list is the pass. No NETNEU.TXT is written, so nothing here depends on a merged
  // record.
  drive<TNeueAnbForm>([](TNeueAnbForm &d) { EXPECT_EQ(enterMisses(d), QStringList()); });
  form->NeueAnbButtonClick();
}
