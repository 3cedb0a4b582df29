// A full search pass for each criterion over a million rows, `grep -c -i` for the same
// text over the catalogue file, the first keystroke in the main window's search field
// until its result is painted, the search that start-up runs, and its event steps.
#include "SyntheticCatalog.h"
#include "SyntheticWindow.h"
#include "catalog/CatalogFile.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/ProgramDir.h"
#include "platform/gui/Busy.h"
#include "platform/gui/EventStep.h"
#include "platform/gui/ModalRunner.h"
#include "search/SearchCriteria.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {
const std::size_t Rows = bench::benchRows();
using namespace mainwin;

struct Loaded {
  catalog::Catalog catalogue;
  catalog::CategoryTable languages, branches;
  Loaded() {
    catalog::AnbieterRead(bench::syntheticCatalogPath(Rows), catalogue, nullptr);
    for (const char *code : {"D", "E", "F", "I", "J", "N", "S"}) languages.append(code, code);
    for (const char *code : {"AV", "BF", "BH", "BI", "CO", "EK", "FZ", "GE", "HS", "JK",
                             "KK", "MU", "NA", "OD", "PG", "RE", "SP", "SU", "TK", "UN"})
      branches.append(code, code);
  }
};
Loaded &loaded() {
  static Loaded instance;
  return instance;
}

void BM_SearchPass(benchmark::State &state) {
  Loaded &data = loaded();
  SearchQuery query;
  query.criterion = int(state.range(0));
  switch (query.criterion) {
    case CritAtoZ:
      query.selection = 0;
      break;
    case CritName:
      query.searchText = "netz";
      break;
    case CritAddress:
      query.searchText = "example.de/99";
      break;
    case CritBranch:
      query.selection = 4;
      break;
    case CritLanguage:
      query.selection = 0;
      break;
    case CritInfo:
      query.searchText = "wetter";
      break;
    case CritFavourites:
      query.profileName = "Standard";
      break;
  }
  std::size_t hits = 0;
  for (auto _ : state) {
    ResultIndex index;
    RowMatcher matcher(query, data.languages, data.branches);
    for (std::size_t row = 0; row < data.catalogue.count(); ++row) {
      data.catalogue.setResultLine(row, -1);
      if (matcher.matches(data.catalogue, row)) index.append(data.catalogue, row);
    }
    hits = index.ResultCount();
  }
  state.SetLabel(criterionCaption(query.criterion));
  state.counters["hits"] = double(hits);
}
BENCHMARK(BM_SearchPass)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GrepCountIgnoreCase(benchmark::State &state) {
  // Output to a file: grep stops at the first match when it writes to /dev/null.
  std::string command =
      "grep -c -i netz " + bench::syntheticCatalogPath(Rows) + " > " + bench::syntheticCatalogPath(Rows) + ".grep";
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("grep failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_GrepCountIgnoreCase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstKeystrokeInWindow(benchmark::State &state) {
  bench::SyntheticWindow window(Rows);
  TNetForm &form = *window.form;
  form.ComboBox1->setCurrentIndex(CritName);
  form.Edit1->setFocus();
  for (auto _ : state) {
    state.PauseTiming();
    {
      QSignalBlocker block(form.Edit1);
      form.Edit1->clear();
    }
    QCoreApplication::processEvents();
    state.ResumeTiming();
    QTest::keyClick(form.Edit1, Qt::Key_Q);
    form.ListBox1->viewport()->repaint();
  }
  state.counters["lines"] = double(form.ResultCount());
}
BENCHMARK(BM_FirstKeystrokeInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The search that start-up runs ("A - Z", "A.."), in the window with its event steps.
void BM_FirstSearchInWindow(benchmark::State &state) {
  bench::SyntheticWindow window(Rows);
  TNetForm &form = *window.form;
  for (auto _ : state) form.FormActivate();
  state.counters["lines"] = double(form.ResultCount());
}
BENCHMARK(BM_FirstSearchInWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// The 10,000 event steps of a search over a million rows with nothing pending: as the
// search takes them, and as plain passes through the event loop.
void BM_IdleEventSteps(benchmark::State &state) {
  bench::SyntheticWindow window(1000);
  bool plain = state.range(0) == 1;
  for (auto _ : state) {
    platform::EventStep step;
    for (int i = 0; i < 10000; ++i) plain ? platform::processPendingEvents() : step.run();
  }
  state.SetLabel(plain ? "processPendingEvents" : "EventStep");
}
BENCHMARK(BM_IdleEventSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv) { return bench::runWindowBenchmarks(argc, argv); }
