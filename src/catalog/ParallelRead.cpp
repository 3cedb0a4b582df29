#include "catalog/ParallelRead.h"

#include "catalog/RecordReader.h"
#include "catalog/WrittenForm.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <exception>
#include <memory>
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
};

void readPart(std::string_view part, Catalog &rows, PartResult &result, bool wantProfiles) {
  try {
    detail::RecordReader records(rows, NoProfiles);
    WrittenFormCheck form;
    platform::forEachLine(part, [&](std::string_view line) {
      records.line(line);
      form.line(line, part);
    });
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

class SideBySideReader {
 public:
  SideBySideReader(platform::LineReader &reader, Catalog &catalog,
                   const std::function<void(std::string_view)> &onProfiles, const SideBySide &how)
      : reader_(reader), catalog_(catalog), onProfiles_(onProfiles), how_(how) {
    threads_ = how.threads ? how.threads : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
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
            workers.emplace_back(readPart, parts[i], std::ref(scratch_[i].rows), std::ref(results[i]), wantProfiles);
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
    std::vector<std::string_view> parts;
    const std::size_t size = std::size_t(end - begin);
    const unsigned count = size < how_.leastPart ? 1u : threads_;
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

  platform::LineReader &reader_;
  Catalog &catalog_;
  const std::function<void(std::string_view)> &onProfiles_;
  SideBySide how_;
  unsigned threads_ = 1;
  std::unique_ptr<Scratch[]> scratch_;
  WrittenFormCheck form_;
  std::exception_ptr error_;
};

}  // namespace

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
