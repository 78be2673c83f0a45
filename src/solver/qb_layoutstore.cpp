/*
 * Keeps packed layouts in chunks of a power of two layouts each, numbered in the order added, with
 * a slot table from hash to number. The caller hashes a packed layout with Hash, tries Find, and
 * on None calls Add with the same hash. Add grows the slot table before it takes a chunk, so a
 * refusal leaves the count and the table as they were.
 */
#include "solver/qb_layoutstore.h"

#include <algorithm>
#include <cstring>

namespace qb {

TLayoutStore::TLayoutStore(std::size_t bytes, std::size_t padding)
    : FBytes(std::max<std::size_t>(bytes, 1)), FPadding(padding) {
  // About 64 KB per chunk, a power of two layouts each.
  while ((std::size_t{2} << FChunkShift) * FBytes <= (std::size_t{1} << 16)) ++FChunkShift;
  FChunkMask = (std::size_t{1} << FChunkShift) - 1;
}

std::uint64_t TLayoutStore::Hash(const std::uint8_t* packed, std::size_t bytes) {
  // One multiply a word, and a thorough mix at the end.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes;
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, packed + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  if (i < bytes) {
    std::uint64_t w = 0;
    // The leftover bytes fill the low end of a zeroed word.
    std::memcpy(&w, packed + i, bytes - i);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  }
  return Mix(h);
}

std::uint32_t TLayoutStore::Find(const std::uint8_t* packed, std::uint64_t hash) const {
  return FSlots.Find(hash,
                     [&](std::uint32_t i) { return std::memcmp(At(i), packed, FBytes) == 0; });
}

std::uint32_t TLayoutStore::Add(const std::uint8_t* packed, std::uint64_t hash,
                                std::size_t maxBytes) {
  if (FCount >= MostLayouts) return None;
  const std::size_t used = MemoryBytes();
  const auto hashOf = [this](std::uint32_t i) { return Hash(At(i), FBytes); };
  // Testing used first keeps maxBytes - used from wrapping below zero.
  if (used > maxBytes || !FSlots.MakeRoom(FCount, maxBytes - used, hashOf)) return None;
  if ((FCount >> FChunkShift) >= FChunks.size()) {
    const std::size_t chunk = (FChunkMask + 1) * FBytes + FPadding;
    if (MemoryBytes() + chunk > maxBytes) return None;
    FChunks.push_back(std::make_unique<std::uint8_t[]>(chunk));
  }
  const auto i = static_cast<std::uint32_t>(FCount++);
  std::memcpy(At(i), packed, FBytes);
  FSlots.Insert(hash, i);
  return i;
}

std::size_t TLayoutStore::MemoryBytes() const {
  return FChunks.size() * ((FChunkMask + 1) * FBytes + FPadding) + FSlots.MemoryBytes();
}

}  // namespace qb
