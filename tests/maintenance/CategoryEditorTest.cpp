// The category editor and its rename dialog, worked through their real controls from the
// main window's menu; checked on the lists, the messages, NETKATEG.INI and NETLISTE.TXT.
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include "maintenance/gui/TChangeKurzForm.h"
#include "maintenance/gui/TKatChangeForm.h"
#include "search/SearchCriteria.h"

#include <QPushButton>
#include <QTest>

using namespace testing_support;
using catalog::ProviderEntry;
using maintenance::TChangeKurzForm;
using maintenance::TKatChangeForm;

namespace {
// The code fields hold the awkward cases: CO is the beginning of COM, Beta has two blanks before
// its NE marker, and Gamma's language DE begins with the listed code D. Matching by part of a code
// would touch the wrong entries.
const std::vector<ProviderEntry> Catalogue = {
    {"Alpha", "http://alpha.de", "CO COM", "D", "", "", ""},
    {"Beta", "http://beta.de", "KU CO  NE", "E", "", "", "Standard"},
    {"Gamma", "http://gamma.de", "COM KU", "DE", "", "", ""},
};
// Languages have codes of one letter, branches of two or three. Both tables are in name order
// here, so an inserted name has one clear place.
const std::vector<std::string> Categories = {"[Sprache]",     "1=Deutsch;D",         "2=Englisch;E", "[Branchen]",
                                             "1=Computer;CO", "2=Kommunikation;COM", "3=Kunst;KU",   "4=Reisen;RE"};
const QStringList Branches = {"Computer", "Kommunikation", "Kunst", "Reisen"};

// Texts in row order. KatListBox and the hidden KatKurzBox are compared with two calls: the same
// row in both is one category, its name and its code.
QStringList lines(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QString selectedName(const TKatChangeForm &d) {
  int line = d.SelectedLine();
  return line < 0 ? QStringLiteral("<none>") : d.KatListBox->item(line)->text();
}

void insert(TKatChangeForm &d, const QString &name) {
  d.KatEdit->setText(name);
  d.KatPlus->click();
}

// With equal names the first match is taken. The ASSERT leaves this helper but not its caller, so
// the caller goes on with the old selection after a failure.
void select(TKatChangeForm &d, const QString &name) {
  QList<QListWidgetItem *> found = d.KatListBox->findItems(name, Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << name.toStdString();
  d.KatListBox->setCurrentItem(found.front());
}

}  // namespace

class CategoryEditorTest : public MainWindowTest {
 protected:
  // Writes the files but does not start the program: the tests call start() themselves and can
  // replace a file before it is read.
  void SetUp() override {
    writeCatalog(Catalogue);
    writeCategories(Categories);
    program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False"}));
  }
  // Runs after each test: a dialog that was announced with drive but did not appear fails the
  // test, and so does a result index that no longer fits the catalogue.
  void TearDown() override {
    expectEveryDialogDriven();
    EXPECT_EQ(indexBreach(), "");
  }

  // Opens the editor from its menu item and works it; the driver ends with "&Schließen".
  void edit(const std::function<void(TKatChangeForm &)> &work) {
    // The driver is set up before the menu item is triggered, because the editor is modal and
    // trigger returns when it is closed. A failed ASSERT inside work leaves work alone, so the
    // button is still clicked and the editor does not stay open.
    drive<TKatChangeForm>([work](TKatChangeForm &d) {
      work(d);
      d.OKButton->click();
    });
    form->Suchkriteriennderneditieren1->trigger();
  }
  static void showBranches(TKatChangeForm &d) {
    d.KatSelectCombo->setCurrentIndex(1);
    ASSERT_EQ(lines(d.KatListBox), Branches);
  }
};

// New codes come from the first two letters in capitals; if that code is taken or reserved, the
// second letter is replaced by the first free one from A on. Kultur would be KU, which Kunst has,
// and becomes KA; zoo becomes ZO.
TEST_F(CategoryEditorTest, InsertsAtTheSortedPlaceWithANewCodeAndWritesOnClosing) {
  start();
  chooseCriterion(mainwin::CritBranch);
  edit([](TKatChangeForm &d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Suchkategorien ändern/editieren"));
    EXPECT_EQ(d.KatSelectCombo->currentText(), "Sprache");
    EXPECT_FALSE(d.KatSelectCombo->isEditable());
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Deutsch", "Englisch"}));
    EXPECT_EQ(selectedName(d), "Deutsch");
    // The codes are kept in a hidden list beside the names. The tests read it to see that both
    // lists move together.
    EXPECT_TRUE(d.KatKurzBox->isHidden());
    EXPECT_EQ(d.focusWidget(), d.OKButton);

    showBranches(d);
    EXPECT_EQ(selectedName(d), "Computer");
    // Blanks around the typed name are dropped before it is compared and stored. Kultur goes
    // before Kunst because l comes before n.
    insert(d, "  Kultur  ");
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Computer", "Kommunikation", "Kultur", "Kunst", "Reisen"}));
    EXPECT_EQ(lines(d.KatKurzBox), (QStringList{"CO", "COM", "KA", "KU", "RE"}));
    EXPECT_EQ(selectedName(d), "Kultur");
    EXPECT_EQ(d.KatEdit->text(), "");

    d.KatEdit->setText("Netz");  // NE is the new-provider marker, never a code
    // The Insert key in the name field does the same as the KatPlus button. Netz would be NE and
    // so gets NA.
    QTest::keyClick(d.KatEdit, Qt::Key_Insert);
    EXPECT_EQ(selectedName(d), "Netz");
    insert(d, "zoo");
    insert(d, QString::fromUtf8("Ärzte"));  // only a-z fold: after every letter
    // The second character is a blank and gives no code letter, so the code becomes AA.
    insert(d, "A Cappella");
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"A Cappella", "Computer", "Kommunikation", "Kultur", "Kunst", "Netz",
                                                "Reisen", "zoo", QString::fromUtf8("Ärzte")}));

    // The edited table stands in memory: switching away and back keeps it.
    d.KatSelectCombo->setCurrentIndex(0);
    // Language codes have one letter: D belongs to Deutsch, so the first free letter from A on is
    // taken, which is A. The ä has a higher code than e, which puts the name behind Deutsch.
    insert(d, QString::fromUtf8("Dänisch"));
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Deutsch", QString::fromUtf8("Dänisch"), "Englisch"}));
    d.KatSelectCombo->setCurrentIndex(1);
    EXPECT_EQ(lines(d.KatKurzBox), (QStringList{"AA", "CO", "COM", "KA", "KU", "NA", "RE", "ZO", "\u00c4R"}));
  });
  EXPECT_EQ(messages.texts(), QStringList());
  // The lines are numbered anew from 1 in list order, so the number of an old category can change
  // (Reisen goes from 4 to 7) while its code stays. The text is Windows-1252: \xE4 is ä, \xC4 is
  // Ä.
  EXPECT_EQ(program.read("NETKATEG.INI"),
            crlf({"[Sprache]", "1=Deutsch;D", "2=D\xE4nisch;A", "3=Englisch;E", "[Branchen]", "1=A Cappella;AA",
                  "2=Computer;CO", "3=Kommunikation;COM", "4=Kultur;KA", "5=Kunst;KU", "6=Netz;NA", "7=Reisen;RE",
                  "8=zoo;ZO", "9=\xC4rzte;\xC4R"}));
  // The main window's selection box shows the new names.
  EXPECT_EQ(selectionEntries(), (QStringList{"A Cappella", "Computer", "Kommunikation", "Kultur", "Kunst", "Netz",
                                             "Reisen", "zoo", QString::fromUtf8("Ärzte")}));
  // Lines count from 0, so 5 is Netz with the code NA, which no catalogue entry carries.
  chooseSelection(5);
  EXPECT_EQ(listLines(), QStringList());  // Netz: the marker of Beta is no branch
}

