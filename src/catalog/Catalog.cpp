/*
 * Keeps the catalogue's rows as small slots in blocks, and the bytes of their values apart from
 * them, in mapped arena memory or in a text that the catalogue holds. New rows pass through store,
 * which packs the values into space from allocate, and then through pushSlot or insertSlot, which
 * give the slot its place. Changes and removals leave dead bytes behind, which set hands back
 * through markDead and compact. The block starts, the row count and the change counters must stay
 * in step with the slots.
 */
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

// Appends fill a block up to this many slots, while inserts let it grow to twice as many before it
// is split.
constexpr std::size_t MaxSlotsPerBlock = 2048;
// Pages are asked for in steps that double from the first to the largest: a small catalogue
// (or a reader's part with few copied records) does not pay for megabytes it never fills.
constexpr std::size_t FirstPopulateStep = std::size_t(64) << 10;
constexpr std::size_t PopulateStep = std::size_t(4) << 20;
// A length is kept in one byte, hence the limit. Seven full values make 7 * 255 = 1785 bytes,
// which also fits the 16-bit capacity of a slot.
constexpr std::size_t MaxValue = 255;
constexpr std::size_t MaxRecord = FieldCount * MaxValue;

// Packs the values into `out` one behind the other and their lengths into `lengths`;
// returns their size.
std::size_t pack(const std::array<std::string_view, FieldCount> &fields, char *out,
                 std::array<std::uint8_t, FieldCount> &lengths) {
  char *text = out;
  for (int f = 0; f < FieldCount; ++f) {
    std::size_t length = std::min(fields[f].size(), MaxValue);
    lengths[f] = static_cast<std::uint8_t>(length);
    if (length) std::memcpy(text, fields[f].data(), length);
    text += length;
  }
  return std::size_t(text - out);
}

