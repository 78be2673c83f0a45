/*
 * Push records the lowest key it touches in FLowest. Lowest moves FLowest past emptied stacks and
 * must run before Pop and Next, which read the stack at FLowest directly. FBlocks counts the
 * blocks held by the stacks and the spare, for MemoryBytes.
 */
#include "solver/qb_openlist.h"

#include <algorithm>

namespace qb {

void TOpenList::Push(std::size_t key, std::uint32_t board) {
  if (key >= FStacks.size()) FStacks.resize(key + 1);
  TStack& s = FStacks[key];
  if (s.Count == s.Blocks.size() * kBlock) {
    if (!FSpare.empty()) {
      s.Blocks.push_back(std::move(FSpare.back()));
      FSpare.pop_back();
    } else {
      s.Blocks.push_back(std::make_unique<std::uint32_t[]>(kBlock));
      ++FBlocks;
    }
  }
  // Count 2050 lands in block 1, slot 2.
  s.Blocks[s.Count / kBlock][s.Count % kBlock] = board;
  ++s.Count;
  ++FSize;
  FLowest = std::min(FLowest, key);
}

std::size_t TOpenList::Lowest() {
  while (FLowest < FStacks.size() && FStacks[FLowest].Count == 0) ++FLowest;
  return FLowest < FStacks.size() ? FLowest : Empty;
}

std::uint32_t TOpenList::Pop() {
  TStack& s = FStacks[FLowest];
  --s.Count;
  --FSize;
  const std::uint32_t board = s.Blocks[s.Count / kBlock][s.Count % kBlock];
  // With the count now a multiple of kBlock, the top block holds no board.
  if (s.Count % kBlock == 0) {
    // The last block emptied: back to the pool, or freed when the pool has one already.
    if (FSpare.empty()) {
      FSpare.push_back(std::move(s.Blocks.back()));
    } else {
      // The pop_back below then destroys this block.
      --FBlocks;
    }
    s.Blocks.pop_back();
  }
  return board;
}

std::uint32_t TOpenList::Next() const {
  const TStack& s = FStacks[FLowest];
  return s.Count == 0 ? None : s.Blocks[(s.Count - 1) / kBlock][(s.Count - 1) % kBlock];
}

std::size_t TOpenList::MemoryBytes() const {
  return FBlocks * kBlock * sizeof(std::uint32_t) + FStacks.capacity() * sizeof(TStack);
}

}  // namespace qb
