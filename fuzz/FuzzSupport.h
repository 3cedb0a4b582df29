#pragma once
// Shared by the fuzz targets: a private scratch directory per process, files written from
// the fuzz input, and a hard stop when an invariant breaks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

// Ends the run as a crash, so that libFuzzer keeps the input that broke the invariant.
[[noreturn]] inline void fail(const char *what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline void check(bool condition, const char *what) {
  if (!condition) fail(what);
}

class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "linkorb-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail("cannot create the scratch directory");
    dir_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;

  std::string path(std::string_view name) const { return (dir_ / name).string(); }

  // Replaces the file with exactly these bytes and returns its path.
  std::string write(std::string_view name, std::string_view bytes) const {
    std::string file = path(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) fail("cannot write a scratch file");
    return file;
  }

  std::string read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void remove(std::string_view name) const {
    std::error_code ec;
    std::filesystem::remove(path(name), ec);
  }

 private:
  std::filesystem::path dir_;
};

inline ScratchDir &scratch() {
  static ScratchDir dir;
  return dir;
}

// The line reader fills its buffer 512 KiB at a time. A padded input puts `lead` bytes of
// lines made of '-' in front, so that the rest of the file straddles the first refill at
// its middle: lines and records that cross a buffer end are reached with small inputs.
inline constexpr std::size_t FirstFill = std::size_t(2) << 18;

inline std::string fillerLines(std::size_t total) {
  std::string filler;
  filler.reserve(total);
  while (total > 0) {
    std::size_t line = total < 200 ? total : 200;  // dashes plus LF
    if (total - line == 1) --line;                 // no part of a single byte is left
    filler.append(line - 1, '-');
    filler.push_back('\n');
    total -= line;
  }
  return filler;
}

inline std::size_t paddingFor(std::size_t before, std::size_t payload) {
  std::size_t used = before + payload / 2;
  std::size_t pad = used < FirstFill ? FirstFill - used : 0;
  return pad == 1 ? 2 : pad;
}

}  // namespace fuzzing
