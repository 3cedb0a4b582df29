#pragma once
// The bookmark stores of today's browsers, read straight from their profiles: Firefox's
// places.sqlite (read from a private copy, with its write-ahead log, so that a running
// Firefox and its lock do not matter and the profile is never written) and the Bookmarks
// file of Chromium and Chrome (JSON). Both give the same list of bookmarks as an HTML file.
#include "browser/BookmarkFile.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace browser {

enum class BookmarkSource { Html, FirefoxPlaces, ChromiumJson };

// What the file holds, by its content: the SQLite header, a JSON object, or else HTML.
BookmarkSource detectSource(const QString &path);

struct StoreBookmarks {
  std::vector<Bookmark> bookmarks;
  QString failure;  // a message for the user when the store cannot be read; then no bookmarks
};

// Every bookmark of the profile with its title and address, folders walked in their
// order (the menu, the toolbar, the other and the mobile bookmarks), tags, separators and
// queries left out.
StoreBookmarks readFirefoxPlaces(const QString &path);
// The roots "bookmark_bar", "other" and "synced" walked, entries of type "url".
StoreBookmarks readChromiumBookmarks(const QString &path);

// A profile directory with the name the user knows it by: the browser and the profile
// ("Firefox: default-release" for ".../xprg7vby.default-release", "Chromium: Default").
struct ProfilePlace {
  QString path, name;
  bool operator==(const ProfilePlace &) const = default;
};

// The profile directories of the installed browsers that hold a bookmark store, for the
// side bar of the open dialog: Firefox's under ~/.mozilla/firefox and
// $XDG_CONFIG_HOME/mozilla/firefox (also those that profiles.ini names, and the snap and
// flatpak locations), Chromium's and Chrome's under $XDG_CONFIG_HOME.
std::vector<ProfilePlace> browserProfilePlaces(const QString &home, const QString &configHome);
// The same for the user running the program.
std::vector<ProfilePlace> browserProfilePlaces();

}  // namespace browser
