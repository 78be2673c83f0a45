/*
 * Converts level boards to and from text and keeps the hero position and food count matching the
 * cells. Put maintains both. ReadLevel stores cells directly and counts as it goes. Shift fills a
 * fresh map through Put, and Assign copies it back. A level text is a name line, 18 rows of 31
 * letters and a Crc16 of the cell bytes; WriteLevel writes it and ReadLevel checks it when verify
 * is set.
 */
#include "model/qb_map.h"

#include <cstdio>

#include "model/d_crc.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_map";

// Blanks and control characters around a level name are not part of it.
std::string Stripped(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}
}  // namespace

char LevelLetter(TCell c) {
  switch (c) {
    case Grass:
      return '-';
    case Wall:
      return '#';
    case Stone:
      return '*';
    case Food:
      return '+';
    case Box3:
      return '=';
    case Bomb:
      return '!';
    case Hero:
      return 'H';
    default:
      return ' ';  // boxes already hit and the dead hero are not stored
  }
}

TCell CellOfLetter(char ch) {
  switch (ch) {
    case '-':
      return Grass;
    case '#':
      return Wall;
    case '*':
      return Stone;
    case '+':
      return Food;
    case '=':
      return Box3;
    case '!':
      return Bomb;
    case 'H':
      return Hero;
    default:
      // Any other letter, a blank included, reads as an empty cell, so Box1, Box2, Loser and
      // Outside never come out of a level text.
      return Empty;
  }
}

bool TMap::SetName(const std::string& name) {
  if (name == FName) return false;
  FName = name;
  return true;
}

void TMap::Put(TPos p, TCell c) {
  Check(OnBoard(p), "Bad p in TMap_Put()!", kUnit);
  const auto old = FCells[Index(p)];
  // Overwriting food with food lowers then raises the count, leaving it unchanged. Turning the
  // hero into Loser keeps FHeroPos on that cell.
  if (old == Food) {
    --FN_Food;
  } else if (old == Hero && c != Loser) {
    FHeroPos = 0;
  }
  // When p is already the hero's cell, FHeroPos was zeroed above, so the recursive erase below
  // does not happen.
  if (c == Hero) {
    // A second hero placed anywhere replaces the first.
    if (RowOf(FHeroPos) != 0) Put(FHeroPos, Empty);
    FHeroPos = p;
  } else if (c == Food) {
    ++FN_Food;
  }
  FCells[Index(p)] = c;
}

void TMap::Create() {
  FName.clear();
  Clear();
}

void TMap::Clear() {
  FCells.fill(Empty);
  FN_Food = 0;
  FHeroPos = 0;
}

TPos TMap::Next(TPos p, int d) {
  const int r = RowOf(p), c = ColOf(p);
  switch (d) {
    case Up:
      // A step may leave the board by one: Next(MakePos(18, 5), Down) gives row 19, which Get
      // reports as Outside. Only row 0 stops a further Up move, and only column 0 a further Left
      // move.
      return r > 0 ? MakePos(r - 1, c) : p;
    case Down:
      return r <= MapRows ? MakePos(r + 1, c) : p;
    case Left:
      return c > 0 ? MakePos(r, c - 1) : p;
    case Right:
      return c <= MapCols ? MakePos(r, c + 1) : p;
    default:
      return p;
  }
}

void TMap::Assign(const TMap& source) {
  SetName(source.FName);
  FCells = source.FCells;
  FHeroPos = source.FHeroPos;
  FN_Food = source.FN_Food;
}

bool TMap::IsPlayable() const {
  // Only rows 1 to 17 are checked, since an object on the bottom row rests on Outside, never
  // Empty.
  if (RowOf(FHeroPos) == 0 || FN_Food == 0) return false;
  for (int r = 1; r < MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) {
      if (Falls(Get(MakePos(r, c))) && Get(MakePos(r + 1, c)) == Empty) return false;
    }
  }
  return true;
}

TMap::TProblems TMap::Problems() const {
  TProblems p;
  p.NoHero = RowOf(FHeroPos) == 0;
  p.NoFood = FN_Food == 0;
  for (int r = 1; r <= MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) {
      const TCell cell = Get(MakePos(r, c));
      if (cell == Hero) ++p.Heroes;
      // The scan runs from the top row down and left to right, so Falling keeps the first such
      // object in that order.
      if (p.Falling == 0 && r < MapRows && Falls(cell) && Get(MakePos(r + 1, c)) == Empty) {
        p.Falling = MakePos(r, c);
      }
    }
  }
  return p;
}

void TMap::Shift(int d) {
  TMap moved;
  moved.FName = FName;
  // A separate map lets each cell land on its target without overwriting cells not yet moved.
  // Cells pushed off the board are lost and the vacated edge stays empty. Putting a later hero
  // erases an earlier one, so only the last hero in row order survives.
  for (int r = 1; r <= MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) {
      const TPos p = MakePos(r, c);
      const TPos q = Next(p, d);
      // Put on the plain board keeps the counters; a dead hero is copied as a cell only.
      if (OnBoard(q)) moved.Put(q, Get(p));
    }
  }
  Assign(moved);
}

std::uint16_t TMap::Checksum() const {
  return Crc16(0, FCells.data(), FCells.size());
}

bool TMap::ReadLevel(TTextReader& in, bool verify) {
  Create();
  std::string line;
  if (!in.ReadLine(line)) throw Error(errReadGame);
  SetName(Stripped(line));
  if (FName == "END") return false;
  for (int r = 1; r <= MapRows; ++r) {
    if (!in.ReadLine(line)) throw Error(errReadGame);
    // Shorter rows leave the rest of the row empty; letters past column 31 are ignored.
    const int n = line.size() < MapCols ? static_cast<int>(line.size()) : MapCols;
    for (int c = 1; c <= n; ++c) {
      // Cells are stored directly: with several heroes the last one read is the hero.
      const TCell cell = CellOfLetter(line[c - 1]);
      const TPos p = MakePos(r, c);
      FCells[Index(p)] = cell;
      if (cell == Food) ++FN_Food;
      if (cell == Hero) FHeroPos = p;
    }
  }
  if (in.Eof()) throw Error(errReadGame);
  std::int64_t stored = 0;
  // The line holds the number and nothing else: "12ab" is no checksum at all, not a wrong one.
  if (!in.ReadNumber(stored)) throw Error(errReadGame);
  if (in.RestOfLine().find_first_not_of(" \t") != std::string_view::npos) throw Error(errReadGame);
  in.SkipLine();
  if (verify && static_cast<std::uint16_t>(stored) != Checksum()) throw Error(errCorruptedGame);
  return true;
}

void TMap::WriteLevel(TTextWriter& out) const {
  out.WriteLine(FName);
  std::string row(MapCols, ' ');
  for (int r = 1; r <= MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) row[c - 1] = LevelLetter(Get(MakePos(r, c)));
    out.WriteLine(row);
  }
  out.WriteLine(std::to_string(Checksum()));
}

}  // namespace qb
