// A whole session as a user meets it: start linkorb in a program directory that holds the
// catalogue, wait until its main window is on the screen, press Alt+X and wait for the
// program to end. Rounds run interleaved over a catalogue of a million rows, one of a
// thousand rows, and `wc -l` on the large file; every figure is the median over the rounds.
//
//   xvfb-run -s '-screen 0 1280x1024x24' build/bench/session_bench [ROUNDS]
//   xvfb-run -s '-screen 0 1280x1024x24' build/bench/session_bench --edge [ROUNDS]
//   LINKORB_BENCH_FAVOURITES=few xvfb-run -s '-screen 0 1280x1024x24' build/bench/session_bench
//   LINKORB_SESSION_BASELINE=/old/build/linkorb xvfb-run -s '-screen 0 1280x1024x24' build/bench/session_bench
//
// LINKORB_SESSION_BASELINE names other builds (separated by ':') whose unchanged sessions run
// in the same rounds, interleaved with this one's: on a shared machine only such a comparison holds.
//
// LINKORB_BENCH_FAVOURITES chooses the synthetic catalogue's favourites: "sparse" (one row
// in 50, the default), "few" (43 % of the rows in one of 3 profiles) or "many" (the same
// rows in one of 300).
//
// With --edge it times files whose cost once grew with the square of their size (a line
// of 200 MB, 40,000 profile names, 20,000 categories), each beside an ordinary catalogue
// of the same file size.
//
// Needs an X server (Xvfb through xvfb-run) and the XTest extension (libxtst). Scenarios:
// - unchanged: the catalogue stays as the last session left it;
// - changed: before each round the catalogue is put back to a copy with one value that a
//   save writes differently (a trailing blank); builds that rewrite such a file at every
//   exit write it there, today's leaves a file that the run did not change as it is.
// Each program directory holds the program, NETLISTE.TXT, the shipped NETKATEG.INI and an
// NTCONFIG.INI without the welcome page.
#include "SyntheticCatalog.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// XTest is loaded at run time: only its run-time library is needed.
using FakeKeyEvent = int (*)(Display *, unsigned int, Bool, unsigned long);
FakeKeyEvent fakeKeyEvent() {
  static FakeKeyEvent fake = [] {
    void *library = ::dlopen("libXtst.so.6", RTLD_NOW);
    return library ? reinterpret_cast<FakeKeyEvent>(::dlsym(library, "XTestFakeKeyEvent")) : nullptr;
  }();
  return fake;
}

bool windowNamed(Display *display, Window window, const char *name) {
  char *title = nullptr;
  bool same = XFetchName(display, window, &title) && title && std::strcmp(title, name) == 0;
  if (title) XFree(title);
  return same;
}

// A mapped top-level window with this title, or 0.
Window findMapped(Display *display, const char *name) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
          windowNamed(display, children[i], name))
        found = children[i];
    }
    if (children) XFree(children);
  }
  return found;
}

struct Session {
  double total = -1;  // start to exit, ms
  double shown = -1;  // start to the main window on the screen, ms
};

// Runs one session of the program in `dir`.
Session runSession(Display *display, const fs::path &dir) {
  Session session;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const std::string program = (dir / "linkorb").string();
  auto start = Clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
    ::_exit(127);
  }
  // The window is there once a top-level window titled "Linkorb" is mapped.
  Window window = 0;
  while (!window) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return session;  // ended before its window
    if (msSince(start) > 120000) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return session;
    }
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && windowNamed(display, event.xmap.window, "Linkorb")) window = event.xmap.window;
    }
    if (!window) window = findMapped(display, "Linkorb");
    if (!window) ::usleep(500);
  }
  session.shown = msSince(start);
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  unsigned alt = XKeysymToKeycode(display, XK_Alt_L), x = XKeysymToKeycode(display, XK_x);
  FakeKeyEvent fake = fakeKeyEvent();
  fake(display, alt, True, 0);
  fake(display, x, True, 0);
  fake(display, x, False, 0);
  fake(display, alt, False, 0);
  XFlush(display);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) != child) {
    if (msSince(start) > 120000) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return session;
    }
    ::usleep(200);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) session.total = msSince(start);
  return session;
}

