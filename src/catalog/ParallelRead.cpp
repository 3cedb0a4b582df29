#include "catalog/ParallelRead.h"

#include "catalog/RecordReader.h"
#include "catalog/WrittenForm.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace catalog {
namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Whether a part may begin at `p`: a line "N:" (or "n:") starts there and the line before
// it is empty (blanks and tabs only). `begin` is a line start itself.
bool startsPart(const char *begin, const char *p, const char *end) {
  if (p <= begin || end - p < 2 || p[1] != ':' || (p[0] != 'N' && p[0] != 'n') || !isLineEnd(p[-1])) return false;
  const char *lineEnd = p - 1;
  if (*lineEnd == '\n' && lineEnd > begin && lineEnd[-1] == '\r') --lineEnd;
  const char *q = lineEnd;
  while (q > begin && (q[-1] == ' ' || q[-1] == '\t')) --q;
  return q == begin || isLineEnd(q[-1]);
}

// The first part start after `from`, or `end`.
const char *nextPartStart(const char *begin, const char *from, const char *end) {
  for (const char *p = from; p < end;) {
    const char *lineEnd = platform::findLineEnd(p, end);
    if (lineEnd >= end) return end;
    p = platform::skipLineEnd(lineEnd, end);
    if (startsPart(begin, p, end)) return p;
  }
  return end;
}

const std::function<void(std::string_view)> NoProfiles;

// Reads one part into `rows`; the part ends where a record ends. The check runs on a copy
// of its own: the threads' results stand side by side and would share cache lines.
// What a thread gives back for its part.
struct PartResult {
  WrittenFormCheck form;
  // The non-empty Profiles values of its rows, in their order, as the rows hold them: the
  // thread finds them while its records are still in its cache.
  std::vector<std::string_view> profiles;
  std::exception_ptr failure;  // (memory) handed to the thread that joins
  bool ctrlZ = false;          // the part holds a Ctrl-Z and was not read
};

// The record at `p` when it stands exactly as a save writes it ("N:" name CR LF ... "P:"
// profiles CR LF, then an empty line), a name and an address in it: its values' lengths,
// and the end of its empty line. Else null.
const char *writtenRecordAt(const char *p, const char *end, std::array<std::uint8_t, FieldCount> &lengths) {
  for (int f = 0; f < FieldCount; ++f) {
    if (end - p < 2 || p[0] != FieldTags[f] || p[1] != ':') return nullptr;
    const char *value = p + 2;
    const char *lineEnd = platform::findLineEnd(value, end);
    const std::size_t length = std::size_t(lineEnd - value);
    if (end - lineEnd < 2 || lineEnd[1] != '\n' || lineEnd[0] != '\r' || length > platform::ShortStringMax - 2)
      return nullptr;
    if (length == 0 ? f < 2 : (value[0] == ' ' || value[length - 1] == ' ')) return nullptr;
    lengths[f] = static_cast<std::uint8_t>(length);
    p = lineEnd + 2;
  }
  if (end - p < 2 || p[0] != '\r' || p[1] != '\n') return nullptr;
  return p + 2;
}

// Reads one part into `rows`; the part ends where a record ends. `heldText`, when given, is
// the held text the part lies in: records that stand there as written are taken whole
// and stay in it, other lines go through the record rules one by one.
void readPart(std::string_view part, Catalog &rows, PartResult &result, bool wantProfiles,
              std::string_view heldText = {}, bool stopAtCtrlZ = false) {
  try {
    if (stopAtCtrlZ && std::memchr(part.data(), 26, part.size())) {
      result.ctrlZ = true;
      return;
    }
    detail::RecordReader records(rows, NoProfiles);
    WrittenFormCheck form;
    const char *p = part.data(), *end = p + part.size();
    std::array<std::uint8_t, FieldCount> lengths{};
    while (p < end) {
      if (!heldText.empty() && *p == 'N') {
        const char *next = writtenRecordAt(p, end, lengths);
        if (next && records.endBeforeName()) {
          rows.appendWritten(p + 2, lengths);
          form.writtenRecord(std::size_t(next - p));
          p = next;
          continue;
        }
      }
      const char *lineEnd = platform::findLineEnd(p, end);
      const std::string_view line(p, std::size_t(lineEnd - p));
      records.line(line);
      form.line(line, part);
      p = platform::skipLineEnd(lineEnd, end);
    }
    records.endOfFile();
    result.form = form;
    if (wantProfiles)
      for (std::size_t row = 0; row < rows.count(); ++row)
        if (std::string_view value = rows.get(row, Field::Profiles); !value.empty()) result.profiles.push_back(value);
  } catch (...) {
    result.failure = std::current_exception();
  }
}

// A thread's catalogue on cache lines of its own.
struct alignas(64) Scratch {
  Catalog rows;
};

unsigned threadsFor(const SideBySide &how) {
  return how.threads ? how.threads : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
}