TEST_F(CategoryEditorTest, RefusedNamesLeaveTheListsAndTheTypedText) {
  start();
  // 2 + 251 = 253 characters, one more than a branch name may have; the language below has 1 + 253
  // = 254, one more than its limit. Name, semicolon and code together may fill 255 characters: 252
  // + 1 + 2 for a branch, 253 + 1 + 1 for a language.
  const QString tooLongBranch = QStringLiteral("Zy") + QString(251, QLatin1Char('x'));
  const QString tooLongLanguage = QStringLiteral("Y") + QString(253, QLatin1Char('x'));
  const QString CharacterMessage =
      QString::fromUtf8("Bitte für die Bezeichnung nur druckbare Zeichen des Windows-Zeichensatzes verwenden");
  struct Refusal {
    int table;
    QString name;
    QString message;
  };
  // The comparison with existing names ignores case and outer blanks, so "kunst" and "  KUNST "
  // both meet Kunst. The first member picks the table, as the length limit depends on it.
  const std::vector<Refusal> refusals = {
      {1, "   ", "Bitte zuerst eine neue Kategorie eingeben"},
      {1, "kunst", "Diese Kategorie existiert bereits. Bitte eine andere Bezeichnung w\u00e4hlen"},
      {1, "  KUNST ", "Diese Kategorie existiert bereits. Bitte eine andere Bezeichnung w\u00e4hlen"},
      {1, "Kunst; Kultur", "Die Bezeichnung darf kein Semikolon enthalten. Bitte eine andere Bezeichnung w\u00e4hlen"},
      {1, tooLongBranch, "Bitte f\u00fcr die Bezeichnung nicht mehr als 252 Zeichen verwenden"},
      {0, tooLongLanguage, "Bitte f\u00fcr die Bezeichnung nicht mehr als 253 Zeichen verwenden"},
      // Windows-1252 has neither Ł nor Ś: each would be stored as "?".
      {0, QString::fromUtf8("\u0141otewski"), CharacterMessage},
      {1, QString::fromUtf8("\u015awiat"), CharacterMessage},
  };
  // 2 + 250 = 252 characters, exactly the limit. Zy gives the free code ZY and sorts behind
  // Reisen, so the new category is the last one.
  const QString longest = QStringLiteral("Zy") + QString(250, QLatin1Char('x'));
  edit([&](TKatChangeForm &d) {
    for (const Refusal &r : refusals) {
      d.KatSelectCombo->setCurrentIndex(r.table);
      const QStringList before = lines(d.KatListBox);
      // Cleared in each round, so that the comparison below sees the message of this name alone.
      messages.clear();
      insert(d, r.name);
      EXPECT_EQ(messages.texts(), QStringList{r.message}) << r.name.toStdString();
      EXPECT_EQ(messages.boxes().front().type, platform::MsgType::Information);
      EXPECT_EQ(lines(d.KatListBox), before);
      EXPECT_EQ(lines(d.KatKurzBox).size(), before.size());
      // A refusal keeps the typed text for correction, blanks included; a successful insert
      // empties the field.
      EXPECT_EQ(d.KatEdit->text(), r.name);
    }
    // The longest name that fits beside its code.
    d.KatSelectCombo->setCurrentIndex(1);
    messages.clear();
    insert(d, longest);
    EXPECT_EQ(messages.texts(), QStringList());
  });
  EXPECT_EQ(program.read("NETKATEG.INI"),
            crlf({"[Sprache]", "1=Deutsch;D", "2=Englisch;E", "[Branchen]", "1=Computer;CO", "2=Kommunikation;COM",
                  "3=Kunst;KU", "4=Reisen;RE", "5=" + longest.toStdString() + ";ZY"}));
  // Reads the written file back with the program's own reader. If the 255 characters were cut on
  // the way, the code at the end of the value would be the part that is lost.
  catalog::CategoryTable languages, branches;
  catalog::ReadKateg(program.file("NETKATEG.INI"), languages, branches);
  EXPECT_EQ(branches.Codes.back(), "ZY");  // the value stays within what a read gives back
}

