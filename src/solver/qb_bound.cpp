#include "solver/qb_bound.h"

#include <algorithm>

#include "solver/qb_fixedset.h"
#include "solver/qb_layoutstore.h"

namespace qb {

namespace {

constexpr std::size_t kMaxTrees = std::size_t{1} << 22;  // about 40 MB of known trees at most

}  // namespace

TStepBound::TStepBound(const TMap& level, const TStateCodec& codec)
    : FCodec(codec), FFrozen(MapCells, 0) {
  for (const std::uint16_t cell : codec.Walkable()) {
    if (level.Cells()[cell] == Food) FFood.push_back(cell);
  }
  // Walking distances through the cells the hero can ever stand on, from each food.
  FDistance.assign(FFood.size() * MapCells, Never);
  for (std::size_t j = 0; j < FFood.size(); ++j) {
    std::uint16_t* dist = &FDistance[j * MapCells];
    std::vector<int> todo{FFood[j]};
    dist[FFood[j]] = 0;
    for (std::size_t k = 0; k < todo.size(); ++k) {
      const TPos p = PosOfIndex(todo[k]);
      for (int d = Up; d <= Right; ++d) {
        const TPos q = TMap::Next(p, d);
        if (!OnBoard(q) || !codec.IsWalkable(CellIndex(q)) || dist[CellIndex(q)] != Never) continue;
        dist[CellIndex(q)] = static_cast<std::uint16_t>(dist[todo[k]] + 1);
        todo.push_back(CellIndex(q));
      }
    }
  }
  // The same distances by the hero's cell, so one board's are side by side.
  FDistanceFrom.assign(FDistance.size(), Never);
  FFoodNumber.fill(-1);
  for (std::size_t j = 0; j < FFood.size(); ++j) {
    FFoodNumber[FFood[j]] = static_cast<std::int16_t>(j);
    for (int cell = 0; cell < MapCells; ++cell) {
      FDistanceFrom[static_cast<std::size_t>(cell) * FFood.size() + j] =
          FDistance[j * MapCells + cell];
    }
  }
  if (FFood.size() <= 64) {
    FTreeKeys.assign(1024, 0);
    FTreeLengths.assign(1024, 0);
  }
}

int TStepBound::FoodLeft(const TCells& cells) const {
  int left = 0;
  for (const std::uint16_t cell : FFood) left += cells[cell] == Food;
  return left;
}

std::size_t TStepBound::MemoryBytes() const {
  return FDistance.size() * 4 + FTreeKeys.size() * 10 + sizeof(FParts);
}

// Why the bound never overestimates: walls never change, so every step moves the hero to a
// neighbouring cell that is not a wall; falling, rolling and exploding objects move or destroy
// objects only, never the hero, and food goes only when he steps onto it. So the hero's walk
// from here visits every food left, and (1) it is at least as long as the walking distance to
// the farthest food, and (2) it is a first leg to some food followed by a path through all the
// food, which is at least as long as a shortest tree joining the food (a path is such a tree).
// Both shrink by at most one a step, so the search never has to look at a board twice.
int TStepBound::Estimate(const TCells& cells, TPos hero) {
  Prepare(cells);
  return EstimateAfter(hero, -1);
}

void TStepBound::Prepare(const TCells& cells) {
  FPresent.clear();
  FPresentSet = 0;
  for (std::size_t j = 0; j < FFood.size(); ++j) {
    if (cells[FFood[j]] != Food) continue;
    FPresent.push_back(static_cast<std::uint16_t>(j));
    if (j < 64) FPresentSet |= std::uint64_t{1} << j;
  }
}

int TStepBound::EstimateAfter(TPos hero, int eaten) {
  const std::uint16_t* distance =
      &FDistanceFrom[static_cast<std::size_t>(CellIndex(hero)) * FFood.size()];
  const int gone = eaten >= 0 ? FFoodNumber[eaten] : -1;
  int nearest = Never, farthest = 0;
  for (const std::uint16_t j : FPresent) {
    if (j == gone) continue;
    nearest = std::min<int>(nearest, distance[j]);
    farthest = std::max<int>(farthest, distance[j]);
  }
  if (nearest == Never) return 0;  // no food left
  if (FTreeKeys.empty()) return farthest;
  const std::uint64_t foods =
      gone >= 0 && gone < 64 ? FPresentSet & ~(std::uint64_t{1} << gone) : FPresentSet;
  // The children of a board mostly have its food: the last answer is kept at hand.
  if (foods != FLastFoods) {
    FLastFoods = foods;
    FLastTree = SpanningTree(foods);
  }
  return std::max(farthest, nearest + FLastTree);
}

// The shortest tree joining the food of the set, by walking distance (Prim's algorithm); the
// answers are kept by food set, since far fewer sets than boards come up in a search.
int TStepBound::SpanningTree(std::uint64_t foods) {
  std::size_t mask = FTreeKeys.size() - 1;
  std::size_t at = Mix(foods) & mask;
  for (; FTreeKeys[at] != 0; at = (at + 1) & mask) {
    if (FTreeKeys[at] == foods) return FTreeLengths[at];
  }
  int members[64];
  int n = 0;
  for (std::uint64_t rest = foods; rest != 0; rest &= rest - 1) {
    members[n++] = __builtin_ctzll(rest);
  }
  int best[64];
  bool joined[64] = {};
  for (int k = 0; k < n; ++k) best[k] = FDistance[members[0] * MapCells + FFood[members[k]]];
  joined[0] = true;
  int length = 0;
  for (int added = 1; added < n; ++added) {
    int pick = -1;
    for (int k = 0; k < n; ++k) {
      if (!joined[k] && (pick < 0 || best[k] < best[pick])) pick = k;
    }
    joined[pick] = true;
    length += best[pick];
    const std::uint16_t* from = &FDistance[members[pick] * MapCells];
    for (int k = 0; k < n; ++k) {
      if (!joined[k]) best[k] = std::min<int>(best[k], from[FFood[members[k]]]);
    }
  }
  if ((FTrees + 1) * 2 > FTreeKeys.size()) {
    // Grow while small, else start afresh: the answers are only a cache.
    const std::size_t size = FTreeKeys.size() < kMaxTrees ? FTreeKeys.size() * 2 : kMaxTrees;
    std::vector<std::uint64_t> keys(size, 0);
    std::vector<std::uint16_t> lengths(size, 0);
    if (size > FTreeKeys.size()) {
      for (std::size_t i = 0; i < FTreeKeys.size(); ++i) {
        if (FTreeKeys[i] == 0) continue;
        std::size_t to = Mix(FTreeKeys[i]) & (size - 1);
        while (keys[to] != 0) to = (to + 1) & (size - 1);
        keys[to] = FTreeKeys[i];
        lengths[to] = FTreeLengths[i];
      }
    } else {
      FTrees = 0;
    }
    FTreeKeys.swap(keys);
    FTreeLengths.swap(lengths);
    mask = FTreeKeys.size() - 1;
    at = Mix(foods) & mask;
    while (FTreeKeys[at] != 0) at = (at + 1) & mask;
  }
  FTreeKeys[at] = foods;
  FTreeLengths[at] = static_cast<std::uint16_t>(length);
  ++FTrees;
  return length;
}

bool TStepBound::SolidAt(int cell, const TCells& cells, int hero) const {
  return SolidFor(cell, cells, hero, FFrozen.data());
}

// Food that can never be eaten: food that is fixed (see MarkFixed), or food the hero cannot walk
// to round the fixed stones (he never walks into one). Or two pieces of food that could each only
// be eaten last.
bool TStepBound::CannotBeWon(const TCells& cells, TPos hero) {
  if (FCodec.FoodOutOfReach() > 0) return true;  // behind walls or stones fixed from the start
  bool bombs = false, boxes = false;
  for (const std::uint16_t cell : FCodec.ObjectsAndFood()) {
    bombs = bombs || cells[cell] == Bomb;
    boxes = boxes || IsBox(cells[cell]);
  }
  MarkFixed(cells, hero, FCodec.ObjectsAndFood(), bombs, FFrozen.data(), FCandidates);
  bool sealed = false;
  FFixedStones.clear();
  for (const int cell : FCandidates) {
    sealed = sealed || (FFrozen[cell] != 0 && cells[cell] == Food);
    if (FFrozen[cell] != 0 && cells[cell] == Stone) FFixedStones.push_back(cell);
  }
  if (!sealed && !bombs && !boxes) sealed = FoodOnlyLast(cells, hero) >= 2;
  // Stones once fixed stay fixed, so with no more of them than on the first board tested (the
  // search's start, where all food was within reach) the hero can walk wherever he could there.
  const int fixedStones = static_cast<int>(FFixedStones.size());
  const bool first = FFirstFixedStones < 0;
  if (first) FFirstFixedStones = fixedStones;
  if (!sealed && fixedStones > (first ? 0 : FFirstFixedStones)) {
    // Which parts of the board the fixed stones part, and is some food in another than his?
    const TParts& parts = Parts();
    const std::uint16_t his = parts.Part[CellIndex(hero)];
    for (const std::uint16_t cell : FFood)
      sealed = sealed || (cells[cell] == Food && parts.Part[cell] != his);
  }
  for (const int cell : FCandidates) FFrozen[cell] = 0;
  return sealed;
}

// The parts of the walkable board the fixed stones in FFixedStones (marked in FFrozen) part,
// kept for the last few sets of fixed stones met: far fewer sets come up than boards.
const TStepBound::TParts& TStepBound::Parts() {
  std::uint64_t key = FFixedStones.size();
  for (const int cell : FFixedStones) key = Mix(key ^ static_cast<std::uint64_t>(cell));
  TParts& parts = FParts[key % FParts.size()];
  if (parts.Stones == FFixedStones) return parts;
  parts.Stones = FFixedStones;
  std::fill(parts.Part.begin(), parts.Part.end(), std::uint16_t{0});
  std::uint16_t count = 0;
  for (const std::uint16_t start : FCodec.Walkable()) {
    if (parts.Part[start] != 0 || FFrozen[start] != 0) continue;
    ++count;
    parts.Part[start] = count;
    FTodo.assign(1, start);
    for (std::size_t k = 0; k < FTodo.size(); ++k) {
      for (const int i : kNeighbours.Of[FTodo[k]]) {
        if (i < 0 || parts.Part[i] != 0 || FFrozen[i] != 0 || !FCodec.IsWalkable(i)) continue;
        parts.Part[i] = count;
        FTodo.push_back(i);
      }
    }
  }
  return parts;
}

// Food at the bottom of a pit one cell wide and two deep (walls or fixed members on its three
// other sides), with a stone hanging over the pit's upper cell. With only stones on the board
// the stone can never leave: it cannot be pushed (a wall or a member on one side), nothing can
// break it, and it can only fall into the upper cell, where it would rest on the food for ever
// if a side of that cell is closed too. So the hero can only eat the food by stepping down from
// under the stone, which he may only do to eat the last food.
int TStepBound::FoodOnlyLast(const TCells& cells, TPos hero) const {
  int count = 0;
  const int h = CellIndex(hero);
  const auto solid = [&](int cell, int d) { return SolidAt(NextIndex(cell, d), cells, h); };
  const auto closedSide = [&](int cell) { return solid(cell, Left) || solid(cell, Right); };
  for (const std::uint16_t f : FFood) {
    if (cells[f] != Food) continue;
    if (!solid(f, Left) || !solid(f, Right) || !solid(f, Down)) continue;
    const int upper = NextIndex(f, Up);
    const int hanging = upper < 0 ? -1 : NextIndex(upper, Up);
    if (hanging < 0 || cells[hanging] != Stone) continue;
    if (closedSide(upper) && closedSide(hanging)) ++count;
  }
  return count;
}

}  // namespace qb
