// The import of a bookmark list into the catalogue: matching, new providers at their
// place, the name options, and where rows stand while rows are inserted.
#include "browser/BookmarkImport.h"

#include <gtest/gtest.h>
#include <random>

using namespace browser;
using catalog::Field;
using catalog::ProviderEntry;

namespace catalog {
// Google Test finds this by argument-dependent lookup, so it must stand in the namespace of
// ProviderEntry. A failed comparison of rows then shows the fields parted by bars.
void PrintTo(const ProviderEntry &e, std::ostream *os) {
  *os << '{' << e.Name << '|' << e.Address << '|' << e.BranchCodes << '|' << e.LanguageCodes << '|' << e.Info << '|'
      << e.Fee << '|' << e.Profiles << '}';
}
}  // namespace catalog

namespace {

struct Data {
  catalog::Catalog catalog;
  explicit Data(const std::vector<ProviderEntry> &entries) {
    for (const auto &e : entries) catalog.append(e);
  }
  // A snapshot in row order, so that one expectation can compare the whole catalogue after an
  // import.
  std::vector<ProviderEntry> rows() const {
    std::vector<ProviderEntry> out;
    for (std::size_t r = 0; r < catalog.count(); ++r) out.push_back(catalog.entry(r));
    return out;
  }
};

struct Question {
  std::string url, catalogueName, bookmarkName;
  bool operator==(const Question &) const = default;
};

// Imports with the option; every question is recorded and answered with `answer`.
struct ImportRun {
  std::vector<Question> questions;
  std::vector<std::size_t> progress;
  ImportCounts counts;
  // The whole import runs inside the constructor. The hooks capture the run and the parameters by
  // reference, so they must not be kept beyond this call.
  ImportRun(catalog::Catalog &catalog, const std::vector<Bookmark> &bookmarks, NameOption option, bool answer = true) {
    ImportHooks hooks;
    hooks.askName = [&](std::string_view url, std::string_view catalogueName, std::string_view bookmarkName) {
      // A string_view owns no text, so the recorded question copies all three.
      questions.push_back({std::string(url), std::string(catalogueName), std::string(bookmarkName)});
      return answer;
    };
    hooks.progress = [&](std::size_t handled) { progress.push_back(handled); };
    counts = ImportBookmarks(catalog, bookmarks, option, hooks);
  }
};

// The rows stand in name order. Atlas and Zoo carry the mark NE, once without and once with a
// blank after it, so clearing is tried on both spellings.
const std::vector<ProviderEntry> Catalogue = {
    {"Atlas", "http://www.atlas.de", "EK NE", "D", "", "", ""},
    {"Bahn", "http://www.bahn.de/", "RE", "D", "Fahrplan", "", "Standard"},
    {"Zoo", "http://zoo.org/tiere/", "NE ", "D", "", "", ""},
};

}  // namespace

