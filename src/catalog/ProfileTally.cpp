#include "catalog/ProfileTally.h"

#include "platform/Ansi.h"

namespace catalog {

// A catalogue holds few profiles, each spelled one way as a rule: a name spelled as one met
// before is that one, without folding and hashing it.
bool ProfileTally::countSpelled(std::string_view name) {
  if (names_.size() > FewNames) return false;
  for (Name &known : names_)
    if (known.spelling == name) {
      noteRepeat();
      ++known.count;
      return true;
    }
  return false;
}

void ProfileTally::add(std::string_view value) {
  std::string_view rest = platform::trimBlanks(value);
  while (!rest.empty()) {
    const auto blank = rest.find(' ');
    const std::string_view name = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    if (countSpelled(name)) continue;
    key_.resize(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) key_[i] = platform::upperAscii(name[i]);
    if (auto found = index_.find(std::string_view(key_)); found != index_.end()) {
      noteRepeat();
      ++names_[found->second].count;
      continue;
    }
    index_.emplace(key_, names_.size());
    names_.push_back(Name{std::string(name), key_, 1});
  }
}

}  // namespace catalog
