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
  if (used > maxBytes || !FSlots.MakeRoom(FCount, maxBytes - used, hashOf)) return None;
  if ((FCount >> kChunkShift) >= FWords.size()) {
    constexpr std::size_t chunk = (std::size_t{kChunkMask} + 1) * 12;
    if (MemoryBytes() + chunk > maxBytes) return None;
    FWords.push_back(std::make_unique<std::uint64_t[]>(kChunkMask + 1));
    FParents.push_back(std::make_unique<std::uint32_t[]>(kChunkMask + 1));
  }
  const auto i = static_cast<std::uint32_t>(FCount++);
  Word(i) = WordOf(key, move, cost);
  FParents[i >> kChunkShift][i & kChunkMask] = parent;
  FSlots.Insert(hash, i);
  return i;
}

void TBoardStore::SetWay(std::uint32_t i, std::uint32_t parent, int move, int cost) {
  Word(i) = WordOf(Key(i), move, cost) | (Word(i) & std::uint64_t{1} << kExpandedShift);
  FParents[i >> kChunkShift][i & kChunkMask] = parent;
}

std::size_t TBoardStore::MemoryBytes() const {
  return FWords.size() * (std::size_t{kChunkMask} + 1) * 12 + FSlots.MemoryBytes();
}

}  // namespace qb
