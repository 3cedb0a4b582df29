/*
 * Drives searches through the real window: criterion, selection box and search field are operated
 * as a user would, and the result list, details and enabled controls are checked afterwards.
 * Searches run inside the call that starts them but process events on the way, so queued steps can
 * type, switch the criterion or close the window in the middle of one. Catalogue and category
 * files are written before start(), which reads them. Small catalogues serve the matching rules,
 * large ones the behaviour during a search.
 */
#include "support/MainWindowFixture.h"

#include "search/SearchCriteria.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace testing_support;
using namespace mainwin;
using catalog::ProviderEntry;

namespace {
// The bytes are in the program's ANSI character set, whereas the expected lines are written as
// UTF-8 and converted by utf8(). The code NE marks a new provider, and the last field names the
// favourites profiles.
const std::vector<ProviderEntry> Small = {
    {"1&1", "http://1und1.de", "CO", "D", "Internet", "", ""},
    {"Amazon", "http://amazon.de", "EK", "D", "Versand", "", "Standard"},
    {"\xE4rzte-Info", "http://aerzte.de", "COM GE", "DE", "Gesundheit", "", ""},
    {"\xC4quator", "http://aequator.de", "RE NE", "", "Reisen", "", "Web"},
    {"B\xF6rse", "http://boerse.de", "BF", "D", "Kurse", "", "web Standard"},
    {"\xDF-Laden", "http://sz.de", "EK", "E", "\xF6ko", "", ""},
    {"Yahoo", "http://yahoo.com", "SU", "E", "Suche", "", ""},
};
const std::vector<std::string> Categories = {"[Sprache]",  "1=Deutsch;D",   "2=Englisch;E",
                                             "[Branchen]", "1=Computer;CO", "2=Einkaufen;EK"};

QStringList utf8(std::initializer_list<const char *> lines) {
  QStringList out;
  for (const char *l : lines) out << QString::fromUtf8(l);
  return out;
}

// A catalogue large enough that a search spans many event steps.
std::vector<ProviderEntry> large(int rows) {
  std::vector<ProviderEntry> entries;
  for (int i = 0; i < rows; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Anbieter %06d", i);
    // Every third row, starting with row 0, has the code NE, so a search for new providers finds
    // 10000 of 30000 rows or 1000 of 3000. The text "xyz" stands in every thousandth row. All
    // names begin with A.
    entries.push_back({name, "http://x.de", i % 3 ? "CO" : "CO NE", "D", i % 1000 == 0 ? "xyz" : "", "", ""});
  }
  return entries;
}

// Runs one step at each of the next event-processing points of a running search.
class EventSteps {
 public:
  explicit EventSteps(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) { schedule(); }

 private:
  void schedule() {
    // The context object cancels a pending step when the steps go away.
    QTimer::singleShot(0, &context_, [this] {
      if (steps_.empty()) return;
      // The step is taken out of the list before it runs, so it cannot run twice even if it
      // processes events itself. The next one is queued only after it returns, which keeps the
      // steps apart and in order.
      auto step = std::move(steps_.front());
      steps_.erase(steps_.begin());
      step();
      schedule();
    });
  }
  std::vector<std::function<void()>> steps_;
  // Declared after steps_ and therefore destroyed before it, so a pending timer is gone by the
  // time the list of steps is.
  QObject context_;
};
}  // namespace

class SearchTest : public MainWindowTest {
 protected:
  void startSmall() {
    writeCatalog(Small);
    writeCategories(Categories);
    start();
  }
};

