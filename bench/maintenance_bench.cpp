// The entry editor's row operations and the new-provider merge on a catalogue of a million
// rows, beside the time `wc -l` takes on the same file: merging 10,000 records (logic alone,
// through the dialog, into a catalogue out of name order), deleting every listed line of a
// 100,000-line result, and deleting one line of it beside a search pass for "Neu".
#include "SyntheticCatalog.h"
#include "SyntheticWindow.h"
#include "catalog/CatalogFile.h"
#include "maintenance/NetNeu.h"
#include "maintenance/RowOperations.h"
#include "maintenance/gui/TNeueAnbForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/ProgramDir.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"
#include "search/SearchCriteria.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {
// Times bulk changes to a catalogue of a million rows, with plain line counting of the same file
// as the yardstick. The benchmarks set their iteration times by hand, so loading the rows and
// building the result list stay outside the figures. The logic benchmarks load a bare catalogue
// and share one merge routine, while the others drive a real main window through a helper that
// supplies the merge file and answers the message boxes. Row and record counts are checked around
// the work, and a wrong count marks the run as failed.
constexpr std::size_t Rows = 1'000'000;
constexpr std::size_t Records = 10'000;
using Clock = std::chrono::steady_clock;
using catalog::Field;

// Gives seconds as a double, the unit SetIterationTime takes; the milliseconds in the report come
// from the Unit setting of the registration.
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_WcLines(benchmark::State &state) {
  // The output goes to /dev/null so that it does not mix with the benchmark report; the measured
  // time includes starting the shell.
  std::string command = "wc -l " + bench::syntheticCatalogPath(Rows) + " > /dev/null";
  for (auto _ : state) {
    auto start = Clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("wc failed");
    state.SetIterationTime(since(start));
  }
}
BENCHMARK(BM_WcLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 10,000 records with names spread over the whole catalogue.
const std::string &netNeuPath() {
  // The lambda runs at the first call in the process and later calls return the stored path. The
  // seed is fixed, so another run writes the same records again.
  static const std::string path = [] {
    std::string file = bench::syntheticCatalogPath(Rows) + ".netneu";
    std::mt19937 random(3);
    std::string text = "Neue Anbieter vom Verlag\r\n[ANBIETER+]\r\n";
    for (std::size_t i = 0; i < Records; ++i) {
      // A capital and four small letters. The generator yields unsigned values, so the remainder
      // stays in 0 to 25; nothing keeps two records from drawing the same name.
      std::string name(1, char('A' + random() % 26));
      for (int k = 0; k < 4; ++k) name += char('a' + random() % 26);
      text.append("N:").append(name).append(" Neu\r\nA:http://www.").append(name);
      text.append(".example.de/neu\r\nB:CO EK\r\nS:D\r\nI:Neu im Netz\r\nG:\r\n");
      // Records 0, 50, 100 up to 9,950 carry a P value, 200 of the 10,000; the rest have an empty
      // P line. The blank line ends the record.
      text += i % 50 == 0 ? "P:Neu\r\n\r\n" : "P:\r\n\r\n";
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }();
  return path;
}

// Clearing first lets one catalogue object serve several iterations without keeping the records
// merged before. The null pointer means that no profile tallies are collected, unlike in
// BM_DeleteAllListed.
void loadMillion(catalog::Catalog &catalogue) {
  catalogue.clear();
  catalog::AnbieterRead(bench::syntheticCatalogPath(Rows), catalogue, nullptr);
}

void mergeOnce(benchmark::State &state, catalog::Catalog &catalogue) {
  auto start = Clock::now();
  auto source = maintenance::OpenNetNeu(netNeuPath());
  // The file begins with a title line, so the reader has to be moved to the section header before
  // the records are read.
  if (!maintenance::SkipToHeader(*source)) state.SkipWithError("no header");
  std::size_t merged = maintenance::ReadNetNeu(catalogue, *source);
  state.SetIterationTime(since(start));
  // Checked after the time is taken, so the comparison is not part of the figure.
  if (merged != Records) state.SkipWithError("wrong record count");
}

void BM_MergeLogic(benchmark::State &state) {
  catalog::Catalog catalogue;
  for (auto _ : state) {
    // Reloading for each iteration keeps the starting size the same; otherwise the second merge
    // would meet the records of the first.
    loadMillion(catalogue);
    mergeOnce(state, catalogue);
  }
  state.counters["rows"] = double(catalogue.count());
}
BENCHMARK(BM_MergeLogic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MergeOutOfNameOrder(benchmark::State &state) {
  catalog::Catalog catalogue;
  for (auto _ : state) {
    // The rows of the million in a shuffled order.
    catalog::Catalog sorted;
    loadMillion(sorted);
    std::vector<std::size_t> order(sorted.count());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The engine is built anew with the same seed, so every iteration merges into the same
    // shuffled order. The vector holds each row number once, so the copy below loses and repeats
    // no row.
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    catalogue.clear();
    for (std::size_t row : order) catalogue.append(sorted.fields(row));
    mergeOnce(state, catalogue);
  }
}
BENCHMARK(BM_MergeOutOfNameOrder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The main window on the million rows, the message boxes answered at once.
struct Window {
  bench::SyntheticWindow window;
  // Must stay declared after window: members are initialised in declaration order, and this
  // pointer is taken from the finished window.
  mainwin::TNetForm *form;
  Window()
      : window(Rows,
               [](bench::SyntheticWindow &w) {
                 // Puts the generated file into the window's own directory under this name without
                 // copying it. The call throws if the name is already taken there.
                 std::filesystem::create_symlink(netNeuPath(), w.file("NETNEU.TXT"));
                 // A box that offers Yes is answered with Yes, any other with OK, so no box waits
                 // for a user. The responder is set on the service, not on this window, which is
                 // why the destructor clears it.
                 platform::MessageService::setResponder([](const platform::MessageBox &box) {
                   return (box.buttons & platform::MbYes) ? platform::MbYes : platform::MbOk;
                 });
               }),
        form(window.form.get()) {}
  ~Window() { platform::MessageService::clearResponder(); }
  // Every tenth row marked new, and the criterion "Neu" listing them: 100,000 lines.
  void listEveryTenthRow() {
    maintenance::DeleteNewAnb(form->Catalog);
    // Rows 0, 10, 20 up to 999,990, which makes 100,000.
    for (std::size_t row = 0; row < form->Catalog.count(); row += 10) maintenance::AddNeu(form->Catalog, row);
    // Setting a combo box to the index it already has emits no change signal, so on a repeated
    // call the search is started directly.
    if (form->ComboBox1->currentIndex() != mainwin::CritNew)
      form->ComboBox1->setCurrentIndex(mainwin::CritNew);
    else
      form->FormActivate();
  }
};

void BM_MergeThroughDialog(benchmark::State &state) {
  Window window;
  for (auto _ : state) {
    // The dialog is new in each iteration but the window is not reloaded, so the second and third
    // iterations merge the same records into a catalogue that has already taken them.
    maintenance::TNeueAnbForm dialog(*window.form);
    dialog.show();
    QCoreApplication::processEvents();
    auto start = Clock::now();
    dialog.OKButton->click();  // to the answered success box
    state.SetIterationTime(since(start));
  }
  state.counters["rows"] = double(window.form->Catalog.count());
}
BENCHMARK(BM_MergeThroughDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteAllListed(benchmark::State &state) {
  Window window;
  for (auto _ : state) {
    // The deletion removes rows, so the catalogue and the profile list are rebuilt each time. The
    // tallies are filled while reading and can be handed to the profile list only afterwards.
    window.form->Catalog.clear();
    window.form->ProfileList.clear();
    window.form->ProfileList.addEntry("Standard;0");
    catalog::ProfileTallies tallies;
    catalog::AnbieterRead(bench::syntheticCatalogPath(Rows), window.form->Catalog, &tallies);
    window.form->ProfileList.PrivComboAddTallies(tallies);
    window.listEveryTenthRow();
    if (window.form->ResultCount() != Rows / 10) state.SkipWithError("not 100,000 lines");
    auto start = Clock::now();
    window.form->AlleselektiertenAnbieterlschen1Click();
    state.SetIterationTime(since(start));
    // 1,000,000 rows less the 100,000 listed ones must leave 900,000.
    if (window.form->Catalog.count() != Rows - Rows / 10) state.SkipWithError("wrong row count");
  }
}
BENCHMARK(BM_DeleteAllListed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One line of the 100,000, beside a whole search pass for "Neu" on the same window.
void BM_DeleteOneLineAndNeuPass(benchmark::State &state) {
  Window window;
  window.listEveryTenthRow();
  double deleteSeconds = 0, passSeconds = 0;
  int deletes = 0, passes = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    window.form->FormActivate();
    passSeconds += since(start);
    ++passes;
    for (int i = 0; i < 5; ++i) {
      window.form->SelectLine(0);  // every later line is renumbered
      start = Clock::now();
      window.form->SubButtonClick();
      deleteSeconds += since(start);
      ++deletes;
    }
    state.SetIterationTime(since(start));
  }
  // Averages over all iterations: three passes and 15 deletions, five after each pass.
  state.counters["delete_ms"] = 1e3 * deleteSeconds / deletes;
  state.counters["neu_pass_ms"] = 1e3 * passSeconds / passes;
  state.counters["lines"] = double(window.form->ResultCount());
}
BENCHMARK(BM_DeleteOneLineAndNeuPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) { return bench::runWindowBenchmarks(argc, argv); }
