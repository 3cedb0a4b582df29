#pragma once
// The catalogue in memory: the seven fields of every provider plus the transient result
// line of each row. The row index (from 0) is a provider's identity for the run; rows are
// inserted and deleted in all columns at once.
//
// A row's values lie one behind the other, either in the text of the file it was read from
// (a record written as a save writes it: "N:" name CR LF "A:" address ... CR LF CR LF, held
// by holdText) or packed without gaps into an arena of blocks that never move. The row
// order is a list of slots (where the values start, their lengths) split into blocks, so
// inserting or deleting a row moves at most one block's slots.
//
// A changed row keeps its record when the new one is not longer than the space the record
// has; else the record moves to the arena's end and its old space is dead. Dead bytes are
// counted per arena block: a block that holds only dead records is given back at once, and
// when the dead bytes pass the live ones, every record is copied into a new arena.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

enum class Field : std::uint8_t { Name, Address, BranchCodes, LanguageCodes, Info, Fee, Profiles };
constexpr int FieldCount = 7;
// The tags of the file's lines, in field order.
inline constexpr char FieldTags[FieldCount] = {'N', 'A', 'B', 'S', 'I', 'G', 'P'};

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
    const Slot &s = slot(row);
    const int f = int(field);
    std::size_t offset = std::size_t(s.gap) * std::size_t(f);
    for (int i = 0; i < f; ++i) offset += s.lengths[i];
    return std::string_view(s.text + offset, s.lengths[f]);
  }
  // The first byte of the row's Name, 0 when it is empty: the "A - Z" search looks at this
  // alone, which the row order holds without a look into the row's text.
  unsigned char nameFirst(std::size_t row) const { return slot(row).nameFirst; }
  // All seven fields at once, in field order.
  std::array<std::string_view, FieldCount> fields(std::size_t row) const;
  ProviderEntry entry(std::size_t row) const;
  // Values are cut at 255 characters.
  void set(std::size_t row, Field field, std::string_view value);

  void append(const ProviderEntry &entry);
  void append(const std::array<std::string_view, FieldCount> &fields);
  // For readers that have checked it themselves: the values stand one behind the other from
  // `name` on in a held text (holdText) as a save writes them (see above); they are left
  // there instead of being copied.
  void appendWritten(const char *name, const std::array<std::uint8_t, FieldCount> &lengths) {
    pushSlot(Slot{name, -1, 0, TextGap, lengths, lengths[0] ? static_cast<std::uint8_t>(name[0]) : std::uint8_t(0)});
  }
  // Keeps `text` alive until the catalogue is cleared or destroyed.
  void holdText(std::shared_ptr<const void> text);
  // The row as a save writes it, "N:" up to the empty line behind "P:", when the row's
  // values stand in a held text; empty when they lie in the arena.
  std::string_view writtenText(std::size_t row) const { return writtenTextOf(slot(row)); }
  // Calls visit(row, written, named) for the rows in order, cheaper than a call per row:
  // `written` as writtenText(row), `named` whether the row has a Name and an Address. A run
  // of rows that stand one behind the other in a held text as written, each with a Name
  // and an Address, may come in one call: the first row, the text of them all, true.
  template <typename Visit>
  void forEachRowText(Visit &&visit) const {
    std::size_t row = 0;
    for (const Block &block : blocks_) {
      if (!block.written.empty()) {
        visit(row, block.written, true);
        row += block.entries.size();
        continue;
      }
      for (const Slot &s : block.entries) visit(row++, writtenTextOf(s), named(s));
    }
  }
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
    const char *text;  // the Name's value; the other values follow it
    int resultLine;
    std::uint16_t capacity;  // arena bytes the values may fill in place
    std::uint8_t gap;        // bytes between two values: 0 in the arena, 4 in a file's text
    std::array<std::uint8_t, FieldCount> lengths;
    std::uint8_t nameFirst;  // the Name's first byte, 0 when it is empty
  };
  static constexpr std::uint8_t TextGap = 4;  // CR LF and the next line's tag
  static std::string_view writtenTextOf(const Slot &s) {
    if (s.gap == 0) return {};
    // "N:", the values with CR LF and a tag between them, CR LF CR LF.
    return std::string_view(s.text - 2, 2 + std::size_t(TextGap) * FieldCount + valuesSize(s.lengths));
  }
  static std::size_t valuesSize(const std::array<std::uint8_t, FieldCount> &lengths) {
    std::size_t size = 0;
    for (std::uint8_t length : lengths) size += length;
    return size;
  }
  static bool named(const Slot &s) { return s.lengths[0] != 0 && s.lengths[1] != 0; }
  struct Block {
    std::vector<Slot> entries;
    // The text of all its rows, while each was appended standing in a held text as
    // written, named, right behind the one before; empty else. Only appends keep it: any
    // other change of the block's rows empties it, and a block with rows and no text
    // never gets one again.
    std::string_view written;
  };
  struct ArenaPart {
    ArenaBlock memory;
    std::size_t used = 0;
    std::size_t dead = 0;
  };

  Slot store(const std::array<std::string_view, FieldCount> &fields, int resultLine = -1);
  unsigned char *allocate(std::size_t size);
  void pushSlot(const Slot &slot);
  void countRemoved(const Slot &gone);
  void markDead(const char *record, std::size_t capacity);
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
  std::vector<std::shared_ptr<const void>> texts_;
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
