// NETLISTE.TXT from outside: read, written back and read again, and every Profiles value
// given to the favourite profiles.
//
// Input: the file's bytes, short (the runs keep inputs to a few KiB); lines that cross the
// reader's buffer refill are the part of fuzz_long_lines.
#include "FuzzSupport.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/OnePassReference.h"
#include "catalog/ParallelRead.h"
#include "catalog/ProfileList.h"
#include "platform/RunError.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using catalog::Field;
using favourites::ProfileList;

// What holds after every operation on the list: "Standard" once, no name twice, and only
// "Standard" may stand at a count of zero.
void checkProfiles(const ProfileList &list) {
  int standard = 0;
  const auto &entries = list.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto &entry = entries[i];
    bool isStandard = favourites::sameProfileName(entry.name, favourites::StandardProfile);
    if (isStandard) {
      ++standard;
      fuzzing::check(entry.count >= 0, "Standard has a negative count");
    } else {
      fuzzing::check(entry.count >= 1, "a profile stays in the list at a count below one");
    }
    fuzzing::check(list.indexOf(entry.name) == int(i), "a profile name is in the list twice");
  }
  fuzzing::check(standard == 1, "Standard is not in the list exactly once");
}

ProfileList startOfRun() {
  ProfileList list;
  list.clear();
  list.addEntry("Standard;0");
  return list;
}
bool sameList(const ProfileList &a, const ProfileList &b) {
  if (a.size() != b.size() || a.sorted() != b.sorted()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a.entries()[i].name != b.entries()[i].name || a.entries()[i].count != b.entries()[i].count) return false;
  return true;
}
ProfileList oneByOne(const std::vector<std::string> &values) {
  ProfileList list = startOfRun();
  for (const auto &value : values) list.PrivComboAdd(value);
  return list;
}
ProfileList counted(const catalog::ProfileTallies &tallies) {
  ProfileList list = startOfRun();
  list.PrivComboAddTallies(tallies);
  return list;
}

void exerciseProfiles(const std::vector<std::string> &values) {
  ProfileList list;
  list.clear();
  list.addEntry("Standard;0");
  checkProfiles(list);
  for (const auto &value : values) {
    list.PrivComboAdd(value);
    checkProfiles(list);
  }
  // Providers leave again, one profile is lowered by hand, one dropped.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string &value = values[i];
    std::string first = value.substr(0, value.find(' '));
    switch (i % 3) {
      case 0:
        list.DelPrivCombo(value);
        break;
      case 1:
        list.PrivComboSub(first);
        break;
      default:
        list.PrivComboClear(first);
        break;
    }
    checkProfiles(list);
  }
  list.PrivComboClear(favourites::StandardProfile);
  checkProfiles(list);
  list.PrivComboSub(favourites::StandardProfile);
  checkProfiles(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);

  auto &dir = fuzzing::scratch();
  const std::string first = dir.write("NETLISTE.TXT", bytes);
  const std::string second = dir.path("AGAIN.TXT");
  dir.remove("AGAIN.TXT");

  catalog::Catalog read;
  catalog::ProfileTallies tallies;
  catalog::AnbieterRead(first, read, &tallies);

  std::vector<catalog::ProviderEntry> kept;
  std::vector<std::string> profiles;
  for (std::size_t row = 0; row < read.count(); ++row) {
    catalog::ProviderEntry entry = read.entry(row);
    for (int f = 0; f < catalog::FieldCount; ++f)
      fuzzing::check(entry[Field(f)].size() <= 255, "a value is longer than 255 characters");
    if (!entry.Profiles.empty()) profiles.push_back(entry.Profiles);
    if (!entry.Name.empty() && !entry.Address.empty()) kept.push_back(std::move(entry));
  }
  fuzzing::check(sameList(counted(tallies), oneByOne(profiles)),
                 "the profiles counted by the reader give another list than the rows' values one by one");

  // The reader of one pass and the parts of the held text read side by side give the same
  // rows, profile list and state, and both write the same bytes.
  catalog::Catalog onePass, sides;
  std::vector<std::string> onePassProfiles;
  catalog::ProfileTallies sidesProfiles;
  const catalog::CatalogReadState onePassState = catalog::AnbieterReadInOnePass(
      first, onePass, [&](std::string_view value) { onePassProfiles.emplace_back(value); });
  catalog::SideBySide how;
  how.threads = 1 + unsigned(bytes.size() % 4);
  how.leastPart = 0;
  auto text = std::make_shared<const std::string>(bytes);
  sides.holdText(text);
  const catalog::CatalogReadState sidesState = catalog::readHeldTextSideBySide(*text, sides, &sidesProfiles, how);
  fuzzing::check(onePassState == sidesState, "the side-by-side read tells another state");
  fuzzing::check(onePass.count() == sides.count(), "the side-by-side read gives another number of rows");
  for (std::size_t row = 0; row < onePass.count() && row < sides.count(); ++row)
    fuzzing::check(onePass.entry(row) == sides.entry(row), "the side-by-side read gives another row");
  fuzzing::check(sameList(oneByOne(onePassProfiles), counted(sidesProfiles)),
                 "the side-by-side read gives another profile list");
  catalog::AnbieterWrite(second, onePass);
  const std::string fromOnePass = dir.read("AGAIN.TXT");
  catalog::AnbieterWrite(second, sides);
  fuzzing::check(dir.read("AGAIN.TXT") == fromOnePass, "the side-by-side read writes other bytes");

  catalog::AnbieterWrite(second, read);
  catalog::Catalog again;
  catalog::AnbieterRead(second, again, nullptr);
  fuzzing::check(again.count() == kept.size(), "the written file gives another number of rows");
  for (std::size_t row = 0; row < kept.size(); ++row)
    fuzzing::check(again.entry(row) == kept[row], "the written file gives another row");

  exerciseProfiles(profiles);
  return 0;
}
