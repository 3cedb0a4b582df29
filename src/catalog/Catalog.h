#pragma once
// The catalogue in memory: the seven fields of every provider plus the transient result
// line of each row. The row index (from 0) is a provider's identity for the run; rows are
// inserted and deleted in all columns at once.
//
// A row's fields are packed into one record (seven length bytes, then the texts) in an
// arena of blocks that never move; the row order is a list of record pointers split into
// blocks, so inserting or deleting a row moves at most one block's pointers.
//
// A changed row keeps its record when the new one is not longer than the space the record
// has; else the record moves to the arena's end and its old space is dead. Dead bytes are
// counted per arena block: a block that holds only dead records is given back at once, and
// when the dead bytes pass the live ones, every record is copied into a new arena.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

enum class Field : std::uint8_t { Name, Address, BranchCodes, LanguageCodes, Info, Fee, Profiles };
constexpr int FieldCount = 7;

struct ProviderEntry {
  std::string Name, Address, BranchCodes, LanguageCodes, Info, Fee, Profiles;

  std::string &operator[](Field f);
  const std::string &operator[](Field f) const;
  bool operator==(const ProviderEntry &) const = default;
};

class Catalog {
 public:
  Catalog();
  ~Catalog();
  Catalog(const Catalog &) = delete;
  Catalog &operator=(const Catalog &) = delete;

  std::size_t count() const { return rowCount_; }

  // Valid until the catalogue is next changed (a set() may move every record). Inline: the
  // search calls it for every row.
  std::string_view get(std::size_t row, Field field) const {
    const unsigned char *record = slot(row).record;
    std::size_t offset = FieldCount;
    const int f = int(field);
    for (int i = 0; i < f; ++i) offset += record[i];
    return std::string_view(reinterpret_cast<const char *>(record + offset), record[f]);
  }
  // All seven fields at once, in field order.
  std::array<std::string_view, FieldCount> fields(std::size_t row) const;
  ProviderEntry entry(std::size_t row) const;
  // Values are cut at 255 characters.
  void set(std::size_t row, Field field, std::string_view value);

  void append(const ProviderEntry &entry);
  void append(const std::array<std::string_view, FieldCount> &fields);
  void insert(std::size_t row, const ProviderEntry &entry);
  void remove(std::size_t row);
  // Removes every row of the list (ascending, each once) in one pass.
  void removeRows(const std::vector<std::size_t> &rows);
  void clear();

  // Changes whenever a row is added, removed or gets another Name, and differs between any
  // two catalogues of the run: an index over the names is current while it holds.
  struct NameStamp {
    std::uint64_t catalogue = 0, changes = 0;
    bool operator==(const NameStamp &) const = default;
  };
  NameStamp nameStamp() const { return {catalogueId_, nameChanges_}; }
  // For readers that fill several catalogues side by side: moves every row of `from` to the
  // end of this one. The records stay in `from`'s arena until takeArena moves it here,
  // which must come before `from` is changed or destroyed.
  void takeRows(Catalog &from);
  void takeArena(Catalog &from);

  // The line of the result list that shows the row, or -1 when it is not listed.
  int resultLine(std::size_t row) const { return slot(row).resultLine; }
  void setResultLine(std::size_t row, int line) { slot(row).resultLine = line; }
  // As the column holds it: the line number as decimal text, empty when not listed.
  std::string resultLineText(std::size_t row) const;

  // Raised by every change of the rows (not of the result lines): equal counts mean equal rows.
  std::uint64_t changes() const { return changes_; }

  // Bytes of arena in use, and the part of them that no row refers to any more.
  std::size_t arenaBytes() const { return arenaUsedTotal_; }
  std::size_t deadBytes() const { return arenaDeadTotal_; }
  // Blocks of the row order.
  std::size_t blockCount() const { return blocks_.size(); }

  static constexpr std::size_t ArenaBlockSize = std::size_t(16) << 20;
  struct FreeBlock {
    void operator()(unsigned char *block) const;
  };
  using ArenaBlock = std::unique_ptr<unsigned char[], FreeBlock>;

 private:
  struct Slot {
    unsigned char *record;
    int resultLine;
    std::uint16_t capacity;  // bytes the record may fill in place
  };
  struct Block {
    std::vector<Slot> entries;
  };
  struct ArenaPart {
    ArenaBlock memory;
    std::size_t used = 0;
    std::size_t dead = 0;
  };

  Slot store(const std::array<std::string_view, FieldCount> &fields, int resultLine = -1);
  unsigned char *allocate(std::size_t size);
  void countRemoved(const Slot &gone);
  void markDead(const unsigned char *record, std::size_t capacity);
  void compact();
  std::size_t blockOf(std::size_t row) const;
  Slot &slot(std::size_t row) {
    // Rows are mostly visited in order: the block of the last visit first.
    std::size_t b = lastBlock_;
    if (b < blocks_.size() && row - blockStart_[b] < blocks_[b].entries.size())
      return blocks_[b].entries[row - blockStart_[b]];
    b = blockOf(row);
    return blocks_[b].entries[row - blockStart_[b]];
  }
  const Slot &slot(std::size_t row) const { return const_cast<Catalog *>(this)->slot(row); }
  void insertSlot(std::size_t row, Slot slot);
  void rebuildStarts(std::size_t fromBlock);
  void touchNames() { ++nameChanges_; }

  std::vector<ArenaPart> arena_;
  std::size_t arenaPopulated_ = 0;  // of the last part
  std::size_t arenaUsedTotal_ = 0;
  std::size_t arenaDeadTotal_ = 0;
  std::vector<Block> blocks_;
  std::vector<std::size_t> blockStart_;  // first row of each block
  std::size_t rowCount_ = 0;
  std::uint64_t changes_ = 0;
  mutable std::size_t lastBlock_ = 0;
  std::uint64_t catalogueId_;
  std::uint64_t nameChanges_ = 0;
};

}  // namespace catalog
