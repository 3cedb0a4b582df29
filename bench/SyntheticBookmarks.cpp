#include "SyntheticBookmarks.h"

#include <sqlite3.h>
#include <cstdio>
#include <filesystem>
#include <random>

namespace bench {
namespace {
const char *const Words[] = {"Reise",  "B\303\274cher", "Musik",   "K\303\274che", "Wetter", "Stra\303\237e",
                             "Garten", "\303\204rzte",  "Technik", "M\303\266bel", "Sport",  "Zeitung"};
const char *const Folders[] = {"Lesezeichenleiste", "Reisen & Verkehr", "K\303\274che", "Nachrichten", "Arbeit"};

std::string escaped(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}
}  // namespace

std::vector<SyntheticBookmark> makeSyntheticBookmarks(std::size_t count, const std::vector<std::string> &catalogue,
                                                      std::size_t fromCatalogue) {
  std::mt19937 random(3);
  auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  std::vector<SyntheticBookmark> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    SyntheticBookmark b;
    b.folder = Folders[(i * std::size(Folders)) / count];
    std::size_t source = i % (count / (fromCatalogue ? fromCatalogue : 1));
    if (fromCatalogue && source == 0 && i / (count / fromCatalogue) < catalogue.size()) {
      b.url = catalogue[i / (count / fromCatalogue)];
      switch (pick(3)) {
        case 0:  // another letter case
          for (std::size_t k = 0; k < b.url.size() && k < 18; ++k)
            if (b.url[k] >= 'a' && b.url[k] <= 'z') b.url[k] = char(b.url[k] - 32);
          break;
        case 1:
          b.url += '/';
          break;
        default:
          break;
      }
    } else {
      b.url = std::string(pick(10) < 7 ? "https" : "http") + "://www.seite" + std::to_string(i) + ".example." +
              (pick(2) ? "de" : "com") + "/";
      if (pick(3) == 0) b.url += "suche?q=" + std::to_string(pick(1000)) + "&lang=de";
    }
    b.name =
        std::string(Words[pick(std::size(Words))]) + " & " + Words[pick(std::size(Words))] + " " + std::to_string(i);
    if (pick(10) == 0) b.iconBytes = 2048 + pick(4097);
    out.push_back(std::move(b));
  }
  return out;
}

void writeBookmarkHtml(const std::string &path, const std::vector<SyntheticBookmark> &bookmarks) {
  std::string text =
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- This is an automatically generated file.\n     It will be read and "
      "overwritten.\n     DO NOT EDIT! -->\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
      "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n\n<DL><p>\n";
  std::string folder;
  for (const SyntheticBookmark &b : bookmarks) {
    if (b.folder != folder) {
      if (!folder.empty()) text += "    </DL><p>\n";
      folder = b.folder;
      text += "    <DT><H3 ADD_DATE=\"1766220000\" LAST_MODIFIED=\"1766220500\">" + escaped(folder) + "</H3>\n";
      text += "    <DL><p>\n";
    }
    text += "        <DT><A HREF=\"" + escaped(b.url) + "\" ADD_DATE=\"1766220000\" LAST_MODIFIED=\"1766220001\"";
    if (b.iconBytes) text += " ICON=\"data:image/png;base64," + std::string(b.iconBytes, 'A') + "\"";
    text += ">" + escaped(b.name) + "</A>\n";
  }
  if (!folder.empty()) text += "    </DL><p>\n";
  text += "</DL>\n";
  if (std::FILE *out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
}

void writePlacesDatabase(const std::string &path, const std::vector<SyntheticBookmark> &bookmarks) {
  std::filesystem::remove(path);
  sqlite3 *db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return;
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL;"
               "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, guid TEXT);"
               "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent "
               "INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);"
               "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);"
               "INSERT INTO moz_bookmarks (id, type, parent, position, title, guid) VALUES (1, 2, 0, 0, '', "
               "'root________'), (2, 2, 1, 0, 'menu', 'menu________'), (3, 2, 1, 1, 'toolbar', 'toolbar_____'), "
               "(4, 2, 1, 2, 'tags', 'tags________'), (5, 2, 1, 3, 'unfiled', 'unfiled_____');"
               "BEGIN;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt *place = nullptr;
  sqlite3_stmt *mark = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO moz_places (id, url, title) VALUES (?, ?, NULL)", -1, &place, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title) VALUES (?, ?, ?, ?, ?, ?)",
                     -1, &mark, nullptr);
  auto insertMark = [&](int id, int type, int fk, int parent, int position, const std::string &title) {
    sqlite3_bind_int(mark, 1, id);
    sqlite3_bind_int(mark, 2, type);
    if (fk)
      sqlite3_bind_int(mark, 3, fk);
    else
      sqlite3_bind_null(mark, 3);
    sqlite3_bind_int(mark, 4, parent);
    sqlite3_bind_int(mark, 5, position);
    sqlite3_bind_text(mark, 6, title.c_str(), int(title.size()), SQLITE_TRANSIENT);
    sqlite3_step(mark);
    sqlite3_reset(mark);
  };
  int nextId = 100;
  int folderId = 0;
  int folderPosition = 0;
  int position = 0;
  std::string folder;
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    const SyntheticBookmark &b = bookmarks[i];
    if (b.folder != folder) {
      folder = b.folder;
      folderId = nextId++;
      insertMark(folderId, 2, 0, 2, folderPosition++, folder);
      position = 0;
    }
    int placeId = int(i) + 1;
    sqlite3_bind_int(place, 1, placeId);
    sqlite3_bind_text(place, 2, b.url.c_str(), int(b.url.size()), SQLITE_TRANSIENT);
    sqlite3_step(place);
    sqlite3_reset(place);
    insertMark(nextId++, 1, placeId, folderId, position++, b.name);
  }
  sqlite3_finalize(place);
  sqlite3_finalize(mark);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace bench
