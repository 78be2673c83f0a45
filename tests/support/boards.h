#pragma once
// Scenario boards written as text: rows of the dump alphabet, placed at the top-left corner of an
// otherwise empty board.

#include <string>
#include <vector>

#include "model/qb_map.h"

namespace qb::test {

inline TCell CellOfDump(char ch) {
  switch (ch) {
    case '-':
      return Grass;
    case '#':
      return Wall;
    case '*':
      return Stone;
    case '+':
      return Food;
    case '1':
      return Box1;
    case '2':
      return Box2;
    case '=':
      return Box3;
    case '!':
      return Bomb;
    case 'H':
      return Hero;
    case 'X':
      return Loser;
    default:
      return Empty;
  }
}

inline char DumpOf(TCell c) {
  return " -#*+12=!HX?"[c];
}

// Fills the board from the rows through Put, so counters are kept.
inline void Draw(TMap& map, const std::vector<std::string>& rows) {
  map.Clear();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const TCell cell = CellOfDump(rows[r][c]);
      if (cell != Empty) map.Put(MakePos(static_cast<int>(r + 1), static_cast<int>(c + 1)), cell);
    }
  }
}

// The top-left corner of the board, rows.size() rows of width columns, trailing blanks kept.
inline std::vector<std::string> Corner(const TMap& map, int rows, int width) {
  std::vector<std::string> out;
  for (int r = 1; r <= rows; ++r) {
    std::string line;
    for (int c = 1; c <= width; ++c) line += DumpOf(map.Get(MakePos(r, c)));
    out.push_back(line);
  }
  return out;
}

}  // namespace qb::test
