#include "catalog/Catalog.h"

#include <sys/mman.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace catalog {
namespace {

constexpr std::size_t MaxSlotsPerBlock = 2048;
constexpr std::size_t PopulateStep = std::size_t(4) << 20;
constexpr std::size_t MaxValue = 255;

// Arena blocks are reserved large and backed by huge pages where the kernel has them:
// filling a large catalogue then takes a few page faults instead of one per 4 KiB. Pages
// that are never written take no memory.
Catalog::ArenaBlock allocateArenaBlock() {
  void *memory = ::mmap(nullptr, Catalog::ArenaBlockSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  ::madvise(memory, Catalog::ArenaBlockSize, MADV_HUGEPAGE);
  return Catalog::ArenaBlock(static_cast<unsigned char *>(memory));
}

std::atomic<std::uint64_t> nextCatalogueId{1};

std::array<std::string_view, FieldCount> viewsOf(const ProviderEntry &e) {
  return {e.Name, e.Address, e.BranchCodes, e.LanguageCodes, e.Info, e.Fee, e.Profiles};
}
}  // namespace

std::string &ProviderEntry::operator[](Field f) {
  return const_cast<std::string &>(static_cast<const ProviderEntry &>(*this)[f]);
}

const std::string &ProviderEntry::operator[](Field f) const {
  switch (f) {
    case Field::Name:
      return Name;
    case Field::Address:
      return Address;
    case Field::BranchCodes:
      return BranchCodes;
    case Field::LanguageCodes:
      return LanguageCodes;
    case Field::Info:
      return Info;
    case Field::Fee:
      return Fee;
    case Field::Profiles:
      return Profiles;
  }
  throw std::logic_error("field");
}

void Catalog::FreeBlock::operator()(unsigned char *block) const { ::munmap(block, ArenaBlockSize); }

Catalog::Catalog() : catalogueId_(nextCatalogueId.fetch_add(1, std::memory_order_relaxed)) {}
Catalog::~Catalog() = default;

const unsigned char *Catalog::store(const std::array<std::string_view, FieldCount> &fields) {
  std::size_t size = FieldCount;
  std::array<std::size_t, FieldCount> lengths{};
  for (int f = 0; f < FieldCount; ++f) {
    lengths[f] = std::min(fields[f].size(), MaxValue);
    size += lengths[f];
  }
  if (arena_.empty() || arenaUsed_ + size > ArenaBlockSize) {
    arena_.push_back(allocateArenaBlock());
    arenaUsed_ = 0;
    arenaPopulated_ = 0;
  }
  if (arenaUsed_ + size > arenaPopulated_) {
    // Asking for the next pages in one go is cheaper than taking their faults one by one.
    std::size_t step = std::min(PopulateStep, ArenaBlockSize - arenaPopulated_);
#ifdef MADV_POPULATE_WRITE
    ::madvise(arena_.back().get() + arenaPopulated_, step, MADV_POPULATE_WRITE);
#endif
    arenaPopulated_ += step;
  }
  unsigned char *record = arena_.back().get() + arenaUsed_;
  unsigned char *out = record + FieldCount;
  for (int f = 0; f < FieldCount; ++f) {
    record[f] = static_cast<unsigned char>(lengths[f]);
    if (lengths[f]) std::memcpy(out, fields[f].data(), lengths[f]);
    out += lengths[f];
  }
  arenaUsed_ += size;
  return record;
}

std::size_t Catalog::blockOf(std::size_t row) const {
  if (row >= rowCount_) throw std::out_of_range("catalogue row");
  std::size_t b = lastBlock_;
  if (b < blocks_.size() && row >= blockStart_[b] && row < blockStart_[b] + blocks_[b].entries.size()) return b;
  if (b + 1 < blocks_.size() && row >= blockStart_[b + 1] && row < blockStart_[b + 1] + blocks_[b + 1].entries.size())
    return lastBlock_ = b + 1;
  auto it = std::upper_bound(blockStart_.begin(), blockStart_.end(), row);
  return lastBlock_ = std::size_t(it - blockStart_.begin()) - 1;
}

Catalog::Slot &Catalog::slot(std::size_t row) {
  std::size_t b = blockOf(row);
  return blocks_[b].entries[row - blockStart_[b]];
}

std::string_view Catalog::get(std::size_t row, Field field) const {
  const unsigned char *record = slot(row).record;
  std::size_t offset = FieldCount;
  int f = int(field);
  for (int i = 0; i < f; ++i) offset += record[i];
  return std::string_view(reinterpret_cast<const char *>(record + offset), record[f]);
}

std::array<std::string_view, FieldCount> Catalog::fields(std::size_t row) const {
  const unsigned char *record = slot(row).record;
  const char *text = reinterpret_cast<const char *>(record + FieldCount);
  std::array<std::string_view, FieldCount> result;
  for (int f = 0; f < FieldCount; ++f) {
    result[f] = std::string_view(text, record[f]);
    text += record[f];
  }
  return result;
}

ProviderEntry Catalog::entry(std::size_t row) const {
  ProviderEntry e;
  for (int f = 0; f < FieldCount; ++f) e[Field(f)] = std::string(get(row, Field(f)));
  return e;
}

void Catalog::set(std::size_t row, Field field, std::string_view value) {
  std::array<std::string_view, FieldCount> fields;
  for (int f = 0; f < FieldCount; ++f) fields[f] = get(row, Field(f));
  fields[int(field)] = value;
  slot(row).record = store(fields);
  if (field == Field::Name) touchNames();
}

void Catalog::append(const ProviderEntry &e) { append(viewsOf(e)); }

void Catalog::append(const std::array<std::string_view, FieldCount> &fields) {
  if (blocks_.empty() || blocks_.back().entries.size() >= MaxSlotsPerBlock) {
    blocks_.emplace_back();
    blocks_.back().entries.reserve(MaxSlotsPerBlock);
    blockStart_.push_back(rowCount_);
  }
  blocks_.back().entries.push_back(Slot{store(fields), -1});
  ++rowCount_;
  touchNames();
}

void Catalog::insert(std::size_t row, const ProviderEntry &e) {
  if (row > rowCount_) throw std::out_of_range("catalogue row");
  if (row == rowCount_) return append(e);
  insertSlot(row, Slot{store(viewsOf(e)), -1});
}

void Catalog::insertSlot(std::size_t row, Slot newSlot) {
  std::size_t b = blockOf(row);
  auto &entries = blocks_[b].entries;
  entries.insert(entries.begin() + std::ptrdiff_t(row - blockStart_[b]), newSlot);
  ++rowCount_;
  touchNames();
  if (entries.size() > 2 * MaxSlotsPerBlock) {
    Block tail;
    tail.entries.assign(entries.begin() + std::ptrdiff_t(MaxSlotsPerBlock), entries.end());
    entries.resize(MaxSlotsPerBlock);
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(b + 1), std::move(tail));
    blockStart_.insert(blockStart_.begin() + std::ptrdiff_t(b + 1), 0);
  }
  rebuildStarts(b + 1);
}