TEST_F(SearchTest, EveryCriterionListsItsProviders) {
  startSmall();
  struct Case {
    const char *what;
    int criterion;
    int selection;  // -1: the search text is typed
    const char *text;
    QStringList lines;
  } cases[] = {
      {"A.. with a, \xE4 and \xC4", CritAtoZ, 0, "", utf8({"Amazon", "ärzte-Info", "Äquator"})},
      {"Sonstige", CritAtoZ, OtherLetters, "", utf8({"1&1", "ß-Laden"})},
      {"Name \xF6 folds \xD6", CritName, -1, "\xD6", utf8({"Börse"})},
      {"Name ss is not \xDF", CritName, -1, "ss", {}},
      {"Address with a branch code", CritAddress, -1, "ge", utf8({"ärzte-Info"})},
      {"Branche: tokens", CritBranch, 0, "", utf8({"1&1"})},
      {"Branche Einkaufen", CritBranch, 1, "", utf8({"Amazon", "ß-Laden"})},
      {"Sprache: substring", CritLanguage, 0, "", utf8({"1&1", "Amazon", "ärzte-Info", "Börse"})},
      {"the last language lists rows without one", CritLanguage, 1, "",
       utf8({"ärzte-Info", "Äquator", "ß-Laden", "Yahoo"})},
      {"Infos", CritInfo, -1, "\xD6KO", utf8({"ß-Laden"})},
      {"Neu", CritNew, -1, "", utf8({"Äquator"})},
      {"Priv. Favoriten Web", CritFavourites, 1, "", utf8({"Äquator", "Börse"})},
  };
  for (const auto &c : cases) {
    // The criterion comes first because it refills the selection box; a selection made earlier
    // would be lost. Text is typed only for the criteria that show the search field.
    chooseCriterion(c.criterion);
    if (c.selection >= 0) chooseSelection(c.selection);
    if (usesSearchField(c.criterion)) typeSearchText(platform::fromAnsi(c.text));
    EXPECT_EQ(listLines(), c.lines) << c.what;
    EXPECT_EQ(form->ResultCount(), std::size_t(c.lines.size())) << c.what;
    EXPECT_EQ(indexBreach(), "") << c.what;
    // A search with results selects its first line, which fills the details. An empty result has
    // no selected line and no details.
    EXPECT_EQ(form->SelectedLine(), c.lines.isEmpty() ? -1 : 0) << c.what;
    EXPECT_EQ(detailLines().isEmpty(), c.lines.isEmpty()) << c.what;
    // The field keeps its text when the criterion changes, so text left here would take part in
    // the next case's search.
    typeSearchText(QString());
  }
}

TEST_F(SearchTest, SelectionBoxesAndLabelsFollowTheCriterion) {
  startSmall();
  EXPECT_EQ(selectionEntries().size(), LetterEntries);
  EXPECT_EQ(selectionEntries().last(), QStringLiteral("Sonstige"));
  EXPECT_TRUE(form->ComboBox2->isVisible());
  EXPECT_FALSE(form->Edit1->isVisible());
  chooseCriterion(CritBranch);
  EXPECT_EQ(selectionEntries(), (QStringList{QStringLiteral("Computer"), QStringLiteral("Einkaufen")}));
  EXPECT_TRUE(form->SuchauswLabel->isVisible());
  chooseCriterion(CritNew);
  EXPECT_FALSE(form->ComboBox2->isVisible());
  EXPECT_FALSE(form->Edit1->isVisible());
  EXPECT_FALSE(form->SuchstrLabel->isVisible());
  chooseCriterion(CritFavourites);
  // The profile names come from the catalogue rows. "web" in the row of B\xF6rse and "Web" in the
  // row before it share one entry.
  EXPECT_EQ(selectionEntries(), (QStringList{QStringLiteral("Standard"), QStringLiteral("Web")}));
  EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("Standard"));
  // Under the favourites criterion providers can be taken out but not added; the checks at the end
  // find the reverse for the letters.
  EXPECT_FALSE(form->PersAddButton->isEnabled());
  EXPECT_TRUE(form->PersSubButton->isEnabled());
  EXPECT_TRUE(form->PrivClear1->isEnabled());
  chooseCriterion(CritAtoZ);
  EXPECT_TRUE(form->PersAddButton->isEnabled());
  EXPECT_FALSE(form->PersSub1->isEnabled());
}

TEST_F(SearchTest, NameSearchesNothingOnSelectionWhileAddressAndInfosSearchAtOnce) {
  startSmall();
  chooseCriterion(CritInfo);
  typeSearchText(QStringLiteral("Suche"));
  EXPECT_EQ(listLines(), QStringList{QStringLiteral("Yahoo")});
  chooseCriterion(CritName);
  // The list held Yahoo a moment ago, so choosing Name empties it although the field still holds a
  // text that could be searched for.
  EXPECT_EQ(listLines(), QStringList()) << "choosing Name runs no search";
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("Suche")) << "the field keeps its text";
  chooseCriterion(CritAddress);
  EXPECT_EQ(listLines(), QStringList()) << "'Suche' is in no address";
  typeSearchText(QStringLiteral("yahoo"));
  EXPECT_EQ(listLines(), QStringList{QStringLiteral("Yahoo")});
  chooseCriterion(CritInfo);
  EXPECT_EQ(listLines(), QStringList()) << "Infos searched at once with 'yahoo'";
}

