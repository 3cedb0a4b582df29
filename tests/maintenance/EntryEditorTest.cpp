// The entry editor and the delete commands on the real main window, worked through the
// dialog's controls; each checked by the saved catalogue and the result index.
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include "maintenance/gui/TInsertForm.h"
#include "search/SearchCriteria.h"

#include <QCheckBox>
#include <QTest>
#include <QToolButton>

using namespace testing_support;
using namespace mainwin;
using catalog::ProviderEntry;
using maintenance::TInsertForm;

namespace {
// Rows are counted from 0 in the tests: Auto 0, Banken 1, Computer 2, Comics 3, Einkauf 4,
// Freizeit 5, Gesundheit 6, Kunst 7. Computer stands before Comics, so expected branch lists
// follow the table and not the alphabet.
const std::vector<std::string> Categories = {"[Sprache]",    "1=Deutsch;D",   "2=Englisch;E",    "[Branchen]",
                                             "1=Auto;AV",    "2=Banken;BF",   "3=Computer;CO",   "4=Comics;COM",
                                             "5=Einkauf;EK", "6=Freizeit;FZ", "7=Gesundheit;GE", "8=Kunst;KK"};

// Five names begin with A and fill the first list after the start. Alpha has the new-provider
// marker NE, Anna has six branches and a language the table lacks, and Anton is in two profiles.
// The tests rely on these positions and on the count of ten.
const std::vector<ProviderEntry> Catalogue = {
    {"Alpha", "http://alpha.de", "AV NE", "E", "Info A", "frei", "Web"},
    {"Anna", "http://anna.de", "AV BF COM EK FZ GE", "X", "Info Anna", "", ""},
    {"Anton", "http://anton.de", "KK", "D", "", "", "Web Zeta"},
    {"Arno", "http://arno.de", "KK", "D", "", "", ""},
    {"Axel", "http://axel.de", "KK", "D", "", "", "Standard"},
    {"Bert", "http://bert.de", "CO", "D", "", "", ""},
    {"Carla", "http://carla.de", "CO", "D", "", "", ""},
    {"Dora", "http://dora.de", "CO", "D", "", "", ""},
    {"Emil", "http://emil.de", "CO", "D", "", "", ""},
    {"Zora", "http://zora.de", "CO", "D", "", "", ""},
};

// Names in table order, whatever the order of the clicks was.
QStringList selectedBranches(const TInsertForm &d) {
  QStringList out;
  for (int i = 0; i < d.BrancheEdit->count(); ++i)
    if (d.BrancheEdit->item(i)->isSelected()) out << d.BrancheEdit->item(i)->text();
  return out;
}

// Sends a real mouse click to the middle of the row, so that the dialog's own handling of clicks,
// with its limit, takes part. The rectangle is in viewport coordinates, so the event must go to
// the viewport and the row must be in view.
void clickBranch(TInsertForm &d, int row) {
  QRect rect = d.BrancheEdit->visualItemRect(d.BrancheEdit->item(row));
  QTest::mouseClick(d.BrancheEdit->viewport(), Qt::LeftButton, {}, rect.center());
}

const QString Utf(const char *text) { return QString::fromUtf8(text); }
}  // namespace

class EntryEditorTest : public MainWindowTest {
 protected:
  // The program is already running when a test begins. A test that needs another catalogue writes
  // it, resets form and calls start() again.
  void SetUp() override {
    writeCategories(Categories);
    writeCatalog(Catalogue);
    start();
  }
  void TearDown() override {
    expectEveryDialogDriven();
    EXPECT_EQ(indexBreach(), "");
  }

  // The records of the saved catalogue, one text per record: "N:..|A:..|B:..|...".
  QStringList saved() {
    // Saves first, so a call overwrites NETLISTE.TXT with the catalogue in memory. A test that
    // compares before and after has to call it at both points.
    form->Datenbankspeichern1Click();
    QStringList records;
    QStringList current;
    for (const QString &line : platform::fromAnsi(program.read("NETLISTE.TXT")).split(QStringLiteral("\r\n"))) {
      if (line.startsWith(QLatin1Char('['))) continue;
      // An empty line ends a record. The check of current keeps a second empty line in a row from
      // adding an empty record.
      if (line.isEmpty()) {
        if (!current.isEmpty()) records << current.join(QLatin1Char('|'));
        current.clear();
      } else {
        current << line;
      }
    }
    return records;
  }
  QStringList savedNames() {
    QStringList names;
    // Takes the first field, "N:Alpha", and cuts off the two characters in front of the name. It
    // saves the catalogue as well, through saved().
    for (const QString &record : saved()) names << record.section(QLatin1Char('|'), 0, 0).mid(2);
    return names;
  }
  // Tells two cases apart: -1 for a profile that is not in the list, 0 for one that is listed
  // without providers.
  int profileCount(const char *name) const {
    int index = form->ProfileList.indexOf(name);
    return index < 0 ? -1 : form->ProfileList.entries()[std::size_t(index)].count;
  }
};

