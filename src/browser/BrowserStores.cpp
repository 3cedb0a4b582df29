/*
 * Finds the profile folders of Firefox, Chromium and Chrome below the user's home and config
 * directories, and reads bookmarks straight from a browser's own store. detectSource tells from a
 * file's first bytes which format it has. The SQLite store is loaded into a flat list of entries
 * and then walked as a tree; the JSON store is walked by recursion. Both walks build their
 * bookmarks through storeBookmark and keep web addresses only, so the result has the same form of
 * text as a parsed bookmark file. A store that cannot be read is reported by a German message in
 * the result's failure text.
 */
#include "browser/BrowserStores.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace browser {
namespace {

constexpr char SqliteHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes

QString damagedMessage(const QString &path) {
  return QStringLiteral("Die Firefox-Lesezeichen in ") + path +
         QStringLiteral(" k\u00f6nnen nicht gelesen werden: die Datenbank ist besch\u00e4digt.");
}
QString foreignSchemaMessage(const QString &path) {
  return QStringLiteral("Die Datei ") + path +
         QStringLiteral(
             " ist keine Lesezeichen-Datenbank von Firefox oder stammt von einer Version, die Linkorb "
             "nicht kennt.");
}
QString notChromiumMessage(const QString &path) {
  return QStringLiteral("Die Datei ") + path + QStringLiteral(" ist keine Lesezeichen-Datei von Chromium oder Chrome.");
}

Bookmark storeBookmark(const QString &url, const QString &name) {
  // The stores hold plain text: there are no references to decode.
  Bookmark bookmark;
  // The address is not cut, since a shortened one would lead elsewhere; the import skips those
  // longer than AddressMax. The name is cut at NameMax, and the description stays empty.
  bookmark.url = catalogueText(url);
  bookmark.name = catalogueText(name, NameMax);
  return bookmark;
}

struct CloseDatabase {
  void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

// Every entry of the bookmark tree with its address; the tree is walked in memory, which
// is quicker than a recursive query ordered by path.
constexpr const char *PlacesQuery =
    "SELECT b.id, b.type, b.parent, b.position, b.guid, b.title, p.url "
    "FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk";

// The values of b.type that the walk acts on; an entry of another type is passed over.
constexpr int TypeBookmark = 1;
constexpr int TypeFolder = 2;
// The most lists walkPlaces holds on its stack, the root's included. A folder nested deeper is
// left out with its contents, while the walk goes on with its siblings.
constexpr int MaxDepth = 100;

// One row of PlacesQuery. The member order matters, because readFirefoxPlaces fills the struct by
// position and the query returns its columns in another order.
struct PlacesEntry {
  sqlite3_int64 id, parent, position;
  int type;
  bool tagsRoot;
  QString title, url;
};

// The bookmarks below the root in tree order: menu, toolbar, other and mobile bookmarks by
// their positions, folders depth first. Tags are folders of the tags root and stay out.
// Every entry has one parent, so the walk meets each entry at most once; entries whose
// parents form a loop are never reached from the root.
std::vector<Bookmark> walkPlaces(const std::vector<PlacesEntry> &entries) {
  // Indexes into entries, grouped by parent id. The stack below points into these lists, so the
  // map must stay unchanged during the walk; enter therefore looks up with find, not operator[].
  std::unordered_map<sqlite3_int64, std::vector<std::size_t>> children;
  const PlacesEntry *root = nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    children[entries[i].parent].push_back(i);
    if (entries[i].parent == 0 && entries[i].type == TypeFolder && !root) root = &entries[i];
  }
  for (auto &[parent, list] : children)
    std::sort(list.begin(), list.end(), [&](std::size_t x, std::size_t y) {
      // The id settles equal positions, so the order does not depend on the order in which the
      // database returns its rows.
      return std::tie(entries[x].position, entries[x].id) < std::tie(entries[y].position, entries[y].id);
    });
  std::vector<Bookmark> out;
  // Without a root folder the list is empty, and the caller sees no failure.
  if (!root) return out;
  // Depth first: a stack of the folders being walked, each with its next child.
  std::vector<std::pair<const std::vector<std::size_t> *, std::size_t>> stack;
  auto enter = [&](sqlite3_int64 folder) {
    auto found = children.find(folder);
    if (found != children.end() && stack.size() < MaxDepth) stack.emplace_back(&found->second, 0);
  };
  enter(root->id);
  while (!stack.empty()) {
    auto &[list, next] = stack.back();
    if (next == list->size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before enter is called: enter may grow the stack, after which the
    // references list and next are no longer valid.
    const PlacesEntry &entry = entries[(*list)[next++]];
    // The root has parent 0, so if its own id were 0 it would be listed among its own children;
    // the id test keeps it from being entered again.
    if (entry.type == TypeFolder && !entry.tagsRoot && entry.id != root->id) {
      enter(entry.id);
    } else if (entry.type == TypeBookmark) {
      Bookmark bookmark = storeBookmark(entry.url, entry.title);
      // An entry without a row in moz_places has an empty address and drops out here too.
      if (isWebAddress(bookmark.url)) out.push_back(std::move(bookmark));
    }
  }
  return out;
}

// The text is fetched before its length, because sqlite3_column_text may convert the value and so
// change the byte count. A NULL column gives an empty string. The result is a copy, as SQLite's
// buffer lasts only until the next step.
QString columnText(sqlite3_stmt *statement, int column) {
  const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
  return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// Appends in file order, folders depth first. The depth is 0 for the children of a root, and
// folders beyond depth 100 are skipped without a failure. A child that is not an object has an
// empty type and matches neither branch.
void walkChromium(const QJsonArray &children, std::vector<Bookmark> &out, int depth) {
  if (depth > 100) return;
  for (const auto &child : children) {
    QJsonObject node = child.toObject();
    QString type = node.value(QStringLiteral("type")).toString();
    if (type == QStringLiteral("url")) {
      Bookmark bookmark =
          storeBookmark(node.value(QStringLiteral("url")).toString(), node.value(QStringLiteral("name")).toString());
      if (isWebAddress(bookmark.url)) out.push_back(std::move(bookmark));
    } else if (type == QStringLiteral("folder")) {
      walkChromium(node.value(QStringLiteral("children")).toArray(), out, depth + 1);
    }
  }
}

enum class Browser { Firefox, Chromium, Chrome };

// A Firefox profile folder is "<salt>.<profile name>"; Chromium's folders are the names.
QString profileName(Browser browser, const QString &directory) {
  // cleanPath removes a trailing '/', with which fileName would return an empty name.
  QString folder = QFileInfo(QDir::cleanPath(directory)).fileName();
  switch (browser) {
    case Browser::Firefox:
      // Cuts at the first dot: "ab12.my.work" gives "Firefox: my.work". A folder without a dot, or
      // with nothing after it, keeps its whole name.
      if (qsizetype dot = folder.indexOf(QLatin1Char('.')); dot >= 0 && dot + 1 < folder.size())
        folder = folder.mid(dot + 1);
      return QStringLiteral("Firefox: ") + folder;
    case Browser::Chromium:
      return QStringLiteral("Chromium: ") + folder;
    case Browser::Chrome:
      return QStringLiteral("Chrome: ") + folder;
  }
  return folder;
}

// Adds the directory if it holds the store as a file and is not listed yet. Canonical paths are
// compared, so a profile reached a second time through a symbolic link or through profiles.ini is
// left out; the place found first stays, with its name.
void addIfStore(std::vector<ProfilePlace> &places, const QString &directory, const char *storeName, Browser browser) {
  QFileInfo store(QDir(directory).filePath(QString::fromLatin1(storeName)));
  if (!store.isFile()) return;
  QString canonical = QFileInfo(directory).canonicalFilePath();
  for (const ProfilePlace &place : places)
    if (QFileInfo(place.path).canonicalFilePath() == canonical) return;
  places.push_back({QDir::cleanPath(directory), profileName(browser, directory)});
}

// The profile directories that a Firefox profiles.ini names.
QStringList profilesIniPaths(const QString &root) {
  QStringList paths;
  QFile ini(QDir(root).filePath(QStringLiteral("profiles.ini")));
  if (!ini.open(QIODevice::ReadOnly | QIODevice::Text)) return paths;
  QString path;
  bool relative = true;
  // Path and IsRelative may stand in either order, so they are combined only when their section
  // ends. A section without a Path adds nothing; one without IsRelative counts as relative to the
  // root.
  auto flush = [&] {
    if (!path.isEmpty()) paths << (relative ? QDir(root).filePath(path) : path);
    path.clear();
    relative = true;
  };
  while (!ini.atEnd()) {
    QString line = QString::fromUtf8(ini.readLine()).trimmed();
    if (line.startsWith(u'[')) {
      flush();
    } else if (line.startsWith(QStringLiteral("Path="), Qt::CaseInsensitive)) {
      path = line.mid(5);
    } else if (line.startsWith(QStringLiteral("IsRelative="), Qt::CaseInsensitive)) {
      relative = line.mid(11) != QStringLiteral("0");
    }
  }
  // No further '[' follows the last section, so it is closed here.
  flush();
  return paths;
}

}  // namespace

// A file that cannot be opened counts as Html, as does one that fits neither of the other formats.
BookmarkSource detectSource(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return BookmarkSource::Html;
  QByteArray head = file.read(64);
  // The length 16 is given explicitly so that the terminating zero takes part in the comparison.
  if (head.size() >= 16 && head.startsWith(QByteArray(SqliteHeader, 16))) return BookmarkSource::FirefoxPlaces;
  QByteArray text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
  text = text.trimmed();
  if (text.startsWith('{')) return BookmarkSource::ChromiumJson;
  return BookmarkSource::Html;
}

StoreBookmarks readFirefoxPlaces(const QString &path) {
  StoreBookmarks result;
  // A private copy with its write-ahead log: Firefox keeps the database locked while it
  // runs, and its latest changes may stand in the log only.
  QTemporaryDir copyDir;
  // copyDir is declared before the database handle, so the database is closed before the directory
  // is deleted.
  const QString copy = copyDir.filePath(QStringLiteral("places.sqlite"));
  if (!copyDir.isValid() || !QFile::copy(path, copy)) {
    result.failure = damagedMessage(path);
    return result;
  }
  const QString wal = path + QStringLiteral("-wal");
  // SQLite looks for the log beside the database under the same name with "-wal", so the copy must
  // be named after the copied database.
  if (QFileInfo(wal).isFile() && QFileInfo(wal).size() > 0) QFile::copy(wal, copy + QStringLiteral("-wal"));

  sqlite3 *raw = nullptr;
  int rc = sqlite3_open_v2(copy.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // sqlite3_open_v2 usually hands out a handle even when it fails, so it is owned before rc is
  // checked.
  std::unique_ptr<sqlite3, CloseDatabase> db(raw);
  if (rc != SQLITE_OK) {
    result.failure = damagedMessage(path);
    return result;
  }
  sqlite3_stmt *rawStatement = nullptr;
  rc = sqlite3_prepare_v2(db.get(), PlacesQuery, -1, &rawStatement, nullptr);
  // Declared after db and thus finalized before the database is closed.
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(rawStatement);
  if (rc != SQLITE_OK) {
    // A readable database without the tables and columns of Firefox's bookmarks.
    result.failure = rc == SQLITE_ERROR ? foreignSchemaMessage(path) : damagedMessage(path);
    return result;
  }
  std::vector<PlacesEntry> entries;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    sqlite3_stmt *row = statement.get();
    const auto *guid = reinterpret_cast<const char *>(sqlite3_column_text(row, 4));
    // The numbers are the columns of PlacesQuery; parent (2) and position (3) come before type (1)
    // here, to suit PlacesEntry.
    entries.push_back({sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 2), sqlite3_column_int64(row, 3),
                       sqlite3_column_int(row, 1), guid && std::string_view(guid) == "tags________", columnText(row, 5),
                       columnText(row, 6)});
  }
  // The loop also ends on an error; the rows read until then are dropped rather than passed on as
  // a partial list.
  if (rc != SQLITE_DONE) {
    result.failure = damagedMessage(path);
    return result;
  }
  result.bookmarks = walkPlaces(entries);
  return result;
}

StoreBookmarks readChromiumBookmarks(const QString &path) {
  StoreBookmarks result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.failure = notChromiumMessage(path);
    return result;
  }
  QJsonParseError error{};
  QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  QJsonObject roots = document.object().value(QStringLiteral("roots")).toObject();
  // After a parse error the document is null and roots is merely empty, so reading it above does
  // no harm. A missing member of roots is no failure: it adds no bookmarks.
  if (error.error != QJsonParseError::NoError || !document.isObject() ||
      !document.object().value(QStringLiteral("roots")).isObject()) {
    result.failure = notChromiumMessage(path);
    return result;
  }
  for (const char *root : {"bookmark_bar", "other", "synced"})
    walkChromium(roots.value(QLatin1String(root)).toObject().value(QStringLiteral("children")).toArray(),
                 result.bookmarks, 0);
  return result;
}

