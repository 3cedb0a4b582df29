#include "catalog/ParallelRead.h"

#include "catalog/RecordReader.h"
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

// What a thread gives back for its part.
struct PartResult {
  // The profile names of its rows, counted by the thread as it reads them, while they are in
  // its cache: the main thread merges only the few distinct names of each part.
  ProfileTally profiles;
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

// Reads one part into `rows`; the part ends where a record ends. Records that stand in the
// held text as written are taken whole and stay in it, other lines go through the record
// rules one by one.
void readPart(std::string_view part, Catalog &rows, PartResult &result, bool wantProfiles, bool stopAtCtrlZ) {
  try {
    if (stopAtCtrlZ && std::memchr(part.data(), 26, part.size())) {
      result.ctrlZ = true;
      return;
    }
    std::function<void(std::string_view)> count;
    if (wantProfiles) count = [&result](std::string_view value) { result.profiles.add(value); };
    detail::RecordReader records(rows, count);
    const char *p = part.data(), *end = p + part.size();
    std::array<std::uint8_t, FieldCount> lengths{};
    while (p < end) {
      if (*p == 'N') {
        const char *next = writtenRecordAt(p, end, lengths);
        if (next && records.endBeforeName()) {
          rows.appendWritten(p + 2, lengths);
          // The Profiles value ends before the line ends of its line and of the empty line.
          const std::size_t profiles = lengths[int(Field::Profiles)];
          if (wantProfiles && profiles) result.profiles.add(std::string_view(next - 4 - profiles, profiles));
          p = next;
          continue;
        }
      }
      const char *lineEnd = platform::findLineEnd(p, end);
      const std::string_view line(p, std::size_t(lineEnd - p));
      records.line(line);
      p = platform::skipLineEnd(lineEnd, end);
    }
    records.endOfFile();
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
std::optional<CatalogReadState> skipToHeader(std::string_view &text, bool textAfterEnd) {
  const char *p = text.data(), *end = p + text.size();
  detail::HeaderScan scan;
  while (p < end) {
    const char *lineEnd = platform::findLineEnd(p, end);
    const bool isHeader = scan.line(std::string_view(p, std::size_t(lineEnd - p)));
    p = platform::skipLineEnd(lineEnd, end);
    if (isHeader) {
      text = std::string_view(p, std::size_t(end - p));
      return std::nullopt;
    }
  }
  return scan.withoutHeader(textAfterEnd);
}

// One read of a held text: the state, or nullopt when a part (or the lines before the
// header) holds a Ctrl-Z and `endKnown` is false. Nothing is appended then.
std::optional<CatalogReadState> readHeldText(std::string_view text, bool endKnown, bool textAfterEnd, Catalog &catalog,
                                             ProfileTallies *profiles, const SideBySide &how) {
  const std::string_view whole = text;
  if (auto state = skipToHeader(text, textAfterEnd)) {
    if (!endKnown && std::memchr(whole.data(), 26, whole.size())) return std::nullopt;
    return state;
  }
  if (!endKnown && std::memchr(whole.data(), 26, whole.size() - text.size())) return std::nullopt;

  const unsigned threads = text.size() < how.leastPart ? 1u : threadsFor(how);
  std::vector<std::string_view> parts = cutIntoParts(text.data(), text.data() + text.size(), threads);
  std::vector<PartResult> results(parts.size());
  auto scratch = std::make_unique<Scratch[]>(parts.size());
  const bool wantProfiles = profiles != nullptr;
  {
    std::vector<std::jthread> workers;
    for (std::size_t i = 1; i < parts.size(); ++i)
      workers.emplace_back(readPart, parts[i], std::ref(scratch[i].rows), std::ref(results[i]), wantProfiles,
                           !endKnown);
    readPart(parts[0], scratch[0].rows, results[0], wantProfiles, !endKnown);
  }
  for (const PartResult &result : results)
    if (result.failure) std::rethrow_exception(result.failure);
  for (const PartResult &result : results)
    if (result.ctrlZ) return std::nullopt;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    catalog.takeRows(scratch[i].rows);
    if (profiles) profiles->push_back(std::move(results[i].profiles));
  }
  for (std::size_t i = 0; i < parts.size(); ++i) catalog.takeArena(scratch[i].rows);
  return textAfterEnd ? CatalogReadState::TextAfterEnd : CatalogReadState::Complete;
}

}  // namespace

CatalogReadState readHeldTextSideBySide(std::string_view text, Catalog &catalog, ProfileTallies *profiles,
                                        const SideBySide &how) {
  // The threads look for a Ctrl-Z in their parts; only a text that holds one is read again,
  // up to it. Whether anything but line ends follows it decides the state.
  if (auto state = readHeldText(text, false, false, catalog, profiles, how)) return *state;
  const std::size_t at = text.find(char(26));
  const bool textAfterEnd = text.find_first_not_of("\r\n", at + 1) != std::string_view::npos;
  return *readHeldText(text.substr(0, at), true, textAfterEnd, catalog, profiles, how);
}

void readTextBeforeError(std::string_view text, Catalog &catalog, ProfileTallies *profiles) {
  if (const std::size_t at = text.find(char(26)); at != std::string_view::npos) text = text.substr(0, at);
  if (skipToHeader(text, false)) return;
  // The last line may have been cut by the error: only whole lines count.
  const std::size_t lastEnd = text.find_last_of("\r\n");
  text = lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd + 1);
  ProfileTally tally;
  std::function<void(std::string_view)> count;
  if (profiles) count = [&tally](std::string_view value) { tally.add(value); };
  detail::RecordReader records(catalog, count);
  platform::forEachLine(text, [&](std::string_view line) { records.line(line); });
  if (profiles) profiles->push_back(std::move(tally));
}

}  // namespace catalog