TEST_F(CategoryEditorTest, ATableWithoutAFreeCodeRefusesTheInsert) {
  std::vector<std::string> full = {"[Sprache]"};
  // One language for each character from 65 (A) to 255, which makes 255 - 65 + 1 = 191 codes and
  // leaves none free. The counter is an int because a char could not reach past 255 to end the
  // loop.
  for (int c = 'A'; c <= 255; ++c)
    full.push_back(std::to_string(c - 'A' + 1) + "=L" + std::to_string(c) + ";" + char(c));
  writeCategories(full);
  start();
  edit([this](TKatChangeForm &d) {
    ASSERT_EQ(d.CategoryCount, 191);
    // The name itself is new, valid and short, so the missing code is the one reason left for a
    // refusal.
    insert(d, "Latein");
    EXPECT_EQ(messages.texts(),
              QStringList{QString::fromUtf8("Für diese Kategorie ist kein freies Kürzel mehr vorhanden.")});
    EXPECT_EQ(d.CategoryCount, 191);
    EXPECT_EQ(d.KatListBox->count(), 191);
  });
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(full));
}

// Entries refer to a category by its code. A rename therefore changes the name and the place in
// the list but not the code, and the catalogue needs no change.
TEST_F(CategoryEditorTest, RenameKeepsTheCodeAndMovesTheName) {
  start();
  chooseCriterion(mainwin::CritBranch);
  edit([this](TKatChangeForm &d) {
    showBranches(d);
    select(d, "Kunst");
    // Set up inside the running editor, before KatChange opens the second modal dialog on top of
    // it.
    drive<TChangeKurzForm>([this](TChangeKurzForm &r) {
      EXPECT_EQ(r.windowTitle(), QString::fromUtf8("Bezeichnung der Kategorie ändern"));
      EXPECT_EQ(r.CurrentName->text(), "Kunst");
      EXPECT_TRUE(r.CurrentName->isReadOnly());
      EXPECT_EQ(r.NewName->text(), "Kunst");
      EXPECT_EQ(r.focusWidget(), r.CancelButton);
      // Four refused names in a row in the same dialog: blank, with a semicolon, 253 characters
      // long, and with an arrow that Windows-1252 does not have. The messages are compared
      // together afterwards, in this order.
      r.NewName->setText("   ");
      r.OKButton->click();
      r.NewName->setText("Mal;erei");
      r.OKButton->click();
      r.NewName->setText(QString(253, QLatin1Char('M')));
      r.OKButton->click();
      r.NewName->setText(QString::fromUtf8("Malerei \u2192 Kunst"));
      r.OKButton->click();
      EXPECT_TRUE(r.isVisible());
      EXPECT_EQ(messages.texts(),
                (QStringList{QString::fromUtf8("Bitte eine neue Bezeichnung für die Kategorie eingeben"),
                             QString::fromUtf8("Die Bezeichnung darf kein Semikolon enthalten. Bitte eine andere "
                                               "Bezeichnung wählen"),
                             QString::fromUtf8("Bitte für die Bezeichnung nicht mehr als 252 Zeichen verwenden"),
                             QString::fromUtf8("Bitte für die Bezeichnung nur druckbare Zeichen des "
                                               "Windows-Zeichensatzes verwenden")}));
      r.NewName->setText("  Malerei ");
      r.OKButton->click();
      EXPECT_FALSE(r.isVisible());
    });
    d.KatChange->click();
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Computer", "Kommunikation", "Malerei", "Reisen"}));
    EXPECT_EQ(lines(d.KatKurzBox), (QStringList{"CO", "COM", "KU", "RE"}));
    EXPECT_EQ(selectedName(d), "Malerei");

    // Another category's name is accepted: two equal names.
    select(d, "Reisen");
    drive<TChangeKurzForm>([](TChangeKurzForm &r) {
      r.NewName->setText("Computer");
      // The dialog opens with the focus on CancelButton, where Enter would cancel, so the focus is
      // moved first.
      r.NewName->setFocus();
      QTest::keyClick(r.NewName, Qt::Key_Return);
    });
    d.KatChange->click();
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Computer", "Computer", "Kommunikation", "Malerei"}));
    // The renamed line goes in front of the equal name: RE moves from the last row to row 0, ahead
    // of CO. The codes are what tells the two apart.
    EXPECT_EQ(lines(d.KatKurzBox), (QStringList{"RE", "CO", "COM", "KU"}));
    EXPECT_EQ(d.SelectedLine(), 0);

    select(d, "Kommunikation");
    drive<TChangeKurzForm>([](TChangeKurzForm &r) {
      r.NewName->setText("Anders");
      r.CancelButton->click();
    });
    d.KatChange->click();
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Computer", "Computer", "Kommunikation", "Malerei"}));
  });
  EXPECT_EQ(program.read("NETKATEG.INI"),
            crlf({"[Sprache]", "1=Deutsch;D", "2=Englisch;E", "[Branchen]", "1=Computer;RE", "2=Computer;CO",
                  "3=Kommunikation;COM", "4=Malerei;KU"}));
  EXPECT_EQ(selectionEntries(), (QStringList{"Computer", "Computer", "Kommunikation", "Malerei"}));
  chooseSelection(3);
  EXPECT_EQ(listLines(), (QStringList{"Beta", "Gamma"}));
}

