#include "browser/BookmarkExport.h"

#include "catalog/CodeList.h"
#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <optional>

namespace browser {
using catalog::Field;

namespace {

constexpr std::string_view FavouritesTitle = "Linkorb Private Favoriten";
constexpr std::string_view GotoTitle = "Linkorb Goto-Datei";
// Each file under the name that the messages give for a drive path, and the name it is
// written under.
struct BookmarkFile {
  std::string_view shownName;
  std::string_view writtenName;
};
constexpr BookmarkFile FavouritesFile{"LINKORB.HTM", "Linkorb.htm"};
constexpr BookmarkFile GotoFile{"NETGOTO.HTM", "NetGoto.Htm"};

// Lines 1 to 10 of both files, with the character set declared before the title so that
// today's browsers read the umlauts as Windows-1252.
std::vector<std::string> fileHead(std::string_view title, std::string_view heading) {
  return {
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
      "<!-- This is an automatically generated file.",
      "It will be read and overwritten.",
      "Do not Edit! -->",
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">",
      "<TITLE>" + std::string(title) + "</TITLE>",
      "<BODY BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LINK=\"#ff0000\" VLINK=\"#a00000\"",
      "ALINK=\"#0000ff\">",
      std::string(heading),
      "",
      "<DL><p>",
  };
}

// One bookmark; entry lines are built whole, never cut at 255 characters.
std::string entryLine(std::string_view indent, const catalog::Catalog &catalog, std::size_t row,
                      std::string_view stamp) {
  return std::string(indent) + "<DT><A HREF=\"" + htmlText(catalog.get(row, Field::Address)) + "\" ADD_DATE=\"" +
         std::string(stamp) + "\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">" + htmlText(catalog.get(row, Field::Name)) +
         "</A>";
}

bool exportable(const catalog::Catalog &catalog, std::size_t row) {
  return !catalog.get(row, Field::Name).empty() && !catalog.get(row, Field::Address).empty();
}

bool isHostPath(const QString &directory) { return directory.startsWith(QLatin1Char('/')); }

// The file as a message names it. A drive path keeps the old form: the directory (for the
// success message upper-cased in a-z), a backslash and the upper-case name. A host path
// names the file as it was written, since another spelling would name another file here.
QString shownFile(const QString &directory, const BookmarkFile &file, bool upperCased) {
  if (isHostPath(directory)) {
    QString path = directory;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + platform::fromAnsi(file.writtenName);
  }
  QString path = directory;
  if (upperCased)
    for (QChar &c : path)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return path + QLatin1Char('\\') + platform::fromAnsi(file.shownName);
}

ExportOutcome writeExport(const QString &programPath, const platform::DriveTable &drives,
                          const std::vector<std::string> &lines, QString success, QString failure) {
  if (writeBookmarkFile(drives.hostPathOf(programPath), lines)) return {true, std::move(success)};
  return {false, std::move(failure)};
}

}  // namespace

std::string addTimeAt(const QDate &date, const QTime &time) {
  // Whole days and the seconds of the day, both from the origin's local reading.
  QTime wholeSecond(time.hour(), time.minute(), time.second());
  qint64 seconds = QDate(1970, 1, 1).daysTo(date) * 86400 + QTime(2, 0).secsTo(wholeSecond);
  return std::to_string(seconds);
}

std::string GetAddTime() {
  QDateTime now = QDateTime::currentDateTime();
  return addTimeAt(now.date(), now.time());
}

std::string htmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::vector<std::string> favouritesFileLines(const catalog::Catalog &catalog, const favourites::ProfileList &profiles,
                                             std::string_view stamp) {
  std::vector<std::string> lines = fileHead(FavouritesTitle, "<H1>Linkorb Private Favoriten</H1>");
  for (const favourites::FavouriteProfile &profile : profiles.entries()) {
    lines.push_back("    <DT><H3 FOLDED ADD_DATE=\"" + std::string(stamp) + "\"> Kategorie: " + htmlText(profile.name) +
                    "</H3>");
    lines.push_back("    <DL><p>");
    for (std::size_t row = 0; row < catalog.count(); ++row) {
      if (!exportable(catalog, row) || !catalog::StringExist(profile.name, catalog.get(row, Field::Profiles))) continue;
      lines.push_back(entryLine("        ", catalog, row, stamp));
      lines.push_back("<DD>");
    }
    lines.push_back("    </DL><p>");
  }
  lines.push_back("</DL><p>");
  return lines;
}

std::vector<std::string> gotoFileLines(const catalog::Catalog &catalog, std::size_t row, std::string_view stamp) {
  std::vector<std::string> lines = fileHead(GotoTitle, "<H2>Linkorb Goto-Datei</H2>");
  if (row < catalog.count() && exportable(catalog, row)) {
    lines.push_back(entryLine("    ", catalog, row, stamp));
    lines.push_back("<DD>");
  }
  lines.push_back("</DL><p>");
  return lines;
}

QString favouritesFilePath(const QString &browserDirectory) {
  return browserDirectory + QLatin1Char('\\') + platform::fromAnsi(FavouritesFile.writtenName);
}

QString gotoFilePath(const QString &browserDirectory) {
  return browserDirectory + QLatin1Char('\\') + platform::fromAnsi(GotoFile.writtenName);
}

bool writeBookmarkFile(const std::string &hostPath, const std::vector<std::string> &lines) {
  std::optional<platform::AtomicFileWriter> writer;
  try {
    writer.emplace(hostPath);
  } catch (const platform::RunError &) {
    return false;
  }
  for (const std::string &line : lines) writer->writeLine(line);
  writer->finishWriting();
  try {
    writer->commit();
  } catch (const platform::RunError &) {
    return false;
  }
  return true;
}

bool writeFavouritesFile(const std::string &hostPath, const catalog::Catalog &catalog,
                         const favourites::ProfileList &profiles, std::string_view stamp) {
  return writeBookmarkFile(hostPath, favouritesFileLines(catalog, profiles, stamp));
}

ExportOutcome MakeHtmlVerz(const QString &browserDirectory, const platform::DriveTable &drives,
                           const catalog::Catalog &catalog, const favourites::ProfileList &profiles) {
  using platform::fromAnsi;
  bool written =
      writeFavouritesFile(drives.hostPathOf(favouritesFilePath(browserDirectory)), catalog, profiles, GetAddTime());
  return written
             ? ExportOutcome{true, fromAnsi("Die privaten Favoriten stehen jetzt in der Datei ") +
                                       shownFile(browserDirectory, FavouritesFile, true) +
                                       fromAnsi(" zur Verf\xFCgung")}
             : ExportOutcome{false, fromAnsi("Die Datei ") + shownFile(browserDirectory, FavouritesFile, false) +
                                        fromAnsi(" konnte nicht erzeugt werden. "
                                                 "M\xF6glicherweise haben Sie das Verzeichnis des Netscape-Navigators "
                                                 "nicht richtig eingegeben. \xDC"
                                                 "berpr\xFC"
                                                 "fen Sie Ihre Eingabe und "
                                                 "wiederholen Sie den Vorgang.")};
}

ExportOutcome MakeGotoVerz(const QString &browserDirectory, const platform::DriveTable &drives,
                           const catalog::Catalog &catalog, std::size_t row) {
  using platform::fromAnsi;
  return writeExport(gotoFilePath(browserDirectory), drives, gotoFileLines(catalog, row, GetAddTime()),
                     fromAnsi("Der momentan selektierte Anbieter steht jetzt in der Datei ") +
                         shownFile(browserDirectory, GotoFile, true) + fromAnsi(" zur Verf\xFCgung"),
                     fromAnsi("Der Anbieter konnte nicht in die Datei ") +
                         shownFile(browserDirectory, GotoFile, false) +
                         fromAnsi(" \xFC"
                                  "bernommen werden. "
                                  "M\xF6glicherweise haben Sie das Verzeichnis des Netscape-Navigators nicht richtig "
                                  "eingegeben. \xDC"
                                  "berpr\xFC"
                                  "fen Sie "
                                  "Ihre Eingabe und wiederholen Sie den Vorgang."));
}

}  // namespace browser
