/*
 * Turns the bytes of a Netscape-format bookmark file into a list of bookmarks in catalogue text.
 * readWholeFile supplies the bytes; parseBookmarkHtml settles one encoding for the whole file,
 * splits the text into lines and takes address, name and description from them. Markup is located
 * in the raw bytes and just the pieces cut out are decoded, so a quote or angle bracket that comes
 * from a reference is not mistaken for a tag. The line views point into the caller's buffer, while
 * the finished bookmarks own their strings.
 */
#include "browser/BookmarkFile.h"

#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cctype>

namespace browser {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

inline char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// The first place of `what` (upper case, ASCII) in `text`, comparing a-z without case.
std::size_t ifind(std::string_view text, std::string_view what, std::size_t from = 0) {
  if (what.size() > text.size()) return std::string_view::npos;
  // The first character is read unchecked, so `what` must not be empty.
  const char first = what[0];
  const char firstLower = (first >= 'A' && first <= 'Z') ? char(first + 32) : first;
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    if (text[i] != first && text[i] != firstLower) continue;
    std::size_t k = 1;
    while (k < what.size() && upper(text[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

bool istartsWith(std::string_view text, std::string_view what) {
  return text.size() >= what.size() && platform::equalsIgnoreAsciiCase(text.substr(0, what.size()), what);
}

// The named references that are decoded: the five of XML, the no-break space and the
// letters of Latin-1.
struct NamedReference {
  std::string_view name;
  char16_t code;
};
// Names are compared with case, since Auml and auml are different letters. 0xD7 and 0xF7 are
// absent because they are signs, which leaves 62 letters besides the first six entries.
constexpr std::array<NamedReference, 68> NamedReferences{{
    {"amp", u'&'},    {"lt", u'<'},     {"gt", u'>'},     {"quot", u'"'},   {"apos", u'\''},  {"nbsp", 0xA0},
    {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2},  {"Atilde", 0xC3}, {"Auml", 0xC4},   {"Aring", 0xC5},
    {"AElig", 0xC6},  {"Ccedil", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Ecirc", 0xCA},  {"Euml", 0xCB},
    {"Igrave", 0xCC}, {"Iacute", 0xCD}, {"Icirc", 0xCE},  {"Iuml", 0xCF},   {"ETH", 0xD0},    {"Ntilde", 0xD1},
    {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocirc", 0xD4},  {"Otilde", 0xD5}, {"Ouml", 0xD6},   {"Oslash", 0xD8},
    {"Ugrave", 0xD9}, {"Uacute", 0xDA}, {"Ucirc", 0xDB},  {"Uuml", 0xDC},   {"Yacute", 0xDD}, {"THORN", 0xDE},
    {"szlig", 0xDF},  {"agrave", 0xE0}, {"aacute", 0xE1}, {"acirc", 0xE2},  {"atilde", 0xE3}, {"auml", 0xE4},
    {"aring", 0xE5},  {"aelig", 0xE6},  {"ccedil", 0xE7}, {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecirc", 0xEA},
    {"euml", 0xEB},   {"igrave", 0xEC}, {"iacute", 0xED}, {"icirc", 0xEE},  {"iuml", 0xEF},   {"eth", 0xF0},
    {"ntilde", 0xF1}, {"ograve", 0xF2}, {"oacute", 0xF3}, {"ocirc", 0xF4},  {"otilde", 0xF5}, {"ouml", 0xF6},
    {"oslash", 0xF8}, {"ugrave", 0xF9}, {"uacute", 0xFA}, {"ucirc", 0xFB},  {"uuml", 0xFC},   {"yacute", 0xFD},
    {"thorn", 0xFE},  {"yuml", 0xFF},
}};

// The code point of the numeric reference body ("#228", "#xE4"), or -1.
long numericReference(const QString &body) {
  if (body.size() < 2 || body[0] != u'#') return -1;
  bool hex = body[1] == u'x' || body[1] == u'X';
  QStringView digits = QStringView(body).mid(hex ? 2 : 1);
  if (digits.isEmpty() || digits.size() > 8) return -1;
  // "#xE4" gives 14, then 14 * 16 + 4 = 228, the same as "#228". decodeReferences passes at most
  // nine characters, hence at most eight decimal or seven hexadecimal digits, and the value stays
  // below 2 to the power of 28.
  long value = 0;
  for (QChar c : digits) {
    int d = -1;
    if (c >= u'0' && c <= u'9')
      d = c.unicode() - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      d = c.unicode() - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      d = c.unicode() - u'A' + 10;
    if (d < 0) return -1;
    value = value * (hex ? 16 : 10) + d;
  }
  // Zero, surrogate halves and values beyond Unicode are refused, which leaves the reference in
  // the text as written.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
  return value;
}

QString decodeText(std::string_view raw, TextEncoding encoding) {
  QString text =
      encoding == TextEncoding::Utf8 ? QString::fromUtf8(raw.data(), qsizetype(raw.size())) : platform::fromAnsi(raw);
  return decodeReferences(text);
}

// The head of the file: everything before its first list.
std::string_view headOf(std::string_view file) {
  std::size_t list = ifind(file, "<DL");
  return list == std::string_view::npos ? file : file.substr(0, list);
}

// The bookmark of a line that holds one: HREF=" followed by http: or https:.
std::size_t bookmarkHref(std::string_view line) {
  // A line whose first HREF has another scheme is searched further. The 6 is the length of HREF="
  // and parseBookmarkHtml adds the same number to the returned place to reach the address.
  for (std::size_t at = ifind(line, "HREF=\""); at != std::string_view::npos; at = ifind(line, "HREF=\"", at + 1))
    if (isWebAddress(line.substr(at + 6))) return at;
  return std::string_view::npos;
}

}  // namespace

// Plain ASCII and empty input pass as well; detectEncoding may then answer UTF-8 without harm, as
// ASCII bytes read the same in both encodings.
bool isValidUtf8(std::string_view bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *end = p + bytes.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int follow = 0;
    unsigned long code = 0;
    // 0xC0 and 0xC1 could begin only overlong forms and 0xF5 upwards lies beyond Unicode, so they
    // are refused as lead bytes, as is a continuation byte out of place.
    if (c >= 0xC2 && c <= 0xDF)
      follow = 1, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      follow = 2, code = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      follow = 3, code = c & 0x07;
    else
      return false;
    // A sequence cut off by the end of the text is invalid; the test also keeps p[k] inside the
    // buffer.
    if (end - p <= follow) return false;
    for (int k = 1; k <= follow; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC gives 2, then 130, then 8364 (0x20AC), the
      // euro sign.
      code = (code << 6) | (p[k] & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
    if ((follow == 2 && code < 0x800) || (follow == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    p += follow + 1;
  }
  return true;
}

TextEncoding detectEncoding(std::string_view file) {
  if (file.substr(0, Utf8Bom.size()) == Utf8Bom) return TextEncoding::Utf8;
  // Only the part before the first list is searched, so a bookmark whose title or address contains
  // "charset=" cannot decide the encoding.
  std::string_view head = headOf(file);
  std::size_t at = ifind(head, "CHARSET=");
  if (at != std::string_view::npos) {
    std::string_view value = head.substr(at + 8);
    // Handles a value with its own quotes, charset="utf-8", as well as one inside a quoted CONTENT
    // attribute, where the closing quote simply ends the run of accepted characters below.
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value.remove_prefix(1);
    std::size_t n = 0;
    while (n < value.size() &&
           (std::isalnum(static_cast<unsigned char>(value[n])) || value[n] == '-' || value[n] == '_'))
      ++n;
    value = value.substr(0, n);
    bool utf8 = platform::equalsIgnoreAsciiCase(value, "UTF-8") || platform::equalsIgnoreAsciiCase(value, "UTF8");
    // A declaration wins over the bytes: even an empty or unknown charset gives Windows-1252, and
    // the validity test is not reached.
    return utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  }
  return isValidUtf8(file) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QString decodeReferences(const QString &text) {
  qsizetype amp = text.indexOf(u'&');
  if (amp < 0) return text;
  QString out;
  out.reserve(text.size());
  qsizetype done = 0;
  // Text from `done` up to the current '&' is still uncopied. A reference that is not decoded just
  // moves the search on, and its characters are copied later with the text around them.
  for (; amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
    qsizetype semicolon = text.indexOf(u';', amp + 1);
    // With no ';' behind this '&' there is none behind a later one either.
    if (semicolon < 0) break;
    QString body = text.mid(amp + 1, semicolon - amp - 1);
    // The longest name in the table has six characters; the limit of nine leaves room for numeric
    // references. In "&x &amp;" the first body is "x &amp", which matches nothing, and the search
    // goes on at the second '&'.
    if (body.isEmpty() || body.size() > 9) continue;
    long code = numericReference(body);
    if (code < 0) {
      for (const NamedReference &ref : NamedReferences)
        if (body == QLatin1String(ref.name.data(), qsizetype(ref.name.size()))) code = ref.code;
    }
    if (code < 0) continue;
    out += QStringView(text).mid(done, amp - done);
    char32_t c = char32_t(code);
    out += QString::fromUcs4(&c, 1);
    done = semicolon + 1;
    // The search resumes behind the ';', so decoded text is not decoded again: "&amp;lt;" becomes
    // "&lt;" and not "<".
    amp = semicolon;
  }
  out += QStringView(text).mid(done);
  return out;
}

std::string catalogueText(const QString &text, std::size_t limit) {
  std::string out;
  out.reserve(std::size_t(text.size()));
  // The limit counts characters of the output, not of the input, where a surrogate pair takes two
  // units.
  for (qsizetype i = 0; i < text.size() && out.size() < limit; ++i) {
    char16_t c = text[i].unicode();
    if (c < 32 || c == 127) {
      out += ' ';
    } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += '?';  // one character beyond the Basic Multilingual Plane
      ++i;
    } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      // These codes are the same in Unicode and Windows-1252. 0x80 to 0x9F differ, so they take
      // the conversion below.
      out += char(c);
    } else {
      out += platform::toAnsi(QString(QChar(c)));
    }
  }
  return out;
}

bool isWebAddress(std::string_view url) { return istartsWith(url, "HTTP:") || istartsWith(url, "HTTPS:"); }

HtmlBookmarks parseBookmarkHtml(std::string_view file) {
  HtmlBookmarks result;
  // Ctrl-Z is the DOS end-of-text mark; what follows it affects neither the encoding nor the list.
  if (std::size_t ctrlZ = file.find('\x1A'); ctrlZ != std::string_view::npos) file = file.substr(0, ctrlZ);
  // This must come before the byte-order mark is removed, because detectEncoding looks for it.
  const TextEncoding encoding = detectEncoding(file);
  if (file.substr(0, Utf8Bom.size()) == Utf8Bom) file.remove_prefix(Utf8Bom.size());

  std::vector<std::string_view> lines;
  const char *const stop = file.data() + file.size();
  for (const char *p = file.data(); p < stop;) {
    const char *end = platform::findLineEnd(p, stop);
    lines.emplace_back(p, std::size_t(end - p));
    p = platform::skipLineEnd(end, stop);
  }
  // The DOCTYPE may stand on any line; without it the result is returned with an empty list.
  result.recognised = std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
    return ifind(line, "DOCTYPE NETSCAPE-BOOKMARK") != std::string_view::npos;
  });
  if (!result.recognised) return result;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    std::size_t href = bookmarkHref(line);
    if (href == std::string_view::npos) continue;
    std::string_view rest = line.substr(href + 6);
    std::size_t quote = rest.find('"');
    std::string_view url = quote == std::string_view::npos ? std::string_view() : rest.substr(0, quote);
    // The name follows the end of the opening tag. The old exports' LAST_MODIFIED value is
    // stepped over first; it is looked for in upper case only.
    if (std::size_t modified = rest.find("LAST_MODIFIED=\""); modified != std::string_view::npos)
      rest = rest.substr(std::min(rest.size(), modified + 16));
    // With LAST_MODIFIED="0">Name the step above passes 15 characters and the digit, leaving
    // ">Name, and this one leaves Name.
    if (std::size_t tagEnd = rest.find("\">"); tagEnd != std::string_view::npos) rest = rest.substr(tagEnd + 2);
    std::size_t nameEnd = ifind(rest, "</A>");

    Bookmark bookmark;
    bookmark.url = catalogueText(decodeText(url, encoding));
    if (nameEnd != std::string_view::npos)
      bookmark.name = catalogueText(decodeText(rest.substr(0, nameEnd), encoding), NameMax);
    else
      bookmark.name = catalogueText(decodeText(rest, encoding), NameWithoutEndMax);
    // A description belongs to the bookmark only on the line right after it.
    if (i + 1 < lines.size()) {
      std::string_view next = lines[i + 1];
      std::size_t dd = ifind(next, "<DD>");
      // A following line with <DT> is an entry of its own, so its <DD> is not taken. The bare <DD>
      // lines that BookmarkExport writes give an empty description.
      if (dd != std::string_view::npos && ifind(next, "<DT>") == std::string_view::npos)
        bookmark.description = catalogueText(decodeText(next.substr(dd + 4), encoding), DescriptionMax);
    }
    result.bookmarks.push_back(std::move(bookmark));
  }
  return result;
}

std::string readWholeFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw platform::RunError::fileNotFound();
  std::string bytes(std::size_t(std::max<qint64>(file.size(), 0)), '\0');
  qint64 got = bytes.empty() ? 0 : file.read(bytes.data(), qint64(bytes.size()));
  if (got < 0) throw platform::RunError::readError();
  // The file may have shrunk since its size was taken; without this the text would end in zero
  // bytes.
  bytes.resize(std::size_t(got));
  // A file that grew while it was read is read to its end.
  QByteArray rest = file.readAll();
  // readAll returns only data, so a failure in it shows up just in the file's error state.
  if (file.error() != QFileDevice::NoError) throw platform::RunError::readError();
  bytes.append(rest.constData(), std::size_t(rest.size()));
  return bytes;
}

}  // namespace browser
