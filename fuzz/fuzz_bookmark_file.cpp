// Bookmark files from outside: the HTML export of a browser, and Chromium's Bookmarks JSON.
// Every bookmark read is catalogue text within its limits, with a web address or none.
//
// Input: the file's bytes.
#include "FuzzSupport.h"

#include "browser/BookmarkFile.h"
#include "browser/BrowserStores.h"

#include <QString>

namespace {

void checkBookmarks(const std::vector<browser::Bookmark> &bookmarks) {
  for (const browser::Bookmark &b : bookmarks) {
    // An opening quote without its closing one leaves the address empty.
    fuzzing::check(b.url.empty() || browser::isWebAddress(b.url), "a bookmark without a web address");
    fuzzing::check(b.name.size() <= browser::NameMax, "a name beyond its limit");
    fuzzing::check(b.description.size() <= browser::DescriptionMax, "a description beyond its limit");
    for (const std::string *text : {&b.url, &b.name, &b.description})
      for (char c : *text)
        fuzzing::check(static_cast<unsigned char>(c) >= 32 && c != 127, "a control character in catalogue text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char *>(data), size);
  browser::HtmlBookmarks html = browser::parseBookmarkHtml(bytes);
  fuzzing::check(html.recognised || html.bookmarks.empty(), "bookmarks from a file that is none");
  checkBookmarks(html.bookmarks);

  const std::string path = fuzzing::scratch().write("Bookmarks", bytes);
  browser::StoreBookmarks json = browser::readChromiumBookmarks(QString::fromStdString(path));
  fuzzing::check(json.failure.isEmpty() || json.bookmarks.empty(), "bookmarks beside a failure");
  checkBookmarks(json.bookmarks);
  return 0;
}
