// szdd_compress SOURCE TARGET: writes SOURCE compressed in the SZDD format to TARGET, which
// keeps the execute permission of SOURCE. A build tool for the distribution medium.
#include "SzddWriter.h"

#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: szdd_compress SOURCE TARGET\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "szdd_compress: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string packed = szdd::compress(data);
  std::string temporary = std::string(argv[2]) + ".~new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(packed.data(), std::streamsize(packed.size()));
    if (!out.flush()) {
      std::cerr << "szdd_compress: cannot write " << temporary << "\n";
      std::remove(temporary.c_str());
      return 1;
    }
  }
  struct stat info {};
  if (::stat(argv[1], &info) == 0) ::chmod(temporary.c_str(), 0644 | (info.st_mode & 0111));
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::cerr << "szdd_compress: cannot write " << argv[2] << "\n";
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
