#pragma once
// A 64-bit hash of a byte stream, the same however the stream is cut into pieces: it tells
// whether a file still holds the bytes that a save wrote, without keeping them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalog {

class ContentHash {
 public:
  void add(std::string_view bytes);
  std::uint64_t value() const;

  // The hash of a file's bytes; false when it cannot be read to its end.
  static bool ofFile(const std::string &path, std::uint64_t &hash);

 private:
  static constexpr std::size_t Block = 32;
  void addBlock(const unsigned char *block);
  std::array<std::uint64_t, 4> lanes_{0x9e3779b185ebca87u, 0xc2b2ae3d27d4eb4fu, 0x165667b19e3779f9u,
                                      0x85ebca77c2b2ae63u};
  std::array<unsigned char, Block> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace catalog
