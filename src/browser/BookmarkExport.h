#pragma once
// The bookmark files for the web browser, in the Netscape bookmark format: LINKORB.HTM
// with one folder per favourite profile, NETGOTO.HTM with the one selected provider.
// Both are Windows-1252 text with CR LF, written anew on every request into the
// browser directory. No widgets here: the commands show the outcome's message.
#include "catalog/Catalog.h"
#include "catalog/ProfileList.h"
#include "platform/Drives.h"

#include <QDate>
#include <QTime>
#include <string>
#include <string_view>
#include <vector>

namespace browser {

// The ADD_DATE stamp: seconds from 1 January 1970, 02:00:00 to the given local date and time.
std::string addTimeAt(const QDate &date, const QTime &time);
// The stamp of the current local date and time.
std::string GetAddTime();

// Text with &, <, > and " written as character references, so that no catalogue text can
// leave its attribute or element.
std::string htmlText(std::string_view text);

std::vector<std::string> favouritesFileLines(const catalog::Catalog &catalog, const favourites::ProfileList &profiles,
                                             std::string_view stamp);
std::vector<std::string> gotoFileLines(const catalog::Catalog &catalog, std::size_t row, std::string_view stamp);

// The file paths below the browser directory, as program paths.
QString favouritesFilePath(const QString &browserDirectory);
QString gotoFilePath(const QString &browserDirectory);

// Writes the lines to the host file. False when the file cannot be created or put in
// place (the directory is missing, or the name is a directory); a failure while writing
// throws RunError. Either way an earlier file stays as it was.
bool writeBookmarkFile(const std::string &hostPath, const std::vector<std::string> &lines);
// Writes the favourites file with the given stamp to the host file, as writeBookmarkFile.
bool writeFavouritesFile(const std::string &hostPath, const catalog::Catalog &catalog,
                         const favourites::ProfileList &profiles, std::string_view stamp);

struct ExportOutcome {
  bool written = false;
  QString message;  // success or failure, for an information box
};

// Writes LINKORB.HTM (MakeHtmlVerz) or NETGOTO.HTM for one row (MakeGotoVerz).
ExportOutcome MakeHtmlVerz(const QString &browserDirectory, const platform::DriveTable &drives,
                           const catalog::Catalog &catalog, const favourites::ProfileList &profiles);
ExportOutcome MakeGotoVerz(const QString &browserDirectory, const platform::DriveTable &drives,
                           const catalog::Catalog &catalog, std::size_t row);

}  // namespace browser
