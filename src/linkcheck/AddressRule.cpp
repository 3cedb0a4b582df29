#include "linkcheck/AddressRule.h"

#include <cstdint>

namespace linkcheck {
namespace {

struct Range4 {
  std::uint32_t base;
  int bits;
};

constexpr std::uint32_t ip4(unsigned a, unsigned b, unsigned c, unsigned d) {
  return (a << 24) | (b << 16) | (c << 8) | d;
}

// Networks that are not public Internet hosts.
constexpr Range4 Local4[] = {
    {ip4(0, 0, 0, 0), 8},       // "this network"
    {ip4(10, 0, 0, 0), 8},      // private
    {ip4(100, 64, 0, 0), 10},   // shared address space of carrier NAT
    {ip4(127, 0, 0, 0), 8},     // loopback
    {ip4(169, 254, 0, 0), 16},  // link-local
    {ip4(172, 16, 0, 0), 12},   // private
    {ip4(192, 0, 0, 0), 24},    // protocol assignments
    {ip4(192, 168, 0, 0), 16},  // private
    {ip4(198, 18, 0, 0), 15},   // network benchmarks
    {ip4(224, 0, 0, 0), 4},     // multicast
    {ip4(240, 0, 0, 0), 4},     // reserved and broadcast
};

bool isLocal4(std::uint32_t address) {
  for (const Range4 &range : Local4) {
    std::uint32_t mask = range.bits == 0 ? 0 : ~std::uint32_t(0) << (32 - range.bits);
    if ((address & mask) == range.base) return true;
  }
  return false;
}

}  // namespace

bool isLocalAddress(const QHostAddress &address) {
  bool isV4 = false;
  std::uint32_t v4 = address.toIPv4Address(&isV4);  // also an IPv4 address mapped into IPv6
  if (isV4) return isLocal4(v4);
  if (address.protocol() != QAbstractSocket::IPv6Protocol) return true;  // nothing we can judge
  Q_IPV6ADDR bytes = address.toIPv6Address();
  bool zeroPrefix = true;  // :: and ::1, and the deprecated IPv4-compatible form
  for (int i = 0; i < 12; ++i) zeroPrefix = zeroPrefix && bytes[i] == 0;
  if (zeroPrefix) return true;
  const unsigned char first = bytes[0], second = bytes[1];
  if ((first & 0xFE) == 0xFC) return true;                    // fc00::/7 unique local
  if (first == 0xFE && (second & 0xC0) == 0x80) return true;  // fe80::/10 link-local
  if (first == 0xFE && (second & 0xC0) == 0xC0) return true;  // fec0::/10 site-local
  if (first == 0xFF) return true;                             // multicast
  if (first == 0x00 && second == 0x64 && bytes[2] == 0xFF && bytes[3] == 0x9B) {
    // 64:ff9b::/96 carries an IPv4 address through NAT64.
    std::uint32_t embedded = (std::uint32_t(bytes[12]) << 24) | (std::uint32_t(bytes[13]) << 16) |
                             (std::uint32_t(bytes[14]) << 8) | bytes[15];
    return isLocal4(embedded);
  }
  return false;
}

}  // namespace linkcheck
