// Writes a synthetic catalogue: make_catalog FILE ROWS
#include "SyntheticCatalog.h"

#include <cstdio>
#include <cstdlib>

// Passes the path and the base-10 row count to the shared generator; exits with 2 on a wrong
// argument count and 1 when no bytes were written.
int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_catalog FILE ROWS\n");
    return 2;
  }
  std::size_t bytes = bench::writeSyntheticCatalog(argv[1], std::strtoull(argv[2], nullptr, 10));
  std::printf("%zu bytes\n", bytes);
  return bytes ? 0 : 1;
}
