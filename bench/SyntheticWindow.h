#pragma once
// The main window on a synthetic catalogue, as the window benchmarks start it: a temporary
// program directory holding a link to the generated NETLISTE.TXT and settings without the
// welcome page; the window created, loaded and shown.
#include "SyntheticCatalog.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/ProgramDir.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace bench {

struct SyntheticWindow {
  QTemporaryDir dir;
  std::unique_ptr<mainwin::TNetForm> form;

  // `prepare` may put further files into the program directory before the window starts.
  template <typename Prepare>
  SyntheticWindow(std::size_t rows, Prepare prepare) {
    std::filesystem::create_symlink(syntheticCatalogPath(rows), file("NETLISTE.TXT"));
    std::ofstream(file("NTCONFIG.INI"), std::ios::binary) << "[KONFIGURATION]\r\nSplash-Anzeige=False\r\n";
    prepare(*this);
    platform::setProgramPath(file("linkorb"));
    qputenv("LINKORB_DRIVES", ("C=" + dir.path().toStdString()).c_str());
    form = std::make_unique<mainwin::TNetForm>();
    form->FormCreate();
    form->show();
    QCoreApplication::processEvents();
  }
  explicit SyntheticWindow(std::size_t rows) : SyntheticWindow(rows, [](SyntheticWindow &) {}) {}
  ~SyntheticWindow() {
    form->hide();
    platform::setProgramPath({});
  }
  SyntheticWindow(const SyntheticWindow &) = delete;
  SyntheticWindow &operator=(const SyntheticWindow &) = delete;

  std::string file(const char *name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

// The main() of a window benchmark: a QApplication on the offscreen platform unless another
// is asked for. `beforeExit` runs while the application still exists.
inline int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (beforeExit) beforeExit();
  return 0;
}

}  // namespace bench
