#pragma once
// The hash table both stores of a search find their entries by: open addressing with linear
// probes, a slot of 4 bytes holding an entry's number (below 2^27) and 5 bits of its hash, so
// most slots that do not match are passed over without looking at the entry itself. It grows by
// half (not doubling), so it is between half and three quarters full, not between three eighths
// and three quarters: a slot costs 5 to 8 bytes an entry, not 5 to 11.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/qb_hugepages.h"

namespace qb {

class TSlotTable final {
 public:
  static constexpr std::uint32_t None = 0xFFFFFFFF;
  static constexpr std::size_t MostEntries = (std::size_t{1} << 27) - 2;

  TSlotTable() { FSlots.assign(1024, 0); }

  // The number of the entry with the hash for which `same(number)` holds, or None.
  template <typename Same>
  std::uint32_t Find(std::uint64_t hash, Same same) const {
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t at = Home(hash, FSlots.size());; at = At(at + 1, FSlots.size())) {
      const std::uint32_t s = FSlots[at];
      if (s == 0) return None;
      if ((s >> kNumberBits) == tag && same((s & kNumberMask) - 1)) return (s & kNumberMask) - 1;
    }
  }
  // Asks for the slot a Find of the hash starts at, ahead of the Find.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&FSlots[Home(hash, FSlots.size())]);
  }
  // Makes room for entry number `count` (the next one): grows the table by half when it would
  // be more than three quarters full, taking the hashes again with `hashOf(number)`, a batch at a
  // time so the slots they go to are fetched from memory while the next are worked out. False
  // when the larger table would not fit in `room` bytes more.
  template <typename HashOf>
  bool MakeRoom(std::size_t count, std::size_t room, HashOf hashOf) {
    if ((count + 1) * 4 <= FSlots.size() * 3) return true;
    const std::size_t size = FSlots.size() / 2 * 3;
    if (size * sizeof(std::uint32_t) > room) return false;
    TSlots slots(size, 0);
    constexpr std::size_t kBatch = 16;
    std::uint64_t hashes[kBatch];
    for (std::size_t first = 0; first < count; first += kBatch) {
      const std::size_t n = std::min(kBatch, count - first);
      for (std::size_t k = 0; k < n; ++k) {
        hashes[k] = hashOf(static_cast<std::uint32_t>(first + k));
        __builtin_prefetch(&slots[Home(hashes[k], size)], 1);
      }
      for (std::size_t k = 0; k < n; ++k) {
        Put(slots, hashes[k], static_cast<std::uint32_t>(first + k));
      }
    }
    FSlots.swap(slots);
    return true;
  }
  // Enters a number not entered yet (after MakeRoom).
  void Insert(std::uint64_t hash, std::uint32_t number) { Put(FSlots, hash, number); }

  std::size_t MemoryBytes() const { return FSlots.size() * sizeof(std::uint32_t); }

 private:
  static constexpr int kNumberBits = 27;
  static constexpr std::uint32_t kNumberMask = (1u << kNumberBits) - 1;
  using TSlots = std::vector<std::uint32_t, THugePageAllocator<std::uint32_t>>;

  static std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 59); }
  // The first slot of a hash: its low 32 bits scaled to the table's size (any size, no
  // division), apart from the bits of the tag.
  static std::size_t Home(std::uint64_t hash, std::size_t size) {
    return static_cast<std::size_t>(((hash & 0xFFFFFFFFu) * size) >> 32);
  }
  static std::size_t At(std::size_t at, std::size_t size) { return at == size ? 0 : at; }
  static void Put(TSlots& slots, std::uint64_t hash, std::uint32_t number) {
    std::size_t at = Home(hash, slots.size());
    while (slots[at] != 0) at = At(at + 1, slots.size());
    slots[at] = (TagOf(hash) << kNumberBits) | (number + 1);
  }

  TSlots FSlots;  // 0 free, else tag << 27 | number + 1
};

}  // namespace qb