TEST_F(SearchTest, EmptyCategoryTableListsNothing) {
  writeCatalog(Small);
  // No category file was written, so the branch table is empty and the criterion has no entry to
  // select. The search must cope with that and end with an empty list.
  start();
  chooseCriterion(CritBranch);
  EXPECT_TRUE(selectionEntries().isEmpty());
  EXPECT_TRUE(listLines().isEmpty());
  EXPECT_TRUE(detailLines().isEmpty());
}

TEST_F(SearchTest, TypingDuringASearchLeavesOneResultForTheWholeText) {
  writeCatalog(large(30000));
  start();
  chooseCriterion(CritName);
  form->Edit1->setFocus();
  int completedSearches = 0;
  bool commandEnabledDuringSearch = false;
  // The steps type 0, 4 and 2 behind the first 2, which gives "2042". Each key arrives while the
  // search for the shorter text is still running.
  EventSteps steps({
      [&] { QTest::keyClick(form->Edit1, Qt::Key_0); },
      [&] {
        // The flag collects with |=, so a single control found enabled during the search is enough
        // to fail the check at the end. The criterion box, in contrast, must stay usable.
        commandEnabledDuringSearch |= form->SaveButton->isEnabled() || form->ExitItem->isEnabled() ||
                                      form->DateiMenu->menuAction()->isEnabled() || form->ListBox1->isEnabled();
        QTest::keyClick(form->Edit1, Qt::Key_4);
      },
      [&] {
        EXPECT_TRUE(form->SearchRunning);
        EXPECT_TRUE(form->ComboBox1->isEnabled());
        QTest::keyClick(form->Edit1, Qt::Key_2);
      },
  });
  QObject::connect(form.get(), &TNetForm::SearchEnded, [&] { ++completedSearches; });
  // The first keystroke starts the search; the three queued ones arrive while it runs.
  QTest::keyClick(form->Edit1, Qt::Key_2);
  // The search is over when the key click returns, because it ran inside that call together with
  // the queued keys.
  EXPECT_FALSE(form->SearchRunning);
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("2042"));
  QStringList expected;
  // The expected lines are worked out without the search. They are 002042, 012042 and 022042 and
  // the ten numbers from 020420 to 020429, so 13 names in catalogue order.
  for (int i = 0; i < 30000; ++i) {
    QString name = QStringLiteral("Anbieter %1").arg(i, 6, 10, QLatin1Char('0'));
    if (name.contains(QStringLiteral("2042"))) expected << name;
  }
  EXPECT_EQ(listLines(), expected);
  EXPECT_EQ(indexBreach(), "");
  EXPECT_FALSE(commandEnabledDuringSearch);
  EXPECT_TRUE(form->SaveButton->isEnabled());
  // A restarted search does not signal an end for the text it gave up; only the last one counts.
  EXPECT_EQ(completedSearches, 1);
}

TEST_F(SearchTest, CriterionChangeDuringASearchEndsWithTheNewResult) {
  writeCatalog(large(30000));
  start();
  int completedSearches = 0;
  // Connected after start(), so the search that start() itself runs is not counted.
  QObject::connect(form.get(), &TNetForm::SearchEnded, [&] { ++completedSearches; });
  EventSteps steps({[&] { chooseCriterion(CritInfo); }, [&] { form->Edit1->setText(QStringLiteral("xyz")); },
                    [&] { chooseCriterion(CritNew); }});
  chooseSelection(1);  // "B..": runs over the whole catalogue
  EXPECT_EQ(completedSearches, 1) << "the changes restarted the running search";
  EXPECT_EQ(form->SearchCriterion(), int(CritNew));
  // One third of the 30000 rows carries the code NE. Lines left over from the letter or info
  // search would change this number.
  EXPECT_EQ(form->ResultCount(), 10000u);
  EXPECT_EQ(listLines().first(), QStringLiteral("Anbieter 000000"));
  EXPECT_EQ(indexBreach(), "");
}

