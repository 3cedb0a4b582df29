// Loading, saving, inserting, deleting and changing rows on a catalogue of a million rows,
// beside the time `wc -l` takes on the same file; and what syncing a saved file costs.
#include "SyntheticCatalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/ProfileList.h"
#include "favourites/ProfileEdits.h"
#include "platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>

namespace {
const std::size_t Rows = bench::benchRows();

double secondsOf(const std::string &command) {
  auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The read and its floor run on the catalogue of LINKORB_BENCH_FAVOURITES (see the README).
void BM_WcLines(benchmark::State &state) {
  std::string path = bench::syntheticCatalogPath(Rows, bench::benchFavourites());
  for (auto _ : state) state.SetIterationTime(secondsOf("wc -l " + path + " > /dev/null"));
  state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_WcLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The catalogue is given back outside the timed part: the read alone is timed.
void BM_AnbieterRead(benchmark::State &state) {
  std::string path = bench::syntheticCatalogPath(Rows, bench::benchFavourites());
  for (auto _ : state) {
    auto catalogue = std::make_unique<catalog::Catalog>();
    // The read as start-up does it: the rows, and their profiles counted into the list.
    catalog::ProfileTallies tallies;
    catalog::AnbieterRead(path, *catalogue, &tallies);
    favourites::ProfileList profiles;
    profiles.addEntry("Standard;0");
    profiles.PrivComboAddTallies(tallies);
    benchmark::DoNotOptimize(profiles.size());
    if (catalogue->count() != Rows) state.SkipWithError("wrong row count");
    state.PauseTiming();
    catalogue.reset();
    state.ResumeTiming();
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

// The same save into a file system in memory (/dev/shm): the program's own part of a save,
// without the disk.
void BM_AnbieterWriteInMemory(benchmark::State &state) {
  if (!std::filesystem::is_directory("/dev/shm")) return state.SkipWithError("no /dev/shm");
  catalog::Catalog catalogue;
  catalog::AnbieterRead(bench::syntheticCatalogPath(Rows), catalogue, nullptr);
  const std::string out = "/dev/shm/linkorb-bench-NETLISTE.TXT";
  for (auto _ : state) catalog::AnbieterWrite(out, catalogue);
  std::filesystem::remove(out);
}
BENCHMARK(BM_AnbieterWriteInMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

// The sync that every save does before and after it puts the new file in place, timed
// alone: the saved catalogue is written without it, then its data and its directory are
// synced.
void BM_SyncOfTheSavedCatalogue(benchmark::State &state) {
  std::string path = bench::syntheticCatalogPath(Rows);
  catalog::Catalog catalogue;
  catalog::AnbieterRead(path, catalogue, nullptr);
  std::string saved = path + ".saved";
  catalog::AnbieterWrite(saved, catalogue);
  std::string bytes;
  {
    std::ifstream in(saved, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string out = path + ".unsynced";
  for (auto _ : state) {
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t done = 0; done < bytes.size();) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    auto start = std::chrono::steady_clock::now();
    ::fsync(fd);
    platform::syncDirectoryOf(out);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ::close(fd);
  }
  state.counters["file_MB"] = double(bytes.size()) / 1e6;
  std::filesystem::remove(out);
  std::filesystem::remove(saved);
}
BENCHMARK(BM_SyncOfTheSavedCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// Ten passes over the profiles field, as "add all listed to a profile" and deleting the
// profile make them: the catalogue's memory after them beside its memory after the load.
void BM_SetTenPassesOverTheProfiles(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::size_t> rows(Rows);
    std::iota(rows.begin(), rows.end(), std::size_t(0));
    double before = residentMegabytes();
    auto catalogue = std::make_unique<catalog::Catalog>();
    catalog::AnbieterRead(bench::syntheticCatalogPath(Rows), *catalogue, nullptr);
    double afterLoad = residentMegabytes() - before;
    if (catalogue->count() != Rows) state.SkipWithError("wrong row count");
    favourites::ProfileList profiles;
    profiles.clear();
    profiles.addEntry("Standard;0");
    state.ResumeTiming();
    for (int pass = 0; pass < 10; ++pass) {
      if (pass % 2 == 0)
        favourites::addToProfile(*catalogue, profiles, rows, "Reisen");
      else
        favourites::deleteProfile(*catalogue, profiles, "Reisen");
    }
    state.PauseTiming();
    double afterPasses = residentMegabytes() - before;
    state.counters["load_MB"] = afterLoad;
    state.counters["after_10_passes_MB"] = afterPasses;
    state.counters["ratio"] = afterPasses / afterLoad;
    catalogue.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetTenPassesOverTheProfiles)->Unit(benchmark::kMillisecond)->Iterations(1);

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
