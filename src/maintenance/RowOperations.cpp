#include "maintenance/RowOperations.h"

#include "catalog/CodeList.h"
#include "platform/Ansi.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace maintenance {
namespace {
using catalog::Catalog;
using catalog::Field;

unsigned char foldAz(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Position of the first token of `text` equal to NE, or npos.
std::size_t findMarkerToken(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (platform::equalsIgnoreAsciiCase(text.substr(start, end - start), NewMarker)) return start;
    start = end + 1;
  }
  return std::string_view::npos;
}

// The linear rule stops at the first row whose name is not smaller than the new one. That
// row is found without the walk: the rows are cut into chunks, each with its largest name
// and whether it is in name order; the largest name up to each chunk never decreases, so a
// binary search finds the first chunk that holds a name not smaller, and inside it a binary
// search (a chunk in order) or a short walk finds the row. This holds for rows in any order.
// The index lives while the catalogue's names stay as they were; the inserts of AnbInsert
// keep it up to date, every other change of names or rows drops it.
class NameIndex {
 public:
  bool currentFor(const Catalog &catalog) const { return catalog_ == &catalog && stamp_ == catalog.nameStamp(); }

  void build(const Catalog &catalog) {
    catalog_ = &catalog;
    stamp_ = catalog.nameStamp();
    chunks_.clear();
    for (std::size_t start = 0; start < catalog.count(); start += ChunkRows)
      chunks_.push_back(scan(catalog, start, std::min(ChunkRows, catalog.count() - start)));
    rebuildPrefix();
  }

  // The first row whose name is not smaller than `name`, or the row count.
  std::size_t firstNotSmaller(const Catalog &catalog, std::string_view name) const {
    auto chunk = std::partition_point(prefixMax_.begin(), prefixMax_.end(),
                                      [&](std::size_t c) { return NameLess(chunks_[c].max, name); });
    if (chunk == prefixMax_.end()) return catalog.count();
    const Chunk &c = chunks_[std::size_t(chunk - prefixMax_.begin())];
    std::size_t end = c.start + c.count;
    if (c.sorted) {
      std::size_t low = c.start, high = end;
      while (low < high) {
        std::size_t mid = low + (high - low) / 2;
        if (NameLess(catalog.get(mid, Field::Name), name))
          low = mid + 1;
        else
          high = mid;
      }
      return low;
    }
    for (std::size_t row = c.start; row < end; ++row)
      if (!NameLess(catalog.get(row, Field::Name), name)) return row;
    return end;  // not reached: the chunk holds a name not smaller
  }

  // After `row` was inserted into the catalogue this index was current for.
  void inserted(const Catalog &catalog, std::size_t row) {
    stamp_ = catalog.nameStamp();
    std::string_view name = catalog.get(row, Field::Name);
    if (chunks_.empty()) {
      chunks_.push_back(Chunk{0, 1, std::string(name), true});
      rebuildPrefix();
      return;
    }
    auto after = std::upper_bound(chunks_.begin(), chunks_.end(), row,
                                  [](std::size_t r, const Chunk &c) { return r < c.start; });
    std::size_t k = std::size_t(after - chunks_.begin()) - 1;
    Chunk &chunk = chunks_[k];
    std::size_t local = row - chunk.start;
    if (chunk.sorted) {
      bool afterPrevious = local == 0 || !NameLess(name, catalog.get(row - 1, Field::Name));
      bool beforeNext = local == chunk.count || !NameLess(catalog.get(row + 1, Field::Name), name);
      chunk.sorted = afterPrevious && beforeNext;
    }
    ++chunk.count;
    for (std::size_t c = k + 1; c < chunks_.size(); ++c) ++chunks_[c].start;
    if (NameLess(chunk.max, name)) {
      chunk.max = std::string(name);
      for (std::size_t c = k; c < prefixMax_.size(); ++c) {
        if (prefixMax_[c] == k) continue;
        if (!NameLess(chunks_[prefixMax_[c]].max, name)) break;
        prefixMax_[c] = k;
      }
    }
    if (chunk.count > 2 * ChunkRows) {
      Chunk tail = scan(catalog, chunk.start + ChunkRows, chunk.count - ChunkRows);
      chunks_[k] = scan(catalog, chunk.start, ChunkRows);
      chunks_.insert(chunks_.begin() + std::ptrdiff_t(k + 1), std::move(tail));
      rebuildPrefix();
    }
  }

