#include "browser/BookmarkExport.h"

#include "catalog/CodeList.h"
#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <optional>
#include <unordered_map>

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

struct TextOut {
  std::string text;
  void write(std::string_view bytes) { text.append(bytes); }
};

// The first of &, <, > and " in [p, stop), or stop; sixteen bytes at a time where it can.
const char *findSpecial(const char *p, const char *stop) {
#if defined(__SSE2__)
  const __m128i amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'), quot = _mm_set1_epi8('"');
  while (stop - p >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, amp), _mm_cmpeq_epi8(chunk, lt)),
                                _mm_or_si128(_mm_cmpeq_epi8(chunk, gt), _mm_cmpeq_epi8(chunk, quot)));
    if (int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(unsigned(mask));
    p += 16;
  }
#endif
  while (p < stop && *p != '&' && *p != '<' && *p != '>' && *p != '"') ++p;
  return p;
}

// Writes text with &, <, > and " written as character references.
template <typename Out>
void writeHtmlText(Out &out, std::string_view text) {
  const char *p = text.data();
  const char *const stop = p + text.size();
  while (true) {
    const char *special = findSpecial(p, stop);
    out.write(std::string_view(p, std::size_t(special - p)));
    if (special == stop) return;
    switch (*special) {
      case '&':
        out.write("&amp;");
        break;
      case '<':
        out.write("&lt;");
        break;
      case '>':
        out.write("&gt;");
        break;
      default:
        out.write("&quot;");
    }
    p = special + 1;
  }
}

// The rows' text is read in an order the processor does not foresee, out of a catalogue far
// larger than its caches: the text of a row some steps ahead is asked for early.
constexpr std::size_t PrefetchAhead = 16;

// The members of every folder, found in one walk over the catalogue: each Profiles value is
// split into its names once (as StringExist splits it: blanks at the ends trimmed, every
// single blank a separator, so a doubled blank gives an empty name), and each name finds
// its folder by its spelling with a-z upper-cased. Profiles whose names differ in case
// alone share one list, as StringExist finds the same rows for them.
// A member is kept as where its Name and Address stand, not as its row number: the folders
// then read the catalogue's text alone, without a look-up of each row. The catalogue does
// not change while the file is written.
class FolderMembers {
 public:
  // Twelve bytes instead of sixteen: a third of all rows may be members.
  struct __attribute__((packed, aligned(4))) Member {
    const char *name;
    std::uint8_t nameLength, addressLength;
    std::uint16_t addressOffset;  // from the Name's first byte
    std::string_view nameText() const { return {name, nameLength}; }
    std::string_view addressText() const { return {name + addressOffset, addressLength}; }
  };

  FolderMembers(const catalog::Catalog &catalog, const favourites::ProfileList &profiles) {
    std::unordered_map<std::string, std::size_t> listOf;
    for (const favourites::FavouriteProfile &profile : profiles.entries()) {
      auto [at, added] = listOf.try_emplace(platform::upperAscii(profile.name), members_.size());
      if (added) members_.emplace_back();
      listOfProfile_.push_back(at->second);
    }
    // A profile's count is the number of its names in the values: room for its members
    // at once, instead of lists that grow by doubling.
    std::vector<std::size_t> expected(members_.size());
    for (std::size_t i = 0; i < profiles.size(); ++i)
      expected[listOfProfile_[i]] += std::size_t(std::max(profiles.entries()[i].count, 0));
    for (std::size_t list = 0; list < members_.size(); ++list)
      members_[list].reserve(std::min(expected[list], catalog.count()));

    auto emptyName = listOf.find(std::string());
    const bool emptyNameListed = emptyName != listOf.end();
    std::string key;
    for (std::size_t row = 0; row < catalog.count(); ++row) {
      if (row + PrefetchAhead < catalog.count())
        __builtin_prefetch(catalog.get(row + PrefetchAhead, Field::Profiles).data());
      std::string_view value = catalog.get(row, Field::Profiles);
      if (value.empty() && !emptyNameListed) continue;
      const std::string_view name = catalog.get(row, Field::Name);
      const std::string_view address = catalog.get(row, Field::Address);
      if (name.empty() || address.empty()) continue;
      const Member member{name.data(), std::uint8_t(name.size()), std::uint8_t(address.size()),
                          std::uint16_t(address.data() - name.data())};
      value = platform::trimBlanks(value);
      while (true) {
        auto blank = value.find(' ');
        std::string_view token = value.substr(0, blank);
        key.resize(token.size());
        for (std::size_t i = 0; i < token.size(); ++i) key[i] = platform::upperAscii(token[i]);
        auto found = listOf.find(key);
        if (found != listOf.end()) {
          std::vector<Member> &members = members_[found->second];
          if (members.empty() || members.back().name != member.name) members.push_back(member);
        }
        if (blank == std::string_view::npos) break;
        value.remove_prefix(blank + 1);
      }
    }
  }
  // The members of the profile at this place of the list, in row order.
  const std::vector<Member> &of(std::size_t profile) const { return members_[listOfProfile_[profile]]; }
  static_assert(sizeof(Member) == 12);