TEST_F(CategoryEditorTest, DeleteAsksThenRemovesTheCodeFromEveryEntry) {
  start();
  const QString question = QString::fromUtf8(
      "Sind Sie sicher, daß die Suchkategorie \"Computer\" gelöscht werden soll? Bitte beachten Sie, daß dadurch auch "
      "die zugehörigen Anbieterzuordnungen gelöscht werden und nicht mehr hergestellt werden können.");
  edit([&](TKatChangeForm &d) {
    showBranches(d);
    // Applies to the next question alone; the deletions further down are answered with yes.
    messages.answerNext(platform::MbNo);
    d.KatMinus->click();
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, question);
    EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Warning);
    EXPECT_EQ(messages.boxes()[0].buttons, platform::MbYes | platform::MbNo);
    EXPECT_EQ(lines(d.KatListBox), Branches);

    QTest::keyClick(d.KatListBox, Qt::Key_Delete);  // answered Ja
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Kommunikation", "Kunst", "Reisen"}));
    EXPECT_EQ(lines(d.KatKurzBox), (QStringList{"COM", "KU", "RE"}));
    // The selection stays on row 0, where the next category has moved up. After deleting the last
    // row it goes to the new last one.
    EXPECT_EQ(selectedName(d), "Kommunikation");
    select(d, "Reisen");
    d.KatMinus->click();
    EXPECT_EQ(selectedName(d), "Kunst");  // the new last line

    d.KatSelectCombo->setCurrentIndex(0);
    select(d, "Englisch");
    d.KatMinus->click();
    EXPECT_EQ(selectedName(d), "Deutsch");
    d.KatMinus->click();
    EXPECT_EQ(d.KatListBox->count(), 0);
    EXPECT_EQ(d.KatKurzBox->count(), 0);
    messages.clear();
    d.KatMinus->click();  // nothing selected: nothing happens
    EXPECT_EQ(messages.texts(), QStringList());
  });
  // The editor has changed the entries in memory; saving brings them into the file where they can
  // be compared. Whole codes are removed: Alpha's "CO COM" becomes "COM", Beta's "KU CO  NE" keeps
  // both blanks before NE, and Gamma's DE survives the deletion of D and E.
  form->Datenbankspeichern1Click();
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile({
                                              {"Alpha", "http://alpha.de", "COM", "", "", "", ""},
                                              {"Beta", "http://beta.de", "KU  NE", "", "", "", "Standard"},
                                              {"Gamma", "http://gamma.de", "COM KU", "DE", "", "", ""},
                                          }));
  // Both languages are gone, and a table without lines is written without its section heading.
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf({"[Branchen]", "1=Kommunikation;COM", "2=Kunst;KU"}));
}

