#pragma once
// One level's board: 18 rows by 31 columns of cell codes, with the level name, the hero's
// position and the food count kept true by Put.

#include <array>
#include <cstdint>
#include <string>

namespace qb {

class TTextReader;
class TTextWriter;

// High byte the row (1 = top), low byte the column (1 = left); 0 is no position.
using TPos = std::uint16_t;

enum TCell : std::uint8_t {
  Empty = 0,
  Grass = 1,
  Wall = 2,
  Stone = 3,
  Food = 4,
  Box1 = 5,
  Box2 = 6,
  Box3 = 7,
  Bomb = 8,
  Hero = 9,
  Loser = 10,
  Outside = 11,
};

enum TDir : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

constexpr int MapRows = 18;
constexpr int MapCols = 31;
constexpr int MapCells = MapRows * MapCols;

constexpr TPos MakePos(int row, int col) {
  return static_cast<TPos>((row << 8) | col);
}
constexpr int RowOf(TPos p) {
  return p >> 8;
}
constexpr int ColOf(TPos p) {
  return p & 0xFF;
}
constexpr bool OnBoard(TPos p) {
  return RowOf(p) >= 1 && RowOf(p) <= MapRows && ColOf(p) >= 1 && ColOf(p) <= MapCols;
}

// Stones, boxes and bombs: what falls when its support goes.
constexpr bool Falls(int c) {
  return c == Stone || (c >= Box1 && c <= Bomb);
}
constexpr bool IsBox(int c) {
  return c >= Box1 && c <= Box3;
}

class TMap {
 public:
  TMap() = default;
  TMap(const TMap&) = delete;
  TMap& operator=(const TMap&) = delete;
  virtual ~TMap() = default;

  // Stores the name; true when it differed.
  virtual bool SetName(const std::string& name);
  // Writes one cell, keeping the hero position and the food count.
  virtual void Put(TPos p, TCell c);

  void Create();  // empty board, empty name
  void Clear();   // empty board, the name stays
  TCell Get(TPos p) const { return OnBoard(p) ? static_cast<TCell>(FCells[Index(p)]) : Outside; }
  static TPos Next(TPos p, int d);
  static int Width() { return MapCols; }
  static int Height() { return MapRows; }
  void Assign(const TMap& source);
  bool SameCells(const TMap& other) const { return FCells == other.FCells; }
  bool IsPlayable() const;
  // What is wrong with the board, for the editor to explain: the reasons it cannot be played,
  // and a second hero (only the last one read plays; the other merely blocks).
  struct TProblems {
    bool NoHero = false;
    bool NoFood = false;
    TPos Falling = 0;  // the first object that would fall at the start, 0 for none
    int Heroes = 0;
  };
  TProblems Problems() const;
  void Shift(int d);
  std::uint16_t Checksum() const;
  // Reads one level in its text form; false when the name line says "END".
  bool ReadLevel(TTextReader& in, bool verify);
  void WriteLevel(TTextWriter& out) const;

  const std::string& Name() const { return FName; }
  TPos HeroPos() const { return FHeroPos; }
  std::uint16_t N_Food() const { return FN_Food; }
  const std::array<std::uint8_t, MapCells>& Cells() const { return FCells; }

 protected:
  static int Index(TPos p) { return (RowOf(p) - 1) * MapCols + ColOf(p) - 1; }

  std::string FName;
  std::array<std::uint8_t, MapCells> FCells{};
  TPos FHeroPos = 0;
  std::uint16_t FN_Food = 0;
};

// The letter of a cell in the level text, and the cell a letter stands for.
char LevelLetter(TCell c);
TCell CellOfLetter(char ch);

}  // namespace qb
