#pragma once
// What the favourite commands and dialogs do to the catalogue's Profiles values, with the
// ProfileList kept in step. No widgets here: the dialogs call these and show the messages.
#include "catalog/Catalog.h"
#include "catalog/ProfileList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace favourites {

// A Profiles value holds at most this many characters: its line in the catalogue file, "P:"
// and the value, must not pass the 255 characters that the reader takes of a line, or the
// next start would cut the last name. A name is never cut into the value.
inline constexpr std::size_t ProfilesCapacity = 255 - 2;

// The check of a typed profile name (DataOK): the message that refuses it, or empty.
std::string profileNameFault(std::string_view name);

// The value with `name` appended as the add dialog does it (a separating blank when the
// value does not end with one, then the name and a blank); nullopt when it would exceed
// the capacity.
std::optional<std::string> withProfileAdded(std::string_view value, std::string_view name);
// The value without its first word equal to `name` and the character after that word.
std::string withFirstProfileRemoved(std::string_view value, std::string_view name);
// The value without every word equal to `name`, each with the character after it.
std::string withEveryProfileRemoved(std::string_view value, std::string_view name);

// Adds `name` to every row that does not hold it yet, counting each addition. Returns the
// rows refused because their value would grow beyond the capacity.
std::vector<std::size_t> addToProfile(catalog::Catalog &catalog, ProfileList &profiles,
                                      const std::vector<std::size_t> &rows, std::string_view name);

// Takes one row out of one profile (the selected provider under "Priv. Favoriten").
void removeFromProfile(catalog::Catalog &catalog, ProfileList &profiles, std::size_t row, std::string_view name);

// Deletes the profile from every row and from the list.
void deleteProfile(catalog::Catalog &catalog, ProfileList &profiles, std::string_view name);

// Renames a profile in one step: takes `oldName` out of the list, gives every holder of it
// the name `newName` at the end of its value instead, and counts it under the new name. A
// row whose value would grow beyond the capacity keeps its value and stays counted under
// the old name; those rows are returned.
std::vector<std::size_t> ChangePrivFav(catalog::Catalog &catalog, ProfileList &profiles, std::string_view oldName,
                                       std::string_view newName);

// The messages that refuse an addition or a rename for one provider.
std::string addRefusedMessage(std::string_view providerName, std::string_view profileName);
std::string renameRefusedMessage(std::string_view providerName, std::string_view oldName, std::string_view newName);

}  // namespace favourites
