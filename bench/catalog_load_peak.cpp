// Prints the memory that loading a catalogue file takes, beside the file's size: the peak
// of the whole process, and what the loaded catalogue holds afterwards, split into fresh
// anonymous memory and pages of the file itself (a mapping of the file shares them with
// the page cache, which holds them after any read of the file):
//   catalog_load_peak FILE
#include "catalog/CatalogFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
// A value in kB from /proc/self/status.
long statusKilobytes(const char *key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  return -1;
}
double megabytes(long kilobytes) { return double(kilobytes) * 1024 / 1e6; }
}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: catalog_load_peak FILE\n");
    return 2;
  }
  const long peakBefore = statusKilobytes("VmHWM");
  const long anonBefore = statusKilobytes("RssAnon"), fileBefore = statusKilobytes("RssFile");
  catalog::Catalog catalogue;
  catalog::AnbieterRead(argv[1], catalogue, nullptr);
  const double peakMb = megabytes(statusKilobytes("VmHWM") - peakBefore);
  const double anonMb = megabytes(statusKilobytes("RssAnon") - anonBefore);
  const double fileMappedMb = megabytes(statusKilobytes("RssFile") - fileBefore);
  const double fileMb = double(std::filesystem::file_size(argv[1])) / 1e6;
  std::printf(
      "rows %zu  file %.1f MB  peak for loading %.1f MB  ratio %.2f  held after the load: fresh %.1f MB (%.2f of the "
      "file), pages of the file %.1f MB\n",
      catalogue.count(), fileMb, peakMb, peakMb / fileMb, anonMb, anonMb / fileMb, fileMappedMb);
  return 0;
}
