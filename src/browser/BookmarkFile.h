#pragma once
// Reading a browser's bookmark file (the Netscape bookmark format, as Netscape, today's
// Firefox and Chromium export it) into a list of bookmarks, completely, before anything of
// the catalogue changes. Every text of the list is catalogue text: Windows-1252, character
// references decoded, control characters turned into blanks.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace browser {

struct Bookmark {
  std::string url;  // whole: an address too long for the catalogue is refused later
  std::string name;
  std::string description;
  bool operator==(const Bookmark &) const = default;
};

// What a bookmark name and a description may hold; a name line without "</A>" gives
// at most NameWithoutEndMax characters. A name fits a catalogue line with its tag.
inline constexpr std::size_t NameMax = 253;
inline constexpr std::size_t NameWithoutEndMax = 50;
inline constexpr std::size_t DescriptionMax = 250;

enum class TextEncoding { Utf8, Windows1252 };

// A UTF-8 byte-order mark or a charset=UTF-8 before the first list makes the file UTF-8,
// another declared charset Windows-1252; without one, a file that is valid UTF-8 throughout
// is UTF-8.
TextEncoding detectEncoding(std::string_view file);
bool isValidUtf8(std::string_view bytes);

// Decodes the references &amp; &lt; &gt; &quot; &apos; &nbsp;, the Latin-1 letters
// (&auml; ...) and numeric ones, each only when closed by ';'; others stay as written.
QString decodeReferences(const QString &text);
// Unicode text as catalogue text: control characters (below 32 and 127) become blanks,
// a character that Windows-1252 lacks becomes '?', the text is cut at `limit`.
std::string catalogueText(const QString &text, std::size_t limit = std::string::npos);

// True for an address that the import takes: http: or https:, in any letter case.
bool isWebAddress(std::string_view url);

struct HtmlBookmarks {
  bool recognised = false;  // the DOCTYPE line of the format was found
  std::vector<Bookmark> bookmarks;
};

// The bookmarks of the file's text, in file order.
HtmlBookmarks parseBookmarkHtml(std::string_view file);
// Reads the whole file; throws RunError when it cannot be read.
std::string readWholeFile(const QString &path);

}  // namespace browser
