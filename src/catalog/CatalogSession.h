#pragma once
// The run's protocol for the two data files that other programs may change while Linkorb
// runs, NETLISTE.TXT and NETKATEG.INI: what start-up read, and what a save may do.
// - A file that was not read completely is never written over; the catalogue's warning
//   says so once a run.
// - A run that changed nothing in a file never writes it, whatever happened to it meanwhile.
// - A run that changed it, where the file on disk is no longer the one it read (or last
//   wrote), asks before the save. Whatever the answer, the version that does not end up in
//   the file is kept beside it as NETLISTE-<n>.TXT or NETKATEG-<n>.INI, and the question
//   names that file; so nothing is lost also when the question is answered unseen.
// The windows show the questions and warnings (SessionPrompts); nothing here needs a screen.
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/Categories.h"

#include <sys/types.h>
#include <QString>
#include <cstdint>
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace catalog {

// What tells one state of a file from another without reading it: device, inode, size and
// modification and change times. Equal stamps mean equal bytes only for a file that was
// older than the time stamps' grain when its stamp was taken (a write within the same
// grain can leave the times as they were).
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};

  static FileStamp of(const std::string &path);
  bool operator==(const FileStamp &other) const;
};

// The coarsest grain of file time stamps among the file systems the files may lie on.
inline constexpr std::int64_t TimeStampGrainNs = 2'000'000'000;

struct SessionPrompts {
  // A question with the buttons Ja (the default) and Nein; true for Ja.
  std::function<bool(const QString &)> ask;
  std::function<void(const QString &)> warn;
};

// One read of the catalogue file with what the session's rules need of it, in this order:
// whether the file is there, the time, the stamp, the bytes, the stamp again.
struct CatalogTextRead {
  CatalogReadState stateIfUnread = CatalogReadState::ReadError;  // ReadError, or Missing for no file
  timespec readAt{};
  FileStamp before, after;
  std::shared_ptr<const platform::FileText> text;
  bool complete = false;

  // Throws RunError as platform::FileText::read does.
  static CatalogTextRead of(const std::string &path, CatalogReadState &stateIfThrown);
};

// The catalogue read on a thread of its own while the rest of start-up runs. A load of the
// same path takes the text when it was read whole; a read that failed or ended early
// delivers nothing, and the load then reads (and reports) as it always does.
class CatalogPrefetch {
 public:
  explicit CatalogPrefetch(std::string path);
  ~CatalogPrefetch();  // waits for the read
  CatalogPrefetch(const CatalogPrefetch &) = delete;
  CatalogPrefetch &operator=(const CatalogPrefetch &) = delete;

  void wait() const {
    if (read_.valid()) read_.wait();
  }
  // The read, when it is of `path` and read the file whole; else nothing.
  std::optional<CatalogTextRead> take(const std::string &path);

 private:
  std::string path_;
  std::future<std::optional<CatalogTextRead>> read_;
};

class CatalogSession {
 public:
  explicit CatalogSession(std::int64_t grainNs = TimeStampGrainNs) : grainNs_(grainNs) {}

  // Appends the file's records to `catalog`; the state tells how far it was read. Throws
  // RunError as AnbieterRead does, with the state ReadError (or Missing) recorded first.
  void loadCatalog(const std::string &path, Catalog &catalog, ProfileTallies *profiles);
  // The next loadCatalog takes its text from this read when it can.
  void usePrefetch(std::unique_ptr<CatalogPrefetch> prefetch) { prefetch_ = std::move(prefetch); }
  CatalogReadState catalogState() const { return state_; }
  // The save of the catalogue under the rules above; throws RunError when a file cannot be written.
  void saveCatalog(const std::string &path, const Catalog &catalog, const SessionPrompts &prompts);

  // Fills both tables; throws RunError as ReadKateg does, and the tables are then never saved.
  void loadCategories(const std::string &path, CategoryTable &languages, CategoryTable &branches);
  bool categoriesLoaded() const { return categoriesLoaded_; }
  void saveCategories(const std::string &path, const CategoryTable &languages, const CategoryTable &branches,
                      const SessionPrompts &prompts);

  // The name beside `path` under which a version that does not stay in the file is kept:
  // "NETLISTE.TXT" gives the first of NETLISTE-1.TXT, NETLISTE-2.TXT, ... that is free.
  static std::string keptVersionPath(const std::string &path);

 private:
  // The catalogue file as the run knows it: as start-up read it, or as the last save wrote it.
  struct KnownCatalog {
    FileStamp stamp;
    bool stampTells = false;                         // an equal stamp means the same bytes
    std::shared_ptr<const platform::FileText> text;  // the bytes read, or
    std::uint64_t hash = 0;                          // the hash of those written
    std::uint64_t changes = 0;                       // the catalogue's change count then
  };
  struct OnDisk;
  OnDisk catalogOnDisk(const std::string &path) const;
  void writeCatalog(const std::string &path, const Catalog &catalog);

  std::int64_t grainNs_;
  CatalogReadState state_ = CatalogReadState::NotRead;
  KnownCatalog known_;
  bool warningShown_ = false;
  std::unique_ptr<CatalogPrefetch> prefetch_;

  bool categoriesLoaded_ = false;
  std::optional<std::string> categoryBytes_;  // as read or last written; none: no file
  CategoryTable savedLanguages_, savedBranches_;
};

}  // namespace catalog