void Catalog::remove(std::size_t row) {
  std::size_t b = blockOf(row);
  auto &entries = blocks_[b].entries;
  entries.erase(entries.begin() + std::ptrdiff_t(row - blockStart_[b]));
  --rowCount_;
  touchNames();
  if (entries.empty()) {
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
    blockStart_.erase(blockStart_.begin() + std::ptrdiff_t(b));
    lastBlock_ = 0;
    rebuildStarts(b);
  } else {
    rebuildStarts(b + 1);
  }
}

void Catalog::removeRows(const std::vector<std::size_t> &rows) {
  if (rows.empty()) return;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] >= rowCount_ || (i > 0 && rows[i] <= rows[i - 1])) throw std::out_of_range("catalogue rows");
  std::size_t next = 0;
  for (std::size_t b = blockOf(rows[0]); b < blocks_.size() && next < rows.size(); ++b) {
    auto &entries = blocks_[b].entries;
    std::size_t start = blockStart_[b];
    if (rows[next] >= start + entries.size()) continue;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (next < rows.size() && rows[next] == start + i) {
        ++next;
        continue;
      }
      entries[kept++] = entries[i];
    }
    entries.resize(kept);
  }
  rowCount_ -= rows.size();
  std::size_t kept = 0;
  for (std::size_t b = 0; b < blocks_.size(); ++b)
    if (!blocks_[b].entries.empty()) {
      if (kept != b) blocks_[kept] = std::move(blocks_[b]);
      ++kept;
    }
  blocks_.resize(kept);
  blockStart_.resize(kept);
  lastBlock_ = 0;
  rebuildStarts(0);
  touchNames();
}

void Catalog::rebuildStarts(std::size_t fromBlock) {
  for (std::size_t b = fromBlock; b < blocks_.size(); ++b)
    blockStart_[b] = b == 0 ? 0 : blockStart_[b - 1] + blocks_[b - 1].entries.size();
}

void Catalog::clear() {
  arena_.clear();
  arenaUsed_ = 0;
  arenaPopulated_ = 0;
  blocks_.clear();
  blockStart_.clear();
  rowCount_ = 0;
  lastBlock_ = 0;
  touchNames();
}

std::string Catalog::resultLineText(std::size_t row) const {
  int line = resultLine(row);
  return line < 0 ? std::string() : std::to_string(line);
}

}  // namespace catalog
