#pragma once
// Scenario boards written as text: rows of the dump alphabet, placed at the top-left corner of an
// otherwise empty board.

#include <string>
#include <vector>

#include "model/d_text.h"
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

// Fills the board from rows of level letters through its text form, as game files are read:
// every "H" is stored as a hero cell and the last one read is the hero.
inline bool ReadRows(TMap& map, const std::vector<std::string>& rows) {
  std::string text = "Level\r\n";
  for (std::size_t r = 0; r < MapRows; ++r) text += (r < rows.size() ? rows[r] : "") + "\r\n";
  text += "0\r\n";
  TTextReader in(text);
  return map.ReadLevel(in, false);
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
