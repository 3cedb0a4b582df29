#pragma once
// A seam for tests: faults planted into this layer's file readers (LineReader, the source
// of expandFile) and writers (AtomicFileWriter, ReplacingFile), so that every error path of
// a load, a save or a copy runs without a broken disk. Nothing in the programs plants one; with none planted the checks
// cost a branch.
//
// A test plants a fault for the life of an object:
//
//   platform::PlantedFileFault fault({platform::FileFault::WriteFailsAfter, "NETLISTE.TXT", 100});
//
// From then on every writer of a file named NETLISTE.TXT (the last component of its path,
// compared without regard to case; an empty name means every file) fails as a full disk
// does once 100 bytes have gone to the new file. Several faults may be planted at once.
// Every program that reads or writes through these (linkorb's data and bookmark files, the
// installer's copies, menu files and launchers) can be tested this way.
#include <cstddef>
#include <string>

namespace platform {

struct FileFault {
  enum Kind {
    NoNewFile,        // no new file can be created beside the target (a directory without write access)
    WriteFailsAfter,  // writing fails (disk full) once `bytes` bytes have been written
    SyncFails,        // syncing the new file to the disk fails (an input/output error)
    RenameFails,      // putting the complete new file in place of the old one fails
    ShortRead,        // reading meets the end of the file after `bytes` bytes, before its size
  };
  Kind kind;
  std::string fileName;
  std::size_t bytes = 0;
};

class PlantedFileFault {
 public:
  explicit PlantedFileFault(FileFault fault);
  ~PlantedFileFault();
  PlantedFileFault(const PlantedFileFault &) = delete;
  PlantedFileFault &operator=(const PlantedFileFault &) = delete;

 private:
  std::size_t id_;
};

// For the reader and writer: the planted fault of this kind that names the path, or null.
const FileFault *plantedFault(FileFault::Kind kind, const std::string &path);

}  // namespace platform
