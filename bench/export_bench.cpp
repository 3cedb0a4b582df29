// The export of all favourites (LINKORB.HTM) from catalogues whose rows carry favourites as a
// user's do: 43 % of the rows in one of 3 profiles, and the same rows in one of 300. Each
// beside its floor in the same run: `cat` of the written file into a new one plus `sync` of
// that. At 200,000 and 1,000,000 rows, and 1,000 rows for the cost that does not grow; with
// the peak memory the export takes over the loaded catalogue.
#include "ProcessFigures.h"
#include "SyntheticCatalog.h"
#include "browser/BookmarkExport.h"
#include "catalog/CatalogFile.h"

#include <malloc.h>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {
using bench::Favourites;
using bench::resetPeak;
using bench::secondsOf;
using bench::statusBytes;

std::string scratch(const std::string &name) {
  return (std::filesystem::temp_directory_path() / "linkorb-bench" / name).string();
}

// The catalogue and its profiles as start-up leaves them; one at a time, so that the peak
// of one export is not raised by another catalogue.
struct Loaded {
  catalog::Catalog catalog;
  favourites::ProfileList profiles;
};
Loaded &loaded(std::size_t rows, Favourites favourites) {
  static std::size_t loadedRows = 0;
  static Favourites loadedFavourites = Favourites::Sparse;
  static std::unique_ptr<Loaded> data;
  if (!data || loadedRows != rows || loadedFavourites != favourites) {
    data.reset();
    data = std::make_unique<Loaded>();
    catalog::ProfileTallies tallies;
    catalog::AnbieterRead(bench::syntheticCatalogPath(rows, favourites), data->catalog, &tallies);
    data->profiles.clear();
    data->profiles.addEntry("Standard;0");
    data->profiles.PrivComboAddTallies(tallies);
    loadedRows = rows;
    loadedFavourites = favourites;
  }
  return *data;
}

std::size_t rowsOf(const benchmark::State &state) {
  // range(0): 0 the catalogue size of the run, 1 a fifth of it, 2 a thousand rows.
  const std::size_t rows = bench::benchRows();
  return state.range(0) == 0 ? rows : state.range(0) == 1 ? rows / 5 : 1'000;
}

std::string exportPath(std::size_t rows, Favourites favourites) {
  return scratch("Linkorb-" + std::to_string(rows) + "-" + bench::favouritesName(favourites) + ".htm");
}

void BM_ExportFavourites(benchmark::State &state) {
  const std::size_t rows = rowsOf(state);
  const auto favourites = Favourites(state.range(1));
  Loaded &data = loaded(rows, favourites);
  const std::string path = exportPath(rows, favourites);
  double peak = 0;
  for (auto _ : state) {
    ::malloc_trim(0);  // memory that the load gave back does not hide the export's own
    const double base = statusBytes("VmRSS");
    resetPeak();
    if (!browser::writeFavouritesFile(path, data.catalog, data.profiles, "1234567890"))
      state.SkipWithError("export failed");
    peak = std::max(peak, statusBytes("VmHWM") - base);
  }
  state.counters["rows"] = double(rows);
  state.counters["profiles"] = double(data.profiles.size());
  state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
  state.counters["peak_over_catalogue_MB"] = peak / 1e6;
}

// The floor: the same bytes copied into a new file and synced.
void BM_CatAndSyncOfExport(benchmark::State &state) {
  const std::size_t rows = rowsOf(state);
  const auto favourites = Favourites(state.range(1));
  const std::string path = exportPath(rows, favourites);
  if (!std::filesystem::exists(path)) {
    Loaded &data = loaded(rows, favourites);
    browser::writeFavouritesFile(path, data.catalog, data.profiles, "1234567890");
  }
  const std::string copy = path + ".copy";
  const std::string command = "cat " + path + " > " + copy + " && sync " + copy;
  for (auto _ : state) {
    std::filesystem::remove(copy);
    state.SetIterationTime(secondsOf(command));
  }
  state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
}

// Few and Many side by side at each size, the floor after each export.
void sizesAndVariants(benchmark::internal::Benchmark *b) {
  for (int size : {2, 1, 0})
    for (Favourites f : {Favourites::Few, Favourites::Many}) b->Args({size, int(f)});
  b->ArgNames({"size", "favourites"});
}
BENCHMARK(BM_ExportFavourites)->Apply(sizesAndVariants)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CatAndSyncOfExport)
    ->Apply(sizesAndVariants)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