// Cuts [begin, end) into up to `count` parts of about equal size at part starts.
std::vector<std::string_view> cutIntoParts(const char *begin, const char *end, unsigned count) {
  std::vector<std::string_view> parts;
  const std::size_t size = std::size_t(end - begin);
  const char *start = begin;
  for (unsigned i = 1; i < count; ++i) {
    const char *at = nextPartStart(begin, std::max(start, begin + size * i / count), end);
    if (at >= end) break;
    if (at == start) continue;
    parts.emplace_back(start, std::size_t(at - start));
    start = at;
  }
  parts.emplace_back(start, std::size_t(end - start));
  return parts;
}

// The lines before the header, as readToHeader takes them from a file: the state to
// return when there is no header, else the text behind the header line.
std::optional<CatalogReadState> skipToHeader(std::string_view &text, bool textAfterEnd, bool &headerFirst) {
  const char *p = text.data(), *end = p + text.size();
  detail::HeaderScan scan;
  while (p < end) {
    const char *lineEnd = platform::findLineEnd(p, end);
    const bool isHeader = scan.line(std::string_view(p, std::size_t(lineEnd - p)));
    p = platform::skipLineEnd(lineEnd, end);
    if (isHeader) {
      headerFirst = scan.headerFirst();
      text = std::string_view(p, std::size_t(end - p));
      return std::nullopt;
    }
  }
  headerFirst = scan.headerFirst();
  return scan.withoutHeader(textAfterEnd);
}

class SideBySideReader {
 public:
  SideBySideReader(platform::LineReader &reader, Catalog &catalog,
                   const std::function<void(std::string_view)> &onProfiles, const SideBySide &how)
      : reader_(reader), catalog_(catalog), onProfiles_(onProfiles), how_(how) {
    threads_ = threadsFor(how);
    scratch_ = std::make_unique<Scratch[]>(threads_);
  }
  // The records stay where the threads put them: their memory joins the catalogue.
  ~SideBySideReader() {
    for (unsigned t = 0; t < threads_; ++t) catalog_.takeArena(scratch_[t].rows);
  }
  SideBySideReader(const SideBySideReader &) = delete;
  SideBySideReader &operator=(const SideBySideReader &) = delete;

  // Returns the written form's check of everything read.
  WrittenFormCheck run() {
    std::string current, next;
    bool ended = false;
    readOnOrFail(current, ended);
    while (!current.empty()) {
      const char *begin = current.data(), *end = begin + current.size();
      // Behind the last part start stands the start of the next window, unless the file has ended.
      const char *carry = end;
      if (!ended) {
        carry = lastPartStart(begin, end);
        if (carry == begin) {
          // No record starts in the window: it doubles, so that a long run without one is
          // looked through a bounded number of times.
          readOnOrFail(current, ended, current.size());
          continue;
        }
      }
      std::vector<std::string_view> parts = cut(begin, carry);
      std::vector<PartResult> results(parts.size());
      const bool wantProfiles = bool(onProfiles_);
      next.assign(carry, end);
      bool failed = false;
      {
        std::vector<std::jthread> workers;
        if (parts.size() == 1) {
          readPart(parts[0], scratch_[0].rows, results[0], wantProfiles);
        } else {
          for (std::size_t i = 0; i < parts.size(); ++i)
            workers.emplace_back(readPart, parts[i], std::ref(scratch_[i].rows), std::ref(results[i]), wantProfiles,
                                 std::string_view(), false);
        }
        // The next window is read while the threads read this one.
        try {
          if (!ended) readOn(next, ended);
        } catch (...) {
          failed = true;
          error_ = std::current_exception();
        }
      }
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (results[i].failure) std::rethrow_exception(results[i].failure);
        catalog_.takeRows(scratch_[i].rows);
        // The records stay where they are: the views stay valid.
        for (std::string_view value : results[i].profiles) onProfiles_(value);
        form_.join(results[i].form);
      }
      if (failed) {
        readBeforeError(next);
        std::rethrow_exception(error_);
      }
      current.swap(next);
    }
    return form_;
  }

 private:
  // Appends the next window's chunks to `buffer`; throws RunError when the file cannot be
  // read on.
  void readOn(std::string &buffer, bool &ended, std::size_t atLeast = 0) {
    const std::size_t target = buffer.size() + std::max(how_.windowBytes, atLeast);
    while (buffer.size() < target) {
      std::string_view chunk = reader_.nextChunk();
      if (chunk.empty()) {
        ended = true;
        return;
      }
      buffer.append(chunk);
    }
  }
  // After a read error: what was read before it counts as the one pass counts it, every
  // record that a later line ended, not the one still open.
  void readBeforeError(std::string_view text) {
    detail::RecordReader records(catalog_, onProfiles_);
    platform::forEachLine(text, [&](std::string_view line) { records.line(line); });
  }
  void readOnOrFail(std::string &buffer, bool &ended, std::size_t atLeast = 0) {
    try {
      readOn(buffer, ended, atLeast);
    } catch (...) {
      readBeforeError(buffer);
      throw;
    }
  }

  const char *lastPartStart(const char *begin, const char *end) const {
    // Looked for near the end first, then further back.
    for (std::size_t back = 64 << 10;; back *= 4) {
      const char *from = std::size_t(end - begin) > back ? end - back : begin;
      const char *last = begin;
      for (const char *p = nextPartStart(begin, from, end); p < end; p = nextPartStart(begin, p, end)) last = p;
      if (last != begin || from == begin) return last;
    }
  }

  std::vector<std::string_view> cut(const char *begin, const char *end) const {
    return cutIntoParts(begin, end, std::size_t(end - begin) < how_.leastPart ? 1u : threads_);
  }

  platform::LineReader &reader_;
  Catalog &catalog_;
  const std::function<void(std::string_view)> &onProfiles_;
  SideBySide how_;
  unsigned threads_ = 1;
  std::unique_ptr<Scratch[]> scratch_;
  WrittenFormCheck form_;
  std::exception_ptr error_;
};

