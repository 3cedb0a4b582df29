/*
 * Takes stamps of a file and decides from them, once after the load, whether a later save may
 * leave it alone. The verdict and the stamp taken before reading are stored together, for mayKeep
 * to compare with the file's stamp at the save.
 */
#include "catalog/UnchangedCatalog.h"

#include <sys/stat.h>
#include <algorithm>

namespace catalog {
namespace {
std::int64_t nanoseconds(const timespec &t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }
}  // namespace

FileStamp FileStamp::of(const std::string &path) {
  FileStamp stamp;
  struct stat info {};
  // A path that is missing or no regular file yields the default stamp. Two of those compare
  // equal, so loaded() asks for before.exists as well.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  stamp.changed = info.st_ctim;
  return stamp;
}

bool FileStamp::operator==(const FileStamp &other) const {
  return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
         nanoseconds(modified) == nanoseconds(other.modified) && nanoseconds(changed) == nanoseconds(other.changed);
}

void UnchangedCatalog::loaded(const FileStamp &before, timespec now, const FileStamp &after, std::size_t writtenSize,
                              std::uint64_t changes, std::int64_t grainNs) {
  const std::int64_t newest = std::max(nanoseconds(before.modified), nanoseconds(before.changed));
  // With the default grain, a file last touched at 10.0 s and stamped at 12.0 s is not kept, at
  // 12.1 s it is. A time stamp ahead of the clock gives a negative age and is refused too.
  kept_ = before.exists && before == after && writtenSize == std::size_t(before.size) &&
          nanoseconds(now) - newest > grainNs;
  stamp_ = before;
  changes_ = changes;
}

}  // namespace catalog
