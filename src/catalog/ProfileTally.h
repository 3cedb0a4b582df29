#pragma once
// The profile names of a run of Profiles values, counted where the values are read: each
// name once, in the order in which the run first meets it, spelled as it met it first, with
// the number of its occurrences. Names compare with a-z upper-cased only. A value is cut
// into names as the profile list does it: trimmed, then cut at every single blank, so that
// two blanks in a row give an empty name.
//
// The tallies of the parts of a file, in file order, hold all the profile list needs to end
// as it would after taking every value one by one (favourites::ProfileList::PrivComboAddTallies).
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace catalog {

class ProfileTally {
 public:
  struct Name {
    std::string spelling;  // as the run met it first
    std::string key;       // a-z upper-cased
    int count = 0;
  };

  void add(std::string_view value);

  // In the order of their first occurrence.
  const std::vector<Name> &names() const { return names_; }
  // Whether the run met a name a second time, and how many names it had met before that:
  // up to there each of its names came once.
  bool repeats() const { return repeated_; }
  std::size_t namesBeforeRepeat() const { return repeated_ ? beforeRepeat_ : names_.size(); }

 private:
  static constexpr std::size_t FewNames = 8;
  bool countSpelled(std::string_view name);
  void noteRepeat() {
    if (!repeated_) {
      repeated_ = true;
      beforeRepeat_ = names_.size();
    }
  }

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::vector<Name> names_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
  std::string key_;  // the name being looked up, folded
  std::size_t beforeRepeat_ = 0;
  bool repeated_ = false;
};

// The tallies of a file's parts, in file order.
using ProfileTallies = std::vector<ProfileTally>;

}  // namespace catalog
