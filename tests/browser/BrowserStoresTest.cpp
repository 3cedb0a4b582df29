// The browsers' own bookmark stores: Firefox's places.sqlite read from a private copy with
// its write-ahead log, Chromium's Bookmarks JSON, what the file is by its content, and the
// profile directories offered in the open dialog.
#include "PlacesFixture.h"
#include "browser/BrowserStores.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace browser;

namespace browser {
// GoogleTest finds this overload through the argument's namespace, so it has to stand in the
// namespace of ProfilePlace; a failed list comparison then shows path and name as text.
void PrintTo(const ProfilePlace &place, std::ostream *os) {
  *os << place.path.toStdString() << " as " << place.name.toStdString();
}
}  // namespace browser
using testing_support::readBytes;
using testing_support::writeBytes;
using namespace places_fixture;

namespace {

// LINKORB_BROWSER_FIXTURES has to expand to a string literal, because it is joined with the slash
// before QStringLiteral takes it.
QString fixture(const char *name) { return QStringLiteral(LINKORB_BROWSER_FIXTURES "/") + QString::fromLatin1(name); }

}  // namespace

// The handle is closed before the read, so this covers a database that no other connection holds.
TEST(FirefoxPlaces, WalksTheFoldersInTheirOrderAndLeavesOutTagsSeparatorsAndQueries) {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("places.sqlite"));
  sqlite3_close(makePlaces(path, false));
  StoreBookmarks store = readFirefoxPlaces(path);
  EXPECT_EQ(store.failure, QString());
  EXPECT_EQ(store.bookmarks, PlacesBookmarks);
}

// Reads while the writing connection stays open, then compares the bytes of database and log and
// the list of files with their state before. Changed bytes would betray a checkpoint, a longer
// list a helper file left beside the database.
TEST(FirefoxPlaces, ReadsTheLogOfARunningFirefoxThroughALockAndWritesNothing) {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("places.sqlite"));
  // SQLite moves the log into the database and deletes it when the last connection closes, so this
  // handle stays open until the checks are done.
  sqlite3 *firefox = makePlaces(path, true);
  // As Firefox holds it: locked exclusively, the bookmarks only in the log.
  exec(firefox, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; UPDATE moz_bookmarks SET title = title; COMMIT;");
  // QFileInfo gives 0 for an absent file too. Without a filled log the test could pass although
  // the log was never read, hence ASSERT.
  ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
  const std::string before = readBytes(path.toStdString());
  const std::string walBefore = readBytes(path.toStdString() + "-wal");
  const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

  StoreBookmarks store = readFirefoxPlaces(path);
  EXPECT_EQ(store.failure, QString());
  EXPECT_EQ(store.bookmarks, PlacesBookmarks);
  EXPECT_EQ(readBytes(path.toStdString()), before);
  EXPECT_EQ(readBytes(path.toStdString() + "-wal"), walBefore);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
  sqlite3_close(firefox);
}

// Two kinds of damage, a cut file and a bare header, share one message; an intact database with
// other tables gets its own.
TEST(FirefoxPlaces, DamagedAndForeignDatabasesGiveAMessageAndNoBookmarks) {
  QTemporaryDir dir;
  QString good = dir.filePath(QStringLiteral("places.sqlite"));
  sqlite3 *db = makePlaces(good, false);
  // 2000 rows of 200 random bytes are at least 400,000 bytes, so the third kept below still begins
  // with a valid header but lacks most of its pages.
  exec(db,
       "CREATE TABLE filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
       "INSERT INTO filler SELECT randomblob(200) FROM n;");
  sqlite3_close(db);
  std::string bytes = readBytes(good.toStdString());
  ASSERT_GT(bytes.size(), 100000u);

  QString truncated = dir.filePath(QStringLiteral("truncated.sqlite"));
  writeBytes(truncated.toStdString(), bytes.substr(0, bytes.size() / 3));
  QString garbage = dir.filePath(QStringLiteral("garbage.sqlite"));
  // The length 16 keeps the zero byte that ends SQLite's header string; without it the constructor
  // would stop after 15 characters.
  writeBytes(garbage.toStdString(), std::string("SQLite format 3\0", 16) + std::string(5000, '\x7f'));
  QString foreign = dir.filePath(QStringLiteral("foreign.sqlite"));
  sqlite3 *other = nullptr;
  sqlite3_open(foreign.toUtf8().constData(), &other);
  // The table has the name Firefox uses but just two columns, so finding the name alone does not
  // make a database count as Firefox's.
  exec(other, "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, title TEXT);");
  sqlite3_close(other);

  for (const QString &path : {truncated, garbage}) {
    StoreBookmarks store = readFirefoxPlaces(path);
    EXPECT_TRUE(store.bookmarks.empty());
    EXPECT_EQ(store.failure,
              "Die Firefox-Lesezeichen in " + path + " können nicht gelesen werden: die Datenbank ist beschädigt.");
  }
  StoreBookmarks store = readFirefoxPlaces(foreign);
  EXPECT_TRUE(store.bookmarks.empty());
  EXPECT_EQ(store.failure, "Die Datei " + foreign +
                               " ist keine Lesezeichen-Datenbank von Firefox oder stammt von einer Version, die "
                               "Linkorb nicht kennt.");
}

// The expected titles are Windows-1252 bytes, \x96 for the dash and \xF6 for ö, while the address
// keeps its percent-encoded %C3%B6. Comparing the vectors fixes the order as well.
TEST(ChromiumBookmarks, WalksTheThreeRootsAndTakesTheWebAddresses) {
  StoreBookmarks store = readChromiumBookmarks(fixture("Bookmarks"));
  EXPECT_EQ(store.failure, QString());
  EXPECT_EQ(store.bookmarks, (std::vector<Bookmark>{
                                 {"https://www.bahn.de/", "DB \x96 Fahrplan & Buchung", ""},
                                 {"https://www.chefkoch.de/", "Chefkoch 'Rezepte'", ""},
                                 {"https://www.google.de/search?q=k%C3%B6ln&hl=de", "Suche nach K\xF6ln", ""},
                                 {"http://www.spiegel.de/", "DER SPIEGEL", ""},
                                 {"https://m.tagesschau.de/", "Tagesschau auf dem Handy", ""},
                             }));
}