 private:
  static constexpr std::size_t ChunkRows = 512;
  struct Chunk {
    std::size_t start, count;
    std::string max;
    bool sorted;
  };

  static Chunk scan(const Catalog &catalog, std::size_t start, std::size_t count) {
    Chunk chunk{start, count, {}, true};
    std::string_view max, previous;
    for (std::size_t row = start; row < start + count; ++row) {
      std::string_view name = catalog.get(row, Field::Name);
      if (row > start && NameLess(name, previous)) chunk.sorted = false;
      if (row == start || NameLess(max, name)) max = name;
      previous = name;
    }
    chunk.max = std::string(max);
    return chunk;
  }

  void rebuildPrefix() {
    prefixMax_.resize(chunks_.size());
    for (std::size_t c = 0; c < chunks_.size(); ++c)
      prefixMax_[c] = (c == 0 || NameLess(chunks_[prefixMax_[c - 1]].max, chunks_[c].max)) ? c : prefixMax_[c - 1];
  }

  const Catalog *catalog_ = nullptr;
  Catalog::NameStamp stamp_;
  std::vector<Chunk> chunks_;
  std::vector<std::size_t> prefixMax_;  // per chunk: the chunk with the largest name up to it
};

NameIndex &nameIndex() {
  thread_local NameIndex index;
  return index;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = foldAz(static_cast<unsigned char>(a[i]));
    unsigned char y = foldAz(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t FindInsertRow(const catalog::Catalog &catalog, std::string_view name) {
  std::size_t count = catalog.count();
  if (count == 0) return 0;
  NameIndex &index = nameIndex();
  if (!index.currentFor(catalog)) index.build(catalog);
  std::size_t first = index.firstNotSmaller(catalog, name);
  if (first < count - 1) return first;
  return NameLess(name, catalog.get(count - 1, Field::Name)) ? count - 1 : count;
}

void AnbInsert(catalog::Catalog &catalog, std::size_t index, const catalog::ProviderEntry &entry) {
  NameIndex &names = nameIndex();
  bool current = names.currentFor(catalog);
  catalog.insert(index, entry);
  if (current) names.inserted(catalog, index);
}

void AnbDelete(catalog::Catalog &catalog, std::size_t row) { catalog.remove(row); }

void AnbDeleteRows(catalog::Catalog &catalog, std::vector<std::size_t> rows) {
  if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  catalog.removeRows(rows);
}

bool IsNewProvider(std::string_view branchCodes) { return findMarkerToken(branchCodes) != std::string_view::npos; }

std::string WithNewMarker(std::string_view branchCodes) {
  std::string codes(branchCodes);
  if (!codes.empty() && codes.back() != ' ') codes += ' ';
  codes += NewMarker;
  codes += ' ';
  return codes;
}

void AddNeu(catalog::Catalog &catalog, std::size_t row) {
  catalog.set(row, Field::BranchCodes, WithNewMarker(catalog.get(row, Field::BranchCodes)));
}

void DeleteNewMarker(std::string &branchCodes) {
  for (std::size_t at = findMarkerToken(branchCodes); at != std::string::npos; at = findMarkerToken(branchCodes))
    branchCodes.erase(at, std::min(NewMarker.size() + 1, branchCodes.size() - at));
}

void DeleteNewAnb(catalog::Catalog &catalog) {
  for (std::size_t row = 0; row < catalog.count(); ++row) {
    std::string_view codes = catalog.get(row, Field::BranchCodes);
    if (!IsNewProvider(codes)) continue;
    std::string kept(codes);
    DeleteNewMarker(kept);
    catalog.set(row, Field::BranchCodes, kept);
  }
}

}  // namespace maintenance
