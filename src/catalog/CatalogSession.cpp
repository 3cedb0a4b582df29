/*
 * Loads and saves two data files so that a save notices when the file on disk is no longer the one
 * this run knows. A load records a baseline: for the catalogue a stamp, the text and the change
 * count, for the categories the raw bytes and copies of both tables. After a load, a save first
 * compares the run's data with the baseline and returns if nothing changed; then it compares the
 * disk with it and asks where they differ. A write renews the baseline.
 */
#include "catalog/CatalogSession.h"

#include "platform/FileText.h"
#include "platform/TextFile.h"

#include <sys/stat.h>
#include <algorithm>

namespace catalog {
namespace {

std::int64_t nanoseconds(const timespec &t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool entryExists(const std::string &path) {
  struct stat info {};
  // lstat looks at a link itself, so a symbolic link without a target still counts as a taken
  // name.
  return ::lstat(path.c_str(), &info) == 0;
}

std::string fileNameOf(const std::string &path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void writeFileBytes(const std::string &path, std::string_view bytes) {
  platform::AtomicFileWriter writer(path);
  writer.write(bytes);
  writer.commit();
}

std::optional<std::string> bytesOnDisk(const std::string &path) {
  // No file and an empty file stay apart, nullopt against an empty string, and compare as
  // different in saveCategories.
  if (!platform::fileExists(path)) return std::nullopt;
  return std::string(platform::FileText::readAsItIsNow(path)->text());
}

// `there`: whether the file is on disk now (else the other program deleted it).
QString outsideChangeQuestion(const std::string &path, bool there, const std::string &kept) {
  // Both names go into one arg call below, so a "%2" within the first name is not taken for a
  // place marker.
  const QString name = QString::fromStdString(fileNameOf(path));
  const QString keptName = QString::fromStdString(kept);
  if (!there)
    return QStringLiteral(
               "Die Datei %1 wurde seit dem Start von Linkorb von einem anderen Programm gel\u00f6scht.\n\n"
               "Soll Linkorb sie mit seinem Stand neu anlegen?\n\n"
               "Ja: %1 wird mit dem Stand von Linkorb neu angelegt.\n"
               "Nein: %1 bleibt gel\u00f6scht; der Stand von Linkorb wird als %2 gespeichert.")
        .arg(name, keptName);
  return QStringLiteral(
             "Die Datei %1 wurde seit dem Start von Linkorb von einem anderen Programm ge\u00e4ndert.\n\n"
             "Soll Linkorb seinen Stand in %1 speichern?\n\n"
             "Ja: Der Stand von Linkorb kommt in %1; der Stand des anderen Programms bleibt als %2 erhalten.\n"
             "Nein: %1 bleibt, wie das andere Programm sie geschrieben hat; der Stand von Linkorb wird als %2 "
             "gespeichert.")
      .arg(name, keptName);
}

}  // namespace

FileStamp FileStamp::of(const std::string &path) {
  FileStamp stamp;
  struct stat info {};
  // A directory or device at the path gives the same stamp as no file: exists false and the other
  // fields at their defaults.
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

std::string CatalogSession::keptVersionPath(const std::string &path) {
  const std::size_t nameStart = path.find_last_of('/') + 1;  // 0 without a slash
  std::size_t dot = path.find_last_of('.');
  // A dot in a directory name starts no extension: in "data.d/LISTE" the dot at 4 lies before
  // nameStart 7, so the number goes to the end, "data.d/LISTE-1".
  if (dot == std::string::npos || dot < nameStart) dot = path.size();
  for (int n = 1;; ++n) {
    std::string candidate = path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
    if (!entryExists(candidate)) return candidate;
  }
}

// ---- the catalogue ----

struct CatalogSession::OnDisk {
  bool same = false;
  bool there = false;
  std::shared_ptr<const platform::FileText> text;  // the bytes on disk, when they were read
};

CatalogTextRead CatalogTextRead::of(const std::string &path, CatalogReadState &stateIfThrown) {
  CatalogTextRead read;
  read.stateIfUnread = platform::fileExists(path) ? CatalogReadState::ReadError : CatalogReadState::Missing;
  // Handed out before the read, because a throw from it would lose the returned object and the
  // caller still needs the state.
  stateIfThrown = read.stateIfUnread;
  // The stamp before the file is read, and the time before that stamp.
  ::clock_gettime(CLOCK_REALTIME, &read.readAt);
  read.before = FileStamp::of(path);
  platform::FileText::End end = platform::FileText::End::Failed;
  read.text = platform::FileText::read(path, end);
  read.complete = end == platform::FileText::End::Complete;
  // A stamp that differs from the first shows a change during the read; loadCatalog then does not
  // let the stamp stand for the bytes.
  read.after = FileStamp::of(path);
  return read;
}

CatalogPrefetch::CatalogPrefetch(std::string path) : path_(std::move(path)) {
  // The thread works on its own copy of the path and touches no member. Exceptions end here as
  // nullopt, so the load repeats the read and meets the error itself.
  read_ = std::async(std::launch::async, [path = path_]() -> std::optional<CatalogTextRead> {
    try {
      CatalogReadState unused = CatalogReadState::NotRead;
      CatalogTextRead read = CatalogTextRead::of(path, unused);
      if (read.complete) return read;
    } catch (...) {
    }
    return std::nullopt;
  });
}

CatalogPrefetch::~CatalogPrefetch() { wait(); }

std::optional<CatalogTextRead> CatalogPrefetch::take(const std::string &path) {
  if (!read_.valid()) return std::nullopt;
  // get() waits for the thread and leaves read_ invalid, so a second take gives nothing, even if
  // the first one asked for another path.
  std::optional<CatalogTextRead> read = read_.get();
  if (path != path_) return std::nullopt;
  return read;
}

void CatalogSession::loadCatalog(const std::string &path, Catalog &catalog, ProfileTallies *profiles) {
  known_ = KnownCatalog{};
  // Set before anything can throw, so that after a failed load of a missing file the records
  // already in the catalogue do not count as changes.
  known_.changes = catalog.changes();
  std::optional<CatalogTextRead> read;
  if (prefetch_) read = prefetch_->take(path);
  prefetch_.reset();
  if (read)
    state_ = read->stateIfUnread;
  else
    read = CatalogTextRead::of(path, state_);
  // Shares the text before it is moved into the parser; catalogOnDisk compares the disk with it
  // later.
  known_.text = read->text;
  known_.stamp = read->before;
  state_ = AnbieterReadText(std::move(read->text), read->complete, catalog, profiles);
  // The later of the two times must lie more than the grain before the read. With a grain of 2 s,
  // a file changed at 10.0 s and read at 11.5 s has an age of 1.5 s, so its bytes are compared at
  // the save; read at 13 s, its stamp is enough.
  const std::int64_t newest = std::max(nanoseconds(read->before.modified), nanoseconds(read->before.changed));
  known_.stampTells =
      read->before.exists && read->before == read->after && nanoseconds(read->readAt) - newest > grainNs_;
  known_.changes = catalog.changes();
}

CatalogSession::OnDisk CatalogSession::catalogOnDisk(const std::string &path) const {
  OnDisk disk;
  const FileStamp now = FileStamp::of(path);
  disk.there = now.exists;
  // With a file missing on either side there are no bytes to compare: missing then and now is the
  // same, appeared or deleted is not. The text stays null, also for a file that appeared.
  if (!now.exists || !known_.stamp.exists) {
    disk.same = now.exists == known_.stamp.exists;
    return disk;
  }
  if (known_.stampTells && now == known_.stamp) {
    disk.same = true;
    return disk;
  }
  disk.text = platform::FileText::readAsItIsNow(path);
  // The text is there after a load. After a save of this run it is gone, and the hash of the
  // written bytes takes its place.
  if (known_.text) {
    disk.same = disk.text->text() == known_.text->text();
  } else {
    ContentHash hash;
    hash.add(disk.text->text());
    disk.same = hash.value() == known_.hash;
  }
  return disk;
}

void CatalogSession::writeCatalog(const std::string &path, const Catalog &catalog) {
  ContentHash written;
  AnbieterWrite(path, catalog, &written);
  // Reached only when the write did not throw, so a failed save leaves the old baseline. The reset
  // also clears stampTells: the file was written just now, and the next save compares by hash.
  known_ = KnownCatalog{};
  known_.stamp = FileStamp::of(path);
  known_.hash = written.value();
  known_.changes = catalog.changes();
  state_ = CatalogReadState::Complete;
}

void CatalogSession::saveCatalog(const std::string &path, const Catalog &catalog, const SessionPrompts &prompts) {
  const bool there = platform::fileExists(path);
  auto warnOnce = [&] {
    if (warningShown_) return;
    const QString warning = catalogNotSavedMessage(state_, path, there);
    // An empty message does not use up the one warning of the run.
    if (warning.isEmpty()) return;
    warningShown_ = true;
    if (prompts.warn) prompts.warn(warning);
  };
  switch (state_) {
    case CatalogReadState::Complete:
    case CatalogReadState::Missing:
      break;
    case CatalogReadState::NotRead:
      // Start-up ended before the file was read: a file there now is unknown to this run.
      if (!mayWriteCatalog(state_, there, catalog.count())) return warnOnce();
      return writeCatalog(path, catalog);
    default:
      return warnOnce();
  }
  // Comes before any look at the disk, so a run without changes neither asks nor writes.
  if (catalog.changes() == known_.changes) return;
  if (!there && !known_.stamp.exists && catalog.count() == 0) return;  // nothing to create

  const OnDisk disk = catalogOnDisk(path);
  // Covers also a file that was missing at the load and still is: it is created without a
  // question.
  if (disk.same) return writeCatalog(path, catalog);
  const std::string kept = keptVersionPath(path);
  if (prompts.ask(outsideChangeQuestion(path, disk.there, kept))) {
    // The other program's version has to be stored before writeCatalog replaces it. If storing it
    // throws, the file at path is still untouched.
    if (disk.there)
      writeFileBytes(kept, disk.text ? disk.text->text() : platform::FileText::readAsItIsNow(path)->text());
    writeCatalog(path, catalog);
  } else {
    // The file stays the other program's; a later change of this run asks again.
    AnbieterWrite(kept, catalog);
    known_.changes = catalog.changes();
  }
}

// ---- the categories ----

void CatalogSession::loadCategories(const std::string &path, CategoryTable &languages, CategoryTable &branches) {
  // Cleared first, so that a throw from the reads below leaves it false and saveCategories returns
  // at once.
  categoriesLoaded_ = false;
  // The bytes first: should another program write the file in between, the save asks.
  categoryBytes_ = bytesOnDisk(path);
  ReadKateg(path, languages, branches);
  savedLanguages_ = languages;
  savedBranches_ = branches;
  categoriesLoaded_ = true;
}

void CatalogSession::saveCategories(const std::string &path, const CategoryTable &languages,
                                    const CategoryTable &branches, const SessionPrompts &prompts) {
  if (!categoriesLoaded_ || (languages == savedLanguages_ && branches == savedBranches_)) return;
  const std::optional<std::string> disk = bytesOnDisk(path);
  // Compares whole contents, so a file rewritten with equal bytes raises no question, while one
  // deleted or newly created does.
  if (disk != categoryBytes_) {
    const std::string kept = keptVersionPath(path);
    if (!prompts.ask(outsideChangeQuestion(path, disk.has_value(), kept))) {
      // This run's tables over the file as it was read.
      if (categoryBytes_) writeFileBytes(kept, *categoryBytes_);
      WriteKateg(kept, languages, branches);
      // Remembering the tables stops the same question at the next save. categoryBytes_ keeps its
      // old value, so a further change of the tables asks again.
      savedLanguages_ = languages;
      savedBranches_ = branches;
      return;
    }
    if (disk) writeFileBytes(kept, *disk);
  }
  WriteKateg(path, languages, branches);
  // Read back from the disk, since WriteKateg returns no bytes; the next save takes this as the
  // known state.
  categoryBytes_ = bytesOnDisk(path);
  savedLanguages_ = languages;
  savedBranches_ = branches;
}

}  // namespace catalog