// Covers JSON without roots, roots of the wrong type, JSON that breaks off and an array at the
// top; the text after << tells which one failed.
TEST(ChromiumBookmarks, JsonWithoutRootsOrBrokenGivesAMessage) {
  QTemporaryDir dir;
  for (const char *text : {"{\"version\": 1}", "{\"roots\": [1, 2]}", "{\"roots\": {", "[]"}) {
    QString path = dir.filePath(QStringLiteral("Bookmarks"));
    writeBytes(path.toStdString(), text);
    StoreBookmarks store = readChromiumBookmarks(path);
    EXPECT_TRUE(store.bookmarks.empty()) << text;
    EXPECT_EQ(store.failure, "Die Datei " + path + " ist keine Lesezeichen-Datei von Chromium oder Chrome.") << text;
  }
}

TEST(BookmarkSources, KnownByTheirContentNotByTheirName) {
  QTemporaryDir dir;
  // The SQLite header counts with its zero byte, and a brace may follow a byte order mark and
  // white space. Whatever fits neither, the empty file included, is taken as Html.
  const std::pair<std::string, BookmarkSource> cases[] = {
      {std::string("SQLite format 3\0", 16) + "rest", BookmarkSource::FirefoxPlaces},
      {"{\"roots\": {}}", BookmarkSource::ChromiumJson},
      {"\xEF\xBB\xBF  \n {\"roots\": {}}", BookmarkSource::ChromiumJson},
      {"<!DOCTYPE NETSCAPE-Bookmark-file-1>", BookmarkSource::Html},
      {"SQLite format 2", BookmarkSource::Html},
      {"", BookmarkSource::Html},
  };
  int n = 0;
  for (const auto &[content, source] : cases) {
    QString path = dir.filePath(QStringLiteral("datei%1.htm").arg(++n));
    writeBytes(path.toStdString(), content);
    EXPECT_EQ(detectSource(path), source) << content;
  }
  // A file that does not exist is Html as well, so detection reports no error of its own.
  EXPECT_EQ(detectSource(dir.filePath(QStringLiteral("fehlt"))), BookmarkSource::Html);
}

TEST(BrowserProfiles, OffersEveryProfileThatHoldsAStoreOnce) {
  QTemporaryDir dir;
  const QString home = dir.filePath(QStringLiteral("home"));
  const QString config = dir.filePath(QStringLiteral("config"));
  const QString elsewhere = dir.filePath(QStringLiteral("woanders/profil"));
  // The parent directories have to exist before the write. The content "x" is no valid store, so a
  // profile is offered for the file's presence, not its content.
  auto touch = [](const QString &file) {
    QDir().mkpath(QFileInfo(file).path());
    writeBytes(file.toStdString(), "x");
  };
  touch(home + QStringLiteral("/.mozilla/firefox/ab12.default-esr/places.sqlite"));
  // A profile directory without places.sqlite, which must not be offered.
  touch(home + QStringLiteral("/.mozilla/firefox/leer.default/prefs.js"));
  touch(config + QStringLiteral("/mozilla/firefox/cd34.default-release/places.sqlite"));
  touch(home + QStringLiteral("/snap/firefox/common/.mozilla/firefox/ef56.default/places.sqlite"));
  touch(elsewhere + QStringLiteral("/places.sqlite"));
  // The absolute path is named before the relative one, and the result keeps that order in spite
  // of Default=1. ab12.default-esr is both named here and found on disk, yet appears once.
  writeBytes((home + QStringLiteral("/.mozilla/firefox/profiles.ini")).toStdString(),
             "[Profile1]\nName=woanders\nIsRelative=0\nPath=" + elsewhere.toStdString() +
                 "\n\n[Profile0]\nName=default-esr\nIsRelative=1\nPath=ab12.default-esr\nDefault=1\n");
  touch(config + QStringLiteral("/chromium/Default/Bookmarks"));
  touch(config + QStringLiteral("/chromium/Profile 1/Bookmarks"));
  touch(config + QStringLiteral("/chromium/System Profile/Preferences"));
  touch(config + QStringLiteral("/google-chrome/Default/Bookmarks"));

  // The label comes from the directory, not from Name: ab12.default-esr becomes "default-esr"
  // after its dot, and profil, without a dot, stays whole although the ini calls it woanders.
  const std::vector<ProfilePlace> expected = {
      {elsewhere, "Firefox: profil"},
      {home + QStringLiteral("/.mozilla/firefox/ab12.default-esr"), "Firefox: default-esr"},
      {config + QStringLiteral("/mozilla/firefox/cd34.default-release"), "Firefox: default-release"},
      {home + QStringLiteral("/snap/firefox/common/.mozilla/firefox/ef56.default"), "Firefox: default"},
      {config + QStringLiteral("/chromium/Default"), "Chromium: Default"},
      {config + QStringLiteral("/chromium/Profile 1"), "Chromium: Profile 1"},
      {config + QStringLiteral("/google-chrome/Default"), "Chrome: Default"},
  };
  EXPECT_EQ(browserProfilePlaces(home, config), expected);
  // Directories that do not exist give an empty list.
  EXPECT_TRUE(
      browserProfilePlaces(dir.filePath(QStringLiteral("niemand")), dir.filePath(QStringLiteral("nichts"))).empty());
}
