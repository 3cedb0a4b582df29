// Prints the peak memory that loading a catalogue file takes, beside the file's size:
//   catalog_load_peak FILE
#include "catalog/CatalogFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: catalog_load_peak FILE\n");
    return 2;
  }
  long before = peakKilobytes();
  catalog::Catalog catalogue;
  catalog::AnbieterRead(argv[1], catalogue, nullptr);
  long after = peakKilobytes();
  double fileMb = double(std::filesystem::file_size(argv[1])) / 1e6;
  double peakMb = double(after - before) * 1024 / 1e6;
  std::printf("rows %zu  file %.1f MB  peak for loading %.1f MB  ratio %.2f\n", catalogue.count(), fileMb, peakMb,
              peakMb / fileMb);
  return 0;
}
