#pragma once
// Every board a search has met, packed, with the step that first led to it and its distance from
// the start, and a hash table to find a board again. Kept small: a record is the packed board
// plus 6 bytes, and a table slot is 4 bytes (a board number and 5 bits of its hash).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/qb_hugepages.h"

namespace qb {

class TBoardStore final {
 public:
  static constexpr std::uint32_t None = 0xFFFFFFFF;
  static constexpr std::size_t MostBoards = (std::size_t{1} << 27) - 2;

  // `bytes` per packed board; `padding` readable bytes each board needs beyond them.
  TBoardStore(std::size_t bytes, std::size_t padding);

  static std::uint64_t Hash(const std::uint8_t* packed, std::size_t bytes);
  // Spreads the bits of a 64-bit value over all the others (also for other tables of the search).
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    return x ^ (x >> 32);
  }

  // The board's number, or None when it is not stored.
  std::uint32_t Find(const std::uint8_t* packed, std::uint64_t hash) const;
  // Asks for the table slot a Find of the hash starts at, ahead of the Find.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&FSlots[hash & (FSlots.size() - 1)]);
  }
  void PrefetchBoard(std::uint32_t i) const { __builtin_prefetch(Record(i)); }
  // Stores a board not stored yet and returns its number; None when it would take the store
  // beyond `maxBoards` boards or `maxBytes` bytes.
  std::uint32_t Add(const std::uint8_t* packed, std::uint64_t hash, std::uint32_t link,
                    std::uint16_t cost, std::size_t maxBoards, std::size_t maxBytes);

  const std::uint8_t* Board(std::uint32_t i) const { return Record(i); }
  // The board it was reached from times 4 plus the move, None for the start.
  std::uint32_t Link(std::uint32_t i) const;
  std::uint16_t Cost(std::uint32_t i) const;  // steps from the start; the top bit: expanded
  void SetLink(std::uint32_t i, std::uint32_t link);
  void SetCost(std::uint32_t i, std::uint16_t cost);

  std::size_t Count() const { return FCount; }
  std::size_t MemoryBytes() const;

 private:
  std::uint8_t* Record(std::uint32_t i) const {
    return FChunks[i >> FChunkShift].get() + (i & FChunkMask) * FRecord;
  }
  bool Grow(std::size_t maxBytes);

  std::size_t FBytes, FRecord, FPadding;
  int FChunkShift = 0;
  std::size_t FChunkMask = 0;
  std::vector<std::unique_ptr<std::uint8_t[]>> FChunks;
  using TSlots = std::vector<std::uint32_t, THugePageAllocator<std::uint32_t>>;
  TSlots FSlots;  // 0 free, else tag << 27 | board number + 1
  std::size_t FCount = 0;
};

}  // namespace qb
