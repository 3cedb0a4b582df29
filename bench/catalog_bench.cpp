// Loading, saving, inserting and deleting on a catalogue of a million rows, beside the
// time `wc -l` takes on the same file.
#include "SyntheticCatalog.h"
#include "catalog/CatalogFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {
const std::size_t Rows = bench::benchRows();

double secondsOf(const std::string &command) {
  auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WcLines(benchmark::State &state) {
  std::string path = bench::syntheticCatalogPath(Rows);
  for (auto _ : state) state.SetIterationTime(secondsOf("wc -l " + path + " > /dev/null"));
  state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_WcLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnbieterRead(benchmark::State &state) {
  std::string path = bench::syntheticCatalogPath(Rows);
  for (auto _ : state) {
    catalog::Catalog catalogue;
    std::size_t profiles = 0;
    catalog::AnbieterRead(path, catalogue, [&](std::string_view) { ++profiles; });
    benchmark::DoNotOptimize(profiles);
    if (catalogue.count() != Rows) state.SkipWithError("wrong row count");
  }
}
BENCHMARK(BM_AnbieterRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnbieterWrite(benchmark::State &state) {
  std::string path = bench::syntheticCatalogPath(Rows);
  catalog::Catalog catalogue;
  catalog::AnbieterRead(path, catalogue, nullptr);
  std::string out = path + ".out";
  for (auto _ : state) catalog::AnbieterWrite(out, catalogue);
  std::filesystem::remove(out);
}
BENCHMARK(BM_AnbieterWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

catalog::Catalog &loadedMillion() {
  static catalog::Catalog catalogue;
  if (catalogue.count() == 0) catalog::AnbieterRead(bench::syntheticCatalogPath(Rows), catalogue, nullptr);
  return catalogue;
}

void BM_InsertAtRandomPlace(benchmark::State &state) {
  catalog::Catalog &catalogue = loadedMillion();
  std::mt19937 random(7);
  const catalog::ProviderEntry entry{"Neuer Anbieter", "http://neu.example.de", "CO", "D", "Info", "", ""};
  for (auto _ : state) catalogue.insert(random() % catalogue.count(), entry);
}
BENCHMARK(BM_InsertAtRandomPlace)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_DeleteAtRandomPlace(benchmark::State &state) {
  catalog::Catalog &catalogue = loadedMillion();
  std::mt19937 random(9);
  for (auto _ : state) catalogue.remove(random() % catalogue.count());
}
BENCHMARK(BM_DeleteAtRandomPlace)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