TEST_F(EntryEditorTest, AddsANewProviderAtItsPlaceInNameOrder) {
  drive<TInsertForm>([](TInsertForm &d) {
    EXPECT_EQ(d.windowTitle(), "Insert-Formular");
    EXPECT_EQ(d.HeaderLabel->text(), "Bitte geben Sie die Daten des neuen Anbieters ein:");
    EXPECT_EQ(d.RegCombo->currentText(), "Deutsch");
    EXPECT_EQ(d.RegCombo->count(), 2);
    EXPECT_EQ(d.BrancheEdit->count(), 8);
    EXPECT_EQ(d.EdName->text(), "");
    EXPECT_EQ(d.URLPanel->toolTip(), "Adresse (URL) eingeben (z.B. http://www.linkorb.de)");
    EXPECT_EQ(d.NamePanel->toolTip(), "Name des Anbieters eingeben ");
    EXPECT_EQ(d.GebuehrPanel->toolTip(), "");
    // The profile field and the new-provider box stay hidden for a new entry; they carry values
    // when an existing one is edited.
    EXPECT_FALSE(d.PrivFavEdit->isVisible());
    EXPECT_FALSE(d.NeuerAnbCheckBox->isVisible());
    d.EdName->setText(Utf("Bäcker"));
    d.EdURL->setText("http://baecker.de");
    d.RegCombo->setCurrentIndex(1);
    // Clicked in the order Einkauf, Auto, yet the record below has "AV EK ": codes are stored in
    // table order, with a blank after each.
    clickBranch(d, 4);
    clickBranch(d, 0);
    d.EdInfo->setText(Utf("Brötchen"));
    // The blanks around the fee are there to show that this field is stored as typed.
    d.GebuehrEdit->setText(" 2 EUR ");
    d.SaveButton->click();
    EXPECT_FALSE(d.isVisible());
  });
  form->AddButton->click();
  // Saving in the dialog clears this flag; leaving it by Esc, the back button or the close box
  // sets it.
  EXPECT_FALSE(form->DialogCancelled);
  EXPECT_EQ(listLines(), (QStringList{"Alpha", "Anna", "Anton", "Arno", "Axel"}));  // searched anew
  QStringList records = saved();
  // Ten entries and the new one. Bert moves to index 5, behind the five names with A.
  ASSERT_EQ(records.size(), 11);
  // ä is no a-z letter: its code puts Bäcker after Bert.
  EXPECT_EQ(records[5].left(6), "N:Bert");
  EXPECT_EQ(records[6].toStdString(),
            Utf("N:Bäcker|A:http://baecker.de|B:AV EK |S:E|I:Brötchen|G: 2 EUR |P:").toStdString());
}

