#pragma once
// The results of the address checks, kept apart from the catalogue in a file of their own
// (NETPRUEF.TXT in the program directory), so that a check never changes the catalogue's
// file. One line per address, keyed by the address exactly as the catalogue holds it:
//
//   [ADRESSPRUEFUNG]
//   <address> TAB <state> TAB <HTTP status> TAB <checked at, UTC ISO 8601> TAB <target> TAB <note>
//
// The address is Windows-1252 like the catalogue, with "\\" and TAB written as "\\\\" and
// "\\t"; lines end with CR LF. A line that cannot be read is skipped.
#include "linkcheck/LinkState.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace linkcheck {

inline constexpr const char *ResultsFileName = "NETPRUEF.TXT";

class CheckResults {
 public:
  // Reads the file; a missing file gives no results. Throws RunError when the file is
  // there but cannot be read to its end: such a file is then never written over.
  void load(const std::string &path);
  // Writes every result whose address `keep` accepts (all when it is empty), atomically.
  // Throws RunError::cannotWrite, and also when the file could not be read before.
  void save(const std::string &path, const std::function<bool(std::string_view)> &keep = {}) const;

  const CheckRecord *find(std::string_view address) const;
  void set(std::string_view address, const CheckRecord &record);
  std::size_t size() const { return records_.size(); }
  bool readFailed() const { return readFailed_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, CheckRecord, Hash, std::equal_to<>> records_;
  bool readFailed_ = false;
};

}  // namespace linkcheck