TEST_F(SearchTest, ALanguageWithoutCodeListsNoRow) {
  writeCatalog(Small);
  writeCategories({"[Sprache]", "1=Ohne Code;", "2=Deutsch;D", "3=Auch ohne;", "[Branchen]", "1=Computer;CO"});
  start();
  chooseCriterion(CritLanguage);
  // The first entry has an empty code, and an empty text is contained in every language field.
  // Without a rule of its own it would list the whole catalogue.
  EXPECT_EQ(listLines(), QStringList()) << "an empty code is no language";
  EXPECT_TRUE(detailLines().isEmpty());
  chooseSelection(1);
  EXPECT_EQ(listLines(), utf8({"1&1", "Amazon", "ärzte-Info", "Börse"}));
  chooseSelection(2);
  // The last entry has no code either, but its place at the end still brings in rows with an empty
  // language field, which here is one row.
  EXPECT_EQ(listLines(), utf8({"Äquator"})) << "the last language still lists the rows without one";
}

TEST_F(SearchTest, AFailureInsideTheSearchLeavesTheWindowUsable) {
  writeCatalog(large(3000));
  writeCategories(Categories);
  start();
  int steps = 0;
  // Installed after start(), so the count covers this one search. The exception comes at the fifth
  // step, when the controls are already disabled and the search is marked as running; both must be
  // undone on the way out.
  form->SearchStepHook = [&] {
    if (++steps == 5) throw std::bad_alloc();
  };
  chooseCriterion(CritNew);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Zu wenig Arbeitsspeicher")});
  EXPECT_FALSE(form->SearchRunning);
  EXPECT_TRUE(form->SaveButton->isEnabled());
  EXPECT_TRUE(form->ExitItem->isEnabled());
  EXPECT_TRUE(form->DateiMenu->menuAction()->isEnabled());
  EXPECT_TRUE(form->ListBox1->isEnabled());
  EXPECT_EQ(indexBreach(), "");

  // The next search runs in full, and the window can be closed.
  form->SearchStepHook = nullptr;
  chooseCriterion(CritAtoZ);
  // All 3000 names begin with A, so a complete search lists every row.
  EXPECT_EQ(form->ResultCount(), 3000u);
  EXPECT_TRUE(exitProgram());
}

TEST_F(SearchTest, ARunningSearchShowsItsLinesAtTheRefreshInterval) {
  writeCatalog(large(3000));
  start();
  struct Case {
    int intervalMs;
    bool linesShownDuringTheSearch;
  } cases[] = {{0, true}, {3600 * 1000, false}};
  for (const Case &c : cases) {
    form->RefreshIntervalMs = c.intervalMs;
    int mostShown = 0;
    // The hook notes the largest number of lines seen. In the second case it can only stay 0 if
    // the new search clears the 3000 lines of the letter search before its first step.
    form->SearchStepHook = [&] { mostShown = std::max(mostShown, form->ResultModel->rowCount()); };
    chooseCriterion(CritNew);
    EXPECT_EQ(mostShown > 0, c.linesShownDuringTheSearch) << c.intervalMs;
    EXPECT_EQ(listLines().size(), 1000) << "the whole result at the end";
    // Going back to the letters makes the next choice of the criterion a real change that starts a
    // search.
    chooseCriterion(CritAtoZ);
  }
}

TEST_F(SearchTest, ClosingDuringASearchClosesAndSavesWhenItEnds) {
  writeCatalog(large(3000));
  start();
  bool openDuringTheSearch = false;
  bool savedDuringTheSearch = false;
  // The first step asks the window to close, the second looks at what came of it while the search
  // still runs: the window must be open and nothing saved. Both happen later, when the search has
  // ended.
  EventSteps steps({[&] { form->close(); },
                    [&] {
                      openDuringTheSearch = form->isVisible();
                      // The fixture's settings file has no window section until a save writes one.
                      savedDuringTheSearch = program.read("NTCONFIG.INI").find("[MAIN WINDOW]") != std::string::npos;
                    }});
  chooseCriterion(CritNew);
  EXPECT_TRUE(openDuringTheSearch);
  EXPECT_FALSE(savedDuringTheSearch);
  EXPECT_FALSE(form->isVisible()) << "closed once the search ended";
  EXPECT_EQ(form->ResultCount(), 1000u) << "the search ran to its end";
  EXPECT_NE(program.read("NTCONFIG.INI").find("[MAIN WINDOW]"), std::string::npos);
  // The catalogue was not changed, so the postponed save must leave it byte for byte as it was.
  EXPECT_EQ(program.read("NETLISTE.TXT"), catalogFile(large(3000)));
}