// One dialog takes nine bad inputs and then a good one. A refusal must neither close it nor touch
// the fields, or the later steps would test something else.
TEST_F(EntryEditorTest, RefusedInputLeavesTheDialogOpenWithTheInput) {
  const QString name250(250, QLatin1Char('n'));
  drive<TInsertForm>([&](TInsertForm &d) {
    struct Step {
      QString name, url, info, fee;
    };
    // One fault per step, so each yields one message, and the nine messages are compared in this
    // order below. Blanks alone count as no input, and a tab is not a printable character.
    const Step steps[] = {
        {"", "http://x", "", ""},
        {"   ", "http://x", "", ""},
        {name250 + "n", "http://x", "", ""},
        {"Neu", "", "", ""},
        {"Neu", "  ", "", ""},
        {"Neu", "http://" + name250, "", ""},
        {"Neu", "http://x", name250 + "i", ""},
        {"Neu", "http://x", "", name250 + "g"},
        {"Neu\tTab", "http://x", "", ""},
    };
    for (const Step &step : steps) {
      d.EdName->setText(step.name);
      d.EdURL->setText(step.url);
      d.EdInfo->setText(step.info);
      d.GebuehrEdit->setText(step.fee);
      d.SaveButton->click();
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.EdName->text(), step.name);  // activation does not clear the input again
    }
    // The same 250 characters that failed with one more are now accepted, which fixes the limit
    // from both sides.
    d.EdName->setText(name250);
    d.EdURL->setText("http://x");
    d.EdInfo->clear();
    d.GebuehrEdit->clear();
    d.SaveButton->click();
  });
  form->AddButtonClick();
  EXPECT_EQ(messages.texts(),
            (QStringList{"Bitte einen Namen eingeben", "Bitte einen Namen eingeben",
                         Utf("Bitte für den Namen nicht mehr als 250 Zeichen verwenden"),
                         "Bitte eine Adresse (URL) eingeben", "Bitte eine Adresse (URL) eingeben",
                         Utf("Bitte für die Adresse nicht mehr als 250 Zeichen verwenden"),
                         Utf("Bitte für die Info-Zeile nicht mehr als 250 Zeichen verwenden"),
                         Utf("Bitte für den Gebühren-Eintrag nicht mehr als 250 Zeichen verwenden"),
                         Utf("Bitte für den Namen nur druckbare Zeichen des Windows-Zeichensatzes verwenden")}));
  for (const auto &box : messages.boxes()) {
    EXPECT_EQ(box.type, platform::MsgType::Information);
    EXPECT_EQ(box.buttons, platform::MbOk);
  }
  QStringList names = savedNames();
  ASSERT_EQ(names.size(), 11);
  EXPECT_EQ(names[9], name250);  // 'nnn...' sorts between Emil and Zora
}

