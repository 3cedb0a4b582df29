/*
 * Breaks lines of text into pieces that fit the page and draws them on an owned surface. After
 * begin() has opened it, line() cuts text by fitting() and passes each piece to put(), which
 * tracks the height and page breaks. A job not closed by end() is abandoned on destruction.
 */
#include "platform/LineDevice.h"

namespace platform {

LineDevice::LineDevice(std::unique_ptr<PageSurface> surface) : surface_(std::move(surface)) {}

LineDevice::~LineDevice() {
  if (open_) surface_->abandon();
}

void LineDevice::begin(const std::string &fontFamily) {
  surface_->open(fontFamily);
  open_ = true;
  bold_ = false;
  pageBreakDue_ = false;
  y_ = 0;
  pages_ = 1;
}

void LineDevice::setBold(bool bold) { bold_ = bold; }

std::size_t LineDevice::fitting(std::string_view text) const {
  const double width = surface_->pageWidth();
  double used = 0;
  std::size_t count = 0;
  for (char c : text) {
    used += surface_->advance(static_cast<unsigned char>(c), bold_);
    if (used > width) break;
    ++count;
  }
  return count == 0 && !text.empty() ? 1 : count;
}

void LineDevice::line(std::string_view text) {
  // Runs once even for empty text, so a blank line still advances the page.
  do {
    std::size_t count = fitting(text);
    put(text.substr(0, count));
    text.remove_prefix(count);
  } while (!text.empty());
}

void LineDevice::put(std::string_view text) {
  // With a page height of 100 and a lineHeight of 22, the third line leaves y_ at 66; 66 + 44
  // exceeds 100, so the fourth opens a page.
  if (pageBreakDue_) {
    surface_->newPage();
    ++pages_;
    pageBreakDue_ = false;
    y_ = 0;
  }
  const int lineHeight = surface_->textHeight(bold_) + 2;
  if (!text.empty()) surface_->drawLine(y_, text, bold_);
  y_ += text.empty() ? surface_->charHeight() : lineHeight;
  // The next page starts only when a line is written to it, so no empty page trails.
  if (y_ + 2 * lineHeight > surface_->pageHeight()) pageBreakDue_ = true;
}

void LineDevice::end() {
  surface_->close();
  open_ = false;
}

}  // namespace platform
