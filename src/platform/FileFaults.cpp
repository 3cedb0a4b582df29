/*
 * Keeps the planted faults in one list for the whole process, with no lock around it. Constructing
 * a PlantedFileFault appends an entry, its destructor takes that entry out by id, and readers and
 * writers ask plantedFault.
 */
#include "platform/FileFaults.h"

#include "platform/Ansi.h"

#include <vector>

namespace platform {
namespace {

struct Planted {
  std::size_t id;
  FileFault fault;
};

std::vector<Planted> &planted() {
  static std::vector<Planted> faults;
  return faults;
}

std::string_view lastComponent(std::string_view path) {
  auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

PlantedFileFault::PlantedFileFault(FileFault fault) {
  static std::size_t nextId = 0;
  id_ = ++nextId;
  planted().push_back({id_, std::move(fault)});
}

PlantedFileFault::~PlantedFileFault() {
  auto &faults = planted();
  for (auto it = faults.begin(); it != faults.end(); ++it)
    if (it->id == id_) {
      faults.erase(it);
      return;
    }
}

// The fault planted first wins when several match. The result points into the vector, so it holds
// only until a fault is planted or removed.
const FileFault *plantedFault(FileFault::Kind kind, const std::string &path) {
  const auto &faults = planted();
  if (faults.empty()) return nullptr;
  for (const Planted &entry : faults)
    if (entry.fault.kind == kind &&
        (entry.fault.fileName.empty() || equalsIgnoreAsciiCase(entry.fault.fileName, lastComponent(path))))
      return &entry.fault;
  return nullptr;
}

}  // namespace platform
