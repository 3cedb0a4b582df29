/*
 * Packs bytes by a greedy search for earlier repeats. After a 14-byte header, compress looks
 * through hash chains for the longest repeat at each coding position and hands a match or a single
 * byte to Output, which groups the items behind flag bytes. Positions enter the chains only after
 * the search, so none finds itself.
 */
#include "SzddWriter.h"

#include <cstdint>
#include <vector>

namespace szdd {
namespace {

constexpr std::size_t WindowSize = 4096;
constexpr std::size_t WindowStart = WindowSize - 16;
constexpr std::size_t MinMatch = 3;
// A match stores length - 3 in four bits, so the longest is 3 + 15 = 18.
constexpr std::size_t MaxMatch = 18;
// A match may not reach back so far that the bytes it copies are overwritten meanwhile.
constexpr std::size_t MaxDistance = WindowSize - MaxMatch;
constexpr std::size_t HashSize = 1 << 14;
constexpr int MaxChain = 256;

std::size_t hashAt(std::string_view data, std::size_t i) {
  auto b = [&](std::size_t k) { return std::size_t(static_cast<unsigned char>(data[i + k])); };
  return ((b(0) << 8) ^ (b(1) << 4) ^ b(2)) & (HashSize - 1);
}

class Output {
 public:
  explicit Output(std::string &out) : out_(out) {}
  void literal(char c) {
    begin();
    out_[flagAt_] = char(out_[flagAt_] | (1 << count_));
    out_ += c;
    ++count_;
  }
  // Position 0x123 with length 5 becomes the bytes 0x23 and 0x12: the low eight bits, then the top
  // four bits beside length - 3.
  void match(std::size_t windowPos, std::size_t length) {
    begin();
    out_ += char(windowPos & 0xFF);
    out_ += char(((windowPos >> 4) & 0xF0) | (length - MinMatch));
    ++count_;
  }

 private:
  // Runs before an item is written, so a flag byte is opened only when an item follows it.
  void begin() {
    if (count_ == 8 || flagAt_ == std::string::npos) {
      flagAt_ = out_.size();
      out_ += '\0';
      count_ = 0;
    }
  }
  std::string &out_;
  std::size_t flagAt_ = std::string::npos;
  int count_ = 0;
};

}  // namespace

std::string compress(std::string_view data) {
  // The literal is split because A is a hex digit and would otherwise be read into the \x33
  // escape.
  std::string out(
      "SZDD\x88\xF0\x27\x33"
      "A",
      9);
  out += '\0';  // no missing character: the name is kept as it is
  const auto length = std::uint32_t(data.size());
  for (int shift = 0; shift < 32; shift += 8) out += char((length >> shift) & 0xFF);

  std::vector<std::int64_t> head(HashSize, -1);
  std::vector<std::int64_t> previous(data.size(), -1);
  auto insert = [&](std::size_t i) {
    if (i + MinMatch > data.size()) return;
    std::size_t h = hashAt(data, i);
    previous[i] = head[h];
    head[h] = std::int64_t(i);
  };

  Output output(out);
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t bestLength = 0, bestStart = 0;
    if (i + MinMatch <= data.size()) {
      std::size_t limit = std::min(MaxMatch, data.size() - i);
      int chain = 0;
      for (std::int64_t candidate = head[hashAt(data, i)];
           candidate >= 0 && i - std::size_t(candidate) <= MaxDistance && chain < MaxChain;
           candidate = previous[std::size_t(candidate)], ++chain) {
        // A repeat may run into the bytes being coded: "aaaa" becomes one literal and a match of 3
        // from window position 4080.
        std::size_t start = std::size_t(candidate), n = 0;
        while (n < limit && data[start + n] == data[i + n]) ++n;
        if (n > bestLength) {
          bestLength = n;
          bestStart = start;
          if (n == limit) break;
        }
      }
    }
    if (bestLength >= MinMatch) {
      output.match((bestStart + WindowStart) % WindowSize, bestLength);
      for (std::size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      output.literal(data[i]);
      insert(i);
      ++i;
    }
  }
  return out;
}

}  // namespace szdd