std::vector<ProfilePlace> browserProfilePlaces(const QString &home, const QString &configHome) {
  std::vector<ProfilePlace> places;
  const QStringList firefoxRoots = {
      QDir(home).filePath(QStringLiteral(".mozilla/firefox")),
      QDir(configHome).filePath(QStringLiteral("mozilla/firefox")),
      QDir(home).filePath(QStringLiteral("snap/firefox/common/.mozilla/firefox")),
      QDir(home).filePath(QStringLiteral(".var/app/org.mozilla.firefox/.mozilla/firefox")),
      QDir(home).filePath(QStringLiteral(".var/app/org.mozilla.firefox/config/mozilla/firefox")),
  };
  // A root that does not exist yields nothing. profiles.ini is read first because it may name
  // profiles outside the root; the listing then adds folders that it does not name.
  for (const QString &root : firefoxRoots) {
    for (const QString &profile : profilesIniPaths(root))
      addIfStore(places, profile, "places.sqlite", Browser::Firefox);
    for (const QString &entry : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
      addIfStore(places, QDir(root).filePath(entry), "places.sqlite", Browser::Firefox);
  }
  const std::pair<QString, Browser> chromiumRoots[] = {
      {QDir(configHome).filePath(QStringLiteral("chromium")), Browser::Chromium},
      {QDir(configHome).filePath(QStringLiteral("google-chrome")), Browser::Chrome},
      {QDir(home).filePath(QStringLiteral("snap/chromium/common/chromium")), Browser::Chromium},
      {QDir(home).filePath(QStringLiteral(".var/app/org.chromium.Chromium/config/chromium")), Browser::Chromium},
      {QDir(home).filePath(QStringLiteral(".var/app/com.google.Chrome/config/google-chrome")), Browser::Chrome},
  };
  // Every subfolder is tried, and addIfStore drops those without a Bookmarks file.
  for (const auto &[root, browser] : chromiumRoots)
    for (const QString &entry : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
      addIfStore(places, QDir(root).filePath(entry), "Bookmarks", browser);
  return places;
}

std::vector<ProfilePlace> browserProfilePlaces() {
  QString home = QDir::homePath();
  QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An empty or relative XDG_CONFIG_HOME is treated as unset, as the XDG base directory
  // specification requires.
  if (configHome.isEmpty() || QDir::isRelativePath(configHome))
    configHome = QDir(home).filePath(QStringLiteral(".config"));
  return browserProfilePlaces(home, configHome);
}

}  // namespace browser
