#include "solver/qb_statecodec.h"

#include <algorithm>

#include "model/qb_error.h"

namespace qb {

namespace {

constexpr const char* kUnit = "qb_statecodec";

int BitsFor(int values) {
  int bits = 0;
  while ((1 << bits) < values) ++bits;
  return bits;
}

bool IsOtherHero(const TMap& level, TPos p) {
  const TCell c = level.Get(p);
  return (c == Hero && p != level.HeroPos()) || c == Loser;
}

}  // namespace

// Which codes a cell can hold, from three facts of the rules: walls never change; every change a
// step makes is next to the hero or to a cell changed before in the same step, so nothing beyond
// the hero's walls ever changes; and objects only ever move down, left or right, each time into
// an empty cell. A cell that no object can reach holds its first code or, once the hero has
// passed, the empty cell he leaves. A second hero only ever turns into a dead one.
TStateCodec::TStateCodec(const TMap& level) {
  FHeroNumber.fill(-1);
  FFieldOf.fill(-1);
  FFixed = level.Cells();
  const TPos start = level.HeroPos();
  FFixed[CellIndex(start)] = Empty;

  // The walkable cells, and beside them the other heroes, which change but never let him pass.
  std::array<bool, MapCells> seen{};
  std::vector<int> todo{CellIndex(start)};
  std::vector<int> others;
  seen[CellIndex(start)] = true;
  for (std::size_t k = 0; k < todo.size(); ++k) {
    const TPos p = PosOfIndex(todo[k]);
    for (int d = Up; d <= Right; ++d) {
      const TPos q = TMap::Next(p, d);
      if (!OnBoard(q) || seen[CellIndex(q)] || level.Get(q) == Wall) continue;
      seen[CellIndex(q)] = true;
      (IsOtherHero(level, q) ? others : todo).push_back(CellIndex(q));
    }
  }
  std::sort(todo.begin(), todo.end());
  for (const int i : todo) {
    FHeroNumber[i] = static_cast<std::int16_t>(FWalkable.size());
    FWalkable.push_back(static_cast<std::uint16_t>(i));
  }
  FFoodOutOfReach = level.N_Food();
  for (const int i : todo) {
    if (level.Cells()[i] == Food) --FFoodOutOfReach;
  }

  // Where objects may go, and which kinds of them there are.
  std::array<bool, MapCells> objectsReach{};
  std::vector<int> objects;
  bool stones = false, bombs = false;
  int strongestBox = 0;
  for (const int i : todo) {
    const int c = level.Cells()[i];
    if (!Falls(c)) continue;
    objects.push_back(i);
    objectsReach[i] = true;
    stones = stones || c == Stone;
    bombs = bombs || c == Bomb;
    if (IsBox(c)) strongestBox = std::max(strongestBox, c);
  }
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const TPos p = PosOfIndex(objects[k]);
    for (const int d : {Down, Left, Right}) {
      const TPos q = TMap::Next(p, d);
      if (!OnBoard(q) || FHeroNumber[CellIndex(q)] < 0 || objectsReach[CellIndex(q)]) continue;
      objectsReach[CellIndex(q)] = true;
      objects.push_back(CellIndex(q));
    }
  }
  std::vector<int> objectCodes;
  if (stones) objectCodes.push_back(Stone);
  for (int b = Box1; b <= strongestBox; ++b) objectCodes.push_back(b);
  if (bombs) objectCodes.push_back(Bomb);

