#pragma once
// Every layout a search has met (a board without its hero: objects, food, grass that matters),
// packed, each stored once and numbered, with a hash table to find one again. Most steps move
// only the hero, so far fewer layouts than boards come up, and a board is then a layout number
// and the hero's place.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/qb_slottable.h"

namespace qb {

// Spreads the bits of a 64-bit value over all the others (for every hash table of the search).
inline std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 32;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 32;
  x *= 0xD6E8FEB86659FD93ull;
  return x ^ (x >> 32);
}

class TLayoutStore final {
 public:
  static constexpr std::uint32_t None = 0xFFFFFFFF;
  static constexpr std::size_t MostLayouts = TSlotTable::MostEntries;

  // `bytes` per packed layout; `padding` readable bytes each layout needs beyond them.
  TLayoutStore(std::size_t bytes, std::size_t padding);

  static std::uint64_t Hash(const std::uint8_t* packed, std::size_t bytes);

  // The layout's number, or None when it is not stored.
  std::uint32_t Find(const std::uint8_t* packed, std::uint64_t hash) const;
  // Stores a layout not stored yet and returns its number; None when it would take the store
  // beyond `maxBytes` bytes or its most layouts.
  std::uint32_t Add(const std::uint8_t* packed, std::uint64_t hash, std::size_t maxBytes);

  const std::uint8_t* Layout(std::uint32_t i) const { return At(i); }
  void Prefetch(std::uint32_t i) const { __builtin_prefetch(Layout(i)); }

  std::size_t Count() const { return FCount; }
  std::size_t MemoryBytes() const;

 private:
  std::uint8_t* At(std::uint32_t i) const {
    return FChunks[i >> FChunkShift].get() + (i & FChunkMask) * FBytes;
  }

  std::size_t FBytes, FPadding;
  int FChunkShift = 0;
  std::size_t FChunkMask = 0;
  std::vector<std::unique_ptr<std::uint8_t[]>> FChunks;
  TSlotTable FSlots;
  std::size_t FCount = 0;
};

}  // namespace qb
