// Writes a synthetic catalogue: make_catalog FILE ROWS [sparse|few|many]
#include "SyntheticCatalog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Writes a catalogue file of the requested size and prints its byte count. An unknown third word
// leaves the sparse setting; the exit status is 2 for wrong usage and 1 when no bytes were
// written.
int main(int argc, char **argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: make_catalog FILE ROWS [sparse|few|many]\n");
    return 2;
  }
  bench::Favourites favourites = bench::Favourites::Sparse;
  for (bench::Favourites f : {bench::Favourites::Few, bench::Favourites::Many})
    if (argc == 4 && std::string(argv[3]) == bench::favouritesName(f)) favourites = f;
  std::size_t bytes = bench::writeSyntheticCatalog(argv[1], std::strtoull(argv[2], nullptr, 10), 1, favourites);
  std::printf("%zu bytes\n", bytes);
  return bytes ? 0 : 1;
}