TEST_F(CategoryEditorTest, RenameNeedsASelectedName) {
  start();
  edit([this](TKatChangeForm &d) {
    // clearSelection leaves the current item where it is, so this also shows that the rename goes
    // by the selection. No driver is set up for the rename dialog, as the message comes instead of
    // it.
    d.KatListBox->clearSelection();
    d.KatChange->click();
    d.KatSelectCombo->setCurrentIndex(1);
    d.KatSelectCombo->setCurrentIndex(0);
    EXPECT_EQ(selectedName(d), "Deutsch");  // each switch selects the first name again
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Bitte zuerst ein Kriterium auswählen.")});
  });
}

// The tables stay as read, so the close writes nothing: the line behind the gap, which a
// write would drop, is still there.
TEST_F(CategoryEditorTest, EnterInTheNameFieldClosesWithoutInserting) {
  std::vector<std::string> withGap = Categories;
  // Goes behind "2=Englisch;E" and before "[Branchen]"; number 3 is missing, and reading a table
  // stops at the first missing number.
  withGap.insert(withGap.begin() + 3, "4=Latein;L");  // behind a gap: not read
  writeCategories(withGap);
  start();
  // Driven without edit(), which would click the button at the end; here Enter itself has to close
  // the editor.
  drive<TKatChangeForm>([](TKatChangeForm &d) {
    d.KatEdit->setText("Oper");
    QTest::keyClick(d.KatEdit, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Deutsch", "Englisch"}));
  });
  form->Suchkriteriennderneditieren1->trigger();
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(withGap));
}

