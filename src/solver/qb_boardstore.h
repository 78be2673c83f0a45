#pragma once
// Every board a search has met, as a key (its layout's number and the hero's place), with the
// step that first led to it and its distance from the start, and a hash table to find a board
// again. 12 bytes a board and its slot in the table.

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
  std::uint32_t Parent(std::uint32_t i) const { return FParents[i >> kChunkShift][i & kChunkMask]; }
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
  static constexpr int kKeyBits = 40;
  static constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;
  static constexpr int kCostShift = kKeyBits;
  static constexpr int kMoveShift = kCostShift + 13;
  static constexpr int kExpandedShift = kMoveShift + 2;
  static constexpr int kChunkShift = 13;
  static constexpr std::uint32_t kChunkMask = (1u << kChunkShift) - 1;

  std::uint64_t& Word(std::uint32_t i) const { return FWords[i >> kChunkShift][i & kChunkMask]; }
  static std::uint64_t WordOf(std::uint64_t key, int move, int cost) {
    return key | std::uint64_t(cost) << kCostShift | std::uint64_t(move) << kMoveShift;
  }

  // key, cost, move and whether expanded in a word; the parent beside it
  std::vector<std::unique_ptr<std::uint64_t[]>> FWords;
  std::vector<std::unique_ptr<std::uint32_t[]>> FParents;
  TSlotTable FSlots;
  std::size_t FCount = 0;
};

}  // namespace qb
