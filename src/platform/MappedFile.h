#pragma once
// A file's content mapped read-only into memory, for readers that keep pointers into the
// text instead of copying it: a large catalogue then takes little fresh memory.
//
// Another program may write the file while it is mapped, and would change or cut off the
// text under those pointers. So the file is only mapped under a read lease: when another
// program (or this one) opens the file for writing or truncates it, the kernel holds that
// program back and signals this one. Before the lease is given back, the mapping is
// replaced, at the same address, by a private copy of what it showed. The text behind
// text() therefore stays what was read, for as long as the object lives.
//
// Where no lease can be had (the user does not own the file, the file system has no
// leases, the file is open for writing elsewhere), open() gives null and the caller reads
// the file the ordinary way.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class MappedFile {
 public:
  // The mapped file, or null when it cannot be mapped under a lease, is empty or is not a
  // regular file, or a read fault is planted for it (platform/FileFaults.h).
  static std::shared_ptr<MappedFile> open(const std::string &path);
  ~MappedFile();
  MappedFile(const MappedFile &) = delete;
  MappedFile &operator=(const MappedFile &) = delete;

  std::string_view text() const { return {data_, size_}; }
  // Whether the memory still maps the file itself under the lease (false once copied).
  bool leased() const;
  // Copies the text into private memory now, at the same address, and gives the lease back.
  void detach();
  // Lets the text's pages go from this process and from the page cache: the text still
  // reads the same, from the disk. For a text that is not read again, whose file a save has
  // replaced: its pages are then freed here instead of when the file goes. Does nothing
  // once the text is a private copy. Safe from any thread, also while the lease breaks.
  void dropCachedPages() const;

 private:
  MappedFile(int slot, const char *data, std::size_t size) : slot_(slot), data_(data), size_(size) {}
  int slot_;
  const char *data_;
  std::size_t size_;
};

}  // namespace platform
