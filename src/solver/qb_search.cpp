#include "solver/qb_search.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/qb_activemap.h"
#include "model/qb_error.h"
#include "solver/qb_boardstore.h"
#include "solver/qb_bound.h"
#include "solver/qb_layoutstore.h"
#include "solver/qb_openlist.h"
#include "solver/qb_searchboard.h"
#include "solver/qb_statecodec.h"

namespace qb {

namespace {

constexpr const char* kUnit = "qb_search";

class TBestFirst final {
 public:
  TBestFirst(const TMap& level, const TSearchPlan& plan)
      : FPlan(plan),
        FCodec(level),
        FBound(level, FCodec),
        FLayouts(FCodec.Bytes(), TStateCodec::Padding) {
    FParent.Assign(level);
    FMaxStates = plan.MaxStates != 0 ? plan.MaxStates : TBoardStore::MostBoards;
    FMaxBytes = plan.MaxBytes != 0 ? plan.MaxBytes : std::numeric_limits<std::size_t>::max();
    for (TChild& kid : FKids) kid.Packed.assign(FCodec.Bytes() + TStateCodec::Padding, 0);
  }
  TSearchReport Run();

 private:
  std::size_t Key(int g, int h) const {
    return static_cast<std::size_t>(g) * FPlan.Den + static_cast<std::size_t>(h) * FPlan.Num;
  }
  bool Optimal() const { return FPlan.Num == FPlan.Den; }
  std::size_t MemoryBytes() const {
    return FStore.MemoryBytes() + FLayouts.MemoryBytes() + FOpen.MemoryBytes() +
           FBound.MemoryBytes();
  }
  // What a store may still take of the memory limit, the others' memory counted.
  std::size_t Room(std::size_t own) const {
    const std::size_t others = MemoryBytes() - own;
    return FMaxBytes > others ? FMaxBytes - others : 0;
  }
  // Puts the stored board into FParent.
  void Load(std::uint32_t board);
  // Steps from the stored board `from` in every direction.
  bool Expand(std::uint32_t from, TSearchReport& report);
  TLevSol Path(std::uint32_t last, int move) const;