// Old marks go and only rows met by this import carry NE afterwards. Atlas ends as "EK NE "
// because its bookmark matches. The old Zoo row ends empty, since "tiere/" and "tiere" are
// different addresses; the bookmark becomes a second Zoo, placed after the row of the same name.
TEST(BookmarkImport, MarksMatchesAndFilesNewProvidersInNameOrder) {
  Data data(Catalogue);
  ImportRun run(data.catalog,
                {
                    {"HTTP://WWW.ATLAS.DE/", "Atlas", "Weltkarten"},  // case and '/' differ
                    {"https://www.neu.de/", "Mitte", "Neu hier"},
                    {"http://zoo.org/tiere", "Zoo", ""},  // a path: its '/' counts
                },
                NameOption::KeepCatalogue);
  EXPECT_EQ(run.counts.read, 3u);
  EXPECT_EQ(run.counts.added, 2u);
  EXPECT_EQ(run.progress, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_TRUE(run.questions.empty());
  EXPECT_EQ(data.rows(), (std::vector<ProviderEntry>{
                             {"Atlas", "http://www.atlas.de", "EK NE ", "D", "Weltkarten", "", ""},
                             {"Bahn", "http://www.bahn.de/", "RE", "D", "Fahrplan", "", "Standard"},
                             {"Mitte", "https://www.neu.de/", "NE", "D", "Neu hier", "", ""},
                             {"Zoo", "http://zoo.org/tiere/", "", "D", "", "", ""},
                             {"Zoo", "http://zoo.org/tiere", "NE", "E", "", "", ""},
                         }));
}

// The old marks are cleared even when no bookmark follows: "EK NE" becomes "EK " and "NE " becomes
// empty.
TEST(BookmarkImport, AnEmptyListClearsEveryNewMark) {
  Data data(Catalogue);
  ImportRun run(data.catalog, {}, NameOption::KeepCatalogue);
  EXPECT_EQ(run.counts.read, 0u);
  EXPECT_EQ(run.counts.added, 0u);
  EXPECT_EQ(data.catalog.get(0, Field::BranchCodes), "EK ");
  EXPECT_EQ(data.catalog.get(2, Field::BranchCodes), "");
}

// Atlas has no info and takes the bookmark's, while Bahn keeps its own text.
TEST(BookmarkImport, InfoIsCompletedOnlyWhereEmpty) {
  Data data(Catalogue);
  ImportRun run(data.catalog, {{"http://www.atlas.de", "Atlas", "Neu"}, {"http://www.bahn.de", "Bahn", "Anders"}},
                NameOption::KeepCatalogue);
  EXPECT_EQ(data.catalog.get(0, Field::Info), "Neu");
  EXPECT_EQ(data.catalog.get(1, Field::Info), "Fahrplan");
}

struct NameCase {
  const char *what;
  NameOption option;
  bool answer;
  std::string bookmarkName;
  std::size_t questions;
  std::string name;
};

// Each case matches the row Bahn. The answer false under "take" shows that no question decides
// there. Names are compared exactly, so BAHN does raise a question, and an untitled bookmark
// neither asks nor renames, which keeps the row from losing its name.
TEST(BookmarkImport, NameOptions) {
  const NameCase cases[] = {
      {"keep", NameOption::KeepCatalogue, true, "Bahn AG", 0, "Bahn"},
      {"take", NameOption::TakeBookmark, false, "Bahn AG", 0, "Bahn AG"},
      {"ask, take", NameOption::AskEach, true, "Bahn AG", 1, "Bahn AG"},
      {"ask, keep", NameOption::AskEach, false, "Bahn AG", 1, "Bahn"},
      {"ask, equal names", NameOption::AskEach, true, "Bahn", 0, "Bahn"},
      {"ask, names differ in case", NameOption::AskEach, true, "BAHN", 1, "BAHN"},
      {"take, untitled bookmark", NameOption::TakeBookmark, true, "", 0, "Bahn"},
      {"ask, untitled bookmark", NameOption::AskEach, true, "", 0, "Bahn"},
  };
  for (const NameCase &c : cases) {
    Data data(Catalogue);
    ImportRun run(data.catalog, {{"http://www.bahn.de", c.bookmarkName, ""}}, c.option, c.answer);
    EXPECT_EQ(run.questions.size(), c.questions) << c.what;
    if (c.questions) {
      EXPECT_EQ(run.questions[0], (Question{"http://www.bahn.de", "Bahn", c.bookmarkName})) << c.what;
    }
    EXPECT_EQ(data.catalog.get(1, Field::Name), c.name) << c.what;
    // A match is marked whatever becomes of the name. The blank missing after RE is supplied, so
    // the two codes do not run together.
    EXPECT_EQ(data.catalog.get(1, Field::BranchCodes), "RE NE ") << c.what;
    EXPECT_EQ(data.catalog.count(), 3u) << c.what;
  }
}

// Alpha and Omega have the same address once the closing slash is left out. Aachen goes in at row
// 0 and Nord at row 3, which moves the two matches from rows 0 and 2 to rows 1 and 4. The last
// bookmark matches Nord, a row that this same import inserted.
TEST(BookmarkImport, EveryMatchingRowIsHandledInRowOrderAlsoAfterInsertions) {
  Data data({{"Alpha", "http://doppelt.de", "", "", "", "", ""},
             {"Mitte", "http://m.de", "", "", "", "", ""},
             {"Omega", "http://doppelt.de/", "", "", "", "", ""}});
  // The first two bookmarks insert rows before both matches.
  ImportRun run(data.catalog,
                {{"http://a.de", "Aachen", ""},
                 {"http://n.de", "Nord", ""},
                 {"http://doppelt.de", "Doppelt", ""},
                 {"http://n.de/", "Nordsee", ""}},
                NameOption::AskEach);
  EXPECT_EQ(run.questions, (std::vector<Question>{{"http://doppelt.de", "Alpha", "Doppelt"},
                                                  {"http://doppelt.de", "Omega", "Doppelt"},
                                                  {"http://n.de/", "Nord", "Nordsee"}}));
  std::vector<std::string> names;
  for (const ProviderEntry &e : data.rows()) names.push_back(e.Name);
  // Renamed rows keep their places.
  EXPECT_EQ(names, (std::vector<std::string>{"Aachen", "Doppelt", "Mitte", "Nordsee", "Doppelt"}));
  // Nord was inserted with "NE" and then matched, so it holds the mark twice: a match adds its
  // mark without looking for an earlier one.
  EXPECT_EQ(data.catalog.get(3, Field::BranchCodes), "NE NE ");
  EXPECT_EQ(run.counts.added, 2u);
}

TEST(BookmarkImport, AnAddressTooLongForACatalogueLineIsCountedButNotAdded) {
  Data data(Catalogue);
  std::string fits = "http://x.de/" + std::string(AddressMax - 12, 'a');
  std::string tooLong = fits + "b";
  ImportRun run(data.catalog, {{tooLong, "Lang", ""}, {fits, "Passt", ""}}, NameOption::KeepCatalogue);
  EXPECT_EQ(run.counts.read, 2u);
  EXPECT_EQ(run.counts.added, 1u);
  EXPECT_EQ(data.catalog.count(), 4u);
  // Passt sorts between Bahn and Zoo, hence row 2.
  EXPECT_EQ(data.catalog.get(2, Field::Address), fits);
}

// A new row needs a name, so the bookmark is counted as read and then dropped, even with its info
// filled in.
TEST(BookmarkImport, UntitledNewBookmarkAddsNothing) {
  Data data(Catalogue);
  ImportRun run(data.catalog, {{"http://leer.de", "", "Info"}}, NameOption::TakeBookmark);
  EXPECT_EQ(run.counts.read, 1u);
  EXPECT_EQ(run.counts.added, 0u);
  EXPECT_EQ(data.catalog.count(), 3u);
}

TEST(BookmarkImport, LanguageFromTheAddress) {
  const std::pair<const char *, const char *> cases[] = {
      {"http://www.bahn.de", "D"},        {"http://orf.at/", "D"},         {"http://sbb.ch", "D"},
      {"http://x.de/y.fr/", "D"},         {"http://elpais.es", "S"},       {"http://asahi.co.jp", "J"},
      {"http://example.com", "E"},        {"http://www.deutsch.com", "E"}, {"HTTP://X.FR.DE", "D"},
      {"http://www.freitag.de", "D"},     {"https://www.espn.com", "E"},   {"https://deepl.com/de/x", "E"},
      {"http://le.monde.fr:8080/a", "F"}, {"http://x.es?q=.de", "S"},      {"http://x.jp#.fr", "J"},
      {"https://www.Bahn.De/", "D"},      {"http://localhost/", "E"},      {"http://de", "E"},
  };
  for (const auto &[url, code] : cases) EXPECT_EQ(GetSprache(url), code) << url;
}

// Only a single slash right after the host is dropped. A path keeps its slash, a double slash
// stays whole, and "http:/" has no host to follow. Upper-casing leaves \xE4 alone, so letters
// beyond ASCII still differ by case.
TEST(BookmarkImport, MatchKeyLeavesOutOnlyTheSlashOfAnAddressWithoutPath) {
  const std::pair<const char *, const char *> cases[] = {
      {"http://www.bahn.de/", "HTTP://WWW.BAHN.DE"},
      {"http://www.bahn.de", "HTTP://WWW.BAHN.DE"},
      {"http://www.bahn.de/a/", "HTTP://WWW.BAHN.DE/A/"},
      {"http://www.bahn.de//", "HTTP://WWW.BAHN.DE//"},
      {"http:/", "HTTP:/"},
      {"https://\xE4.de/", "HTTPS://\xE4.DE"},
  };
  for (const auto &[address, key] : cases) EXPECT_EQ(matchKey(address), key) << address;
}

// Checks RowPlaces against a plain list that really makes the same insertions. The fixed seed
// repeats the same run after a failure, and the starting sizes include an empty catalogue.
TEST(RowPlaces, FollowsEveryRowThroughRandomInsertions) {
  std::mt19937 random(5);
  for (std::size_t original : {0u, 1u, 7u, 100u}) {
    // The model: the row list itself, original rows as their index, inserted ones as -1-id.
    std::vector<long> model;
    for (std::size_t r = 0; r < original; ++r) model.push_back(long(r));
    RowPlaces places(original);
    for (int step = 0; step < 300; ++step) {
      // The + 1 allows an insertion after the last row and keeps the divisor above zero while the
      // list is empty.
      std::size_t at = random() % (model.size() + 1);
      std::size_t id = places.insertAt(at);
      // Inserted rows are stored as negative numbers to keep them apart from original row 0: id 0
      // becomes -1 and id 4 becomes -5.
      model.insert(model.begin() + std::ptrdiff_t(at), -1 - long(id));
    }
    for (std::size_t row = 0; row < model.size(); ++row) {
      // The sign picks the lookup, and the same formula restores the id: -1 - (-5) is 4.
      std::size_t found = model[row] >= 0 ? places.originalRow(std::size_t(model[row]))
                                          : places.insertedRow(std::size_t(-1 - model[row]));
      ASSERT_EQ(found, row) << original;
    }
  }
}
