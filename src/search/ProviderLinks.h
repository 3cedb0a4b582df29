#pragma once
// A provider's address as the desktop sees it: the web address the browser opens, the data
// that a copy or a drag hands to other programs, and the link that a drop from a browser
// brings in. The catalogue comes from outside (the merge, the import), so only web and ftp
// addresses ever reach the browser.
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QMimeData;

namespace mainwin {

// The MIME types of a link beyond plain text: Firefox's "address, line end, title" in
// UTF-16, and the older Netscape form of the same in UTF-8.
inline constexpr char MozUrlMime[] = "text/x-moz-url";
inline constexpr char NetscapeUrlMime[] = "_NETSCAPE_URL";
inline constexpr char UriListMime[] = "text/uri-list";

enum class AddressVerdict { Openable, Empty, RefusedScheme, Malformed };

struct BrowserAddress {
  AddressVerdict verdict = AddressVerdict::Empty;
  QUrl url;        // set when openable
  QString scheme;  // the refused scheme, lower case
};

// The address the browser opens for a catalogue address: as it stands when it names the
// scheme http, https or ftp; "http://" before it when it names none ("www.example.org",
// "example.org:8080/x"); refused for every other scheme; malformed when no valid address
// with a host results.
BrowserAddress browserAddress(const QString &address);

// What a copy or a drag of a provider carries: the address as plain text exactly as it
// stands, and, when it is openable, the web address as a URI list and with the name as
// Firefox's link type, so that a bookmark made from it keeps the title.
std::unique_ptr<QMimeData> providerMimeData(const QString &name, const QString &address);

struct DroppedLink {
  QString address;
  QString title;  // empty when the drop carries none
};

// The link a drop brings: from Firefox's link type, the Netscape type, a URI list, or a
// plain text of one address. Nothing when it holds no web address (a file, "javascript:",
// a text with blanks or several lines).
std::optional<DroppedLink> droppedLink(const QMimeData &data);

}  // namespace mainwin
