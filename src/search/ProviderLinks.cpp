/*
 * Decides which addresses may go to a browser and moves links in and out of MIME data.
 * browserAddress is the gate for both directions: providerMimeData adds link formats only for an
 * openable address, and droppedLink returns the first candidate that passes the same check. The
 * helpers each decode one format and judge only its shape. No state is kept between calls.
 */
#include "search/ProviderLinks.h"

#include <QMimeData>
#include <QStringList>

namespace mainwin {
namespace {

// Blanks and control characters around an address are no part of it; left in front, they
// would hide the scheme from the check.
QString stripped(const QString &text) {
  // Text made up of blanks alone ends with first equal to last and gives an empty string.
  qsizetype first = 0, last = text.size();
  while (first < last && text[first].unicode() <= 0x20) ++first;
  while (last > first && text[last - 1].unicode() <= 0x20) --last;
  return text.mid(first, last - first);
}

bool isSchemeName(QStringView text) {
  // isLetter also accepts letters outside ASCII, so the upper bound is needed to keep those from
  // starting a scheme.
  if (text.isEmpty() || !text[0].isLetter() || text[0].unicode() > 0x7f) return false;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool allowed =
        (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.';
    if (!allowed) return false;
  }
  return true;
}

// The scheme the address names, lower case; empty when it names none. "host:8080" names a
// port, not a scheme.
QString schemeOf(const QString &address) {
  const qsizetype colon = address.indexOf(QLatin1Char(':'));
  // A colon that is missing (-1) or in first place (0) leaves no name in front of it.
  if (colon <= 0 || !isSchemeName(QStringView(address).left(colon))) return {};
  qsizetype digitsEnd = colon + 1;
  while (digitsEnd < address.size() && address[digitsEnd].isDigit()) ++digitsEnd;
  // Digits count as a port only when the address ends after them or a path, query or fragment
  // follows. "host:8080/a" therefore has no scheme, while "mailto:x" has no digit after the colon
  // and yields "mailto".
  const bool port =
      digitsEnd > colon + 1 && (digitsEnd == address.size() || QStringLiteral("/?#").contains(address[digitsEnd]));
  return port ? QString() : address.left(colon).toLower();
}

bool isWebScheme(const QString &scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
}

// Firefox writes its link type in UTF-16 of the machine's byte order, older programs in UTF-8.
QString decodeLinkText(const QByteArray &bytes) {
  // ASCII characters in UTF-16 carry a zero byte, which address text in UTF-8 does not contain; an
  // odd length cannot be UTF-16.
  const bool utf16 = bytes.size() % 2 == 0 && bytes.contains('\0');
  if (!utf16) return QString::fromUtf8(bytes);
  QString text(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
  // A leading byte order mark would otherwise become part of the address and spoil the scheme
  // check.
  if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
  return text;
}

QByteArray encodeUtf16(const QString &text) {
  // The length is in bytes, so 10 code units give 20; no terminator is written.
  return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

// "address, line end, title": the address and, where there is one, the title.
std::optional<DroppedLink> fromLinkLines(const QString &text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  // Stripping also removes the carriage return left by a CRLF line end. Lines after the second are
  // ignored.
  for (QString &line : lines) line = stripped(line);
  if (lines.isEmpty() || lines.first().isEmpty()) return std::nullopt;
  return DroppedLink{lines.first(), lines.size() > 1 ? lines.at(1) : QString()};
}

std::optional<DroppedLink> fromUriList(const QByteArray &bytes) {
  for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
    const QString uri = stripped(line);
    // Lines starting with # are comments in a URI list. Only the first real entry is used, even if
    // several were dropped.
    if (!uri.isEmpty() && !uri.startsWith(QLatin1Char('#'))) return DroppedLink{uri, {}};
  }
  return std::nullopt;
}

std::optional<DroppedLink> fromPlainText(const QString &text) {
  const QString address = stripped(text);
  // White space inside the text means it is prose and not a single address.
  for (QChar c : address)
    if (c.isSpace()) return std::nullopt;
  if (address.isEmpty()) return std::nullopt;
  return DroppedLink{address, {}};
}

}  // namespace

BrowserAddress browserAddress(const QString &address) {
  const QString text = stripped(address);
  if (text.isEmpty()) return {};
  const QString scheme = schemeOf(text);
  // Refused before any parsing, with the scheme returned so that the caller can name it.
  if (!scheme.isEmpty() && !isWebScheme(scheme)) return {AddressVerdict::RefusedScheme, {}, scheme};
  // An address without a scheme is taken as http, so "host:8080" keeps its port behind the added
  // prefix.
  const QUrl url(scheme.isEmpty() ? QStringLiteral("http://") + text : text, QUrl::TolerantMode);
  // The scheme is checked again on the parsed result, and a web address without a host is
  // malformed.
  if (!url.isValid() || url.host().isEmpty() || !isWebScheme(url.scheme()))
    return {AddressVerdict::Malformed, {}, scheme};
  return {AddressVerdict::Openable, url, url.scheme()};
}

std::unique_ptr<QMimeData> providerMimeData(const QString &name, const QString &address) {
  auto data = std::make_unique<QMimeData>();
  // The plain text is the address exactly as given, even when it cannot be opened and the link
  // formats are left out.
  data->setText(address);
  const BrowserAddress target = browserAddress(address);
  if (target.verdict != AddressVerdict::Openable) return data;
  data->setUrls({target.url});
  // Address first, then title: the same line order that fromLinkLines reads back on a drop.
  const QString link = QString::fromUtf8(target.url.toEncoded()) + QLatin1Char('\n') + name;
  data->setData(QString::fromLatin1(MozUrlMime), encodeUtf16(link));
  return data;
}

std::optional<DroppedLink> droppedLink(const QMimeData &data) {
  // The index is the preference: formats that can carry a title come before the bare ones. A
  // candidate that fails the address check does not end the search, so a refused scheme in one
  // format still lets a later format supply the link.
  std::optional<DroppedLink> candidates[4];
  if (data.hasFormat(QString::fromLatin1(MozUrlMime)))
    candidates[0] = fromLinkLines(decodeLinkText(data.data(QString::fromLatin1(MozUrlMime))));
  if (data.hasFormat(QString::fromLatin1(NetscapeUrlMime)))
    candidates[1] = fromLinkLines(QString::fromUtf8(data.data(QString::fromLatin1(NetscapeUrlMime))));
  if (data.hasFormat(QString::fromLatin1(UriListMime)))
    candidates[2] = fromUriList(data.data(QString::fromLatin1(UriListMime)));
  if (data.hasText()) candidates[3] = fromPlainText(data.text());
  for (const auto &candidate : candidates)
    if (candidate && browserAddress(candidate->address).verdict == AddressVerdict::Openable) return candidate;
  return std::nullopt;
}

}  // namespace mainwin