 private:
  std::vector<std::vector<Member>> members_;
  std::vector<std::size_t> listOfProfile_;
};

// Writes the favourites file into `out` (anything with write(std::string_view)), piece by
// piece: the folders in the order of the profile list, each with its members.
template <typename Out>
void writeFavourites(Out &out, const catalog::Catalog &catalog, const favourites::ProfileList &profiles,
                     std::string_view stamp) {
  for (const std::string &line : fileHead(FavouritesTitle, "<H1>Linkorb Private Favoriten</H1>")) {
    out.write(line);
    out.write("\r\n");
  }
  const FolderMembers folders(catalog, profiles);
  const std::string folderStart = "    <DT><H3 FOLDED ADD_DATE=\"" + std::string(stamp) + "\"> Kategorie: ";
  const std::string afterAddress = "\" ADD_DATE=\"" + std::string(stamp) + "\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">";
  for (std::size_t profile = 0; profile < profiles.size(); ++profile) {
    out.write(folderStart);
    writeHtmlText(out, profiles.entries()[profile].name);
    out.write("</H3>\r\n    <DL><p>\r\n");
    const std::vector<FolderMembers::Member> &members = folders.of(profile);
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i + PrefetchAhead < members.size()) {
        __builtin_prefetch(members[i + PrefetchAhead].name);
        __builtin_prefetch(members[i + PrefetchAhead].name + 64);
      }
      out.write("        <DT><A HREF=\"");
      writeHtmlText(out, members[i].addressText());
      out.write(afterAddress);
      writeHtmlText(out, members[i].nameText());
      out.write("</A>\r\n<DD>\r\n");
    }
    out.write("    </DL><p>\r\n");
  }
  out.write("</DL><p>\r\n");
}

// Creates the file, lets `fill` write it, and puts it in place. False when the file cannot
// be created or put in place; a failure while writing throws RunError.
template <typename Fill>
bool writeFileWith(const std::string &hostPath, Fill fill) {
  std::optional<platform::AtomicFileWriter> writer;
  try {
    writer.emplace(hostPath);
  } catch (const platform::RunError &) {
    return false;
  }
  fill(*writer);
  writer->finishWriting();
  try {
    writer->commit();
  } catch (const platform::RunError &) {
    return false;
  }
  return true;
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
  TextOut out;
  out.text.reserve(text.size());
  writeHtmlText(out, text);
  return std::move(out.text);
}

std::vector<std::string> favouritesFileLines(const catalog::Catalog &catalog, const favourites::ProfileList &profiles,
                                             std::string_view stamp) {
  TextOut out;
  writeFavourites(out, catalog, profiles, stamp);
  std::vector<std::string> lines;
  std::string_view rest = out.text;
  for (auto end = rest.find("\r\n"); end != std::string_view::npos; end = rest.find("\r\n")) {
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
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
  return writeFileWith(hostPath, [&](platform::AtomicFileWriter &writer) {
    for (const std::string &line : lines) writer.writeLine(line);
  });
}

bool writeFavouritesFile(const std::string &hostPath, const catalog::Catalog &catalog,
                         const favourites::ProfileList &profiles, std::string_view stamp) {
  return writeFileWith(hostPath,
                       [&](platform::AtomicFileWriter &writer) { writeFavourites(writer, catalog, profiles, stamp); });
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
