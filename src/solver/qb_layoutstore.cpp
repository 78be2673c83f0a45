#include "solver/qb_layoutstore.h"

#include <algorithm>
#include <cstring>

namespace qb {

namespace {

constexpr int kNumberBits = 27;
constexpr std::uint32_t kNumberMask = (1u << kNumberBits) - 1;

std::uint32_t TagOf(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 59);
}

}  // namespace

TLayoutStore::TLayoutStore(std::size_t bytes, std::size_t padding)
    : FBytes(std::max<std::size_t>(bytes, 1)), FPadding(padding) {
  // About 64 KB per chunk, a power of two layouts each.
  while ((std::size_t{2} << FChunkShift) * FBytes <= (std::size_t{1} << 16)) ++FChunkShift;
  FChunkMask = (std::size_t{1} << FChunkShift) - 1;
  FSlots.assign(1024, 0);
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
    std::memcpy(&w, packed + i, bytes - i);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  }
  return Mix(h);
}

std::uint32_t TLayoutStore::Find(const std::uint8_t* packed, std::uint64_t hash) const {
  const std::uint32_t tag = TagOf(hash);
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint32_t s = FSlots[at];
    if (s == 0) return None;
    if ((s >> kNumberBits) == tag) {
      const std::uint32_t i = (s & kNumberMask) - 1;
      if (std::memcmp(Layout(i), packed, FBytes) == 0) return i;
    }
  }
}

std::uint32_t TLayoutStore::Add(const std::uint8_t* packed, std::uint64_t hash,
                                std::size_t maxBytes) {
  if (FCount >= MostLayouts) return None;
  if ((FCount + 1) * 4 > FSlots.size() * 3 && !Grow(maxBytes)) return None;
  if ((FCount >> FChunkShift) >= FChunks.size()) {
    const std::size_t chunk = (FChunkMask + 1) * FBytes + FPadding;
    if (MemoryBytes() + chunk > maxBytes) return None;
    FChunks.push_back(std::make_unique<std::uint8_t[]>(chunk));
  }
  const auto i = static_cast<std::uint32_t>(FCount++);
  std::memcpy(At(i), packed, FBytes);
  const std::size_t mask = FSlots.size() - 1;
  std::size_t at = hash & mask;
  while (FSlots[at] != 0) at = (at + 1) & mask;
  FSlots[at] = (TagOf(hash) << kNumberBits) | (i + 1);
  return i;
}

// Doubles the table; the hashes are taken again from the stored layouts, a batch at a time so
// the slots they go to are fetched from memory while the next are worked out.
bool TLayoutStore::Grow(std::size_t maxBytes) {
  const std::size_t size = FSlots.size() * 2;
  if (MemoryBytes() + size * sizeof(std::uint32_t) > maxBytes) return false;
  TSlots slots(size, 0);
  const std::size_t mask = size - 1;
  constexpr std::size_t kBatch = 16;
  std::uint64_t hashes[kBatch];
  for (std::size_t first = 0; first < FCount; first += kBatch) {
    const std::size_t n = std::min(kBatch, FCount - first);
    for (std::size_t k = 0; k < n; ++k) {
      hashes[k] = Hash(Layout(static_cast<std::uint32_t>(first + k)), FBytes);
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

std::size_t TLayoutStore::MemoryBytes() const {
  return FChunks.size() * ((FChunkMask + 1) * FBytes + FPadding) +
         FSlots.size() * sizeof(std::uint32_t);
}

}  // namespace qb
