#include "catalog/ProfileTally.h"

#include "platform/Ansi.h"

namespace catalog {

void ProfileTally::add(std::string_view value) {
  std::string_view rest = platform::trimBlanks(value);
  while (!rest.empty()) {
    const auto blank = rest.find(' ');
    const std::string_view name = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    key_.resize(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) key_[i] = platform::upperAscii(name[i]);
    if (auto found = index_.find(std::string_view(key_)); found != index_.end()) {
      if (!repeated_) {
        repeated_ = true;
        beforeRepeat_ = names_.size();
      }
      ++names_[found->second].count;
      continue;
    }
    index_.emplace(key_, names_.size());
    names_.push_back(Name{std::string(name), key_, 1});
  }
}

}  // namespace catalog
