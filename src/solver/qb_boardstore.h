#pragma once
// Every board a search has met, as a key (its layout's number and the hero's place), with the
// step that first led to it and its distance from the start, and a hash table to find a board
// again. 10 bytes a board and its slot in the table.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/qb_layoutstore.h"
#include "solver/qb_slottable.h"

namespace qb {

class TBoardStore final {
 public:
  static constexpr std::uint32_t None = 0xFFFFFFFF;
  static constexpr std::size_t MostBoards = TSlotTable::MostEntries;
  static constexpr int HeroBits = 10;  // the walkable cells of a board are fewer than 1024
  static constexpr int LayoutBits = 27;
  static constexpr int MostCost = (1 << 13) - 1;

  static std::uint64_t KeyOf(std::uint32_t layout, int hero) {
    return std::uint64_t{layout} << HeroBits | static_cast<std::uint64_t>(hero);
  }
  static std::uint32_t LayoutOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> HeroBits);
  }
  static int HeroOf(std::uint64_t key) { return static_cast<int>(key & ((1u << HeroBits) - 1)); }
  static std::uint64_t Hash(std::uint64_t key) { return Mix(key); }

  // The board's number, or None when it is not stored.
  std::uint32_t Find(std::uint64_t key, std::uint64_t hash) const;
  // Asks for the table slot a Find of the hash starts at, ahead of the Find.
  void Prefetch(std::uint64_t hash) const { FSlots.Prefetch(hash); }
  void PrefetchBoard(std::uint32_t i) const { __builtin_prefetch(&Word(i)); }
  // Stores a board not stored yet and returns its number; None when it would take the store
  // beyond `maxBoards` boards or `maxBytes` bytes.
  std::uint32_t Add(std::uint64_t key, std::uint64_t hash, std::uint32_t parent, int move, int cost,
                    std::size_t maxBoards, std::size_t maxBytes);

  std::uint64_t Key(std::uint32_t i) const { return Word(i) & kKeyMask; }
  // The board it was reached from, None for the start, and the move from there.
  std::uint32_t Parent(std::uint32_t i) const {
    const std::uint32_t p = static_cast<std::uint32_t>(Word(i) >> kParentShift) << 16 |
                            FParentsLow[i >> kChunkShift][i & kChunkMask];
    return p == kNoParent ? None : p;
  }
  int Move(std::uint32_t i) const { return static_cast<int>(Word(i) >> kMoveShift & 3); }
  int Cost(std::uint32_t i) const {  // steps from the start
    return static_cast<int>(Word(i) >> kCostShift & MostCost);
  }
  bool Expanded(std::uint32_t i) const { return (Word(i) >> kExpandedShift & 1) != 0; }
  void SetExpanded(std::uint32_t i) { Word(i) |= std::uint64_t{1} << kExpandedShift; }
  // A shorter way to the board.
  void SetWay(std::uint32_t i, std::uint32_t parent, int move, int cost);

  std::size_t Count() const { return FCount; }
  std::size_t MemoryBytes() const;

 private:
  // A word holds the key (37 bits), the cost (13), the move (2), whether expanded (1) and the
  // parent's high 11 bits; its low 16 bits are kept beside it.
  static constexpr int kKeyBits = LayoutBits + HeroBits;
  static constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;
  static constexpr int kCostShift = kKeyBits;
  static constexpr int kMoveShift = kCostShift + 13;
  static constexpr int kExpandedShift = kMoveShift + 2;
  static constexpr int kParentShift = kExpandedShift + 1;
  static constexpr std::uint32_t kNoParent = (1u << 27) - 1;
  static_assert(kParentShift + 11 == 64 && MostBoards < kNoParent);
  static constexpr int kChunkShift = 13;
  static constexpr std::uint32_t kChunkMask = (1u << kChunkShift) - 1;

  std::uint64_t& Word(std::uint32_t i) const { return FWords[i >> kChunkShift][i & kChunkMask]; }
  void Set(std::uint32_t i, std::uint64_t key, std::uint32_t parent, int move, int cost,
           bool expanded) {
    const std::uint32_t p = parent == None ? kNoParent : parent;
    Word(i) = key | std::uint64_t(cost) << kCostShift | std::uint64_t(move) << kMoveShift |
              std::uint64_t{expanded} << kExpandedShift | std::uint64_t{p >> 16} << kParentShift;
    FParentsLow[i >> kChunkShift][i & kChunkMask] = static_cast<std::uint16_t>(p);
  }

  std::vector<std::unique_ptr<std::uint64_t[]>> FWords;
  std::vector<std::unique_ptr<std::uint16_t[]>> FParentsLow;
  TSlotTable FSlots;
  std::size_t FCount = 0;
};

}  // namespace qb
