#include "platform/gui/Printer.h"

#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/gui/ModalRunner.h"

#include <cups/cups.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QGlyphRun>
#include <QLibraryInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRawFont>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTranslator>
#include <QtMath>
#include <array>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {
const QString PdfPrefix = QStringLiteral("pdf:");
// The old class library converted the point size at the screen's 96 pixels per inch.
constexpr double ScreenPpi = 96.0;
// The resolution of a PDF file as the printer of the run.
constexpr int PdfDpi = 1200;

// The texts are the program's, Windows-1252; what they name (a font, a queue, the
// scheduler's own words) stays as the system spells it.
RunError printerError(std::string_view ansiText) { return RunError::fromAnsi(ansiText); }
RunError printerError(std::string_view ansiBefore, const QString &name, std::string_view ansiAfter = {}) {
  return RunError(fromAnsi(ansiBefore) + name + fromAnsi(ansiAfter));
}

// One font style: the glyph and advance of each Windows-1252 character, looked up once.
struct StyleGlyphs {
  QRawFont raw;
  std::array<quint32, 256> glyph{};
  std::array<double, 256> advance{};
  double ascent = 0;
  int height = 0;

  void load(const QFont &font) {
    raw = QRawFont::fromFont(font);
    if (!raw.isValid()) throw printerError("Die Druckerschrift ", font.family(), " ist nicht vorhanden");
    for (int c = 0; c < 256; ++c) {
      QString text = fromAnsi(std::string_view(reinterpret_cast<const char *>(&c), 1));
      QList<quint32> indexes = raw.glyphIndexesForString(text);
      glyph[std::size_t(c)] = indexes.isEmpty() ? 0 : indexes.first();
      QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{glyph[std::size_t(c)]});
      advance[std::size_t(c)] = advances.isEmpty() ? 0 : advances.first().x();
    }
    ascent = raw.ascent();
    height = qRound(raw.ascent()) + qRound(raw.descent());
  }
};

// The PDF engine compresses each page through buffers of some megabytes that it frees
// again at once. glibc would give that memory back to the system after every page and
// fault it in anew for the next, which costs a fifth of a long print. While a document is
// drawn, freed memory stays with the heap (only what was touched is resident, a page's
// worth); at its end the heap gives it back and takes glibc's default thresholds again.
class HeapKeptForDocument {
 public:
  HeapKeptForDocument() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
  }
  ~HeapKeptForDocument() {
    ::mallopt(M_TRIM_THRESHOLD, DefaultThreshold);
    ::mallopt(M_MMAP_THRESHOLD, DefaultThreshold);
    ::malloc_trim(0);
  }
  HeapKeptForDocument(const HeapKeptForDocument &) = delete;
  HeapKeptForDocument &operator=(const HeapKeptForDocument &) = delete;

 private:
  static constexpr int DefaultThreshold = 128 * 1024;
};

// Pages drawn into a PDF stream: either the target file itself (written beside it and
// renamed at the end) or a temporary file that a queue then prints.
class PdfSurface : public PageSurface {
 public:
  explicit PdfSurface(const QPageLayout &layout) : layout_(layout) {}
  void setPaper(const QSizeF &paperMm) {
    layout_.setPageSize(QPageSize(paperMm, QPageSize::Millimeter), layout_.margins(QPageLayout::Millimeter));
  }

  int pageWidth() const override { return width_; }
  int pageHeight() const override { return height_; }
  int textHeight(bool bold) const override { return style(bold).height; }
  int charHeight() const override { return em_; }
  double advance(unsigned char c, bool bold) const override { return style(bold).advance[c]; }

  // Lines are collected into one glyph run until the page or the style changes: the PDF
  // engine then opens a text object once a page, not once a line, and the text keeps its
  // reading order. Its cost is per glyph, so blanks, which draw nothing, are left out
  // (readers still see the gap as a space) and a margin costs no glyphs.
  void drawLine(int y, std::string_view text, bool bold) override {
    if (bold != pending_.bold) {
      flushRun();
      pending_.bold = bold;
    }
    const StyleGlyphs &s = style(bold);
    const double baseline = y + s.ascent;
    double x = 0;
    for (char ch : text) {
      auto c = static_cast<unsigned char>(ch);
      if (c != ' ') {
        pending_.glyphs.append(s.glyph[c]);
        pending_.positions.append(QPointF(x, baseline));
      }
      x += s.advance[c];
    }
  }

  void newPage() override {
    flushRun();
    writer_->newPage();
  }