  FHeroWidth = BitsFor(static_cast<int>(FWalkable.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(FHeroWidth);
  std::vector<int> cells = todo;
  cells.insert(cells.end(), others.begin(), others.end());
  std::sort(cells.begin(), cells.end());
  for (const int i : cells) {
    std::vector<int> codes{FFixed[i]};
    if (FHeroNumber[i] < 0) {
      codes.push_back(Loser);
    } else {
      codes.push_back(Empty);
      if (objectsReach[i]) codes.insert(codes.end(), objectCodes.begin(), objectCodes.end());
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    if (codes.size() < 2) continue;
    TField f;
    f.Cell = static_cast<std::uint16_t>(i);
    f.Offset = static_cast<std::uint16_t>(offset);
    f.Width = static_cast<std::uint8_t>(BitsFor(static_cast<int>(codes.size())));
    std::fill(std::begin(f.ValueOf), std::end(f.ValueOf), -1);
    for (std::size_t v = 0; v < codes.size(); ++v) {
      f.Codes[v] = static_cast<std::uint8_t>(codes[v]);
      f.ValueOf[codes[v]] = static_cast<std::int8_t>(v);
    }
    offset += f.Width;
    FFieldOf[i] = static_cast<std::int16_t>(FFields.size());
    FFields.push_back(f);
    FChangeable.push_back(static_cast<std::uint16_t>(i));
  }
  FBytes = std::max<std::size_t>(1, (offset + 7) / 8);
}

void TStateCodec::Store(std::uint8_t* packed, std::uint32_t offset, int width,
                        std::uint32_t value) const {
  // Fields are at most 16 bits wide, so they span at most three bytes.
  std::uint8_t* at = packed + (offset >> 3);
  const int shift = static_cast<int>(offset & 7);
  const std::uint32_t mask = ((1u << width) - 1) << shift;
  std::uint32_t word = at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
  word = (word & ~mask) | (value << shift);
  at[0] = static_cast<std::uint8_t>(word);
  at[1] = static_cast<std::uint8_t>(word >> 8);
  at[2] = static_cast<std::uint8_t>(word >> 16);
}

namespace {

std::uint32_t Load(const std::uint8_t* packed, std::uint32_t offset, int width) {
  const std::uint8_t* at = packed + (offset >> 3);
  const std::uint32_t word = at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
  return (word >> (offset & 7)) & ((1u << width) - 1);
}

}  // namespace

void TStateCodec::Encode(const TCells& cells, TPos hero, std::uint8_t* packed) const {
  for (const TField& f : FFields) {
    const TCell code = static_cast<TCell>(cells[f.Cell]);
    Patch(packed, f.Cell, code, hero);
  }
  PatchHero(packed, hero);
}

TPos TStateCodec::Decode(const std::uint8_t* packed, TCells& cells, TPos oldHero) const {
  if (oldHero != 0) cells[CellIndex(oldHero)] = FFixed[CellIndex(oldHero)];
  for (const TField& f : FFields) cells[f.Cell] = f.Codes[Load(packed, f.Offset, f.Width)];
  const std::uint32_t number = FHeroWidth == 0 ? 0 : Load(packed, 0, FHeroWidth);
  const TPos hero = PosOfIndex(FWalkable[number]);
  cells[CellIndex(hero)] = Hero;
  return hero;
}

void TStateCodec::Patch(std::uint8_t* packed, int cell, TCell code, TPos hero) const {
  if (code == Hero && cell == CellIndex(hero)) code = Empty;
  const int field = FFieldOf[cell];
  if (field < 0) {
    Check(code == FFixed[cell], "Unforeseen change in TStateCodec.Patch()!", kUnit);
    return;
  }
  const TField& f = FFields[field];
  const int value = code < 16 ? f.ValueOf[code] : -1;
  Check(value >= 0, "Unforeseen code in TStateCodec.Patch()!", kUnit);
  Store(packed, f.Offset, f.Width, static_cast<std::uint32_t>(value));
}

void TStateCodec::PatchHero(std::uint8_t* packed, TPos hero) const {
  const int number = FHeroNumber[CellIndex(hero)];
  Check(number >= 0, "Unforeseen hero place in TStateCodec.PatchHero()!", kUnit);
  if (FHeroWidth > 0) Store(packed, 0, FHeroWidth, static_cast<std::uint32_t>(number));
}

}  // namespace qb
