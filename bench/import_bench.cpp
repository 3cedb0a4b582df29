// The bookmark import of 10,000 browser bookmarks into the loaded million-row catalogue,
// from the file opened to its last change, once from an HTML export and once from a Firefox
// places.sqlite; beside it `wc -l` on the same file and, where it is installed, Debian's buku
// importing the same HTML file into an empty database.
#include "SyntheticBookmarks.h"
#include "SyntheticCatalog.h"
#include "browser/BookmarkFile.h"
#include "browser/BookmarkImport.h"
#include "browser/BrowserStores.h"
#include "catalog/CatalogFile.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QString>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
// Fixed here and not taken from benchRows(), so LINKORB_BENCH_ROWS does not change these
// benchmarks.
constexpr std::size_t Rows = 1'000'000;
// The file names in BookmarkFiles spell this number out and have to change with it.
constexpr std::size_t Bookmarks = 10'000;

std::string benchDir() {
  std::string dir = (std::filesystem::temp_directory_path() / "linkorb-bench").string();
  std::filesystem::create_directories(dir);
  return dir;
}

void loadCatalogue(catalog::Catalog &catalogue) {
  catalog::AnbieterRead(bench::syntheticCatalogPath(Rows), catalogue, nullptr);
}

// Every 997th row's address, a thousand of them.
std::vector<std::string> catalogueAddresses(const catalog::Catalog &catalogue) {
  std::vector<std::string> out;
  // The thousandth address comes from row 996,003, still inside the million, so it is the size
  // limit that ends the loop.
  for (std::size_t row = 0; row < catalogue.count() && out.size() < 1000; row += 997)
    out.emplace_back(catalogue.get(row, catalog::Field::Address));
  return out;
}

// The same 10,000 bookmarks as an HTML export and as a Firefox profile's database.
struct BookmarkFiles {
  std::string html = benchDir() + "/bookmarks-10000.html";
  std::string places = benchDir() + "/places-10000.sqlite";
  BookmarkFiles() {
    catalog::Catalog catalogue;
    loadCatalogue(catalogue);
    // 1000 of 10,000 means that every tenth bookmark takes a catalogue address, which gives the
    // import known addresses to meet as well as new ones.
    auto bookmarks = bench::makeSyntheticBookmarks(Bookmarks, catalogueAddresses(catalogue), 1000);
    bench::writeBookmarkHtml(html, bookmarks);
    bench::writePlacesDatabase(places, bookmarks);
  }
};
const BookmarkFiles &bookmarkFiles() {
  // Built on the first call, which loads a whole catalogue. The benchmarks therefore fetch their
  // path before their loop, where this work is not timed.
  static BookmarkFiles files;
  return files;
}
const std::string &bookmarkFile() { return bookmarkFiles().html; }