 protected:
  void start(QIODevice &device, const QString &fontFamily, int dpi) {
    dpi_ = dpi;
    heap_.emplace();
    writer_.emplace(&device);
    writer_->setResolution(dpi_);
    writer_->setPageLayout(layout_);
    writer_->setCreator(QStringLiteral("Linkorb"));
    const int pointSize = dpi_ / 10;  // whole points, as the old font object took them
    em_ = qRound(pointSize * ScreenPpi / 72.0);
    QFont font(fontFamily);
    font.setPixelSize(em_);
    font.setStyleStrategy(QFont::PreferOutline);
    regular_.load(font);
    font.setBold(true);
    bold_.load(font);
    if (!painter_.begin(&*writer_))
      throw printerError(
          "Der Drucker kann nicht ge\xF6"
          "ffnet werden");
    painter_.setPen(Qt::black);
    QRect area = writer_->pageLayout().paintRectPixels(dpi_);
    width_ = area.width();
    height_ = area.height();
  }
  // False when the PDF stream could not be completed.
  bool finish() {
    flushRun();
    bool ok = painter_.end();
    writer_.reset();
    heap_.reset();
    return ok;
  }
  void drop() {
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    heap_.reset();
  }

 private:
  const StyleGlyphs &style(bool bold) const { return bold ? bold_ : regular_; }

  struct PendingRun {
    bool bold = false;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  void flushRun() {
    if (pending_.glyphs.isEmpty()) return;
    {
      QGlyphRun run;
      run.setRawFont(style(pending_.bold).raw);
      run.setGlyphIndexes(pending_.glyphs);
      run.setPositions(pending_.positions);
      painter_.drawGlyphRun(QPointF(0, 0), run);
    }
    // The run shared the lists; with it gone they are emptied in place and keep their
    // room for the next page.
    pending_.glyphs.resize(0);
    pending_.positions.resize(0);
  }

  QPageLayout layout_;
  int dpi_ = PdfDpi;
  int em_ = 0, width_ = 0, height_ = 0;
  std::optional<HeapKeptForDocument> heap_;  // before the writer: it outlives the writer's buffers
  std::optional<QPdfWriter> writer_;
  QPainter painter_;
  StyleGlyphs regular_, bold_;
  PendingRun pending_;
};

class PdfFileSurface : public PdfSurface {
 public:
  PdfFileSurface(QString path, const QPageLayout &layout) : PdfSurface(layout), file_(path), path_(std::move(path)) {}

  void open(const std::string &fontFamily) override {
    if (!file_.open(QIODevice::WriteOnly)) throw RunError::cannotWrite(path_);
    start(file_, QString::fromLatin1(fontFamily), PdfDpi);
  }
  void close() override {
    // QSaveFile commits even when its last buffered write failed (a full disk): flush and
    // check first, so that a truncated document never replaces the file.
    bool ok = finish() && file_.flush() && file_.error() == QFileDevice::NoError;
    if (!ok) file_.cancelWriting();
    if (!ok || !file_.commit()) throw RunError::cannotWrite(path_);
  }
  void abandon() override {
    drop();
    file_.cancelWriting();
  }

 private:
  QSaveFile file_;
  QString path_;
};

// A connection to the scheduler; it fails when the scheduler cannot be reached.
struct Scheduler {
  http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  Scheduler() {
    if (!http) throw printerError("Der Druckdienst ist nicht erreichbar");
  }
  ~Scheduler() { httpClose(http); }
  Scheduler(const Scheduler &) = delete;
  Scheduler &operator=(const Scheduler &) = delete;
};

struct Queue {
  std::string name;
  int dpi = PdfDpi;
  QSizeF paperMm;  // the queue's default paper; empty when the scheduler names none
};

// The queue to use, checked: it exists and accepts jobs. Its resolution is the scheduler's
// default for it, else that of a PDF file.
Queue checkedQueue(Scheduler &scheduler, const QString &target) {
  std::string name = target.toStdString();
  cups_dest_t *dest = cupsGetNamedDest(scheduler.http, name.empty() ? nullptr : name.c_str(), nullptr);
  if (!dest) {
    if (name.empty()) throw printerError("Es ist kein Standarddrucker eingerichtet");
    throw printerError("Der Drucker ", target, " ist nicht vorhanden");
  }
  Queue queue{dest->name, PdfDpi, {}};
  const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  bool refuses = accepting && std::string_view(accepting) != "true";
  if (cups_dinfo_t *info = cupsCopyDestInfo(scheduler.http, dest)) {
    if (ipp_attribute_t *resolution = cupsFindDestDefault(scheduler.http, dest, info, "printer-resolution")) {
      ipp_res_t units{};
      int y = 0;
      int x = ippGetResolution(resolution, 0, &y, &units);
      if (x > 0) queue.dpi = units == IPP_RES_PER_CM ? qRound(x * 2.54) : x;
    }
    // The scheduler's media-default, a PWG name such as "iso_a4_210x297mm" that holds its
    // size (cupsGetDestMediaDefault answers Letter for every queue here).
    if (ipp_attribute_t *media = cupsFindDestDefault(scheduler.http, dest, info, "media"))
      if (const char *name = ippGetString(media, 0, nullptr))
        if (pwg_media_t *size = pwgMediaForPWG(name); size && size->width > 0 && size->length > 0)
          queue.paperMm = QSizeF(size->width / 100.0, size->length / 100.0);  // hundredths of millimetres
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, dest);
  if (refuses) throw printerError("Der Drucker ", QString::fromStdString(queue.name), " nimmt keine Auftr\xE4ge an");
  return queue;
}

}  // namespace

