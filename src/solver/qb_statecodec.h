#pragma once
// The compact form of a board's layout during a search: all of the board but the hero, only what
// can ever change, in as few bits as it needs. The hero's place is kept beside it, as his number
// among the cells he can ever stand on (a level may hold a second "H" cell, which never moves and
// only blocks). Two layouts, the smaller one is used: every changeable cell with the codes it
// can hold, or the food, grass and second heroes by cell and the objects as a list of places by
// kind (far smaller when a few objects could roam a large part of the board).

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

// The cell next to a cell in a direction, by index, -1 off the board: the search's inner loops
// go by cell index and look their neighbours up here.
struct TNeighbours {
  std::array<std::array<std::int16_t, 4>, MapCells> Of{};
  constexpr TNeighbours() {
    for (int i = 0; i < MapCells; ++i) {
      const int row = i / MapCols, col = i % MapCols;
      Of[i][Up] = static_cast<std::int16_t>(row > 0 ? i - MapCols : -1);
      Of[i][Down] = static_cast<std::int16_t>(row < MapRows - 1 ? i + MapCols : -1);
      Of[i][Left] = static_cast<std::int16_t>(col > 0 ? i - 1 : -1);
      Of[i][Right] = static_cast<std::int16_t>(col < MapCols - 1 ? i + 1 : -1);
    }
  }
};
inline constexpr TNeighbours kNeighbours{};
inline int NextIndex(int cell, int d) {
  return kNeighbours.Of[cell][d];
}

class TStateCodec final {
 public:
  // Buffers handed to Decode must be readable this many bytes beyond Bytes().
  static constexpr std::size_t Padding = 4;

  explicit TStateCodec(const TMap& level);

  std::size_t Bytes() const { return FBytes; }
  bool ListsObjects() const { return FListsObjects; }
  // Cells the hero can ever stand on: joined to his start through cells that are neither walls
  // nor another hero, in cell order.
  const std::vector<std::uint16_t>& Walkable() const { return FWalkable; }
  bool IsWalkable(int cell) const { return FHeroNumber[cell] >= 0; }
  // Whether the cell can ever hold the code by the analysis the layouts are built on; the search
  // checks every cell a step changes against it.
  bool Allows(int cell, int code) const { return code < 16 && ((FAllowed[cell] >> code) & 1) != 0; }
  // The cells that may ever hold an object or food.
  const std::vector<std::uint16_t>& ObjectsAndFood() const { return FObjectsAndFood; }
  // Food the hero can never reach, so never eats.
  int FoodOutOfReach() const { return FFoodOutOfReach; }

  // The hero's number among the walkable cells, and back.
  int HeroNumber(TPos hero) const;
  TPos HeroAt(int number) const { return PosOfIndex(FWalkable[number]); }

  // The layout of the board into the buffer (Bytes() bytes, every bit written); the hero's cell
  // is packed as the empty cell he leaves.
  void Encode(const TCells& cells, TPos hero, std::uint8_t* packed) const;
  // The layout after a step that changed no object, only the cells where the hero was and is:
  // the parent's layout with those fields rewritten.
  void EncodeStep(const std::uint8_t* parent, const TCells& cells, TPos hero, int from,
                  std::uint8_t* packed) const;
  // The layout after a step that moved objects: the parent's layout with the fields of the
  // cells changed rewritten and, in the objects' list layout, the list made again from the
  // objects listed before (`listed`, as Decode left them) and the cells changed.
  void EncodeMoved(const std::uint8_t* parent, const TCells& cells, TPos hero,
                   const std::vector<std::uint16_t>& changed,
                   const std::vector<std::uint16_t>& listed, std::vector<std::uint16_t>& scratch,
                   std::uint8_t* packed) const;
  // Whether that step keeps the layout as it was: the cell the hero entered was packed as empty
  // (grass that makes no difference is packed as nothing at all).
  bool StepKeepsLayout(int to, int code) const { return FFieldOf[to] < 0 || code == Empty; }
  // What Decode must undo of the board it decoded before: its hero and its listed objects.
  struct TDecoded {
    TPos Hero = 0;
    std::vector<std::uint16_t> Objects;
    std::vector<std::uint8_t> Kinds;   // of the listed objects
    std::vector<std::uint8_t> Packed;  // the layout, so only the fields that differ are decoded
  };
  // The packed layout and the hero into cells, which hold the level or the board decoded before
  // with `last` (updated to this board).
  void Decode(const std::uint8_t* packed, TPos hero, TCells& cells, TDecoded& last) const;
  // The hero moved to `hero` on the same layout as the board decoded last.
  void MoveHero(TPos hero, TCells& cells, TDecoded& last) const;

 private:
  // A cell stored on its own, with the codes it can hold.
  struct TField {
    std::uint16_t Cell = 0;
    std::uint16_t Offset = 0;  // first bit
    std::uint8_t Width = 0;    // bits
    std::uint8_t Codes[16] = {};
    std::int8_t ValueOf[16] = {};  // code -> stored value, -1 for a code the cell never holds
  };

  static void Store(std::uint8_t* packed, std::uint32_t offset, int width, std::uint32_t value);
  static void Replace(std::uint8_t* packed, std::uint32_t offset, int width, std::uint32_t value);
  std::uint32_t AddFields(const std::vector<std::vector<int>>& codes, std::uint32_t offset);
  std::uint8_t Value(const TField& f, int code) const;
  // Rewrites the cell's field (if it has one) to what the cell holds: the hero's cell as empty,
  // and in the list layout an object's cell as the empty cell under it.
  void Patch(const TCells& cells, TPos hero, int cell, std::uint8_t* packed) const;
  // The objects' list from their numbers (in order), every slot written.
  void WriteList(const TCells& cells, const std::vector<std::uint16_t>& numbers,
                 std::uint8_t* packed) const;
  // What the layout has at the cell when no hero nor object is on it.
  std::uint8_t Plain(const std::uint8_t* packed, int cell) const;

  std::vector<std::uint16_t> FWalkable;
  std::vector<std::uint16_t> FObjectsAndFood;
  std::array<std::int16_t, MapCells> FHeroNumber{};  // cell -> its number among the walkable
  std::vector<TField> FFields;
  std::array<std::int16_t, MapCells> FFieldOf{};  // cell -> its field, -1 for none
  std::vector<std::uint16_t> FFirstField;         // byte -> the first field that reaches it
  TCells FBase{};  // what a cell holds when nothing is stored for it (no object on it)
  std::array<bool, MapCells> FLooseGrass{};        // grass that makes no difference once mowed
  std::array<std::uint16_t, MapCells> FAllowed{};  // bit c: the cell can hold code c
  // The objects' list: where objects can be, their kinds, and room for as many as at the start.
  bool FListsObjects = false;
  std::vector<std::uint16_t> FObjectCells;
  std::array<std::int16_t, MapCells> FObjectNumber{};
  // One list a kind of object (stones, boxes, bombs), with room for as many as at the start:
  // objects are never made, and a box stays a box, only weaker (its strength is kept beside it).
  struct TGroup {
    std::uint32_t Offset = 0;  // first bit
    int Slots = 0;
    int KindWidth = 0;
    std::vector<std::uint8_t> Kinds;  // the codes, lowest first
  };
  static int GroupOf(int code) { return code == Stone ? 0 : (code == Bomb ? 2 : 1); }
  TGroup FGroups[3];
  int FPlaceWidth = 0;
  std::size_t FBytes = 0;
  int FFoodOutOfReach = 0;
};

}  // namespace qb