double runWc(const fs::path &file) {
  auto start = Clock::now();
  std::string command = "wc -l '" + file.string() + "' > /dev/null";
  if (std::system(command.c_str()) != 0) return -1;
  return msSince(start);
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A program directory with the program, the catalogue and settings without the welcome page.
fs::path prepare(const fs::path &base, const std::string &name, std::size_t rows, const char *other = nullptr) {
  fs::path dir = base / name;
  fs::create_directories(dir);
  // LINKORB_SESSION_PROGRAM names another build of the program to time, for comparisons.
  const char *program = other ? other : std::getenv("LINKORB_SESSION_PROGRAM");
  fs::copy_file(program && *program ? program : LINKORB_PROGRAM, dir / "linkorb", fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(LINKORB_DATA) / "NETKATEG.INI", dir / "NETKATEG.INI", fs::copy_options::overwrite_existing);
  std::ofstream(dir / "NTCONFIG.INI", std::ios::binary) << "[KONFIGURATION]\r\nSplash-Anzeige=False\r\n";
  fs::copy_file(bench::syntheticCatalogPath(rows, bench::benchFavourites()), dir / "NETLISTE.TXT",
                fs::copy_options::overwrite_existing);
  return dir;
}

// A copy of the catalogue whose first Info value ends with a blank: the save writes it
// without, so the file is never in the written form when the session starts.
fs::path needsRewrite(const fs::path &dir) {
  fs::path pristine = dir / "NETLISTE.pristine";
  std::ifstream in(dir / "NETLISTE.TXT", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t info = text.find("\r\nI:");
  if (info != std::string::npos) text.insert(text.find("\r\n", info + 2), " ");
  std::ofstream(pristine, std::ios::binary) << text;
  return pristine;
}

// The copy is synced as a file that has been on the disk for a while is: its pages are
// not still being written back when the session's save runs.
void restore(const fs::path &pristine, const fs::path &dir) {
  const fs::path file = dir / "NETLISTE.TXT";
  fs::copy_file(pristine, file, fs::copy_options::overwrite_existing);
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Files whose cost once grew with the square of their size, each beside an ordinary
// catalogue of the same file size.
fs::path prepareWith(const fs::path &base, const std::string &name, const std::string &catalogue,
                     const std::string &categories = {}) {
  fs::path dir = prepare(base, name, 1'000);
  std::ofstream(dir / "NETLISTE.TXT", std::ios::binary) << catalogue;
  if (!categories.empty()) std::ofstream(dir / "NETKATEG.INI", std::ios::binary) << categories;
  return dir;
}

std::string readAll(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An ordinary synthetic catalogue of at least `bytes` bytes.
std::string ordinaryOfSize(std::size_t bytes) {
  std::size_t rows = bytes / 128 + 1;
  std::string text = readAll(bench::syntheticCatalogPath(rows));
  return text;
}

int edgeCases(Display *display, int rounds) {
  fs::path base = fs::temp_directory_path() / "linkorb-session-edge";
  struct Edge {
    std::string name;
    fs::path dir, ordinary;
    std::string catalogue;  // put back before each round: the exit rewrites it
    std::string ordinaryCatalogue;
    std::vector<double> edge, plain;
  };
  std::vector<Edge> edges;
  {
    std::string longLine = "[NET-DATEN]\r\nI:" + std::string(200u << 20, 'x') + "\r\n";
    longLine += readAll(bench::syntheticCatalogPath(1'000)).substr(13);
    Edge e{"one 200 MB line behind the header", {}, {}, longLine, ordinaryOfSize(longLine.size()), {}, {}};
    edges.push_back(std::move(e));
  }
  {
    std::string text = "[NET-DATEN]\r\n";
    for (int r = 0; r < 4000; ++r) {
      text += "N:Anbieter " + std::to_string(r) + "\r\nA:http://a" + std::to_string(r) +
              ".de\r\nB:RE\r\nS:D\r\nI:\r\nG:\r\nP:";
      for (int p = 0; p < 10; ++p) text += (p ? " p" : "p") + std::to_string(r * 10 + p);
      text += "\r\n\r\n";
    }
    Edge e{"40,000 distinct profile names", {}, {}, text, ordinaryOfSize(text.size()), {}, {}};
    edges.push_back(std::move(e));
  }
  std::string categories = "[Sprache]\r\n1=Deutsch;D\r\n[Branchen]\r\n";
  for (int k = 1; k <= 20000; ++k)
    categories += std::to_string(k) + "=Branche " + std::to_string(k) + ";B" + std::to_string(k) + "\r\n";
  {
    Edge e{"20,000 entries of NETKATEG.INI",
           {},
           {},
           readAll(bench::syntheticCatalogPath(1'000)),
           ordinaryOfSize(categories.size() + fs::file_size(bench::syntheticCatalogPath(1'000))),
           {},
           {}};
    edges.push_back(std::move(e));
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    Edge &e = edges[i];
    e.dir = prepareWith(base, "edge" + std::to_string(i), e.catalogue, i == 2 ? categories : std::string());
    e.ordinary = prepareWith(base, "ordinary" + std::to_string(i), e.ordinaryCatalogue);
  }
  std::vector<double> wc;
  for (int round = 0; round < rounds; ++round) {
    wc.push_back(runWc(edges[0].ordinary / "NETLISTE.TXT"));
    for (std::size_t i = 0; i < edges.size(); ++i) {
      Edge &e = edges[i];
      std::ofstream(e.dir / "NETLISTE.TXT", std::ios::binary) << e.catalogue;
      if (i == 2) std::ofstream(e.dir / "NETKATEG.INI", std::ios::binary) << categories;
      std::ofstream(e.ordinary / "NETLISTE.TXT", std::ios::binary) << e.ordinaryCatalogue;
      ::sync();
      Session edge = runSession(display, e.dir), plain = runSession(display, e.ordinary);
      if (edge.total < 0 || plain.total < 0) {
        std::fprintf(stderr, "round %d: a session failed (%s)\n", round, e.name.c_str());
        return 1;
      }
      e.edge.push_back(edge.total);
      e.plain.push_back(plain.total);
    }
  }
  std::printf(
      "medians over %d rounds (each file is put back before its session; wc -l on the %ju-byte "
      "ordinary file: %.1f ms)\n",
      rounds, std::uintmax_t(edges[0].ordinaryCatalogue.size()), median(wc));
  for (const Edge &e : edges)
    std::printf("%-36s %8.1f ms, ordinary catalogue of %9zu bytes %8.1f ms: %.2f times\n", e.name.c_str(),
                median(e.edge), e.ordinaryCatalogue.size(), median(e.plain), median(e.edge) / median(e.plain));
  return 0;
}
}  // namespace

int main(int argc, char **argv) {
  // Windows come and go while they are looked at; their errors say nothing here.
  XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
  const bool edge = argc > 1 && std::string(argv[1]) == "--edge";
  int rounds = argc > 1 + edge ? std::atoi(argv[1 + edge]) : 7;
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display: run under xvfb-run\n");
    return 2;
  }
  if (!fakeKeyEvent()) {
    std::fprintf(stderr, "the XTest library (libXtst.so.6) is missing\n");
    return 2;
  }
  if (edge) return edgeCases(display, rounds);
  fs::path base = fs::temp_directory_path() / "linkorb-session";
  fs::path large = prepare(base, "large", 1'000'000), small = prepare(base, "small", 1'000);
  fs::path largeChanged = prepare(base, "large-changed", 1'000'000);
  fs::path smallChanged = prepare(base, "small-changed", 1'000);
  fs::path largePristine = needsRewrite(largeChanged), smallPristine = needsRewrite(smallChanged);
  // Other builds, each with its program directories and its figures.
  struct Baseline {
    std::string program;
    fs::path large, small;
    std::vector<double> largeTotal, smallTotal, ratio, against;
  };
  std::vector<Baseline> baselines;
  if (const char *list = std::getenv("LINKORB_SESSION_BASELINE")) {
    std::string programs = list;
    for (std::size_t from = 0; from < programs.size();) {
      std::size_t to = std::min(programs.find(':', from), programs.size());
      if (to > from) {
        Baseline b;
        b.program = programs.substr(from, to - from);
        const std::string name = "baseline" + std::to_string(baselines.size());
        b.large = prepare(base, "large-" + name, 1'000'000, b.program.c_str());
        b.small = prepare(base, "small-" + name, 1'000, b.program.c_str());
        runSession(display, b.large);
        runSession(display, b.small);
        baselines.push_back(std::move(b));
      }
      from = to + 1;
    }
  }
  std::printf("catalogue: %ju bytes (1M rows), %ju bytes (1k rows), favourites %s; %d rounds\n",
              std::uintmax_t(fs::file_size(large / "NETLISTE.TXT")),
              std::uintmax_t(fs::file_size(small / "NETLISTE.TXT")), bench::favouritesName(bench::benchFavourites()),
              rounds);

  // One warm-up session each: the first exit puts the files into their written form. The
  // first save of a changed catalogue after the set-up above waits for the disk to finish
  // with the files that the set-up wrote and replaced (several times the save itself), so
  // it comes before the rounds too.
  runSession(display, large);
  runSession(display, small);
  for (const auto &[pristine, dir] : {std::pair{largePristine, largeChanged}, std::pair{smallPristine, smallChanged}}) {
    restore(pristine, dir);
    runSession(display, dir);
  }
  // A file younger than the time stamps' grain is always written; the unchanged rounds
  // start with files older than that.
  ::sync();
  ::sleep(3);

  std::vector<double> wc, unchangedRatio, changedRatio, changedExitExtra;
  std::vector<double> largeTotal, smallTotal, largeShown, smallShown, largeChangedTotal, smallChangedTotal;
  for (int round = 0; round < rounds; ++round) {
    double w = runWc(large / "NETLISTE.TXT");
    // The builds take turns in going first.
    std::vector<Session> others(2 * baselines.size());
    auto runOthers = [&] {
      for (std::size_t b = 0; b < baselines.size(); ++b) {
        others[2 * b] = runSession(display, baselines[b].large);
        others[2 * b + 1] = runSession(display, baselines[b].small);
      }
    };
    if (round % 2) runOthers();
    Session l = runSession(display, large);
    Session s = runSession(display, small);
    if (round % 2 == 0) runOthers();
    for (const Session &other : others)
      if (other.total < 0) {
        std::fprintf(stderr, "round %d: a session of another build failed\n", round);
        return 1;
      }
    restore(largePristine, largeChanged);
    restore(smallPristine, smallChanged);
    ::sync();
    Session lc = runSession(display, largeChanged);
    Session sc = runSession(display, smallChanged);
    double w2 = runWc(large / "NETLISTE.TXT");
    if (l.total < 0 || s.total < 0 || lc.total < 0 || sc.total < 0 || w < 0) {
      std::fprintf(stderr, "round %d: a session failed\n", round);
      return 1;
    }
    double wcRound = (w + w2) / 2;
    wc.push_back(wcRound);
    largeTotal.push_back(l.total);
    smallTotal.push_back(s.total);
    largeShown.push_back(l.shown);
    smallShown.push_back(s.shown);
    largeChangedTotal.push_back(lc.total);
    smallChangedTotal.push_back(sc.total);
    unchangedRatio.push_back((l.total - s.total) / wcRound);
    changedRatio.push_back((lc.total - sc.total) / wcRound);
    changedExitExtra.push_back((lc.total - lc.shown) - (sc.total - sc.shown));
    for (std::size_t b = 0; b < baselines.size(); ++b) {
      const Session &bl = others[2 * b], &bs = others[2 * b + 1];
      baselines[b].largeTotal.push_back(bl.total);
      baselines[b].smallTotal.push_back(bs.total);
      baselines[b].ratio.push_back((bl.total - bs.total) / wcRound);
      baselines[b].against.push_back(l.total / bl.total);
      std::printf("round %d: build %zu unchanged 1M %.1f (window %.1f) 1k %.1f ms\n", round, b, bl.total, bl.shown,
                  bs.total);
    }
    std::printf(
        "round %d: wc -l %.1f ms; unchanged 1M %.1f (window %.1f) 1k %.1f (window %.1f); "
        "changed 1M %.1f (window %.1f) 1k %.1f (window %.1f) ms\n",
        round, wcRound, l.total, l.shown, s.total, s.shown, lc.total, lc.shown, sc.total, sc.shown);
    std::fflush(stdout);
  }
  std::printf("\nmedians over %d rounds\n", rounds);
  std::printf("wc -l on the 1M file:             %8.1f ms\n", median(wc));
  std::printf("unchanged session 1M / 1k:        %8.1f / %.1f ms (window shown at %.1f / %.1f ms)\n",
              median(largeTotal), median(smallTotal), median(largeShown), median(smallShown));
  std::printf("changed session 1M / 1k:          %8.1f / %.1f ms\n", median(largeChangedTotal),
              median(smallChangedTotal));
  // The part of the changed session that the save adds, without the start's noise.
  std::printf("changed, window to exit, 1M - 1k: %8.1f ms\n", median(changedExitExtra));
  std::printf("(1M - 1k) / wc -l, unchanged:     %8.2f\n", median(unchangedRatio));
  std::printf("(1M - 1k) / wc -l, one row changed: %6.2f\n", median(changedRatio));
  for (std::size_t b = 0; b < baselines.size(); ++b) {
    const Baseline &other = baselines[b];
    std::printf("build %zu: %s\n", b, other.program.c_str());
    std::printf("  unchanged session 1M / 1k:        %8.1f / %.1f ms\n", median(other.largeTotal),
                median(other.smallTotal));
    std::printf("  (1M - 1k) / wc -l, unchanged:     %8.2f\n", median(other.ratio));
    std::printf("  unchanged 1M session, this build / build %zu (median of the rounds' ratios): %.3f\n", b,
                median(other.against));
  }
  XCloseDisplay(display);
  return 0;
}
