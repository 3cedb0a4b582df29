// The statistics window over the main window's catalogue, worked through its controls.
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include "maintenance/gui/StatCommand.h"
#include "maintenance/gui/TStatForm.h"
#include "search/SearchCriteria.h"

#include <QPushButton>
#include <QTest>

using namespace testing_support;
using catalog::ProviderEntry;
using maintenance::TStatForm;

namespace {
const std::vector<std::string> Categories = {"[Sprache]",     "1=Deutsch;D",         "2=Englisch;E", "[Branchen]",
                                             "1=Computer;CO", "2=Kommunikation;COM", "3=Reisen;RE"};

// Edit1, Edit2 and Edit8 as the user reads them.
QStringList counts(const TStatForm &d) { return {d.Edit1->text(), d.Edit2->text(), d.Edit8->text()}; }

}  // namespace

class StatFormTest : public MainWindowTest {
 protected:
  void SetUp() override { program.write("NTCONFIG.INI", crlf({"[KONFIGURATION]", "Splash-Anzeige=False"})); }
  void TearDown() override {
    expectEveryDialogDriven();
    EXPECT_EQ(messages.texts(), QStringList());
  }
};

TEST_F(StatFormTest, CountsEntriesFavouritesAndTheChosenCategory) {
  writeCategories(Categories);
  writeCatalog({
      {"Alpha", "http://alpha.de", "CO COM ", "D", "", "", "Standard Web"},
      {"Beta", "http://beta.de", "COM RE", "E", "", "", ""},
      {"Gamma", "http://gamma.de", "CO", "DE", "", "", "Web"},
      {"Delta", "http://delta.de", "RE ", "", "", "", ""},
      {"", "", "RE", "", "", "", ""},
  });
  start();
  bool closed = false;
  drive<TStatForm>([&closed](TStatForm &d) {
    EXPECT_EQ(d.windowTitle(), "Statistik zu Linkorb");
    EXPECT_EQ(d.ComboBox1->currentText(), "Sprache");
    EXPECT_EQ(d.ListBox1->currentItem()->text(), "Deutsch");
    // Every row, the empty record too; rows in two profiles count once; D as text in D and DE.
    EXPECT_EQ(counts(d), (QStringList{"5", "2", "2"}));
    d.ListBox1->setCurrentRow(1);  // Englisch: E and DE
    EXPECT_EQ(d.Edit2->text(), "2");

    d.ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(d.ListBox1->currentItem()->text(), "Computer");
    EXPECT_EQ(counts(d), (QStringList{"5", "2", "2"}));  // CO as a token: not inside COM
    d.ListBox1->setCurrentRow(1);
    EXPECT_EQ(d.Edit2->text(), "2");
    d.ListBox1->setCurrentRow(2);  // Reisen, also in the record without a name
    EXPECT_EQ(d.Edit2->text(), "3");
    for (QLineEdit *field : {d.Edit1, d.Edit2, d.Edit8}) EXPECT_TRUE(field->isReadOnly());

    QTest::keyClick(d.ListBox1, Qt::Key_Escape);
    closed = !d.isVisible();
  });
  maintenance::ShowStatForm(*form);
  EXPECT_TRUE(closed);
}

TEST_F(StatFormTest, AnEmptyCatalogueAndAnEmptyBranchTable) {
  writeCategories({"[Sprache]", "1=Deutsch;D"});
  writeCatalog({});
  start();
  drive<TStatForm>([](TStatForm &d) {
    EXPECT_EQ(counts(d), (QStringList{"0", "0", "0"}));
    d.ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(d.ListBox1->count(), 0);
    EXPECT_EQ(counts(d), (QStringList{"0", "", "0"}));
    d.OKButton->click();
    EXPECT_FALSE(d.isVisible());
  });
  maintenance::ShowStatForm(*form);
}

// A language without a code stands for no language: the criterion lists no row under it,
// and neither does the count.
TEST_F(StatFormTest, ALanguageWithoutACodeCountsNoRow) {
  writeCategories({"[Sprache]", "1=Ohne Code;", "2=Deutsch;D"});
  writeCatalog({
      {"Alpha", "http://alpha.de", "", "D", "", "", ""},
      {"Beta", "http://beta.de", "", "", "", "", ""},
  });
  start();
  chooseCriterion(mainwin::CritLanguage);
  chooseSelection(0);
  ASSERT_EQ(listLines(), QStringList());
  drive<TStatForm>([](TStatForm &d) {
    EXPECT_EQ(d.ListBox1->currentItem()->text(), "Ohne Code");
    EXPECT_EQ(counts(d), (QStringList{"2", "0", "0"}));
    d.ListBox1->setCurrentRow(1);
    EXPECT_EQ(d.Edit2->text(), "1");
    d.OKButton->click();
  });
  maintenance::ShowStatForm(*form);
}

TEST_F(StatFormTest, TheFocusStartsOnOKAndEnterPressesTheFocusedButton) {
  writeCategories(Categories);
  writeCatalog({});
  start();
  drive<TStatForm>([](TStatForm &d) {
    EXPECT_EQ(d.focusWidget(), d.OKButton);
    if (const char *shot = std::getenv("LINKORB_SHOT")) {
      QTest::qWait(200);
      d.grab().save(QString::fromLocal8Bit(shot));
    }
    EXPECT_EQ(enterMisses(d), QStringList());
  });
  maintenance::ShowStatForm(*form);
}