// A document for a queue: drawn into a temporary PDF file, which the scheduler prints.
class QueueSurface : public PdfSurface {
 public:
  // `ownPaper`: the page is laid out on the queue's default paper, as its filters would
  // otherwise shrink or cut a page of another size.
  QueueSurface(const Printer &printer, const QPageLayout &layout, bool ownPaper)
      : PdfSurface(layout), printer_(printer), ownPaper_(ownPaper) {}

  // Checked before anything is drawn: an unknown queue must not become another one.
  void open(const std::string &fontFamily) override {
    Scheduler scheduler;
    Queue queue = checkedQueue(scheduler, printer_.target());
    queue_ = queue.name;
    if (ownPaper_ && !queue.paperMm.isEmpty()) setPaper(queue.paperMm);
    if (!file_.open()) throw RunError::cannotWrite(file_.fileTemplate());
    start(file_, QString::fromLatin1(fontFamily), queue.dpi);
  }
  void close() override {
    if (!finish() || !file_.flush() || file_.error() != QFileDevice::NoError)
      throw RunError::cannotWrite(file_.fileName());
    // The queue is checked again: it may have stopped taking jobs while the document grew.
    Scheduler scheduler;
    checkedQueue(scheduler, QString::fromStdString(queue_));
    std::string path = QFile::encodeName(file_.fileName()).toStdString();
    // The page is laid out on the queue's paper already: the filters neither shrink nor move
    // it (their automatic scaling fits a page that is a fraction of a point too large).
    cups_option_t *options = nullptr;
    const int count = cupsAddOption("print-scaling", "none", 0, &options);
    int id = cupsPrintFile2(scheduler.http, queue_.c_str(), path.c_str(), nullptr, count, options);
    cupsFreeOptions(count, options);
    if (id == 0) throw printerError("Der Auftrag wurde nicht angenommen: ", QString::fromUtf8(cupsLastErrorString()));
    printer_.lastJobId_ = id;
  }
  void abandon() override { drop(); }

 private:
  const Printer &printer_;
  bool ownPaper_;
  std::string queue_;
  QTemporaryFile file_;
};

namespace {
// Qt's print dialog as the setup dialog: it offers the queues and their properties and keeps
// the choice; nothing is printed from it, so it neither says "Drucken" nor asks for pages.
class SetupDialog : public QPrintDialog {
 public:
  SetupDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent) {
    setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  }
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    // The print dialog sets its caption and button anew each time it is shown.
    if (!visible) return;
    setWindowTitle(QStringLiteral("Druckereinrichtung"));
    if (auto *buttons = findChild<QDialogButtonBox *>())
      if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
};
}  // namespace

Printer &Printer::current() {
  static Printer printer;
  return printer;
}

Printer::Printer() { target_ = QString::fromLocal8Bit(qgetenv("LINKORB_PRINTER")); }
Printer::~Printer() = default;

void Printer::setTarget(const QString &target) { target_ = target; }

int Printer::dpi() const {
  if (target_.startsWith(PdfPrefix)) return PdfDpi;
  try {
    Scheduler scheduler;
    return checkedQueue(scheduler, target_).dpi;
  } catch (const RunError &) {
    return PdfDpi;  // the print itself reports the fault
  }
}

bool Printer::PrinterSetupDialog(QWidget *parent) {
  if (!setupPrinter_) setupPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter &printer = *setupPrinter_;
  if (target_.startsWith(PdfPrefix)) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target_.mid(PdfPrefix.size()));
  } else if (!target_.isEmpty()) {
    printer.setPrinterName(target_);
  }
  SetupDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
  if (ModalRunner::run(dialog) != QDialog::Accepted) return false;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    target_ = PdfPrefix + printer.outputFileName();
  else
    target_ = printer.printerName();
  return true;
}

QPageLayout Printer::pageLayout() const {
  if (setupPrinter_) return setupPrinter_->pageLayout();
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

std::unique_ptr<LineDevice> Printer::lineDevice() const {
  if (target_.startsWith(PdfPrefix))
    return std::make_unique<LineDevice>(std::make_unique<PdfFileSurface>(target_.mid(PdfPrefix.size()), pageLayout()));
  return std::make_unique<LineDevice>(std::make_unique<QueueSurface>(*this, pageLayout(), !setupPrinter_));
}

void loadQtTranslations() {
  static QTranslator translator;
  if (translator.isEmpty() &&
      translator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

}  // namespace platform
