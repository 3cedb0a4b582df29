// Joining catalogues that were filled side by side.
#include "catalog/Catalog.h"

#include <sys/mman.h>
#include <unistd.h>

namespace catalog {

void Catalog::takeRows(Catalog &from) {
  if (from.rowCount_ == 0) return;
  ++changes_;
  touchNames();
  for (Block &block : from.blocks_) {
    if (block.entries.empty()) continue;
    blockStart_.push_back(rowCount_);
    rowCount_ += block.entries.size();
    blocks_.push_back(std::move(block));
  }
  texts_.insert(texts_.end(), from.texts_.begin(), from.texts_.end());
  from.texts_.clear();
  from.blocks_.clear();
  from.blockStart_.clear();
  from.rowCount_ = 0;
  from.lastBlock_ = 0;
}

void Catalog::takeArena(Catalog &from) {
  if (from.arena_.empty()) return;
  if (arena_.empty()) {
    arenaPopulated_ = from.arenaPopulated_;
  } else if (!from.arena_.empty()) {
    // Its last block takes no more records here: the pages filled ahead go back.
    ArenaPart &last = from.arena_.back();
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    std::size_t keep = (last.used + page - 1) / page * page;
    if (from.arenaPopulated_ > keep) ::madvise(last.memory.get() + keep, from.arenaPopulated_ - keep, MADV_DONTNEED);
  }
  // In front: the last part stays the one that takes new records.
  arena_.insert(arena_.begin(), std::make_move_iterator(from.arena_.begin()),
                std::make_move_iterator(from.arena_.end()));
  arenaUsedTotal_ += from.arenaUsedTotal_;
  arenaDeadTotal_ += from.arenaDeadTotal_;
  from.arena_.clear();
  from.arenaPopulated_ = 0;
  from.arenaUsedTotal_ = from.arenaDeadTotal_ = 0;
}

}  // namespace catalog