  TSearchPlan FPlan;
  TStateCodec FCodec;
  TStepBound FBound;
  TLayoutStore FLayouts;
  TBoardStore FStore;
  TOpenList FOpen;
  // A board one step on from the one being expanded.
  struct TChild {
    std::vector<TSearchBoard::TChange> Changes;
    TPos Hero = 0;
    int Move = 0;
    int Eaten = -1;  // the food cell he stepped onto
    bool ObjectsMoved = false;
    bool NewLayout = false;  // its layout is in Packed, else it is the parent's
    std::vector<std::uint8_t> Packed;
    std::uint64_t Key = 0, Hash = 0;  // with NewLayout, the layout's hash
  };
  TSearchBoard FParent;
  std::uint32_t FParentLayout = TLayoutStore::None;  // of the board in FParent
  TStateCodec::TDecoded FDecoded;
  std::vector<std::uint16_t> FChanged, FScratch;
  TChild FKids[4];
  std::size_t FMaxStates = 0, FMaxBytes = 0;
  bool FCut = false;  // a board was left because of MaxSteps
};

TLevSol TBestFirst::Path(std::uint32_t last, int move) const {
  std::vector<std::uint8_t> moves{static_cast<std::uint8_t>(move)};
  for (std::uint32_t i = last; FStore.Parent(i) != TBoardStore::None; i = FStore.Parent(i)) {
    moves.push_back(static_cast<std::uint8_t>(FStore.Move(i)));
  }
  TLevSol sol(MaxMoves);
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) sol.AddMove(*it);
  return sol;
}

void TBestFirst::Load(std::uint32_t board) {
  const std::uint64_t key = FStore.Key(board);
  const std::uint32_t layout = TBoardStore::LayoutOf(key);
  const TPos hero = FCodec.HeroAt(TBoardStore::HeroOf(key));
  if (layout == FParentLayout) {
    // The same objects, food and grass as the board before: only the hero moves.
    FCodec.MoveHero(hero, FParent.EditCells(), FDecoded);
    FParent.SetCounters(hero, FParent.N_Food());
    return;
  }
  FCodec.Decode(FLayouts.Layout(layout), hero, FParent.EditCells(), FDecoded);
  FParent.SetCounters(hero, static_cast<std::uint16_t>(FBound.FoodLeft(FParent.Cells())));
  FBound.Prepare(FParent.Cells());
  FParentLayout = layout;
}

TSearchReport TBestFirst::Run() {
  TSearchReport report;
  report.BoardBytes = FCodec.Bytes();
  const int maxSteps = std::clamp(FPlan.MaxSteps, 0, static_cast<int>(MaxMoves));
  const TPos start = FParent.HeroPos();
  if (FCodec.FoodOutOfReach() > 0 || FBound.CannotBeWon(FParent.Cells(), start)) {
    report.Complete = true;
    return report;
  }
  const int h = FBound.Estimate(FParent.Cells(), start);
  if (h > maxSteps) {
    report.Complete = false;
    report.Limit = TSolveLimit::Steps;
    report.LowerBound = h;
    return report;
  }
  if (FPlan.ShorterThan != 0 && h >= FPlan.ShorterThan) {
    report.Complete = true;
    report.LowerBound = FPlan.ShorterThan;
    return report;
  }
  std::vector<std::uint8_t>& packed = FKids[0].Packed;
  FCodec.Encode(FParent.Cells(), start, packed.data());
  const std::uint32_t layout =
      FLayouts.Add(packed.data(), TLayoutStore::Hash(packed.data(), FCodec.Bytes()), FMaxBytes);
  const std::uint64_t first = TBoardStore::KeyOf(layout, FCodec.HeroNumber(start));
  const std::uint32_t root =
      layout == TLayoutStore::None
          ? TBoardStore::None
          : FStore.Add(first, TBoardStore::Hash(first), TBoardStore::None, 0, 0, 1, Room(0));
  if (root == TBoardStore::None) {
    report.Limit = TSolveLimit::Memory;
    report.LowerBound = h;
    return report;
  }
  FOpen.Push(Key(0, h), root);
  report.PeakBytes = MemoryBytes();

  FDecoded.Hero = start;
  // The level's objects are where the first board has them, but the board decoded next must be
  // rid of them all the same.
  for (const std::uint16_t cell : FCodec.Walkable()) {
    if (Falls(FParent.Cells()[cell])) FDecoded.Objects.push_back(cell);
  }
  for (;;) {
    const std::size_t key = FOpen.Lowest();
    if (key == TOpenList::Empty) {
      report.Complete = !FCut;
      if (FCut) report.Limit = TSolveLimit::Steps;
      report.LowerBound = FCut ? maxSteps + 1 : FPlan.ShorterThan;
      break;
    }
    if (Optimal()) {
      report.LowerBound = static_cast<int>(key / FPlan.Den);
      if (FPlan.ShorterThan != 0 && report.LowerBound >= FPlan.ShorterThan) {
        report.Complete = true;
        report.LowerBound = FPlan.ShorterThan;
        break;
      }
    }
    const std::uint32_t board = FOpen.Pop();
    if (FOpen.Next() != TOpenList::None) FStore.PrefetchBoard(FOpen.Next());
    if (FStore.Expanded(board)) continue;
    FStore.SetExpanded(board);
    if ((++report.Expanded & 255) == 0) {
      if (FPlan.Progress != nullptr) {
        FPlan.Progress->store(FPlan.ExpandedBefore + report.Expanded, std::memory_order_relaxed);
      }
      if (FPlan.Cancel != nullptr && FPlan.Cancel->load(std::memory_order_relaxed)) {
        report.Limit = TSolveLimit::Cancelled;
        break;
      }
      if (std::chrono::steady_clock::now() > FPlan.Deadline) {
        report.Limit = TSolveLimit::Time;
        break;
      }
    }
    Load(board);
    if (Expand(board, report)) break;
  }
  report.States = FStore.Count();
  report.Layouts = FLayouts.Count();
  report.PeakBytes = std::max(report.PeakBytes, MemoryBytes());
  return report;
}

// True when the search ends here: a solution, or the store is full. Each step is tried and taken
// back first, so the table slots the children will probe are fetched from memory while the
// others are tried.
bool TBestFirst::Expand(std::uint32_t from, TSearchReport& report) {
  const int steps = FStore.Cost(from) + 1;
  const int maxSteps = std::clamp(FPlan.MaxSteps, 0, static_cast<int>(MaxMoves));
  const TPos was = FParent.HeroPos();
  int made = 0;
  for (int d = Up; d <= Right; ++d) {
    // Into a wall, off the board or onto a second hero the step is refused, board unchanged.
    const TPos to = TMap::Next(was, d);
    const TCell target = FParent.Get(to);
    if (target == Wall || target == Outside || target == Hero || target == Loser) continue;
    FParent.Begin();
    if (!FParent.TryStep(d)) {
      FParent.Undo();
      continue;
    }
    if (FParent.N_Food() == 0) {
      if (FPlan.ShorterThan != 0 && steps >= FPlan.ShorterThan) {
        FParent.Undo();
        continue;
      }
      // With the bound exact at the last step (one), the first win met by A* is a shortest.
      report.Found = true;
      report.Complete = Optimal();
      report.LowerBound = Optimal() ? steps : report.LowerBound;
      report.Moves = Path(from, d);
      return true;
    }
    const TPos hero = FParent.HeroPos();
    if (FParent.Get(hero) == Loser) {
      FParent.Undo();
      continue;
    }
    TChild& kid = FKids[made];
    kid.Changes = FParent.Changes();
    kid.Hero = hero;
    kid.Move = d;
    kid.Eaten = target == Food ? CellIndex(to) : -1;
    kid.ObjectsMoved = false;
    for (const TSearchBoard::TChange& c : kid.Changes) {
      Check(FCodec.Allows(c.Cell, FParent.Cells()[c.Cell]),
            "Unforeseen change in TBestFirst.Expand()!", kUnit);
      kid.ObjectsMoved =
          kid.ObjectsMoved || (c.Cell != CellIndex(hero) && c.Cell != CellIndex(was));
    }
    kid.NewLayout = kid.ObjectsMoved || !FCodec.StepKeepsLayout(CellIndex(to), target);
    if (kid.NewLayout) {
      if (kid.ObjectsMoved) {
        FChanged.clear();
        for (const TSearchBoard::TChange& c : kid.Changes) FChanged.push_back(c.Cell);
        FCodec.EncodeMoved(FLayouts.Layout(FParentLayout), FParent.Cells(), hero, FChanged,
                           FDecoded.Objects, FScratch, kid.Packed.data());
      } else {
        FCodec.EncodeStep(FLayouts.Layout(FParentLayout), FParent.Cells(), hero, CellIndex(was),
                          kid.Packed.data());
      }
      kid.Hash = TLayoutStore::Hash(kid.Packed.data(), FCodec.Bytes());
    } else {
      kid.Key = TBoardStore::KeyOf(FParentLayout, FCodec.HeroNumber(hero));
      kid.Hash = TBoardStore::Hash(kid.Key);
      FStore.Prefetch(kid.Hash);
    }
    FParent.Undo();
    ++made;
  }
  for (int k = 0; k < made; ++k) {
    TChild& kid = FKids[k];
    std::uint32_t layout = FParentLayout, seen = TBoardStore::None;
    if (kid.NewLayout) {
      layout = FLayouts.Find(kid.Packed.data(), kid.Hash);
      if (layout != TLayoutStore::None) {
        kid.Key = TBoardStore::KeyOf(layout, FCodec.HeroNumber(kid.Hero));
        seen = FStore.Find(kid.Key, TBoardStore::Hash(kid.Key));
      }
    } else {
      seen = FStore.Find(kid.Key, kid.Hash);
    }
    if (seen != TBoardStore::None) {
      // A shorter way to a board still waiting: it waits again with its new priority.
      if (!FStore.Expanded(seen) && steps < FStore.Cost(seen)) {
        FStore.SetWay(seen, from, kid.Move, steps);
        FOpen.Push(Key(steps, FBound.EstimateAfter(kid.Hero, kid.Eaten)), seen);
      }
      continue;
    }
    // Only a moved or broken object can seal food away, and a layout is tested once, with the
    // first hero to reach it: the test only leaves out boards that cannot be won, so a board it
    // is not asked about is merely searched in vain, never lost.
    if (kid.ObjectsMoved && layout == TLayoutStore::None) {
      FParent.Apply(kid.Changes);
      const bool hopeless = FBound.CannotBeWon(FParent.Cells(), kid.Hero);
      FParent.Revert(kid.Changes);
      if (hopeless) continue;
    }
    const int h = FBound.EstimateAfter(kid.Hero, kid.Eaten);
    if (steps + h > maxSteps) {
      FCut = true;
      continue;
    }
    if (FPlan.ShorterThan != 0 && steps + h >= FPlan.ShorterThan) continue;
    if (layout == TLayoutStore::None) {
      layout = FLayouts.Add(kid.Packed.data(), kid.Hash, Room(FLayouts.MemoryBytes()));
      if (layout == TLayoutStore::None) {
        report.Limit = TSolveLimit::Memory;
        return true;
      }
      kid.Key = TBoardStore::KeyOf(layout, FCodec.HeroNumber(kid.Hero));
      kid.Hash = TBoardStore::Hash(kid.Key);
    } else if (kid.NewLayout) {
      kid.Hash = TBoardStore::Hash(kid.Key);
    }
    const std::uint32_t added = FStore.Add(kid.Key, kid.Hash, from, kid.Move, steps, FMaxStates,
                                           Room(FStore.MemoryBytes()));
    if (added == TBoardStore::None) {
      report.Limit = FStore.Count() >= FMaxStates ? TSolveLimit::States : TSolveLimit::Memory;
      return true;
    }
    FOpen.Push(Key(steps, h), added);
    if ((FStore.Count() & 4095) == 0) report.PeakBytes = std::max(report.PeakBytes, MemoryBytes());
  }
  return false;
}

}  // namespace

TSearchReport RunSearch(const TMap& level, const TSearchPlan& plan) {
  TBestFirst search(level, plan);
  return search.Run();
}

}  // namespace qb
