#include "solver/qb_statecodec.h"

#include <algorithm>
#include <cstring>

#include "model/qb_error.h"
#include "solver/qb_fixedset.h"

namespace qb {

namespace {

constexpr const char* kUnit = "qb_statecodec";

int BitsFor(std::size_t values) {
  int bits = 0;
  while ((std::size_t{1} << bits) < values) ++bits;
  return bits;
}

bool IsOtherHero(const TMap& level, TPos p) {
  const TCell c = level.Get(p);
  return (c == Hero && p != level.HeroPos()) || c == Loser;
}

std::vector<int> Sorted(std::vector<int> codes) {
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

std::uint32_t Load(const std::uint8_t* packed, std::uint32_t offset, int width) {
  // Fields are at most 16 bits wide, so they span at most three bytes.
  const std::uint8_t* at = packed + (offset >> 3);
  const std::uint32_t word = at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
  return (word >> (offset & 7)) & ((1u << width) - 1);
}

}  // namespace

// Which codes a cell can hold, from three facts of the rules: walls never change; every change a
// step makes is next to the hero or to a cell changed before in the same step, so nothing beyond
// the hero's walls ever changes; and objects only ever move down, left or right, each time into
// an empty cell. A cell that no object can reach holds its first code or, once the hero has
// passed, the empty cell he leaves. A second hero only ever turns into a dead one.
TStateCodec::TStateCodec(const TMap& level) {
  FHeroNumber.fill(-1);
  FObjectNumber.fill(-1);
  FFieldOf.fill(-1);
  FBase = level.Cells();
  const TPos start = level.HeroPos();
  FBase[CellIndex(start)] = Empty;

  // The walkable cells, and beside them the other heroes, which change but never let him pass:
  // first through everything but walls, then also round the stones that can never move (see
  // MarkFixed), which he can never pass either, so nothing beyond them ever changes.
  std::vector<std::uint8_t> fixed(MapCells, 0);
  std::vector<int> todo, others;
  const auto walk = [&]() {
    std::array<bool, MapCells> seen{};
    todo.assign(1, CellIndex(start));
    others.clear();
    seen[CellIndex(start)] = true;
    for (std::size_t k = 0; k < todo.size(); ++k) {
      const TPos p = PosOfIndex(todo[k]);
      for (int d = Up; d <= Right; ++d) {
        const TPos q = TMap::Next(p, d);
        if (!OnBoard(q) || seen[CellIndex(q)] || level.Get(q) == Wall || fixed[CellIndex(q)]) {
          continue;
        }
        seen[CellIndex(q)] = true;
        (IsOtherHero(level, q) ? others : todo).push_back(CellIndex(q));
      }
    }
    std::sort(todo.begin(), todo.end());
  };
  walk();
  const std::vector<std::uint16_t> everywhere(todo.begin(), todo.end());
  bool anyBomb = false;
  for (const int i : todo) anyBomb = anyBomb || level.Cells()[i] == Bomb;
  std::vector<int> tried;
  MarkFixed(level.Cells(), start, everywhere, anyBomb, fixed.data(), tried);
  for (const int i : tried) fixed[i] = fixed[i] != 0 && level.Cells()[i] == Stone;
  const auto fixedStone = [&](int i) { return fixed[i] != 0; };
  walk();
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
  std::vector<int> reach;
  bool stones = false, bombs = false;
  int strongestBox = 0;
  for (const int i : todo) {
    const int c = level.Cells()[i];
    if (!Falls(c)) continue;
    reach.push_back(i);
    objectsReach[i] = true;
    FBase[i] = Empty;
    ++FGroups[GroupOf(c)].Slots;
    stones = stones || c == Stone;
    bombs = bombs || c == Bomb;
    if (IsBox(c)) strongestBox = std::max(strongestBox, c);
  }
  for (std::size_t k = 0; k < reach.size(); ++k) {
    const TPos p = PosOfIndex(reach[k]);
    for (const int d : {Down, Left, Right}) {
      const TPos q = TMap::Next(p, d);
      if (!OnBoard(q) || FHeroNumber[CellIndex(q)] < 0 || objectsReach[CellIndex(q)] ||
          fixed[CellIndex(q)] != 0) {
        continue;
      }
      objectsReach[CellIndex(q)] = true;
      reach.push_back(CellIndex(q));
    }
  }
  // The fixed stones too, on which others may rest.
  for (const int i : everywhere) {
    if (objectsReach[i] || level.Cells()[i] == Food || fixedStone(i)) {
      FObjectsAndFood.push_back(static_cast<std::uint16_t>(i));
    }
  }
  std::vector<int> objectCodes;
  if (stones) objectCodes.push_back(Stone);
  for (int b = Box1; b <= strongestBox; ++b) objectCodes.push_back(b);
  if (bombs) objectCodes.push_back(Bomb);

  // Grass that no object can ever enter or rest on works for the hero as an empty cell does (he
  // walks into both), and for objects it makes no difference either: such grass is kept as it
  // was, mowed or not, so boards that differ only there are one board.
  for (const int i : todo) {
    const TPos above = TMap::Next(PosOfIndex(i), Up);
    FLooseGrass[i] = level.Cells()[i] == Grass && !objectsReach[i] &&
                     !(OnBoard(above) && objectsReach[CellIndex(above)]);
  }

  // The codes of each cell in either layout.
  std::vector<int> cells = todo;
  cells.insert(cells.end(), others.begin(), others.end());
  std::sort(cells.begin(), cells.end());
  for (int i = 0; i < MapCells; ++i)
    FAllowed[i] = static_cast<std::uint16_t>(1u << level.Cells()[i]);
  std::vector<std::vector<int>> everyCode, baseCodes;
  std::size_t cellBits = 0, baseBits = 0;
  for (const int i : cells) {
    std::vector<int> all{FBase[i]}, base{FBase[i]};
    if (FHeroNumber[i] < 0) {
      all.push_back(Loser);
      base.push_back(Loser);
    } else if (!FLooseGrass[i]) {
      all.push_back(Empty);
      base.push_back(Empty);
      if (objectsReach[i]) all.insert(all.end(), objectCodes.begin(), objectCodes.end());
    }
    unsigned allowed = FHeroNumber[i] >= 0 ? 1u << Hero : 0u;
    if (FLooseGrass[i]) allowed |= 1u << Empty;
    for (const int c : all) allowed |= 1u << c;
    FAllowed[i] = static_cast<std::uint16_t>(allowed);
    everyCode.push_back(Sorted(all));
    baseCodes.push_back(Sorted(base));
    everyCode.back().insert(everyCode.back().begin(), i);  // the cell first
    baseCodes.back().insert(baseCodes.back().begin(), i);
    cellBits += BitsFor(everyCode.back().size() - 1);
    baseBits += BitsFor(baseCodes.back().size() - 1);
  }
  std::sort(reach.begin(), reach.end());
  FPlaceWidth = BitsFor(reach.size() + 1);
  for (const int c : objectCodes) FGroups[GroupOf(c)].Kinds.push_back(static_cast<std::uint8_t>(c));
  std::size_t listBits = 0;
  for (TGroup& g : FGroups) {
    g.KindWidth = BitsFor(g.Kinds.size());
    listBits += static_cast<std::size_t>(g.Slots) * (FPlaceWidth + g.KindWidth);
  }

  FListsObjects = baseBits + listBits < cellBits;
  std::uint32_t offset = AddFields(FListsObjects ? baseCodes : everyCode, 0);
  if (FListsObjects) {
    for (const int i : reach) {
      FObjectNumber[i] = static_cast<std::int16_t>(FObjectCells.size());
      FObjectCells.push_back(static_cast<std::uint16_t>(i));
    }
    for (TGroup& g : FGroups) {
      g.Offset = offset;
      offset += static_cast<std::uint32_t>(g.Slots * (FPlaceWidth + g.KindWidth));
    }
  }
  FBytes = std::max<std::size_t>(1, (offset + 7) / 8);
  FFirstField.assign(FBytes, static_cast<std::uint16_t>(FFields.size()));
  for (std::size_t b = FBytes, f = FFields.size(); b-- > 0;) {
    while (f > 0 && FFields[f - 1].Offset + FFields[f - 1].Width > b * 8) --f;
    FFirstField[b] = static_cast<std::uint16_t>(f);
  }
}

std::uint32_t TStateCodec::AddFields(const std::vector<std::vector<int>>& codes,
                                     std::uint32_t offset) {
  for (const std::vector<int>& c : codes) {
    if (c.size() <= 2) continue;  // the cell and one code: nothing to store
    TField f;
    f.Cell = static_cast<std::uint16_t>(c[0]);
    f.Offset = static_cast<std::uint16_t>(offset);
    f.Width = static_cast<std::uint8_t>(BitsFor(c.size() - 1));
    std::fill(std::begin(f.ValueOf), std::end(f.ValueOf), -1);
    for (std::size_t v = 1; v < c.size(); ++v) {
      f.Codes[v - 1] = static_cast<std::uint8_t>(c[v]);
      f.ValueOf[c[v]] = static_cast<std::int8_t>(v - 1);
    }
    offset += f.Width;
    FFieldOf[f.Cell] = static_cast<std::int16_t>(FFields.size());
    FFields.push_back(f);
  }
  return offset;
}

void TStateCodec::Store(std::uint8_t* packed, std::uint32_t offset, int width,
                        std::uint32_t value) {
  std::uint8_t* at = packed + (offset >> 3);
  const int shift = static_cast<int>(offset & 7);
  const std::uint32_t bits = value << shift;
  at[0] = static_cast<std::uint8_t>(at[0] | bits);
  if (shift + width > 8) at[1] = static_cast<std::uint8_t>(at[1] | (bits >> 8));
  if (shift + width > 16) at[2] = static_cast<std::uint8_t>(at[2] | (bits >> 16));
}

void TStateCodec::Replace(std::uint8_t* packed, std::uint32_t offset, int width,
                          std::uint32_t value) {
  std::uint8_t* at = packed + (offset >> 3);
  const int shift = static_cast<int>(offset & 7);
  const std::uint32_t mask = ((1u << width) - 1) << shift;
  std::uint32_t word = at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16);
  word = (word & ~mask) | (value << shift);
  at[0] = static_cast<std::uint8_t>(word);
  at[1] = static_cast<std::uint8_t>(word >> 8);
  at[2] = static_cast<std::uint8_t>(word >> 16);
}

std::uint8_t TStateCodec::Value(const TField& f, int code) const {
  const int value = code < 16 ? f.ValueOf[code] : -1;
  Check(value >= 0, "Unforeseen code in TStateCodec.Encode()!", kUnit);
  return static_cast<std::uint8_t>(value);
}

int TStateCodec::HeroNumber(TPos hero) const {
  const int number = OnBoard(hero) ? FHeroNumber[CellIndex(hero)] : -1;
  Check(number >= 0, "Unforeseen hero place in TStateCodec.HeroNumber()!", kUnit);
  return number;
}

void TStateCodec::Encode(const TCells& cells, TPos hero, std::uint8_t* packed) const {
  std::memset(packed, 0, FBytes);
  const int heroCell = CellIndex(hero);
  HeroNumber(hero);
  for (const TField& f : FFields) {
    int code = cells[f.Cell];
    // The hero's cell is stored as the empty cell he leaves; in the list layout an object's
    // cell holds what is under it, which is always empty (objects only move into empty cells).
    if (f.Cell == heroCell || (FListsObjects && Falls(code))) code = Empty;
    Store(packed, f.Offset, f.Width, Value(f, code));
  }
  if (!FListsObjects) return;
  std::vector<std::uint16_t> numbers;
  for (std::size_t n = 0; n < FObjectCells.size(); ++n) {
    if (Falls(cells[FObjectCells[n]])) numbers.push_back(static_cast<std::uint16_t>(n));
  }
  WriteList(cells, numbers, packed);
}

void TStateCodec::EncodeStep(const std::uint8_t* parent, const TCells& cells, TPos hero, int from,
                             std::uint8_t* packed) const {
  std::memcpy(packed, parent, FBytes);
  HeroNumber(hero);
  Patch(cells, hero, from, packed);
  Patch(cells, hero, CellIndex(hero), packed);
}

void TStateCodec::Patch(const TCells& cells, TPos hero, int cell, std::uint8_t* packed) const {
  if (FFieldOf[cell] < 0) return;
  const TField& f = FFields[FFieldOf[cell]];
  int code = cells[cell];
  if (cell == CellIndex(hero) || (FListsObjects && Falls(code))) code = Empty;
  Replace(packed, f.Offset, f.Width, Value(f, code));
}

void TStateCodec::EncodeMoved(const std::uint8_t* parent, const TCells& cells, TPos hero,
                              const std::vector<std::uint16_t>& changed,
                              const std::vector<std::uint16_t>& listed,
                              std::vector<std::uint16_t>& scratch, std::uint8_t* packed) const {
  std::memcpy(packed, parent, FBytes);
  HeroNumber(hero);
  for (const std::uint16_t cell : changed) Patch(cells, hero, cell, packed);
  if (!FListsObjects) return;
  // Every object now is where one was listed or on a cell changed.
  scratch.clear();
  for (const auto* cellsOf : {&listed, &changed}) {
    for (const std::uint16_t cell : *cellsOf) {
      if (!Falls(cells[cell])) continue;
      Check(FObjectNumber[cell] >= 0, "Unforeseen object in TStateCodec.EncodeMoved()!", kUnit);
      scratch.push_back(static_cast<std::uint16_t>(FObjectNumber[cell]));
    }
  }
  std::sort(scratch.begin(), scratch.end());
  scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
  WriteList(cells, scratch, packed);
}

void TStateCodec::WriteList(const TCells& cells, const std::vector<std::uint16_t>& numbers,
                            std::uint8_t* packed) const {
  int listed[3] = {0, 0, 0};
  for (const std::uint16_t n : numbers) {
    const int code = cells[FObjectCells[n]];
    const int k = GroupOf(code);
    const TGroup& g = FGroups[k];
    const int kind = g.Kinds.empty() ? -1 : code - g.Kinds[0];
    Check(listed[k] < g.Slots && kind >= 0 && kind < static_cast<int>(g.Kinds.size()),
          "Unforeseen object in TStateCodec.Encode()!", kUnit);
    const std::uint32_t at = g.Offset + static_cast<std::uint32_t>(listed[k]++) *
                                            static_cast<std::uint32_t>(FPlaceWidth + g.KindWidth);
    Replace(packed, at, FPlaceWidth, static_cast<std::uint32_t>(n + 1));
    if (g.KindWidth > 0)
      Replace(packed, at + FPlaceWidth, g.KindWidth, static_cast<std::uint32_t>(kind));
  }
  for (int k = 0; k < 3; ++k) {
    const TGroup& g = FGroups[k];
    for (int slot = listed[k]; slot < g.Slots; ++slot) {
      const std::uint32_t at = g.Offset + static_cast<std::uint32_t>(slot) *
                                              static_cast<std::uint32_t>(FPlaceWidth + g.KindWidth);
      Replace(packed, at, FPlaceWidth, 0);
      if (g.KindWidth > 0) Replace(packed, at + FPlaceWidth, g.KindWidth, 0);
    }
  }
}

std::uint8_t TStateCodec::Plain(const std::uint8_t* packed, int cell) const {
  const int f = FFieldOf[cell];
  return f < 0 ? FBase[cell] : FFields[f].Codes[Load(packed, FFields[f].Offset, FFields[f].Width)];
}

// Boards taken one after another mostly differ in a few fields: only the fields in the bytes
// that differ from the layout decoded before are decoded again.
void TStateCodec::Decode(const std::uint8_t* packed, TPos hero, TCells& cells,
                         TDecoded& last) const {
  const bool known = last.Packed.size() == FBytes;
  // Objects move in few steps: when the list is as before they stay where they are.
  const std::size_t list = FListsObjects ? FGroups[0].Offset / 8 : FBytes;
  const bool sameList = known && FListsObjects &&
                        std::memcmp(packed + list, last.Packed.data() + list, FBytes - list) == 0;
  if (last.Hero != 0) cells[CellIndex(last.Hero)] = Plain(packed, CellIndex(last.Hero));
  if (!sameList) {
    for (const std::uint16_t cell : last.Objects) cells[cell] = Plain(packed, cell);
    last.Objects.clear();
    last.Kinds.clear();
  }
  if (!known) {
    for (const TField& f : FFields) cells[f.Cell] = f.Codes[Load(packed, f.Offset, f.Width)];
    last.Packed.resize(FBytes);
  } else {
    for (std::size_t b = 0; b < FBytes; ++b) {
      if (b % 8 == 0 && b + 8 <= FBytes &&
          std::memcmp(packed + b, last.Packed.data() + b, 8) == 0) {
        b += 7;
        continue;
      }
      if (packed[b] == last.Packed[b]) continue;
      const std::uint32_t end = static_cast<std::uint32_t>(b + 1) * 8;
      for (std::size_t k = FFirstField[b]; k < FFields.size() && FFields[k].Offset < end; ++k) {
        const TField& f = FFields[k];
        cells[f.Cell] = f.Codes[Load(packed, f.Offset, f.Width)];
      }
    }
  }
  std::memcpy(last.Packed.data(), packed, FBytes);
  if (sameList) {
    // A field rewritten may be one an object stands on (packed as the empty cell under it).
    for (std::size_t k = 0; k < last.Objects.size(); ++k) cells[last.Objects[k]] = last.Kinds[k];
  } else if (FListsObjects) {
    for (const TGroup& g : FGroups) {
      std::uint32_t at = g.Offset;
      for (int k = 0; k < g.Slots; ++k, at += FPlaceWidth + g.KindWidth) {
        const std::uint32_t place = Load(packed, at, FPlaceWidth);
        if (place == 0) break;
        const std::uint16_t cell = FObjectCells[place - 1];
        cells[cell] = g.Kinds[Load(packed, at + FPlaceWidth, g.KindWidth)];
        last.Objects.push_back(cell);
        last.Kinds.push_back(cells[cell]);
      }
    }
  }
  cells[CellIndex(hero)] = Hero;
  last.Hero = hero;
}

// The cell he left holds what the layout has there: the empty cell he was packed as, or, where
// nothing is packed, what the level has.
void TStateCodec::MoveHero(TPos hero, TCells& cells, TDecoded& last) const {
  const int was = CellIndex(last.Hero);
  cells[was] = FFieldOf[was] >= 0 ? std::uint8_t{Empty} : FBase[was];
  cells[CellIndex(hero)] = Hero;
  last.Hero = hero;
}

}  // namespace qb
