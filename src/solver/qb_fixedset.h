#pragma once
// The stones and food of a board that can never change, whatever the hero does.

#include <cstdint>
#include <vector>

#include "solver/qb_statecodec.h"

namespace qb {

// True when the hero can never enter cell i (-1 off the board) and nothing can ever move into
// it: the board's edge, a wall, a second hero (alive or dead), or a cell marked in `fixed`.
inline bool SolidFor(int i, const TCells& cells, int hero, const std::uint8_t* fixed) {
  if (i < 0) return true;
  const int c = cells[i];
  return c == Wall || c == Loser || (c == Hero && i != hero) || fixed[i] != 0;
}

// Marks with 1 in `fixed` (MapCells entries, 0 where not marked) the stones and food among the
// cells given (every cell that may hold either) that can never change, and lists in `tried` every
// cell it marked on the way (the caller clears those marks). No stone is fixed while a bomb is on
// the board (`bombs`).
void MarkFixed(const TCells& cells, TPos hero, const std::vector<std::uint16_t>& among, bool bombs,
               std::uint8_t* fixed, std::vector<int>& tried);

}  // namespace qb
