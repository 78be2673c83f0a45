#include "solver/qb_boardstore.h"

#include <algorithm>

namespace qb {

namespace {

constexpr int kNumberBits = 27;
constexpr std::uint32_t kNumberMask = (1u << kNumberBits) - 1;

std::uint32_t TagOf(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 59);
}

}  // namespace

TBoardStore::TBoardStore() {
  FSlots.assign(1024, 0);
}

std::uint32_t TBoardStore::Find(std::uint64_t key, std::uint64_t hash) const {
  const std::uint32_t tag = TagOf(hash);
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint32_t s = FSlots[at];
    if (s == 0) return None;
    if ((s >> kNumberBits) == tag) {
      const std::uint32_t i = (s & kNumberMask) - 1;
      if (Key(i) == key) return i;
    }
  }
}

std::uint32_t TBoardStore::Add(std::uint64_t key, std::uint64_t hash, std::uint32_t parent,
                               int move, int cost, std::size_t maxBoards, std::size_t maxBytes) {
  if (FCount >= maxBoards || FCount >= MostBoards) return None;
  if ((FCount + 1) * 4 > FSlots.size() * 3 && !Grow(maxBytes)) return None;
  if ((FCount >> kChunkShift) >= FWords.size()) {
    constexpr std::size_t chunk = (std::size_t{kChunkMask} + 1) * 12;
    if (MemoryBytes() + chunk > maxBytes) return None;
    FWords.push_back(std::make_unique<std::uint64_t[]>(kChunkMask + 1));
    FParents.push_back(std::make_unique<std::uint32_t[]>(kChunkMask + 1));
  }
  const auto i = static_cast<std::uint32_t>(FCount++);
  Word(i) = WordOf(key, move, cost);
  FParents[i >> kChunkShift][i & kChunkMask] = parent;
  const std::size_t mask = FSlots.size() - 1;
  std::size_t at = hash & mask;
  while (FSlots[at] != 0) at = (at + 1) & mask;
  FSlots[at] = (TagOf(hash) << kNumberBits) | (i + 1);
  return i;
}

void TBoardStore::SetWay(std::uint32_t i, std::uint32_t parent, int move, int cost) {
  Word(i) = WordOf(Key(i), move, cost) | (Word(i) & std::uint64_t{1} << kExpandedShift);
  FParents[i >> kChunkShift][i & kChunkMask] = parent;
}

// Doubles the table; the hashes are taken again from the stored keys, a batch at a time so the
// slots they go to are fetched from memory while the next are worked out.
bool TBoardStore::Grow(std::size_t maxBytes) {
  const std::size_t size = FSlots.size() * 2;
  if (MemoryBytes() + size * sizeof(std::uint32_t) > maxBytes) return false;
  TSlots slots(size, 0);
  const std::size_t mask = size - 1;
  constexpr std::size_t kBatch = 16;
  std::uint64_t hashes[kBatch];
  for (std::size_t first = 0; first < FCount; first += kBatch) {
    const std::size_t n = std::min(kBatch, FCount - first);
    for (std::size_t k = 0; k < n; ++k) {
      hashes[k] = Hash(Key(static_cast<std::uint32_t>(first + k)));
      __builtin_prefetch(&slots[hashes[k] & mask], 1);
    }
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t at = hashes[k] & mask;
      while (slots[at] != 0) at = (at + 1) & mask;
      slots[at] = (TagOf(hashes[k]) << kNumberBits) | static_cast<std::uint32_t>(first + k + 1);
    }
  }
  FSlots.swap(slots);
  return true;
}

std::size_t TBoardStore::MemoryBytes() const {
  return FWords.size() * (std::size_t{kChunkMask} + 1) * 12 + FSlots.size() * sizeof(std::uint32_t);
}

}  // namespace qb
