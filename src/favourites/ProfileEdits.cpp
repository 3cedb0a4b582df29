/*
 * Edits the blank-separated profile names in a provider's Profiles field and keeps the ProfileList
 * in step. The functions on plain strings work out a new value without touching the catalogue;
 * those that take a catalogue store it and then report to the list. A value that would outgrow
 * ProfilesCapacity is not stored, and the rows concerned are returned so that the caller can name
 * them with the message functions at the end.
 */
#include "favourites/ProfileEdits.h"

#include "catalog/CodeList.h"

namespace favourites {
using catalog::Field;

namespace {
// Removes words equal to `name` (runs of non-blanks), each with the one character after
// it; only the first such word unless `every`.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
std::string withoutWords(std::string_view value, std::string_view name, bool every) {
  // Blanks are copied one by one, so the spacing between the remaining words survives. Removing
  // ABC from "ABC XYZ ABC " gives "XYZ ABC " for the first only, and "XYZ " for every one.
  std::string result;
  std::size_t pos = 0;
  bool removed = false;
  while (pos < value.size()) {
    if (value[pos] == ' ') {
      result.push_back(' ');
      ++pos;
      continue;
    }
    std::size_t end = value.find(' ', pos);
    if (end == std::string_view::npos) end = value.size();
    std::string_view word = value.substr(pos, end - pos);
    if ((every || !removed) && sameProfileName(word, name)) {
      removed = true;
      // The blank behind the word goes with it, else each removal would leave an extra one; at the
      // end of the value there is none to skip.
      pos = end < value.size() ? end + 1 : end;
    } else {
      result.append(word);
      pos = end;
    }
  }
  return result;
}
}  // namespace

std::string profileNameFault(std::string_view name) {
  // An empty result means that the name is accepted, so 3 and 15 characters both pass. Blanks are
  // refused because they separate the names within a value: a name with one would be read back as
  // two words.
  if (name.size() < 3) return "Bitte einen mindestens dreistelligen Namen w\xE4hlen";
  if (name.size() > 15) return "Bitte nicht mehr als 15 Zeichen verwenden";
  if (name.find(' ') != std::string_view::npos) return "Bitte keine Leerzeichen verwenden.";
  return {};
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
std::optional<std::string> withProfileAdded(std::string_view value, std::string_view name) {
  std::string result(value);
  // Adds a separator only where the value lacks one: "ABC" and "ABC " both become "ABC XYZ ". The
  // closing blank counts towards the capacity checked below.
  if (!result.empty() && result.back() != ' ') result.push_back(' ');
  result.append(name);
  result.push_back(' ');
  if (result.size() > ProfilesCapacity) return std::nullopt;
  return result;
}

std::string withFirstProfileRemoved(std::string_view value, std::string_view name) {
  return withoutWords(value, name, false);
}

std::string withEveryProfileRemoved(std::string_view value, std::string_view name) {
  return withoutWords(value, name, true);
}

std::vector<std::size_t> addToProfile(catalog::Catalog &catalog, ProfileList &profiles,
                                      const std::vector<std::size_t> &rows, std::string_view name) {
  std::vector<std::size_t> refused;
  for (std::size_t row : rows) {
    std::string_view value = catalog.get(row, Field::Profiles);
    // A row that already has the name is passed over: it is neither reported as refused nor added
    // to the list again.
    if (catalog::StringExist(name, value)) continue;
    std::optional<std::string> added = withProfileAdded(value, name);
    if (!added) {
      refused.push_back(row);
      continue;
    }
    catalog.set(row, Field::Profiles, *added);
    // Called once for each row that was changed, so a name added to three rows is reported three
    // times.
    profiles.PrivComboAdd(name);
  }
  return refused;
}

void removeFromProfile(catalog::Catalog &catalog, ProfileList &profiles, std::size_t row, std::string_view name) {
  catalog.set(row, Field::Profiles, withFirstProfileRemoved(catalog.get(row, Field::Profiles), name));
  profiles.PrivComboSub(name);
}

void deleteProfile(catalog::Catalog &catalog, ProfileList &profiles, std::string_view name) {
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    std::string_view value = catalog.get(row, Field::Profiles);
    if (!value.empty() && catalog::StringExist(name, value))
      catalog.set(row, Field::Profiles, withEveryProfileRemoved(value, name));
  }
  // Comes once and after the loop: `name` may be a view into the list, and the loop still needs it
  // for each row.
  profiles.PrivComboClear(name);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
std::vector<std::size_t> ChangePrivFav(catalog::Catalog &catalog, ProfileList &profiles, std::string_view oldName,
                                       std::string_view newName) {
  // The names may be views into the list or the catalogue, which change below.
  const std::string from(oldName), to(newName);
  // Collects the rows that keep the old name; the loop goes on after a refusal, so a rename can
  // succeed for some rows and not for others.
  std::vector<std::size_t> refused;
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    std::string value(catalog.get(row, Field::Profiles));
    if (!catalog::StringExist(from, value)) continue;
    std::string changed = value;
    // Works on a copy, so a row refused below still has its old value in the catalogue.
    catalog::DeleteString(from, changed, ProfilesCapacity);
    // AddString would cut a value that outgrows the capacity inside a name; such a row
    // keeps its old name instead.
    const std::size_t joinedSize = changed.empty() ? to.size() : changed.size() + 1 + to.size();
    // The joined size counts one blank between the rest and the new name: a rest of 12 characters
    // and a name of 5 make 18, while an empty rest needs just the 5.
    if (joinedSize > ProfilesCapacity) {
      refused.push_back(row);
      profiles.PrivComboAdd(from);
      continue;
    }
    catalog::AddString(to, changed, ProfilesCapacity);
    catalog.set(row, Field::Profiles, changed);
    // Each row that held the old name leads to one PrivComboAdd, with the new name here or with
    // the old one when it was refused.
    profiles.PrivComboAdd(to);
  }
  return refused;
}

// The names are joined in byte for byte, so they must be Windows-1252 like the text around them;
// the same holds for renameRefusedMessage.
std::string addRefusedMessage(std::string_view providerName, std::string_view profileName) {
  return "Der Anbieter " + std::string(providerName) + " kann nicht in das Profil " + std::string(profileName) +
         " aufgenommen werden, weil seine Liste der Profile dann l\xE4nger als 255 Zeichen w\xE4re.";
}

std::string renameRefusedMessage(std::string_view providerName, std::string_view oldName, std::string_view newName) {
  return "Der Anbieter " + std::string(providerName) + " beh\xE4lt das Profil " + std::string(oldName) +
         ", weil seine Liste der Profile mit dem Namen " + std::string(newName) + " l\xE4nger als 255 Zeichen w\xE4re.";
}

}  // namespace favourites