// Arena blocks are reserved large; pages that are never written take no memory. Once a
// block has filled its first megabytes, the rest is backed by huge pages where the kernel
// has them: filling a large catalogue then takes a few page faults instead of one per
// 4 KiB, while a small one never zeroes a huge page it does not need.
Catalog::ArenaBlock allocateArenaBlock() {
  void *memory = ::mmap(nullptr, Catalog::ArenaBlockSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return Catalog::ArenaBlock(static_cast<unsigned char *>(memory));
}
constexpr std::size_t HugePagesFrom = std::size_t(2) << 20;

// Numbers start at 1, so a default NameStamp, with catalogue 0, matches no catalogue. Relaxed
// order is enough because only the uniqueness of the number counts.
std::atomic<std::uint64_t> nextCatalogueId{1};

// The views follow the order of Field, by which the other methods index them, and point into the
// entry, so they must not outlive it.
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

// munmap takes the mapped length, so an ArenaBlock must hold a mapping of exactly ArenaBlockSize.
void Catalog::FreeBlock::operator()(unsigned char *block) const { ::munmap(block, ArenaBlockSize); }

Catalog::Catalog() : catalogueId_(nextCatalogueId.fetch_add(1, std::memory_order_relaxed)) {}
Catalog::~Catalog() = default;

// Hands out the next bytes of the last block, or starts a new block when they do not fit and
// leaves the old one's tail unused. A call populates at most one step, which is enough because a
// record has at most 1785 bytes.
unsigned char *Catalog::allocate(std::size_t size) {
  if (arena_.empty() || arena_.back().used + size > ArenaBlockSize) {
    arena_.push_back(ArenaPart{allocateArenaBlock()});
    arenaPopulated_ = 0;
  }
  ArenaPart &part = arena_.back();
  // The populated size grows from 64 KiB to 128, 256 and so on up to 4 MiB, then by 4 MiB at a
  // time to the block's end.
  if (part.used + size > arenaPopulated_) {
    // Asking for the next pages in one go is cheaper than taking their faults one by one.
    std::size_t step =
        std::min({PopulateStep, std::max(FirstPopulateStep, arenaPopulated_), ArenaBlockSize - arenaPopulated_});
    // Doubling from 64 KiB passes through exactly 2 MiB, which is why a test for equality is
    // enough; other step sizes could jump over it.
    if (arenaPopulated_ == HugePagesFrom)
      ::madvise(part.memory.get() + HugePagesFrom, ArenaBlockSize - HugePagesFrom, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    ::madvise(part.memory.get() + arenaPopulated_, step, MADV_POPULATE_WRITE);
#endif
    arenaPopulated_ += step;
  }
  unsigned char *record = part.memory.get() + part.used;
  part.used += size;
  arenaUsedTotal_ += size;
  return record;
}

Catalog::Slot Catalog::store(const std::array<std::string_view, FieldCount> &fields, int resultLine) {
  // Packed in place: the values lie outside the fresh space.
  std::size_t size = 0;
  // Has to cut values just as pack does, or the packed record would not match the space asked for.
  for (const auto &field : fields) size += std::min(field.size(), MaxValue);
  Slot slot{reinterpret_cast<const char *>(allocate(size)), resultLine, static_cast<std::uint16_t>(size), 0, {}, 0};
  pack(fields, const_cast<char *>(slot.text), slot.lengths);
  slot.nameFirst = slot.lengths[0] ? static_cast<std::uint8_t>(slot.text[0]) : std::uint8_t(0);
  return slot;
}

namespace {
// Compared as integers, because the language gives no guaranteed order to pointers into different
// mappings.
bool inPart(const char *record, const unsigned char *memory) {
  const auto at = reinterpret_cast<std::uintptr_t>(record), start = reinterpret_cast<std::uintptr_t>(memory);
  return at >= start && at < start + Catalog::ArenaBlockSize;
}
}  // namespace

// Takes the record's capacity, not the present length of its values: allocate counted the full
// capacity as used, and only equal amounts let dead reach used when the block's last record goes.
// Views into a block that is given back end here.
void Catalog::markDead(const char *record, std::size_t capacity) {
  for (std::size_t p = arena_.size(); p-- > 0;) {
    ArenaPart &part = arena_[p];
    if (!inPart(record, part.memory.get())) continue;
    part.dead += capacity;
    arenaDeadTotal_ += capacity;
    // A block that only dead records fill goes back at once; the last one still takes new records.
    if (part.dead == part.used && p + 1 < arena_.size()) {
      arenaUsedTotal_ -= part.used;
      arenaDeadTotal_ -= part.dead;
      arena_.erase(arena_.begin() + std::ptrdiff_t(p));
    }
    return;
  }
}

// A removed row's record counts as dead; only a later set() gives memory back, so views
// stay valid meanwhile.
void Catalog::countRemoved(const Slot &gone) {
  if (gone.gap != 0) return;  // in a held text
  for (ArenaPart &part : arena_)
    if (inPart(gone.text, part.memory.get())) {
      part.dead += gone.capacity;
      arenaDeadTotal_ += gone.capacity;
      return;
    }
}

void Catalog::compact() {
  // The old blocks stay mapped in this local until the method returns, since the records are still
  // being copied out of them.
  std::vector<ArenaPart> old;
  old.swap(arena_);
  arenaUsedTotal_ = arenaDeadTotal_ = 0;
  arenaPopulated_ = 0;
  for (Block &block : blocks_)
    for (Slot &entry : block.entries) {
      if (entry.gap != 0) continue;  // in a held text
      // A record that had shrunk in place from 40 to 25 bytes takes 25 here and loses its spare
      // 15.
      std::size_t size = valuesSize(entry.lengths);
      unsigned char *record = allocate(size);
      if (size) std::memcpy(record, entry.text, size);
      entry.text = reinterpret_cast<const char *>(record);
      entry.capacity = static_cast<std::uint16_t>(size);
    }
}

std::size_t Catalog::blockOf(std::size_t row) const {
  if (row >= rowCount_) throw std::out_of_range("catalogue row");
  // Tries the block of the last hit and then the one behind it, which serves walks in row order
  // without a search. Const lookups write lastBlock_ too, so threads that read one catalogue at
  // the same time need a lock.
  std::size_t b = lastBlock_;
  if (b < blocks_.size() && row >= blockStart_[b] && row < blockStart_[b] + blocks_[b].entries.size()) return b;
  if (b + 1 < blocks_.size() && row >= blockStart_[b + 1] && row < blockStart_[b + 1] + blocks_[b + 1].entries.size())
    return lastBlock_ = b + 1;
  // With starts 0, 2048 and 4096, row 3000 finds 4096 at index 2, and one less gives block 1.
  auto it = std::upper_bound(blockStart_.begin(), blockStart_.end(), row);
  return lastBlock_ = std::size_t(it - blockStart_.begin()) - 1;
}

std::array<std::string_view, FieldCount> Catalog::fields(std::size_t row) const {
  const Slot &s = slot(row);
  const char *text = s.text;
  std::array<std::string_view, FieldCount> result;
  for (int f = 0; f < FieldCount; ++f) {
    result[f] = std::string_view(text, s.lengths[f]);
    // The gap makes one loop serve both places: behind a Name of 5 bytes the Address starts at 5
    // in the arena and at 9 in a held text.
    text += s.lengths[f] + s.gap;
  }
  return result;
}

ProviderEntry Catalog::entry(std::size_t row) const {
  ProviderEntry e;
  for (int f = 0; f < FieldCount; ++f) e[Field(f)] = std::string(get(row, Field(f)));
  return e;
}

// Rewrites the whole record, since a new length shifts the values behind it. Views handed out
// before, and `value` itself if it came from this catalogue, may be invalid afterwards.
void Catalog::set(std::size_t row, Field field, std::string_view value) {
  ++changes_;
  std::array<std::string_view, FieldCount> fields = this->fields(row);
  fields[int(field)] = value;
  if (field == Field::Name) touchNames();
  // Packed aside first: the value may lie in this record or another one.
  char packed[MaxRecord];
  std::array<std::uint8_t, FieldCount> lengths{};
  std::size_t size = pack(fields, packed, lengths);
  // Without this, forEachRowText would go on giving out the file's old text for the block.
  blocks_[blockOf(row)].written = {};
  Slot &entry = slot(row);
  entry.lengths = lengths;
  entry.nameFirst = lengths[0] ? static_cast<std::uint8_t>(packed[0]) : std::uint8_t(0);
  // The capacity stays as it is when a record shrinks, so a later, longer value can use the same
  // space again.
  if (entry.gap == 0 && size <= entry.capacity) {
    if (size) std::memcpy(const_cast<char *>(entry.text), packed, size);
    return;
  }
  // A row that stood in a held text moves to the arena; the text stays as it is.
  const char *old = entry.text;
  const bool oldInArena = entry.gap == 0;
  std::size_t oldCapacity = entry.capacity;
  auto *record = allocate(size);
  if (size) std::memcpy(record, packed, size);
  entry.text = reinterpret_cast<const char *>(record);
  entry.capacity = static_cast<std::uint16_t>(size);
  entry.gap = 0;
  // Comes after the row points to its new record, because it may unmap the block of the old one.
  if (oldInArena) markDead(old, oldCapacity);
  // Weighs dead against live bytes: of 1000 used, 501 dead against 499 live start the copying, 500
  // do not.
  if (arenaDeadTotal_ > arenaUsedTotal_ - arenaDeadTotal_) compact();
}

void Catalog::append(const ProviderEntry &e) { append(viewsOf(e)); }

void Catalog::append(const std::array<std::string_view, FieldCount> &fields) { pushSlot(store(fields)); }

// Slots made by appendWritten are bare pointers into such a text and do not keep it alive
// themselves.
void Catalog::holdText(std::shared_ptr<const void> text) { texts_.push_back(std::move(text)); }

void Catalog::pushSlot(const Slot &slot) {
  ++changes_;
  if (blocks_.empty() || blocks_.back().entries.size() >= MaxSlotsPerBlock) {
    blocks_.emplace_back();
    blocks_.back().entries.reserve(MaxSlotsPerBlock);
    blockStart_.push_back(rowCount_);
  }
  Block &block = blocks_.back();
  // The joined text grows only when the new record starts right where it ends. A record with a
  // Name of 5 bytes, an Address of 10 and nothing else takes 2 + 28 + 15 = 45 bytes, so the next
  // must start 45 bytes further on.
  if (block.entries.empty() || !block.written.empty()) {
    const std::string_view text = writtenTextOf(slot);
    if (!text.empty() && named(slot) &&
        (block.written.empty() || block.written.data() + block.written.size() == text.data()))
      block.written =
          block.written.empty() ? text : std::string_view(block.written.data(), block.written.size() + text.size());
    else
      block.written = {};
  }
  block.entries.push_back(slot);
  ++rowCount_;
  touchNames();
}

void Catalog::insert(std::size_t row, const ProviderEntry &e) {
  if (row > rowCount_) throw std::out_of_range("catalogue row");
  // The row behind the last one lies in no block that blockOf could find, and append raises the
  // change count itself.
  if (row == rowCount_) return append(e);
  ++changes_;
  insertSlot(row, store(viewsOf(e)));
}

void Catalog::insertSlot(std::size_t row, Slot newSlot) {
  std::size_t b = blockOf(row);
  blocks_[b].written = {};
  auto &entries = blocks_[b].entries;
  entries.insert(entries.begin() + std::ptrdiff_t(row - blockStart_[b]), newSlot);
  ++rowCount_;
  touchNames();
  // At 4097 slots the first 2048 stay and the other 2049 form a new block behind them.
  if (entries.size() > 2 * MaxSlotsPerBlock) {
    Block tail;
    tail.entries.assign(entries.begin() + std::ptrdiff_t(MaxSlotsPerBlock), entries.end());
    entries.resize(MaxSlotsPerBlock);
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(b + 1), std::move(tail));
    // The 0 only holds the place until rebuildStarts computes the start.
    blockStart_.insert(blockStart_.begin() + std::ptrdiff_t(b + 1), 0);
  }
  rebuildStarts(b + 1);
}

void Catalog::remove(std::size_t row) {
  ++changes_;
  std::size_t b = blockOf(row);
  blocks_[b].written = {};
  auto &entries = blocks_[b].entries;
  auto gone = entries.begin() + std::ptrdiff_t(row - blockStart_[b]);
  countRemoved(*gone);
  entries.erase(gone);
  --rowCount_;
  touchNames();
  // The block behind an emptied one moves up to index b, so the starts are rebuilt from b and not
  // from b + 1.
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
  ++changes_;
  // The whole list is checked before the first row goes, so a list out of order or range throws
  // with every row still in place.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] >= rowCount_ || (i > 0 && rows[i] <= rows[i - 1])) throw std::out_of_range("catalogue rows");
  std::size_t next = 0;
  for (std::size_t b = blockOf(rows[0]); b < blocks_.size() && next < rows.size(); ++b) {
    auto &entries = blocks_[b].entries;
    // The starts keep the old row numbers during this loop, as the list is given in them too; they
    // and rowCount_ are adjusted only afterwards.
    std::size_t start = blockStart_[b];
    if (rows[next] >= start + entries.size()) continue;
    blocks_[b].written = {};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (next < rows.size() && rows[next] == start + i) {
        countRemoved(entries[i]);
        ++next;
        continue;
      }
      // Kept slots slide down over the removed ones: when rows 1 and 3 of five go, slots 0, 2 and
      // 4 end up at 0, 1 and 2.
      entries[kept++] = entries[i];
    }
    entries.resize(kept);
  }
  rowCount_ -= rows.size();
  std::size_t kept = 0;
  for (std::size_t b = 0; b < blocks_.size(); ++b)
    if (!blocks_[b].entries.empty()) {
      // A block moved onto itself could lose its slots, hence the test.
      if (kept != b) blocks_[kept] = std::move(blocks_[b]);
      ++kept;
    }
  blocks_.resize(kept);
  blockStart_.resize(kept);
  lastBlock_ = 0;
  rebuildStarts(0);
  touchNames();
}

// Relies on the start before fromBlock being right, since each start is the one before plus that
// block's rows.
void Catalog::rebuildStarts(std::size_t fromBlock) {
  for (std::size_t b = fromBlock; b < blocks_.size(); ++b)
    blockStart_[b] = b == 0 ? 0 : blockStart_[b - 1] + blocks_[b - 1].entries.size();
}

// Releases the arena and the held texts, so every view ends here. The change counters run on
// instead of restarting, so a stamp taken earlier does not match the refilled catalogue.
void Catalog::clear() {
  ++changes_;
  arena_.clear();
  texts_.clear();
  arenaPopulated_ = 0;
  arenaUsedTotal_ = arenaDeadTotal_ = 0;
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
