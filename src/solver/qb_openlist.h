#pragma once
// The boards waiting to be stepped from, by priority: a stack of board numbers a priority, the
// last one found taken first among equals, which goes deep along the best boards. The stacks
// grow by blocks of a few thousand numbers taken from and given back to a common pool, so a
// waiting board costs 4 bytes and no more than a block a priority is ever left unused.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace qb {

class TOpenList final {
 public:
  static constexpr std::uint32_t None = 0xFFFFFFFF;
  static constexpr std::size_t Empty = std::numeric_limits<std::size_t>::max();

  void Push(std::size_t key, std::uint32_t board);
  // The lowest priority that holds a board, or Empty when none is left.
  std::size_t Lowest();
  // Takes the last board of the lowest priority (Lowest() must have found one).
  std::uint32_t Pop();
  // The board the next Pop will give, if it is in the same priority; None otherwise.
  std::uint32_t Next() const;
  std::size_t Size() const { return FSize; }
  std::size_t MemoryBytes() const;

 private:
  static constexpr std::size_t kBlock = 2048;
  using TBlock = std::unique_ptr<std::uint32_t[]>;
  struct TStack {
    std::vector<TBlock> Blocks;
    std::size_t Count = 0;
  };

  std::vector<TStack> FStacks;
  std::vector<TBlock> FSpare;  // at most one, so the pool never holds memory nobody needs
  std::size_t FLowest = 0;
  std::size_t FSize = 0;
  std::size_t FBlocks = 0;  // in the stacks and spare
};

}  // namespace qb
