#include "linkcheck/CheckResults.h"

#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace linkcheck {
namespace {

constexpr std::string_view Header = "[ADRESSPRUEFUNG]";
// An address of 255 characters, escaped, plus a target of a few KiB at most.
constexpr std::size_t MaxLine = 16384;

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

bool unescape(std::string_view text, std::string &out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    if (text[i] == '\\')
      out += '\\';
    else if (text[i] == 't')
      out += '\t';
    else
      return false;
  }
  return true;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

bool printableAscii(std::string_view text) {
  for (char c : text)
    if (c <= ' ' || c > '~') return false;
  return true;
}

bool parseLine(std::string_view line, std::string &address, CheckRecord &record) {
  std::vector<std::string_view> parts = splitTabs(line);
  if (parts.size() != 6 || parts[0].empty() || !unescape(parts[0], address)) return false;
  if (!stateFromToken(parts[1], record.state) || !noteFromToken(parts[5], record.note)) return false;
  auto [end, error] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), record.httpStatus);
  if (error != std::errc() || end != parts[2].data() + parts[2].size() || record.httpStatus < 0 ||
      record.httpStatus > 999)
    return false;
  record.checkedAt =
      QDateTime::fromString(QString::fromLatin1(parts[3].data(), qsizetype(parts[3].size())), Qt::ISODate);
  if (!record.checkedAt.isValid()) return false;
  record.checkedAt = record.checkedAt.toUTC();
  if (!printableAscii(parts[4])) return false;
  record.target.assign(parts[4]);
  return true;
}

}  // namespace

void CheckResults::load(const std::string &path) {
  records_.clear();
  readFailed_ = false;
  if (!platform::fileExists(path)) return;
  try {
    platform::LineReader reader(path, MaxLine, false);
    bool first = true;
    std::string address;
    while (!reader.atEnd()) {
      std::string_view line = reader.nextLine();
      if (first) {
        first = false;
        if (line == Header) continue;
      }
      CheckRecord record;
      if (parseLine(line, address, record)) records_[address] = record;
    }
  } catch (...) {
    records_.clear();
    readFailed_ = true;
    throw;
  }
}

void CheckResults::save(const std::string &path, const std::function<bool(std::string_view)> &keep) const {
  if (readFailed_) throw platform::RunError::cannotWrite(path);
  platform::AtomicFileWriter out(path);
  out.writeLine(Header);
  // In address order, so that two saves of the same results give the same file.
  std::vector<const std::pair<const std::string, CheckRecord> *> sorted;
  sorted.reserve(records_.size());
  for (const auto &entry : records_)
    if (!keep || keep(entry.first)) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](auto *a, auto *b) { return a->first < b->first; });
  for (const auto *entry : sorted) {
    const auto &[address, record] = *entry;
    std::string line = escape(address);
    line += '\t';
    line += stateToken(record.state);
    line += '\t';
    line += std::to_string(record.httpStatus);
    line += '\t';
    line += record.checkedAt.toUTC().toString(Qt::ISODate).toStdString();
    line += '\t';
    line += record.target;
    line += '\t';
    line += noteToken(record.note);
    out.writeLine(line);
  }
  out.commit();
}

const CheckRecord *CheckResults::find(std::string_view address) const {
  auto it = records_.find(address);
  return it == records_.end() ? nullptr : &it->second;
}

void CheckResults::set(std::string_view address, const CheckRecord &record) {
  auto it = records_.find(address);
  if (it == records_.end())
    records_.emplace(std::string(address), record);
  else
    it->second = record;
}

}  // namespace linkcheck