TEST_F(EntryEditorTest, ASixthBranchIsRefusedAndTheClickUndone) {
  drive<TInsertForm>([this](TInsertForm &d) {
    // Five branches are the limit and bring no message; the click on row 6 is the sixth.
    for (int row : {0, 1, 2, 3, 4}) clickBranch(d, row);
    EXPECT_TRUE(messages.boxes().empty());
    clickBranch(d, 6);
    EXPECT_EQ(messages.texts(), QStringList{Utf("Mehr als 5 Branchen können nicht zugeordnet werden")});
    EXPECT_EQ(selectedBranches(d), (QStringList{"Auto", "Banken", "Computer", "Comics", "Einkauf"}));
    // Removing Auto leaves four, so Gesundheit fits and no second message appears. This also shows
    // that the refused click was not counted.
    clickBranch(d, 0);  // a click takes one off again
    clickBranch(d, 6);
    EXPECT_EQ(selectedBranches(d), (QStringList{"Banken", "Computer", "Comics", "Einkauf", "Gesundheit"}));
    EXPECT_EQ(messages.boxes().size(), 1u);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  // Taken before the dialog is opened by the next line, although the driver above is already
  // waiting; it is the state that Esc must leave unchanged.
  QStringList before = saved();
  form->AddButtonClick();
  EXPECT_TRUE(form->DialogCancelled);
  EXPECT_EQ(saved(), before);
}

TEST_F(EntryEditorTest, RenamingMovesTheRowAndKeepsProfilesAndMarker) {
  form->SelectLine(0);
  drive<TInsertForm>([](TInsertForm &d) {
    EXPECT_EQ(d.HeaderLabel->text(), "Bitte editieren Sie die Daten des Anbieters:");
    EXPECT_EQ(d.EdName->text(), "Alpha");
    EXPECT_EQ(d.EdURL->text(), "http://alpha.de");
    EXPECT_EQ(d.EdInfo->text(), "Info A");
    EXPECT_EQ(d.GebuehrEdit->text(), "frei");
    EXPECT_EQ(d.RegCombo->currentText(), "Englisch");
    EXPECT_EQ(selectedBranches(d), QStringList{"Auto"});
    // The box is checked because of the NE in the stored code field; NE is not shown among the
    // branches.
    EXPECT_TRUE(d.NeuerAnbCheckBox->isChecked());
    EXPECT_EQ(d.PrivFavEdit->text(), "Web");
    d.EdName->setText("Zulu");
    d.SaveButton->click();
  });
  form->EditButton->click();
  EXPECT_EQ(listLines(), (QStringList{"Anna", "Anton", "Arno", "Axel"}));
  // Alpha, now Zulu, and Anton. A rename that dropped or repeated the profile link would give 1 or
  // 3.
  EXPECT_EQ(profileCount("Web"), 2);
  chooseCriterion(CritNew);
  // The entry left the A list with its new name but is still found by its NE marker.
  EXPECT_EQ(listLines(), QStringList{"Zulu"});
  QStringList records = saved();
  EXPECT_EQ(records.size(), 10);
  EXPECT_EQ(records.last(), "N:Zulu|A:http://alpha.de|B:AV NE|S:E|I:Info A|G:frei|P:Web");
  EXPECT_EQ(records.first().left(6), "N:Anna");
}

// Six branches are over the limit for clicks, and X is not in the language table. Neither may be
// altered, or even reported, when another field is edited.
TEST_F(EntryEditorTest, AFeeOnlyEditKeepsSixCodesAndAnUnknownLanguageAsStored) {
  form->SelectLine(1);
  drive<TInsertForm>([](TInsertForm &d) {
    EXPECT_EQ(d.EdName->text(), "Anna");
    EXPECT_EQ(selectedBranches(d), (QStringList{"Auto", "Banken", "Comics", "Einkauf", "Freizeit", "Gesundheit"}));
    EXPECT_FALSE(d.NeuerAnbCheckBox->isChecked());
    // The box shows its first language because it has no line for X. The saved record must still
    // have S:X, so the shown text alone is not a choice by the user.
    EXPECT_EQ(d.RegCombo->currentText(), "Deutsch");
    d.GebuehrEdit->setText("5 EUR");
    d.SaveButton->click();
  });
  form->EditButtonClick();
  EXPECT_TRUE(messages.boxes().empty());
  EXPECT_EQ(saved()[1], "N:Anna|A:http://anna.de|B:AV BF COM EK FZ GE|S:X|I:Info Anna|G:5 EUR|P:");
}

// What the user leaves alone in the dialog reaches the file as it was read; a branch choice
// keeps the codes that the table does not know in front of the chosen ones.
TEST_F(EntryEditorTest, AnEditWritesBackCodesAndLanguageThatTheUserLeftAlone) {
  const auto fee = [](TInsertForm &d) { d.GebuehrEdit->setText("neu"); };
  const auto rename = [](TInsertForm &d) { d.EdName->setText("Axel"); };
  // The first two members are the code field and language as stored, edit is the one action in the
  // dialog, and saved is the complete record expected in the file.
  struct Case {
    const char *branches, *language;
    std::function<void(TInsertForm &)> edit;
    ProviderEntry saved;
  };
  // Blanks in the code fields count. In "XX AV NE YY" a click on Banken gives "XX YY ", then "AV
  // BF " for the chosen branches, then " NE", so two blanks stand before the marker. Taking Auto
  // out of "XX AV" leaves "XX " with its blank.
  const Case cases[] = {
      {"XX AV", "D E", fee, {"Arno", "http://bert.de", "XX AV", "D E", "i", "neu", "Web"}},
      {"AV", "", fee, {"Arno", "http://bert.de", "AV", "", "i", "neu", "Web"}},
      {"COM FZ NE", "E", rename, {"Axel", "http://bert.de", "COM FZ NE", "E", "i", "", "Web"}},
      // Branches clicked on and off again are no change.
      {"AV  FZ",
       "E",
       [](TInsertForm &d) { clickBranch(d, 1), clickBranch(d, 1); },
       {"Arno", "http://bert.de", "AV  FZ", "E", "i", "", "Web"}},
      {"XX AV NE YY",
       "D E",
       [](TInsertForm &d) { clickBranch(d, 1); },
       {"Arno", "http://bert.de", "XX YY AV BF  NE", "D E", "i", "", "Web"}},
      {"XX AV", "", [](TInsertForm &d) { clickBranch(d, 0); }, {"Arno", "http://bert.de", "XX ", "", "i", "", "Web"}},
      // A language chosen in the box is stored, also the one it showed already.
      {"XX",
       "Q",
       [](TInsertForm &d) { chooseInBox(d.RegCombo, 0); },
       {"Arno", "http://bert.de", "XX", "D", "i", "", "Web"}},
      {"XX",
       "Q",
       [](TInsertForm &d) { chooseInBox(d.RegCombo, 1); },
       {"Arno", "http://bert.de", "XX", "E", "i", "", "Web"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.branches) + "/" + c.language);
    writeCatalog({{"Arno", "http://bert.de", c.branches, c.language, "i", "", "Web"}});
    form.reset();
    start();
    form->SelectLine(0);
    drive<TInsertForm>([&c](TInsertForm &d) {
      c.edit(d);
      d.SaveButton->click();
    });
    form->EditButtonClick();
    form->Datenbankspeichern1Click();
    EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile({c.saved}));
  }
}

TEST_F(EntryEditorTest, EditingNeedsASelectedLineAndZurueckChangesNothing) {
  // With no line selected the command shows its message and returns; no driver is set up, as no
  // dialog is expected.
  form->SelectLine(-1);
  form->EditButtonClick();
  EXPECT_EQ(messages.texts(), QStringList{Utf("Bitte zuerst einen Anbieter auswählen")});
  form->SelectLine(2);
  drive<TInsertForm>([](TInsertForm &d) {
    d.EdName->setText("Anders");
    d.AbortButton->click();
  });
  form->EditButtonClick();
  // A second driver for a second opening: the close box has to discard the changed name just as
  // the button does.
  drive<TInsertForm>([](TInsertForm &d) {
    d.EdName->setText("Anders");
    d.close();  // the close box
  });
  form->EditButtonClick();
  EXPECT_TRUE(form->DialogCancelled);
  EXPECT_EQ(form->SelectedLine(), 2);  // no new search
  EXPECT_EQ(savedNames()[2], "Anton");
}

// A catalogue can be empty in two ways: with no record, or with a single record whose fields are
// blank. The new entry must be the sole one in both, so the blank record is replaced and not kept
// beside it.
TEST_F(EntryEditorTest, TheFirstEntryReplacesAnEmptyPlaceholderRecord) {
  for (bool placeholder : {true, false}) {
    SCOPED_TRACE(placeholder);
    writeCatalog(placeholder ? std::vector<ProviderEntry>{ProviderEntry{}} : std::vector<ProviderEntry>{});
    form.reset();
    start();
    drive<TInsertForm>([](TInsertForm &d) {
      d.EdName->setText("Erster");
      d.EdURL->setText("http://erster.de");
      d.SaveButton->click();
    });
    form->AddButtonClick();
    EXPECT_EQ(form->Catalog.count(), 1u);
    // No language was chosen, so the one shown in the box, Deutsch, is stored as D; no branch
    // gives an empty B field.
    EXPECT_EQ(saved(), QStringList{"N:Erster|A:http://erster.de|B:|S:D|I:|G:|P:"});
  }
}

TEST_F(EntryEditorTest, DeletingOneLineUpdatesTheListInPlace) {
  form->SelectLine(2);  // Anton, in the profiles Web and Zeta
  form->SubButton->click();
  EXPECT_EQ(messages.texts(), QStringList{Utf("Sind Sie sicher, daß der Anbieter gelöscht werden soll?")});
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Confirmation);
  EXPECT_EQ(messages.boxes()[0].buttons, platform::MbYes | platform::MbNo);
  EXPECT_EQ(listLines(), (QStringList{"Alpha", "Anna", "Arno", "Axel"}));
  EXPECT_EQ(form->SelectedLine(), 2);
  EXPECT_EQ(detailLines().value(0), "Adresse: http://arno.de");
  // Web still has Alpha, while Zeta had Anton alone and disappears from the list.
  EXPECT_EQ(profileCount("Web"), 1);
  EXPECT_EQ(profileCount("Zeta"), -1);
  EXPECT_EQ(indexBreach(), "");
  // The next edit shows the provider that followed.
  drive<TInsertForm>([](TInsertForm &d) {
    EXPECT_EQ(d.EdName->text(), "Arno");
    d.AbortButton->click();
  });
  form->EditButtonClick();

  // The last line: the new last line is selected.
  form->SelectLine(3);
  form->SubButtonClick();
  EXPECT_EQ(listLines(), (QStringList{"Alpha", "Anna", "Arno"}));
  EXPECT_EQ(form->SelectedLine(), 2);
  EXPECT_EQ(detailLines().value(0), "Adresse: http://arno.de");
  // Axel was the one provider in Standard. Unlike Zeta, this profile stays in the list with the
  // count 0.
  EXPECT_EQ(profileCount("Standard"), 0);

  messages.answerNext(platform::MbNo);
  form->SubButtonClick();
  EXPECT_EQ(listLines().size(), 3);
  // Ten entries less Anton and Axel; the deletion answered with no changes nothing.
  EXPECT_EQ(savedNames(), (QStringList{"Alpha", "Anna", "Arno", "Bert", "Carla", "Dora", "Emil", "Zora"}));
}