// The resident set's high-water mark in kB; reset to the current size by clearPeak().
long peakKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    // Skips the value and unit, so that the next read starts at a key again.
    status.ignore(1 << 16, '\n');
  }
  return 0;
}
long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}
void clearPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The time includes starting the shell. A non-zero exit status gives -1 instead of a time.
double secondsOf(const std::string &command) {
  auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WcLinesBookmarks(benchmark::State &state) {
  const std::string &path = bookmarkFile();
  for (auto _ : state) state.SetIterationTime(secondsOf("wc -l " + path + " > /dev/null"));
  state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_WcLinesBookmarks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WcLinesCatalogue(benchmark::State &state) {
  std::string path = bench::syntheticCatalogPath(Rows);
  for (auto _ : state) state.SetIterationTime(secondsOf("wc -l " + path + " > /dev/null"));
}
BENCHMARK(BM_WcLinesCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The import from the file opened to the last change, into a freshly loaded catalogue.
template <typename Read>
void importIntoMillion(benchmark::State &state, Read read) {
  browser::ImportCounts counts;
  long addedKb = 0;
  for (auto _ : state) {
    // The import changes the catalogue, so each pass loads its own; otherwise the second would
    // start from the result of the first. The load stays outside the measured time.
    catalog::Catalog catalogue;
    loadCatalogue(catalogue);
    // The order matters: the resident size is taken after the load, then the peak is reset to it,
    // so that the difference below covers the read and the import but not the memory peak of
    // loading.
    long before = residentKb();
    clearPeak();
    auto start = std::chrono::steady_clock::now();
    std::vector<browser::Bookmark> bookmarks = read();
    counts = browser::ImportBookmarks(catalogue, bookmarks, browser::NameOption::KeepCatalogue, {});
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Keeps the highest growth of the passes, while the counts reported below are those of the
    // last pass.
    addedKb = std::max(addedKb, peakKb() - before);
  }
  state.counters["read"] = double(counts.read);
  state.counters["added"] = double(counts.added);
  // Kilobytes divided by 1024, whereas file_MB counts in millions of bytes.
  state.counters["peak_added_MB"] = double(addedKb) / 1024;
}

void BM_ImportHtmlIntoMillion(benchmark::State &state) {
  const QString path = QString::fromStdString(bookmarkFiles().html);
  // Reading the file and parsing it both happen inside the callback, and so within the measured
  // time.
  importIntoMillion(state, [&] { return browser::parseBookmarkHtml(browser::readWholeFile(path)).bookmarks; });
}
BENCHMARK(BM_ImportHtmlIntoMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportPlacesIntoMillion(benchmark::State &state) {
  const QString path = QString::fromStdString(bookmarkFiles().places);
  importIntoMillion(state, [&] {
    // The result is a local whose list is moved out on return, which spares a copy that would
    // count towards both time and peak.
    browser::StoreBookmarks store = browser::readFirefoxPlaces(path);
    if (!store.failure.isEmpty()) state.SkipWithError("places.sqlite unreadable");
    return std::move(store.bookmarks);
  });
}
BENCHMARK(BM_ImportPlacesIntoMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The reads alone, without the catalogue: where the two imports differ.
void BM_ReadHtml(benchmark::State &state) {
  const QString path = QString::fromStdString(bookmarkFiles().html);
  // No manual time here: the library times the whole pass, including the release of the parsed
  // bookmarks. Handing over the size keeps the work from being optimised away.
  for (auto _ : state)
    benchmark::DoNotOptimize(browser::parseBookmarkHtml(browser::readWholeFile(path)).bookmarks.size());
}
BENCHMARK(BM_ReadHtml)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReadPlaces(benchmark::State &state) {
  const QString path = QString::fromStdString(bookmarkFiles().places);
  for (auto _ : state) benchmark::DoNotOptimize(browser::readFirefoxPlaces(path).bookmarks.size());
}
BENCHMARK(BM_ReadPlaces)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BukuImport(benchmark::State &state) {
  if (std::system("command -v buku > /dev/null 2>&1") != 0) {
    state.SkipWithError("buku is not installed");
    // After SkipWithError the loop makes no pass; it is there only so that the state is iterated
    // before the return.
    for (auto _ : state) {
    }
    return;
  }
  const std::string &path = bookmarkFile();
  for (auto _ : state) {
    std::string data = benchDir() + "/buku-data";
    // Each pass starts from an empty data directory, since bookmarks left from the pass before
    // would change the work. Clearing it is not timed.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The variable is set for buku alone and points it at the scratch directory, away from the
    // user's own bookmarks. Three "n" lines are piped in as answers. The exit status of the
    // pipeline is that of buku, its last command.
    std::string command = "printf 'n\\nn\\nn\\n' | XDG_DATA_HOME=";
    command += data;
    command += " buku --nostdin --np -i ";
    command += path;
    command += " > /dev/null 2>&1";
    state.SetIterationTime(secondsOf(command));
  }
  rusage usage{};
  // Gives the largest resident size of any single child waited for so far, in kB on Linux. It is
  // not a sum, and it also covers shells and wc runs started earlier in the process.
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_BukuImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
