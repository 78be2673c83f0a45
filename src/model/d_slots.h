#pragma once
// Open hash tables whose slots keep a 32-bit hash tag in their high half and a position plus
// one in their low half (0: an empty slot), probed one slot after another.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qb {

// Doubles the table, each slot going where its tag now points.
inline void GrowSlots(std::vector<std::uint64_t>& slots) {
  std::vector<std::uint64_t> old(2 * slots.size(), 0);
  old.swap(slots);
  const std::size_t mask = slots.size() - 1;
  for (const std::uint64_t s : old) {
    if (s == 0) continue;
    std::size_t at = (s >> 32) & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = s;
  }
}

}  // namespace qb
