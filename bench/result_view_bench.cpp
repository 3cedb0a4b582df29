// The main window's result list with a thousand and with a million listed lines: showing
// the window, which lays the list out, one refresh of a running search that publishes one
// more line, and moving through the list by keys.
#include "SyntheticCatalog.h"
#include "SyntheticWindow.h"
#include "mainwin/gui/TNetForm.h"
#include "search/ResultListModel.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QListView>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
using namespace mainwin;

// One window per size, kept for the run (a million rows take a while to load) and closed
// before the application ends.
std::map<std::size_t, std::unique_ptr<bench::SyntheticWindow>> &windows() {
  static std::map<std::size_t, std::unique_ptr<bench::SyntheticWindow>> instance;
  return instance;
}

// The window on a catalogue of `rows` rows, every row listed.
bench::SyntheticWindow &windowWith(std::size_t rows) {
  auto &window = windows()[rows];
  if (!window) {
    window = std::make_unique<bench::SyntheticWindow>(rows);
    TNetForm &form = *window->form;
    form.Results.clear();
    for (std::size_t row = 0; row < form.Catalog.count(); ++row) form.Results.append(form.Catalog, row);
    form.ResultModel->publishReset();
    QCoreApplication::processEvents();
  }
  return *window;
}

// Shows the hidden window whose list was reset meanwhile, as start-up shows it after the
// first search, until the list is painted.
void BM_ShowMainWindow(benchmark::State &state) {
  TNetForm &form = *windowWith(std::size_t(state.range(0))).form;
  for (auto _ : state) {
    state.PauseTiming();
    form.hide();
    form.ResultModel->publishReset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form.show();
    QCoreApplication::processEvents();
    form.ListBox1->viewport()->repaint();
  }
  state.counters["lines"] = double(form.ListBox1->model()->rowCount());
}

// One refresh of a running search: the index gained a line, the model publishes it and
// the view lays itself out and paints.
void BM_PublishAppended(benchmark::State &state) {
  TNetForm &form = *windowWith(std::size_t(state.range(0))).form;
  form.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t last = form.Results.ResultCount() - 1;
    const std::size_t row = form.Results.rowAt(last);
    form.Results.removeLine(form.Catalog, last, false);
    form.ResultModel->publishRemoved(int(last));
    QCoreApplication::processEvents();
    form.Results.append(form.Catalog, row);
    state.ResumeTiming();
    form.ResultModel->publishAppended();
    QCoreApplication::processEvents();
    form.ListBox1->viewport()->repaint();
  }
  state.counters["lines"] = double(form.ListBox1->model()->rowCount());
}

// Moving through the list by keys: End, Page Up, Home, Page Down, each scrolling the list.
void BM_ListKeys(benchmark::State &state) {
  TNetForm &form = *windowWith(std::size_t(state.range(0))).form;
  form.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    for (Qt::Key key : {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown}) {
      QTest::keyClick(form.ListBox1, key);
      form.ListBox1->viewport()->repaint();
    }
  }
  state.counters["line"] = double(form.ListBox1->currentIndex().row());
}

// The floor the session is measured against: counting the lines of the catalogue file.
void BM_WcLines(benchmark::State &state) {
  const std::string command = "wc -l " + bench::syntheticCatalogPath(bench::benchRows()) + " > /dev/null";
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("wc failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_WcLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void sizes(benchmark::internal::Benchmark *b) {
  b->Arg(1000)->Arg(std::int64_t(bench::benchRows()))->Unit(benchmark::kMillisecond)->Iterations(20);
}
BENCHMARK(BM_ShowMainWindow)->Apply(sizes);
BENCHMARK(BM_PublishAppended)->Apply(sizes);
BENCHMARK(BM_ListKeys)->Apply(sizes);

}  // namespace

int main(int argc, char **argv) {
  return bench::runWindowBenchmarks(argc, argv, [] { windows().clear(); });
}
