// The whole catalogue printed to a PDF file at 200,000 and 1,000,000 rows, beside
// texttopdf on the same lines and `wc -l` on them; with the peak memory the print takes
// over the loaded catalogue.
#include "ProcessFigures.h"
#include "SyntheticCatalog.h"
#include "catalog/CatalogFile.h"
#include "platform/Ansi.h"
#include "platform/gui/Printer.h"
#include "print/CatalogPrint.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {
using bench::resetPeak;
using bench::secondsOf;
using bench::statusBytes;
// Run by absolute path, so BM_TextToPdfSameLines needs the filter installed at this place.
const char *const TextToPdf = "/usr/lib/cups/filter/texttopdf";

// Only builds the path; the directory must exist before a file in it is opened for writing.
std::string scratch(const std::string &name) {
  return (std::filesystem::temp_directory_path() / "linkorb-bench" / name).string();
}

catalog::Catalog &loaded(std::size_t rows) {
  // One catalogue at a time, so that the peak of the larger one is not raised by the other.
  static std::size_t loadedRows = 0;
  static std::unique_ptr<catalog::Catalog> catalogue;
  if (!catalogue || loadedRows != rows) {
    // The old catalogue is freed before the new one is built, so the two never share memory. A
    // reference returned earlier is invalid once another row count is asked for.
    catalogue.reset();
    catalogue = std::make_unique<catalog::Catalog>();
    catalog::AnbieterRead(bench::syntheticCatalogPath(rows), *catalogue, nullptr);
    loadedRows = rows;
  }
  return *catalogue;
}

// Shared by the PDF print and the text file, so both get their lines from the same request.
print::CatalogPrintRequest wholeCatalogue() {
  print::CatalogPrintRequest request;
  request.scope = print::PrintScope::WholeCatalog;
  request.marginText = "5";
  return request;
}

// The job's lines as a UTF-8 text file, one line each (texttopdf reads UTF-8).
struct TextSink : platform::LineSink {
  std::ofstream out;
  std::size_t lines = 0;
  explicit TextSink(const std::string &path) : out(path, std::ios::binary) {}
  void begin(const std::string &) override {}
  void line(std::string_view text) override {
    // The printed text arrives in the ANSI code page and passes through a QString to become UTF-8.
    out << platform::fromAnsi(text).toStdString() << '\n';
    ++lines;
  }
  void setBold(bool) override {}
  void end() override {}
};

std::string linesFile(std::size_t rows) {
  std::string path = scratch("print-" + std::to_string(rows) + ".utf8.txt");
  // A file that is not empty is reused from an earlier run, so delete it after changing what is
  // printed. The existence test comes first because file_size throws for a missing file.
  if (!std::filesystem::exists(path) || std::filesystem::file_size(path) == 0) {
    TextSink sink(path);
    print::PrintCatalog(sink, loaded(rows), wholeCatalogue());
  }
  return path;
}

void BM_PrintCatalogToPdf(benchmark::State &state) {
  const auto rows = std::size_t(state.range(0));
  catalog::Catalog &catalogue = loaded(rows);
  const std::string pdf = scratch("print-" + std::to_string(rows) + ".pdf");
  platform::Printer::current().setTarget(QStringLiteral("pdf:") + QString::fromStdString(pdf));
  int pages = 0;
  double peak = 0;
  for (auto _ : state) {
    // The base is read with the catalogue already loaded, and the peak is reset before the device
    // exists. With 400 MB resident before and a high mark of 430 MB, the print counts for 30 MB.
    const double base = statusBytes("VmRSS");
    resetPeak();
    auto device = platform::Printer::current().lineDevice();
    print::PrintCatalog(*device, catalogue, wholeCatalogue());
    pages = device->pages();
    peak = statusBytes("VmHWM") - base;
  }
  state.counters["rows"] = double(rows);
  state.counters["pages"] = pages;
  state.counters["peak_over_catalogue_MB"] = peak / 1e6;
  // Read after the loop, when the device has gone out of scope.
  state.counters["pdf_MB"] = double(std::filesystem::file_size(pdf)) / 1e6;
}
BENCHMARK(BM_PrintCatalogToPdf)->Arg(200'000)->Arg(1'000'000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_TextToPdfSameLines(benchmark::State &state) {
  // Fetched before the loop, so writing the text file is not timed.
  const std::string text = linesFile(std::size_t(state.range(0)));
  const std::string pdf = text + ".texttopdf.pdf";
  std::string command = TextToPdf;
  // The quoted empty argument holds its place in the filter's argument list, so that the file name
  // stays the sixth argument.
  command += " 1 bench lines 1 '' " + text;
  // The filter writes the PDF to its standard output.
  command += " > " + pdf;
  for (auto _ : state) state.SetIterationTime(secondsOf(command));
  state.counters["pdf_MB"] = double(std::filesystem::file_size(pdf)) / 1e6;
}
BENCHMARK(BM_TextToPdfSameLines)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_WcLinesSameLines(benchmark::State &state) {
  // The same text file that texttopdf reads, so both figures refer to the same lines.
  const std::string text = linesFile(std::size_t(state.range(0)));
  for (auto _ : state) state.SetIterationTime(secondsOf("wc -l " + text));
}
BENCHMARK(BM_WcLinesSameLines)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
  // Has to precede the QApplication, which picks its platform plugin while it is constructed; with
  // offscreen no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