TEST_F(EntryEditorTest, DeletingTheOnlyLineLeavesListAndDetailsEmpty) {
  chooseCriterion(CritAtoZ);
  // Letters count from 0 for A, so 25 is Z, a list with a single line.
  chooseSelection(25);  // Z..
  ASSERT_EQ(listLines(), QStringList{"Zora"});
  QTest::keyClick(form->ListBox1, Qt::Key_Delete);
  EXPECT_EQ(listLines(), QStringList());
  EXPECT_EQ(detailLines(), QStringList());
  // No line is left to select, so the next delete asks for a provider and does not put its
  // question.
  EXPECT_EQ(form->SelectedLine(), -1);
  form->SubButtonClick();
  EXPECT_EQ(messages.texts().last(), Utf("Bitte zuerst einen Anbieter auswählen"));
  EXPECT_EQ(savedNames().size(), 9);
}

TEST_F(EntryEditorTest, DeletingAllListedLinesLeavesTheOthers) {
  chooseCriterion(CritBranch);
  // The three entries with the code KK, listed through a branch search, so the deletion covers a
  // result that is not a letter list.
  chooseSelection(7);  // Kunst: Anton, Arno, Axel
  ASSERT_EQ(listLines(), (QStringList{"Anton", "Arno", "Axel"}));
  messages.answerNext(platform::MbNo);
  form->DeleteAllButton->click();
  EXPECT_EQ(listLines().size(), 3);
  // The button was answered with no; the menu item asks the same question again, which is why the
  // text is expected twice, and is answered with yes.
  form->AlleselektiertenAnbieterlschen1->trigger();
  EXPECT_EQ(messages.texts(),
            QStringList(2, Utf("Sind Sie sicher, daß alle selektierten Anbieter gelöscht werden sollen?")));
  EXPECT_EQ(listLines(), QStringList());
  EXPECT_EQ(detailLines(), QStringList());
  EXPECT_EQ(form->Catalog.count(), 7u);
  // Alpha remains in Web. Zeta and Standard both lose their last provider, and again only Standard
  // stays listed.
  EXPECT_EQ(profileCount("Web"), 1);
  EXPECT_EQ(profileCount("Zeta"), -1);
  EXPECT_EQ(profileCount("Standard"), 0);
  form->AlleselektiertenAnbieterlschen1Click();
  EXPECT_EQ(messages.texts().last(), "Keine selektierten Anbieter vorhanden.");
  EXPECT_EQ(savedNames(), (QStringList{"Alpha", "Anna", "Bert", "Carla", "Dora", "Emil", "Zora"}));
}

TEST_F(EntryEditorTest, AProviderAddedWithoutACatalogueIsThereAtTheNextStart) {
  form.reset();
  // Removed after the window is gone and before the next start, so the program begins without a
  // catalogue file.
  std::remove(program.file("NETLISTE.TXT").c_str());
  start();
  // Drops what the start may have reported, so that the check after the second start sees its own
  // messages alone.
  messages.clear();
  drive<TInsertForm>([](TInsertForm &d) {
    d.EdName->setText("Erster");
    d.EdURL->setText("http://erster.de");
    d.SaveButton->click();
  });
  form->AddButtonClick();
  // There is no explicit save in this test: leaving the program has to write the new entry, and
  // the second start reads it.
  ASSERT_TRUE(exitProgram());
  form.reset();
  start();
  EXPECT_TRUE(messages.boxes().empty());
  EXPECT_EQ(listLines(), QStringList());  // A..
  chooseSelection(4);                     // E..
  EXPECT_EQ(listLines(), QStringList{"Erster"});
}

TEST_F(EntryEditorTest, EnterPressesTheFocusedButton) {
  drive<TInsertForm>([](TInsertForm &d) { EXPECT_EQ(enterMisses(d), QStringList()); });
  form->AddButtonClick();
}
