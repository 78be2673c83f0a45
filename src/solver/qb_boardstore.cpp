/*
 * Boards live in chunks of 8192 words plus 16-bit parent halves, numbered in the order added. The
 * slot table maps a hash to board numbers, and Find confirms a match by comparing the full key.
 * Add refuses a board before storing anything when the count, the table's growth or a new chunk
 * would pass the limits.
 */
#include "solver/qb_boardstore.h"

namespace qb {

std::uint32_t TBoardStore::Find(std::uint64_t key, std::uint64_t hash) const {
  return FSlots.Find(hash, [&](std::uint32_t i) { return Key(i) == key; });
}

std::uint32_t TBoardStore::Add(std::uint64_t key, std::uint64_t hash, std::uint32_t parent,
                               int move, int cost, std::size_t maxBoards, std::size_t maxBytes) {
  if (FCount >= maxBoards || FCount >= MostBoards) return None;
  const std::size_t used = MemoryBytes();
  const auto hashOf = [this](std::uint32_t i) { return Hash(Key(i)); };
  // The used > maxBytes test comes first so that maxBytes - used cannot wrap below zero.
  if (used > maxBytes || !FSlots.MakeRoom(FCount, maxBytes - used, hashOf)) return None;
  if ((FCount >> kChunkShift) >= FWords.size()) {
    // A chunk holds 8192 boards at 8 bytes of word and 2 of low parent bits each, so 81920 bytes.
    constexpr std::size_t chunk = (std::size_t{kChunkMask} + 1) * 10;
    if (MemoryBytes() + chunk > maxBytes) return None;
    FWords.push_back(std::make_unique<std::uint64_t[]>(kChunkMask + 1));
    FParentsLow.push_back(std::make_unique<std::uint16_t[]>(kChunkMask + 1));
  }
  const auto i = static_cast<std::uint32_t>(FCount++);
  Set(i, key, parent, move, cost, false);
  FSlots.Insert(hash, i);
  return i;
}

void TBoardStore::SetWay(std::uint32_t i, std::uint32_t parent, int move, int cost) {
  // The key and the expanded flag are kept; only the parent, move and cost change.
  Set(i, Key(i), parent, move, cost, Expanded(i));
}

std::size_t TBoardStore::MemoryBytes() const {
  return FWords.size() * (std::size_t{kChunkMask} + 1) * 10 + FSlots.MemoryBytes();
}

}  // namespace qb
