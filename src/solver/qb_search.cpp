#include "solver/qb_search.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/qb_activemap.h"
#include "model/qb_error.h"
#include "solver/qb_boardstore.h"
#include "solver/qb_bound.h"
#include "solver/qb_statecodec.h"

namespace qb {

namespace {

constexpr const char* kUnit = "qb_search";
constexpr std::uint16_t kExpanded = 0x8000;

// The rules board the search steps with. Its Put notes each cell a step touches: each is checked
// against the codes the cell can hold, and a step that touched only the hero's two cells is
// packed by patching its parent's packed board.
class TSearchBoard final : public TActiveMap {
 public:
  TSearchBoard() { FStamp.fill(0); }

  void Put(TPos p, TCell c) override {
    if (OnBoard(p)) {
      const int i = CellIndex(p);
      if (FStamp[i] != FGeneration) {
        FStamp[i] = FGeneration;
        FTouched.push_back(i);
      }
    }
    TActiveMap::Put(p, c);
  }

  void CopyFrom(const TSearchBoard& from) {
    FCells = from.FCells;
    FHeroPos = from.FHeroPos;
    FN_Food = from.FN_Food;
    FTouched.clear();
    if (++FGeneration == 0) {  // the stamps wrapped: start them afresh
      FStamp.fill(0);
      FGeneration = 1;
    }
  }
  TCells& EditCells() { return FCells; }
  void SetCounters(TPos hero, std::uint16_t food) {
    FHeroPos = hero;
    FN_Food = food;
  }
  const std::vector<int>& Touched() const { return FTouched; }

 private:
  std::array<std::uint32_t, MapCells> FStamp;
  std::uint32_t FGeneration = 1;
  std::vector<int> FTouched;
};

// The boards waiting to be stepped from, by priority; the last one found first among equals,
// which goes deep along the best boards.
class TOpenList final {
 public:
  void Push(std::size_t key, std::uint32_t board) {
    if (key >= FBuckets.size()) FBuckets.resize(key + 1);
    std::vector<std::uint32_t>& b = FBuckets[key];
    const std::size_t before = b.capacity();
    b.push_back(board);
    FBytes += (b.capacity() - before) * sizeof(std::uint32_t);
    FLowest = std::min(FLowest, key);
  }
  // The lowest priority that holds a board, or max() when none is left.
  std::size_t Lowest() {
    while (FLowest < FBuckets.size() && FBuckets[FLowest].empty()) {
      FBytes -= FBuckets[FLowest].capacity() * sizeof(std::uint32_t);
      std::vector<std::uint32_t>().swap(FBuckets[FLowest]);
      ++FLowest;
    }
    return FLowest < FBuckets.size() ? FLowest : std::numeric_limits<std::size_t>::max();
  }
  std::uint32_t Pop() {
    const std::uint32_t board = FBuckets[FLowest].back();
    FBuckets[FLowest].pop_back();
    return board;
  }
  // The board the next Pop will give, if it is in the same bucket; None otherwise.
  std::uint32_t Next() const {
    const std::vector<std::uint32_t>& b = FBuckets[FLowest];
    return b.empty() ? TBoardStore::None : b.back();
  }
  std::size_t MemoryBytes() const {
    return FBytes + FBuckets.capacity() * sizeof(std::vector<std::uint32_t>);
  }

 private:
  std::vector<std::vector<std::uint32_t>> FBuckets;
  std::size_t FLowest = 0;
  std::size_t FBytes = 0;
};

class TBestFirst final {
 public:
  TBestFirst(const TMap& level, const TSearchPlan& plan)
      : FPlan(plan),
        FCodec(level),
        FBound(level, FCodec),
        FStore(FCodec.Bytes(), TStateCodec::Padding),
        FPacked(FCodec.Bytes() + TStateCodec::Padding, 0) {
    FParent.Assign(level);
    FMaxStates = plan.MaxStates != 0 ? plan.MaxStates : TBoardStore::MostBoards;
    FMaxBytes = plan.MaxBytes != 0 ? plan.MaxBytes : std::numeric_limits<std::size_t>::max();
  }
  TSearchReport Run();

 private:
  std::size_t Key(int g, int h) const {
    return static_cast<std::size_t>(g) * FPlan.Den + static_cast<std::size_t>(h) * FPlan.Num;
  }
  bool Optimal() const { return FPlan.Num == FPlan.Den; }
  std::size_t MemoryBytes() const {
    return FStore.MemoryBytes() + FOpen.MemoryBytes() + FBound.MemoryBytes();
  }
  // Steps from the stored board `from` in every direction.
  bool Expand(std::uint32_t from, TSearchReport& report);
  TLevSol Path(std::uint32_t last, int move) const;

  TSearchPlan FPlan;
  TStateCodec FCodec;
  TStepBound FBound;
  TBoardStore FStore;
  TOpenList FOpen;
  // A board one step on from the one being expanded.
  struct TChild {
    TSearchBoard Board;
    std::vector<std::uint8_t> Packed;
    std::uint64_t Hash = 0;
    int Move = 0;
    bool ObjectsMoved = false;
  };
  TSearchBoard FParent;
  TChild FKids[4];
  std::vector<std::uint8_t> FPacked;
  std::size_t FMaxStates = 0, FMaxBytes = 0;
  bool FCut = false;  // a board was left because of MaxSteps
};

TLevSol TBestFirst::Path(std::uint32_t last, int move) const {
  std::vector<std::uint8_t> moves{static_cast<std::uint8_t>(move)};
  for (std::uint32_t i = last; FStore.Link(i) != TBoardStore::None; i = FStore.Link(i) >> 2) {
    moves.push_back(static_cast<std::uint8_t>(FStore.Link(i) & 3));
  }
  TLevSol sol(MaxMoves);
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) sol.AddMove(*it);
  return sol;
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
  FCodec.Encode(FParent.Cells(), start, FPacked.data());
  const std::uint64_t hash = TBoardStore::Hash(FPacked.data(), FCodec.Bytes());
  const std::uint32_t root = FStore.Add(FPacked.data(), hash, TBoardStore::None, 0, 1, FMaxBytes);
  if (root == TBoardStore::None) {
    report.Limit = TSolveLimit::Memory;
    report.LowerBound = h;
    return report;
  }
  FOpen.Push(Key(0, h), root);
  report.PeakBytes = MemoryBytes();

