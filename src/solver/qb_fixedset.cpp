#include "solver/qb_fixedset.h"

namespace qb {

// A set of stones and food that can each change only after another of the set has changed never
// changes at all:
//  - a stone moves only by falling (the cell below it empty or a box), by a push (the hero on
//    one side, an empty cell on the other) or by a falling bomb that explodes on it; a stone
//    with a wall, a second hero or a member below it and on one side is fixed while the members
//    are, when no bomb is left (bombs are never made, and boxes and walls never explode);
//  - food goes only when the hero steps onto it, so food whose four neighbours are walls,
//    second heroes or members stays.
// Starting from every stone and food, members are dropped until the rest hold each other.
void MarkFixed(const TCells& cells, TPos hero, const std::vector<std::uint16_t>& among, bool bombs,
               std::uint8_t* fixed, std::vector<int>& tried) {
  tried.clear();
  for (const std::uint16_t cell : among) {
    const int c = cells[cell];
    if (c == Food || (c == Stone && !bombs)) {
      tried.push_back(cell);
      fixed[cell] = 1;
    }
  }
  const int h = OnBoard(hero) ? CellIndex(hero) : -1;
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (const int cell : tried) {
      if (fixed[cell] == 0) continue;
      const auto& around = kNeighbours.Of[cell];
      bool stays;
      if (cells[cell] == Stone) {
        stays =
            SolidFor(around[Down], cells, h, fixed) &&
            (SolidFor(around[Left], cells, h, fixed) || SolidFor(around[Right], cells, h, fixed));
      } else {
        stays = true;
        for (int d = Up; d <= Right && stays; ++d) stays = SolidFor(around[d], cells, h, fixed);
      }
      if (!stays) {
        fixed[cell] = 0;
        dropped = true;
      }
    }
  }
}

}  // namespace qb
