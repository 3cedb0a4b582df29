#pragma once
// Compression into the SZDD format, for building the distribution medium: the LZSS
// scheme of the old platform's COMPRESS with a 4096-byte window that starts at 4080,
// matches of 3 to 18 bytes, and eight items behind each flag byte (bit set: a literal).
#include <string>
#include <string_view>

namespace szdd {

std::string compress(std::string_view data);

}  // namespace szdd