  TStateCodec::TDecoded decoded;
  decoded.Hero = start;
  // The level's objects are where the first board has them, but the board decoded next must be
  // rid of them all the same.
  for (const std::uint16_t cell : FCodec.Walkable()) {
    if (Falls(FParent.Cells()[cell])) decoded.Objects.push_back(cell);
  }
  for (;;) {
    const std::size_t key = FOpen.Lowest();
    if (key == std::numeric_limits<std::size_t>::max()) {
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
    if (FOpen.Next() != TBoardStore::None) FStore.PrefetchBoard(FOpen.Next());
    const std::uint16_t cost = FStore.Cost(board);
    if ((cost & kExpanded) != 0) continue;
    FStore.SetCost(board, cost | kExpanded);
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
    const TPos hero = FCodec.Decode(FStore.Board(board), FParent.EditCells(), decoded);
    FParent.SetCounters(hero, static_cast<std::uint16_t>(FBound.FoodLeft(FParent.Cells())));
    if (Expand(board, report)) break;
  }
  report.States = FStore.Count();
  report.PeakBytes = std::max(report.PeakBytes, MemoryBytes());
  return report;
}

// True when the search ends here: a solution, or the store is full. The children are stepped and
// packed first, so the table slots they will probe are fetched from memory while the others are
// made.
bool TBestFirst::Expand(std::uint32_t from, TSearchReport& report) {
  const int g = FStore.Cost(from) & ~kExpanded;
  const int steps = g + 1;
  const int maxSteps = std::clamp(FPlan.MaxSteps, 0, static_cast<int>(MaxMoves));
  const TPos was = FParent.HeroPos();
  int made = 0;
  for (int d = Up; d <= Right; ++d) {
    // Into a wall, off the board or onto a second hero the step is refused, board unchanged.
    const TCell target = FParent.Get(TMap::Next(was, d));
    if (target == Wall || target == Outside || target == Hero || target == Loser) continue;
    TChild& kid = FKids[made];
    kid.Board.CopyFrom(FParent);
    if (!kid.Board.Step(d)) continue;
    if (kid.Board.N_Food() == 0) {
      if (FPlan.ShorterThan != 0 && steps >= FPlan.ShorterThan) continue;
      // With the bound exact at the last step (one), the first win met by A* is a shortest.
      report.Found = true;
      report.Complete = Optimal();
      report.LowerBound = Optimal() ? steps : report.LowerBound;
      report.Moves = Path(from, d);
      return true;
    }
    const TPos hero = kid.Board.HeroPos();
    if (kid.Board.Get(hero) == Loser) continue;
    kid.Move = d;
    kid.ObjectsMoved = false;
    for (const int cell : kid.Board.Touched()) {
      Check(FCodec.Allows(cell, kid.Board.Cells()[cell]),
            "Unforeseen change in TBestFirst.Expand()!", kUnit);
      kid.ObjectsMoved = kid.ObjectsMoved || (cell != CellIndex(hero) && cell != CellIndex(was));
    }
    kid.Packed.resize(FPacked.size());
    if (kid.ObjectsMoved) {
      FCodec.Encode(kid.Board.Cells(), hero, kid.Packed.data());
    } else {
      FCodec.EncodeStep(FStore.Board(from), kid.Board.Cells(), hero, CellIndex(was),
                        kid.Packed.data());
    }
    kid.Hash = TBoardStore::Hash(kid.Packed.data(), FCodec.Bytes());
    FStore.Prefetch(kid.Hash);
    ++made;
  }
  for (int k = 0; k < made; ++k) {
    TChild& kid = FKids[k];
    const TPos hero = kid.Board.HeroPos();
    const std::uint32_t link = from << 2 | static_cast<std::uint32_t>(kid.Move);
    const std::uint32_t seen = FStore.Find(kid.Packed.data(), kid.Hash);
    if (seen != TBoardStore::None) {
      // A shorter way to a board still waiting: it waits again with its new priority.
      const std::uint16_t cost = FStore.Cost(seen);
      if ((cost & kExpanded) == 0 && steps < cost) {
        FStore.SetCost(seen, static_cast<std::uint16_t>(steps));
        FStore.SetLink(seen, link);
        FOpen.Push(Key(steps, FBound.Estimate(kid.Board.Cells(), hero)), seen);
      }
      continue;
    }
    // Only a moved or broken object can seal food away.
    if (kid.ObjectsMoved && FBound.CannotBeWon(kid.Board.Cells(), hero)) continue;
    const int h = FBound.Estimate(kid.Board.Cells(), hero);
    if (steps + h > maxSteps) {
      FCut = true;
      continue;
    }
    if (FPlan.ShorterThan != 0 && steps + h >= FPlan.ShorterThan) continue;
    const std::size_t others = FOpen.MemoryBytes() + FBound.MemoryBytes();
    const std::size_t room = FMaxBytes > others ? FMaxBytes - others : 0;
    const std::uint32_t added = FStore.Add(kid.Packed.data(), kid.Hash, link,
                                           static_cast<std::uint16_t>(steps), FMaxStates, room);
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
