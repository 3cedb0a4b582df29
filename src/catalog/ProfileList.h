#pragma once
// The favourite profiles of the run: every profile name that occurs in the catalogue's
// Profiles values, with the number of its occurrences. "Standard" is always there.
// Names compare with a-z upper-cased only ("Web", "WEB" and "web" are one profile).
#include "catalog/ProfileTally.h"

#include <string>
#include <string_view>
#include <vector>

namespace favourites {

struct FavouriteProfile {
  std::string name;  // in the case of its first entry in this run
  int count = 0;
};

inline constexpr const char *StandardProfile = "Standard";

bool sameProfileName(std::string_view a, std::string_view b);

class ProfileList {
 public:
  // Empties the list and puts it into sorted mode.
  void clear();
  void setSorted(bool sorted) { sorted_ = sorted; }
  bool sorted() const { return sorted_; }

  // Adds an entry as "name;count" text, as the main window seeds "Standard;0".
  void addEntry(std::string_view nameAndCount);

  const std::vector<FavouriteProfile> &entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  // Index of the entry with this name, or -1.
  int indexOf(std::string_view name) const;

  // Enters every name of a Profiles value (or a single name) and raises its count. The
  // first raise of an existing entry ends sorted mode for the rest of the run.
  void PrivComboAdd(std::string_view value);
  // PrivComboAdd of every value in turn, in time that grows with the number of names and
  // not with its square: the list ends exactly as the single calls leave it.
  void PrivComboAddAll(const std::vector<std::string_view> &values);
  // The same for the values that the tallies counted, in the tallies' order (the parts of a
  // catalogue read side by side, each counted by its reader).
  void PrivComboAddTallies(const std::vector<catalog::ProfileTally> &tallies);
  // Lowers the count of one profile by one and drops it at zero; "Standard" stays at 0.
  void PrivComboSub(std::string_view name);
  // Drops one profile; "Standard" comes back with count 0.
  void PrivComboClear(std::string_view name);
  // Lowers every profile that a leaving provider's Profiles value holds, once each.
  void DelPrivCombo(std::string_view value);

 protected:
  void insertNew(FavouriteProfile profile);
  std::vector<FavouriteProfile> entries_;
  bool sorted_ = true;
};

}  // namespace favourites
