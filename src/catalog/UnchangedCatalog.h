#pragma once
// Lets a save leave NETLISTE.TXT as it is when writing it would change no byte: the file
// that start-up read was in the written form, no row has changed since, and the file on
// disk is still the one that was read. The last is told by its device, inode, size and
// modification and change times, which holds only for a file that was older than the
// time stamps' grain when it was read (a write within the same grain can leave the times
// as they were).
#include <sys/types.h>
#include <cstdint>
#include <ctime>
#include <string>

namespace catalog {

struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};

  static FileStamp of(const std::string &path);
  bool operator==(const FileStamp &other) const;
};

// The coarsest grain of file time stamps among the file systems a catalogue may lie on.
inline constexpr std::int64_t TimeStampGrainNs = 2'000'000'000;

class UnchangedCatalog {
 public:
  // After the load: `before` was taken at `now` before the file was opened, `after` once it
  // was read; `writtenSize` as AnbieterRead gave it; `changes` the catalogue's count then.
  void loaded(const FileStamp &before, timespec now, const FileStamp &after, std::size_t writtenSize,
              std::uint64_t changes, std::int64_t grainNs = TimeStampGrainNs);
  // Whether the save may leave the file as it stands now.
  bool mayKeep(const FileStamp &now, std::uint64_t changes) const {
    return kept_ && changes == changes_ && now == stamp_;
  }
  // The file was written: it is no longer the one that was read.
  void forget() { kept_ = false; }

 private:
  bool kept_ = false;
  FileStamp stamp_;
  std::uint64_t changes_ = 0;
};

}  // namespace catalog
