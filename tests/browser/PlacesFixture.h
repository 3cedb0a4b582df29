#pragma once
// A small places.sqlite: the two tables of Firefox's schema that hold bookmarks, with a
// tree of bookmarks in it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QString>

#include "browser/BookmarkFile.h"

namespace places_fixture {

// The two tables of Firefox's schema that hold bookmarks, as Firefox ESR creates them.
constexpr const char *PlacesSchema = R"(
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR,
  visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL,
  frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER, guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL,
  url_hash INTEGER DEFAULT 0 NOT NULL, description TEXT, preview_image_url TEXT, site_name TEXT, origin_id INTEGER);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,
  position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER, lastModified INTEGER,
  guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0, syncChangeCounter INTEGER NOT NULL DEFAULT 1);
INSERT INTO moz_bookmarks (id, type, parent, position, title, guid) VALUES
  (1, 2, 0, 0, '', 'root________'), (2, 2, 1, 0, 'menu', 'menu________'), (3, 2, 1, 1, 'toolbar', 'toolbar_____'),
  (4, 2, 1, 2, 'tags', 'tags________'), (5, 2, 1, 3, 'unfiled', 'unfiled_____'), (6, 2, 1, 4, 'mobile', 'mobile______');
)";

// Bookmarks in an order of ids that differs from the tree's: a folder of the toolbar, a
// separator, a tag, a query, an untitled one, an ftp one.
constexpr const char *PlacesContent = R"(
INSERT INTO moz_places (id, url, title) VALUES
  (1, 'https://www.bahn.de/', 'DB'), (2, 'http://www.oebb.at/', NULL), (3, 'https://www.heise.de/', NULL),
  (4, 'place:sort=8&maxResults=10', NULL), (5, 'ftp://ftp.debian.org/', NULL), (6, 'https://example.com/', NULL);
INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES
  (10, 1, 3, 3, 1, 'heise online', 'b10'),
  (11, 2, NULL, 3, 0, 'Reisen & Verkehr', 'b11'),
  (12, 1, 2, 11, 1, 'ÖBB – Österreich', 'b12'),
  (13, 1, 1, 11, 0, 'Deutsche Bahn &amp; mehr', 'b13'),
  (14, 3, NULL, 2, 0, NULL, 'b14'),
  (15, 1, 4, 2, 1, 'Meistbesucht', 'b15'),
  (16, 2, NULL, 4, 0, 'reisen', 'b16'),
  (17, 1, 1, 16, 0, NULL, 'b17'),
  (18, 1, 5, 5, 0, 'Debian FTP', 'b18'),
  (19, 1, 6, 6, 0, NULL, 'b19');
)";

inline const std::vector<browser::Bookmark> PlacesBookmarks = {
    {"https://www.bahn.de/", "Deutsche Bahn &amp; mehr", ""},
    {"http://www.oebb.at/",
     "\xD6"
     "BB \x96 \xD6sterreich",
     ""},
    {"https://www.heise.de/", "heise online", ""},
    {"https://example.com/", "", ""},
};

inline void exec(sqlite3 *db, const char *sql) {
  char *error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// A places.sqlite with the content, in rollback or WAL mode; returns the open connection.
inline sqlite3 *makePlaces(const QString &path, bool wal) {
  sqlite3 *db = nullptr;
  EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  if (wal) exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
  exec(db, PlacesSchema);
  exec(db, PlacesContent);
  return db;
}

}  // namespace places_fixture
