/*
 * Hashes a byte stream in 32-byte blocks, one 8-byte word to each of four lanes. Bytes that do not
 * fill a block wait in pending_ until the next add, which makes the result independent of how the
 * stream is cut. value() mixes length, lanes and waiting bytes into a copy, so more bytes may be
 * added afterwards.
 */
#include "catalog/ContentHash.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace catalog {
namespace {
constexpr std::uint64_t Prime1 = 0x9e3779b185ebca87u;
constexpr std::uint64_t Prime2 = 0xc2b2ae3d27d4eb4fu;

std::uint64_t rotl(std::uint64_t v, int bits) { return (v << bits) | (v >> (64 - bits)); }
std::uint64_t round(std::uint64_t lane, std::uint64_t word) { return rotl(lane + word * Prime2, 31) * Prime1; }
std::uint64_t load(const unsigned char *p) {
  std::uint64_t word;
  // Copied because p may be unaligned; the word takes the machine's byte order.
  std::memcpy(&word, p, sizeof word);
  return word;
}
}  // namespace

void ContentHash::addBlock(const unsigned char *block) {
  for (std::size_t lane = 0; lane < 4; ++lane) lanes_[lane] = round(lanes_[lane], load(block + 8 * lane));
}

void ContentHash::add(std::string_view bytes) {
  if (bytes.empty()) return;  // may have no data pointer at all
  auto p = reinterpret_cast<const unsigned char *>(bytes.data());
  std::size_t size = bytes.size();
  total_ += size;
  // Fills the waiting block first: after 20 bytes, an add of 50 takes 12 to complete it, hashes
  // one block directly and leaves 6 waiting.
  if (pendingSize_ > 0) {
    const std::size_t take = std::min(size, Block - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, p, take);
    pendingSize_ += take;
    p += take;
    size -= take;
    if (pendingSize_ < Block) return;
    addBlock(pending_.data());
    pendingSize_ = 0;
  }
  for (; size >= Block; p += Block, size -= Block) addBlock(p);
  if (size > 0) std::memcpy(pending_.data(), p, size);
  pendingSize_ = size;
}

std::uint64_t ContentHash::value() const {
  std::uint64_t h = total_ * Prime1;
  for (std::uint64_t lane : lanes_) h = round(h ^ lane, lane);
  // The position goes above the byte's 8 bits, so byte 5 at position 2 enters as 517.
  for (std::size_t i = 0; i < pendingSize_; ++i) h = round(h, pending_[i] + (std::uint64_t(i) << 8));
  h ^= h >> 33;
  h *= Prime2;
  h ^= h >> 29;
  return h;
}

bool ContentHash::ofFile(const std::string &path, std::uint64_t &hash) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ContentHash content;
  std::vector<char> buffer(std::size_t(1) << 20);
  bool read = true;
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) read = false;
    if (got <= 0) break;
    content.add(std::string_view(buffer.data(), std::size_t(got)));
  }
  ::close(fd);
  // Set after a read error too, then covering just the bytes before it; the return value tells.
  hash = content.value();
  return read;
}

}  // namespace catalog
