/*
 * Breaks a job's text into lines and pages on a PageSurface. begin() opens the surface and caches
 * its measures for both styles, so it must come before line(). line() then cuts the text to the
 * page width and put() places each piece.
 */
#include "platform/LineDevice.h"

namespace platform {

LineDevice::LineDevice(std::unique_ptr<PageSurface> surface) : surface_(std::move(surface)) {}

LineDevice::~LineDevice() {
  // Still open here means that end() was never reached or its close() threw.
  if (open_) surface_->abandon();
}

void LineDevice::begin(const std::string &fontFamily) {
  surface_->open(fontFamily);
  open_ = true;
  for (bool bold : {false, true}) {
    Style &s = styles_[bold ? 1 : 0];
    for (int c = 0; c < 256; ++c) s.advance[std::size_t(c)] = surface_->advance(static_cast<unsigned char>(c), bold);
    s.lineStep = surface_->textHeight(bold) + 2;
  }
  pageWidth_ = surface_->pageWidth();
  pageHeight_ = surface_->pageHeight();
  charHeight_ = surface_->charHeight();
  bold_ = false;
  pageBreakDue_ = false;
  y_ = 0;
  pages_ = 1;
}

void LineDevice::setBold(bool bold) { bold_ = bold; }

std::size_t LineDevice::fitting(std::string_view text) const {
  const std::array<double, 256> &advance = style().advance;
  double used = 0;
  std::size_t count = 0;
  for (char c : text) {
    used += advance[static_cast<unsigned char>(c)];
    if (used > pageWidth_) break;
    ++count;
  }
  return count == 0 && !text.empty() ? 1 : count;
}

void LineDevice::line(std::string_view text) {
  // The body runs once even for empty text, which put() turns into a blank line.
  do {
    std::size_t count = fitting(text);
    put(text.substr(0, count));
    text.remove_prefix(count);
  } while (!text.empty());
}

// With a page height of 100 and a step of 22, y_ is 66 after three lines; 66 + 44 exceeds 100, so
// a fourth goes to a new page.
void LineDevice::put(std::string_view text) {
  if (pageBreakDue_) {
    surface_->newPage();
    ++pages_;
    pageBreakDue_ = false;
    y_ = 0;
  }
  const int lineHeight = style().lineStep;
  if (!text.empty()) surface_->drawLine(y_, text, bold_);
  y_ += text.empty() ? charHeight_ : lineHeight;
  // The next page starts only when a line is written to it, so no empty page trails.
  if (y_ + 2 * lineHeight > pageHeight_) pageBreakDue_ = true;
}

void LineDevice::end() {
  surface_->close();
  open_ = false;
}

}  // namespace platform
