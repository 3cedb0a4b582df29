// The address check over 10,000 addresses on 500 host names, 5 % of them never answering,
// against a local server on a thread of its own (host names through the resolver seam, to
// loopback addresses). Reports the wall time beside the time limit and the resident
// memory before and after each run: a second run on the same process must not grow it.
//   dead hosts:  the 5 % are every address of 25 hosts that never answer
//   scattered:   the 5 % are one address in 20 on each of 500 hosts that answer otherwise
//                (its limit is 1 s: 500 such waits fill the 32 places for 500 / 32 limits)
// LINKORB_BENCH_ROWS sets the number of addresses (the test command's small run).
#include "LocalHttpServer.h"
#include "MapResolver.h"
#include "linkcheck/LinkChecker.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>

namespace {
using namespace testing_support;

std::size_t addressCount() {
  const char *rows = std::getenv("LINKORB_BENCH_ROWS");
  return rows ? std::size_t(std::strtoul(rows, nullptr, 10)) : 10'000;
}

double residentMiB() {
  std::ifstream status("/proc/self/statm");
  long pages = 0, resident = 0;
  status >> pages >> resident;
  return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

// The server lives on its own thread, so that the check's event loop carries only the check.
class ServerThread {
 public:
  explicit ServerThread(const QList<QHostAddress> &addresses) {
    std::promise<std::vector<quint16>> ports;
    auto portsReady = ports.get_future();
    thread_.reset(QThread::create([this, addresses, &ports] {
      LocalHttpServer server(addresses);
      server.setRecording(false);
      server.route("/page", HttpAnswer{});
      server.route("/hang", HttpAnswer{HttpAnswer::Hang, 0, {}, {}});
      std::vector<quint16> list;
      for (int i = 0; i < server.listeners(); ++i) list.push_back(server.port(i));
      ports.set_value(list);
      QEventLoop loop;
      stop_ = &loop;
      loop.exec();
    }));
    thread_->start();
    ports_ = portsReady.get();
  }
  ~ServerThread() {
    QMetaObject::invokeMethod(stop_, &QEventLoop::quit, Qt::QueuedConnection);
    thread_->wait();
  }
  quint16 port(int listener) const { return ports_[std::size_t(listener)]; }

 private:
  std::unique_ptr<QThread> thread_;
  std::vector<quint16> ports_;
  QEventLoop *stop_ = nullptr;
};

void runCheck(benchmark::State &state, bool deadHosts) {
  const std::size_t count = addressCount();
  const int timeLimitMs = count >= 10'000 ? (deadHosts ? 10'000 : 1'000) : 500;
  const int hosts = 500;
  QList<QHostAddress> loopbacks;
  for (int i = 1; i <= 8; ++i) loopbacks << QHostAddress(QStringLiteral("127.0.0.%1").arg(i));
  ServerThread server(loopbacks);
  auto resolver = std::make_shared<MapResolver>();
  std::vector<std::string> addresses;
  std::size_t hanging = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int host = int(i % hosts), listener = host % int(loopbacks.size());
    const QString name = QStringLiteral("host%1.test").arg(host);
    resolver->add(name, loopbacks[listener]);
    // Dead hosts: every 20th host. Scattered: the last of every 20 addresses of a host.
    const bool hangs = deadHosts ? host % 20 == 0 : (i / hosts) % 20 == 19;
    hanging += hangs;
    addresses.push_back("http://" + name.toStdString() + ":" + std::to_string(server.port(listener)) +
                        (hangs ? "/hang?" : "/page?") + std::to_string(i));
  }
  double firstResident = 0, lastGrowth = 0;
  for (auto _ : state) {
    const double before = residentMiB();
    if (firstResident == 0) firstResident = before;
    linkcheck::CheckOptions options;
    options.allowLocal = true;
    options.timeLimitMs = timeLimitMs;
    linkcheck::LinkChecker checker(options, resolver);
    std::size_t failed = 0;
    bool ended = false;
    QObject::connect(&checker, &linkcheck::LinkChecker::checked,
                     [&](std::size_t, const linkcheck::CheckRecord &r) { failed += linkcheck::isFailure(r.state); });
    QObject::connect(&checker, &linkcheck::LinkChecker::finished, [&] { ended = true; });
    QElapsedTimer clock;
    clock.start();
    checker.start(addresses);
    QEventLoop loop;
    QObject::connect(&checker, &linkcheck::LinkChecker::finished, &loop, &QEventLoop::quit);
    if (!ended) loop.exec();
    const double seconds = double(clock.elapsed()) / 1000.0;
    state.SetIterationTime(seconds);
    lastGrowth = residentMiB() - before;
    state.counters["seconds"] = seconds;
    state.counters["limit_plus_10s"] = timeLimitMs / 1000.0 + 10;
    state.counters["failed"] = double(failed);
    state.counters["hanging"] = double(hanging);
  }
  state.counters["rss_start_MiB"] = firstResident;
  state.counters["rss_end_MiB"] = residentMiB();
  state.counters["rss_growth_last_run_MiB"] = lastGrowth;
  state.SetLabel(std::to_string(count) + " addresses, limit " + std::to_string(timeLimitMs) + " ms");
}

void BM_CheckDeadHosts(benchmark::State &state) { runCheck(state, true); }
void BM_CheckScatteredHangs(benchmark::State &state) { runCheck(state, false); }

BENCHMARK(BM_CheckDeadHosts)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_CheckScatteredHangs)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
