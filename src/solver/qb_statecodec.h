#pragma once
// The compact form of a board during a search: only the cells that can ever change, each in as
// few bits as the codes it can ever hold need, and the hero's place as a number of its own (a
// level may hold a second "H" cell, which never moves and only blocks).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/qb_map.h"

namespace qb {

using TCells = std::array<std::uint8_t, MapCells>;

constexpr int CellIndex(TPos p) {
  return (RowOf(p) - 1) * MapCols + ColOf(p) - 1;
}
constexpr TPos PosOfIndex(int i) {
  return MakePos(i / MapCols + 1, i % MapCols + 1);
}

class TStateCodec final {
 public:
  // Buffers handed to Decode or Patch must be readable this many bytes beyond Bytes().
  static constexpr std::size_t Padding = 4;

  explicit TStateCodec(const TMap& level);

  std::size_t Bytes() const { return FBytes; }
  // Cells the hero can ever stand on: joined to his start through cells that are neither walls
  // nor another hero, in cell order.
  const std::vector<std::uint16_t>& Walkable() const { return FWalkable; }
  bool IsWalkable(int cell) const { return FHeroNumber[cell] >= 0; }
  // Cells that may ever differ from the level as it starts (the hero aside).
  const std::vector<std::uint16_t>& Changeable() const { return FChangeable; }
  // Food the hero can never reach, so never eats.
  int FoodOutOfReach() const { return FFoodOutOfReach; }

  // The whole board into a zeroed buffer.
  void Encode(const TCells& cells, TPos hero, std::uint8_t* packed) const;
  // The changeable cells and the hero into cells; the other cells must hold the level's codes
  // except where `oldHero` (the hero of the board decoded before, or 0) stood.
  TPos Decode(const std::uint8_t* packed, TCells& cells, TPos oldHero) const;
  // One cell of an encoded board rewritten; `hero` is the board's hero, whose cell is stored as
  // the empty cell he leaves behind.
  void Patch(std::uint8_t* packed, int cell, TCell code, TPos hero) const;
  void PatchHero(std::uint8_t* packed, TPos hero) const;

 private:
  // How one changeable cell is stored: its place in the bits and the codes it can hold.
  struct TField {
    std::uint16_t Cell = 0;
    std::uint16_t Offset = 0;  // first bit
    std::uint8_t Width = 0;    // bits
    std::uint8_t Codes[8] = {};
    std::int8_t ValueOf[16] = {};  // code -> stored value, -1 for a code the cell never holds
  };

  void Store(std::uint8_t* packed, std::uint32_t offset, int width, std::uint32_t value) const;

  std::vector<std::uint16_t> FWalkable;
  std::array<std::int16_t, MapCells> FHeroNumber{};  // cell -> its number among the walkable
  std::vector<std::uint16_t> FChangeable;
  std::array<std::int16_t, MapCells> FFieldOf{};  // cell -> field, -1 when never changing
  std::vector<TField> FFields;
  TCells FFixed{};  // the level's codes, with the hero's start as the empty cell he leaves
  int FHeroWidth = 0;
  std::size_t FBytes = 0;
  int FFoodOutOfReach = 0;
};

}  // namespace qb
