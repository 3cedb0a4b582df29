#pragma once
// The printer as a text-line device. A job writes whole lines into a LineSink; the
// LineDevice lays them out on the pages of a PageSurface the way the old printer text
// device did: each line below the previous one, a step of the text height plus 2 dots (the
// character height for an empty line), a new page when less than two line heights remain,
// and a line wider than the page broken at the last character that fits.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What a print job writes. Texts are Windows-1252.
class LineSink {
 public:
  virtual ~LineSink() = default;
  // Opens the printer with the font face ("Courier New", "Arial") and starts the document.
  virtual void begin(const std::string &fontFamily) = 0;
  // Completes one line in the font style in force now.
  virtual void line(std::string_view text) = 0;
  virtual void setBold(bool bold) = 0;
  // Ends the document and hands it to the printer.
  virtual void end() = 0;
};

// The pages of one document, in printer dots measured from the printable area's top left.
// Its measures hold from open() to the end of the document.
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  // Throws RunError when the printer cannot be opened.
  virtual void open(const std::string &fontFamily) = 0;
  virtual int pageWidth() const = 0;
  virtual int pageHeight() const = 0;
  // The height of a line of text in the style, and the font's character height.
  virtual int textHeight(bool bold) const = 0;
  virtual int charHeight() const = 0;
  // The advance of one character in the style.
  virtual double advance(unsigned char c, bool bold) const = 0;
  virtual void drawLine(int y, std::string_view text, bool bold) = 0;
  virtual void newPage() = 0;
  // Finishes the document and hands it on; throws RunError when that fails.
  virtual void close() = 0;
  // Drops a document that failed part way: nothing is printed, no file is replaced.
  virtual void abandon() = 0;
};

class LineDevice : public LineSink {
 public:
  explicit LineDevice(std::unique_ptr<PageSurface> surface);
  ~LineDevice() override;
  LineDevice(const LineDevice &) = delete;
  LineDevice &operator=(const LineDevice &) = delete;

  void begin(const std::string &fontFamily) override;
  void line(std::string_view text) override;
  void setBold(bool bold) override;
  void end() override;

  // How many leading characters of `text` fit the page width; at least one, so that
  // every printed line makes progress.
  std::size_t fitting(std::string_view text) const;
  // The pages begun so far.
  int pages() const { return pages_; }

 private:
  void put(std::string_view text);

  // The surface's measures, taken once a document: a job asks for them on every line.
  struct Style {
    std::array<double, 256> advance{};
    int lineStep = 0;  // text height plus 2 dots
  };
  const Style &style() const { return styles_[bold_ ? 1 : 0]; }

  std::unique_ptr<PageSurface> surface_;
  std::array<Style, 2> styles_;
  double pageWidth_ = 0;
  int pageHeight_ = 0;
  int charHeight_ = 0;
  bool open_ = false;
  bool bold_ = false;
  bool pageBreakDue_ = false;
  int y_ = 0;
  int pages_ = 0;
};

}  // namespace platform