// One read of a held text: the state, or nullopt when a part (or the lines before the
// header) holds a Ctrl-Z and `endKnown` is false. Nothing is appended then.
std::optional<CatalogReadState> readHeldText(std::string_view text, bool endKnown, bool textAfterEnd, Catalog &catalog,
                                             const std::function<void(std::string_view)> &onProfiles,
                                             std::size_t *writtenSize, const SideBySide &how) {
  const std::string_view whole = text;
  bool headerFirst = true;
  if (auto state = skipToHeader(text, textAfterEnd, headerFirst)) {
    if (!endKnown && std::memchr(whole.data(), 26, whole.size())) return std::nullopt;
    return state;
  }
  if (!endKnown && std::memchr(whole.data(), 26, whole.size() - text.size())) return std::nullopt;

  const unsigned threads = text.size() < how.leastPart ? 1u : threadsFor(how);
  std::vector<std::string_view> parts = cutIntoParts(text.data(), text.data() + text.size(), threads);
  std::vector<PartResult> results(parts.size());
  auto scratch = std::make_unique<Scratch[]>(parts.size());
  const bool wantProfiles = bool(onProfiles);
  {
    std::vector<std::jthread> workers;
    for (std::size_t i = 1; i < parts.size(); ++i)
      workers.emplace_back(readPart, parts[i], std::ref(scratch[i].rows), std::ref(results[i]), wantProfiles, whole,
                           !endKnown);
    readPart(parts[0], scratch[0].rows, results[0], wantProfiles, whole, !endKnown);
  }
  for (const PartResult &result : results)
    if (result.failure) std::rethrow_exception(result.failure);
  for (const PartResult &result : results)
    if (result.ctrlZ) return std::nullopt;
  WrittenFormCheck form;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    catalog.takeRows(scratch[i].rows);
    for (std::string_view value : results[i].profiles) onProfiles(value);
    form.join(results[i].form);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) catalog.takeArena(scratch[i].rows);
  if (textAfterEnd) return CatalogReadState::TextAfterEnd;
  if (writtenSize && headerFirst) *writtenSize = form.writtenSize();
  return CatalogReadState::Complete;
}

}  // namespace

CatalogReadState readHeldTextSideBySide(std::string_view text, Catalog &catalog,
                                        const std::function<void(std::string_view)> &onProfiles,
                                        std::size_t *writtenSize, const SideBySide &how) {
  if (writtenSize) *writtenSize = std::size_t(-1);
  // The threads look for a Ctrl-Z in their parts; only a text that holds one is read again,
  // up to it. Whether anything but line ends follows it decides the state.
  if (auto state = readHeldText(text, false, false, catalog, onProfiles, writtenSize, how)) return *state;
  const std::size_t at = text.find(char(26));
  const bool textAfterEnd = text.find_first_not_of("\r\n", at + 1) != std::string_view::npos;
  return *readHeldText(text.substr(0, at), true, textAfterEnd, catalog, onProfiles, writtenSize, how);
}

CatalogReadState readCatalogSideBySide(const std::string &path, Catalog &catalog,
                                       const std::function<void(std::string_view)> &onProfiles,
                                       std::size_t *writtenSize, const SideBySide &how) {
  if (writtenSize) *writtenSize = std::size_t(-1);
  platform::LineReader reader(path, std::string::npos);
  bool headerFirst = true;
  if (auto state = detail::readToHeader(reader, headerFirst)) return *state;
  WrittenFormCheck form;
  {
    SideBySideReader sides(reader, catalog, onProfiles, how);
    form = sides.run();
  }
  if (reader.textAfterCtrlZ()) return CatalogReadState::TextAfterEnd;
  if (writtenSize && headerFirst) *writtenSize = form.writtenSize();
  return CatalogReadState::Complete;
}

}  // namespace catalog