TEST_F(CategoryEditorTest, TablesThatStartUpDidNotReadAreNeverWritten) {
  // The height that is no number breaks off the start before the categories are read. The editor
  // then works on empty tables, and writing those would wipe the categories in the file.
  program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False", "[MAIN WINDOW]", "Height=abc"}));
  start();
  ASSERT_EQ(messages.texts(), QStringList{"'abc' ist kein g\u00fcltiger Integerwert"});
  edit([this](TKatChangeForm &d) {
    d.KatSelectCombo->setCurrentIndex(1);
    insert(d, "Kunst");
    EXPECT_EQ(lines(d.KatKurzBox), QStringList{"KU"});
    // Drops the message from the start, so that the warning shown on closing is the single box
    // left to check.
    messages.clear();
  });
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf(Categories));
  // "&Schließen" tells that the change was not saved.
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes().front().type, platform::MsgType::Warning);
  EXPECT_EQ(messages.texts().front(),
            QString::fromStdString("Die Datei " + program.file("NETKATEG.INI")) +
                QString::fromUtf8(" wurde nicht gespeichert: sie wurde beim Start nicht gelesen. Sie bleibt "
                                  "unverändert, damit keine Suchkategorien verloren gehen."));
}

TEST_F(CategoryEditorTest, EnterOnTheFocusedAbbruchClosesTheRenameWithoutAChange) {
  // Out of name order on purpose: putting Reisen back at its sorted place would move it behind
  // Computer, so a rename that should not have happened becomes visible.
  const std::vector<std::string> unsorted = {"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Reisen;RE", "2=Computer;CO"};
  writeCategories(unsorted);
  start();
  edit([](TKatChangeForm &d) {
    d.KatSelectCombo->setCurrentIndex(1);
    select(d, "Reisen");
    drive<TChangeKurzForm>([](TChangeKurzForm &r) {
      ASSERT_EQ(r.focusWidget(), r.CancelButton);
      // An aid for looking at the dialog: with LINKORB_SHOT set to a file name, its picture is
      // saved there after a short wait for painting. Without the variable the test runs the same.
      if (const char *shot = std::getenv("LINKORB_SHOT")) {
        QTest::qWait(200);
        r.grab().save(QString::fromLocal8Bit(shot));
      }
      QTest::keyClick(r.CancelButton, Qt::Key_Return);
      EXPECT_FALSE(r.isVisible());
    });
    d.KatChange->click();
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Reisen", "Computer"}));
    // Elsewhere Enter presses "&OK".
    drive<TChangeKurzForm>([](TChangeKurzForm &r) {
      r.NewName->setText("Bahn");
      r.NewName->setFocus();
      QTest::keyClick(r.NewName, Qt::Key_Return);
      EXPECT_FALSE(r.isVisible());
    });
    d.KatChange->click();
    EXPECT_EQ(lines(d.KatListBox), (QStringList{"Bahn", "Computer"}));
  });
  EXPECT_EQ(program.read("NETKATEG.INI"),
            crlf({"[Sprache]", "1=Deutsch;D", "[Branchen]", "1=Bahn;RE", "2=Computer;CO"}));
}

TEST_F(CategoryEditorTest, EscClosesTheEditorAndWritesAsSchliessenDoes) {
  start();
  drive<TKatChangeForm>([](TKatChangeForm &d) {
    // Latein gets L, its first letter, which is free. The file must hold it although the button
    // was not pressed.
    insert(d, "Latein");
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  form->Suchkriteriennderneditieren1->trigger();
  EXPECT_EQ(program.read("NETKATEG.INI"), crlf({"[Sprache]", "1=Deutsch;D", "2=Englisch;E", "3=Latein;L", "[Branchen]",
                                                "1=Computer;CO", "2=Kommunikation;COM", "3=Kunst;KU", "4=Reisen;RE"}));
}

TEST_F(CategoryEditorTest, EnterPressesTheFocusedButton) {
  start();
  edit([](TKatChangeForm &d) {
    drive<TChangeKurzForm>([](TChangeKurzForm &r) { EXPECT_EQ(enterMisses(r), QStringList()); });
    // Deutsch is selected when the editor opens, so there is a name to rename and the dialog
    // appears.
    d.KatChange->click();
  });
  drive<TKatChangeForm>([](TKatChangeForm &d) { EXPECT_EQ(enterMisses(d), QStringList()); });
  form->Suchkriteriennderneditieren1->trigger();
}
