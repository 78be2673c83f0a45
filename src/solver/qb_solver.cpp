#include "solver/qb_solver.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "model/d_slots.h"
#include "model/qb_activemap.h"
#include "model/qb_error.h"

namespace qb {

namespace {

constexpr const char* kUnit = "qb_solver";

int CellIndex(TPos p) {
  return (RowOf(p) - 1) * MapCols + ColOf(p) - 1;
}

TPos PosOfIndex(int i) {
  return MakePos(i / MapCols + 1, i % MapCols + 1);
}

// The cells a step can ever change: those joined to the hero's cell through cells that are not
// walls. Every change a step makes is next to the hero or to a cell changed earlier in the step,
// and walls never change (a bomb that lands on a wall destroys only itself).
std::vector<std::uint16_t> ChangeableCells(const TMap& level) {
  std::vector<std::uint16_t> cells;
  std::array<bool, MapCells> seen{};
  std::vector<TPos> todo{level.HeroPos()};
  seen[CellIndex(level.HeroPos())] = true;
  while (!todo.empty()) {
    const TPos p = todo.back();
    todo.pop_back();
    cells.push_back(static_cast<std::uint16_t>(CellIndex(p)));
    for (int d = Up; d <= Right; ++d) {
      const TPos q = TMap::Next(p, d);
      if (!OnBoard(q) || seen[CellIndex(q)] || level.Get(q) == Wall) continue;
      seen[CellIndex(q)] = true;
      todo.push_back(q);
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

// A state is the changeable cells' codes, two to a byte, in the order of their cell index.
int Nibble(const std::uint8_t* packed, int slot) {
  return (packed[slot >> 1] >> ((slot & 1) * 4)) & 0xF;
}

void SetNibble(std::uint8_t* packed, int slot, int code) {
  const int shift = (slot & 1) * 4;
  std::uint8_t& b = packed[slot >> 1];
  b = static_cast<std::uint8_t>((b & ~(0xF << shift)) | (code << shift));
}

// The rules board the search steps with. Its Put notes each changeable cell a step touches, so a
// new state is stored by patching its parent's instead of encoding the whole board again.
class TSearchBoard final : public TActiveMap {
 public:
  explicit TSearchBoard(const std::vector<std::int16_t>& slotOf, std::size_t slots)
      : FSlotOf(slotOf), FStamp(slots, 0) {
    FTouched.reserve(slots);
  }

  void Put(TPos p, TCell c) override {
    if (OnBoard(p)) {
      const int slot = FSlotOf[CellIndex(p)];
      Check(slot >= 0, "Unchangeable cell in TSearchBoard.Put()!", kUnit);
      if (FStamp[slot] != FGeneration) {
        FStamp[slot] = FGeneration;
        FTouched.push_back(slot);
      }
    }
    TActiveMap::Put(p, c);
  }

  // Takes another board's cells and counters and forgets the cells touched so far.
  void CopyFrom(const TMap& from) {
    FCells = from.Cells();
    FHeroPos = from.HeroPos();
    FN_Food = from.N_Food();
    ForgetTouched();
  }
  void SetCell(int index, std::uint8_t code) { FCells[index] = code; }
  void SetCounters(TPos hero, std::uint16_t food) {
    FHeroPos = hero;
    FN_Food = food;
  }
  const std::vector<int>& Touched() const { return FTouched; }

 private:
  void ForgetTouched() {
    FTouched.clear();
    if (++FGeneration == 0) {  // the stamps wrapped: start them afresh
      std::fill(FStamp.begin(), FStamp.end(), 0u);
      FGeneration = 1;
    }
  }

  const std::vector<std::int16_t>& FSlotOf;
  std::vector<std::uint32_t> FStamp;
  std::uint32_t FGeneration = 1;
  std::vector<int> FTouched;
};

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// One search. States live in chunks of packed cells, in the order they were found, so the queue
// of the breadth-first search is simply the range of states not yet expanded. A hash set of state
// numbers, open addressing with the upper half of each state's hash stored beside its number,
// finds the states seen before.
class TSearch final {
 public:
  TSearch(const TMap& level, const TSolveLimits& limits);
  TSolveResult Run();

 private:
  std::uint8_t* State(std::size_t i) const {
    return FChunks[i >> FChunkShift].get() + (i & FChunkMask) * FBytes;
  }
  std::uint64_t Key(int slot, int code) const { return FKeys[slot * 16 + code]; }
  // Loads state i into the board and returns its hash.
  std::uint64_t Decode(std::size_t i, TSearchBoard& board) const;
  bool Contains(const std::uint8_t* packed, std::uint64_t hash) const;
  void Insert(const std::uint8_t* packed, std::uint64_t hash, std::uint32_t link);
  TLevSol Path(std::size_t last, int move) const;

  const TMap& FLevel;
  TSolveLimits FLimits;
  std::vector<std::uint16_t> FCellOf;  // slot -> cell index
  std::vector<std::int16_t> FSlotOf;   // cell index -> slot, -1 for cells that never change
  std::vector<std::uint64_t> FKeys;    // one random key per slot and cell code
  std::uint16_t FFixedFood = 0;        // food in cells the hero can never reach
  std::size_t FBytes = 0;              // bytes of one packed state
  int FChunkShift = 0;
  std::size_t FChunkMask = 0;
  std::vector<std::unique_ptr<std::uint8_t[]>> FChunks;
  std::vector<std::uint32_t> FLinks;  // per state: parent state * 4 + the move from it
  std::vector<std::uint64_t> FTable;  // 0 free, else hash's upper half << 32 | state + 1
  std::size_t FCount = 0;
};

TSearch::TSearch(const TMap& level, const TSolveLimits& limits)
    : FLevel(level), FLimits(limits), FSlotOf(MapCells, -1) {
  FCellOf = ChangeableCells(level);
  for (std::size_t s = 0; s < FCellOf.size(); ++s) {
    FSlotOf[FCellOf[s]] = static_cast<std::int16_t>(s);
  }
  FFixedFood = level.N_Food();
  for (const std::uint16_t i : FCellOf) {
    if (level.Cells()[i] == Food) --FFixedFood;
  }
  FBytes = (FCellOf.size() + 1) / 2;
  std::uint64_t seed = 0x5175696D626FULL;
  FKeys.resize(FCellOf.size() * 16);
  for (auto& k : FKeys) k = SplitMix(seed);
  // About a megabyte per chunk, a power of two states each.
  FChunkShift = 0;
  while ((std::size_t{2} << FChunkShift) * FBytes <= (std::size_t{1} << 20)) ++FChunkShift;
  FChunkMask = (std::size_t{1} << FChunkShift) - 1;
  FTable.assign(1024, 0);
}

std::uint64_t TSearch::Decode(std::size_t i, TSearchBoard& board) const {
  const std::uint8_t* packed = State(i);
  std::uint64_t hash = 0;
  TPos hero = 0;
  std::uint16_t food = FFixedFood;
  for (std::size_t s = 0; s < FCellOf.size(); ++s) {
    const int code = Nibble(packed, static_cast<int>(s));
    board.SetCell(FCellOf[s], static_cast<std::uint8_t>(code));
    hash ^= Key(static_cast<int>(s), code);
    if (code == Hero) hero = PosOfIndex(FCellOf[s]);
    if (code == Food) ++food;
  }
  board.SetCounters(hero, food);
  return hash;
}

bool TSearch::Contains(const std::uint8_t* packed, std::uint64_t hash) const {
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = FTable.size() - 1;
  for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
    const std::uint64_t e = FTable[at];
    if (e == 0) return false;
    if (static_cast<std::uint32_t>(e >> 32) == tag &&
        std::memcmp(State((e & 0xFFFFFFFFu) - 1), packed, FBytes) == 0) {
      return true;
    }
  }
}

void TSearch::Insert(const std::uint8_t* packed, std::uint64_t hash, std::uint32_t link) {
  if ((FCount >> FChunkShift) >= FChunks.size()) {
    FChunks.push_back(std::make_unique<std::uint8_t[]>((FChunkMask + 1) * FBytes));
  }
  std::memcpy(State(FCount), packed, FBytes);
  FLinks.push_back(link);
  ++FCount;
  if (FCount * 2 > FTable.size()) GrowSlots(FTable);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = FTable.size() - 1;
  std::size_t at = tag & mask;
  while (FTable[at] != 0) at = (at + 1) & mask;
  FTable[at] = (std::uint64_t{tag} << 32) | FCount;
}

TLevSol TSearch::Path(std::size_t last, int move) const {
  std::vector<std::uint8_t> moves{static_cast<std::uint8_t>(move)};
  for (std::size_t i = last; i != 0; i = FLinks[i] >> 2) {
    moves.push_back(static_cast<std::uint8_t>(FLinks[i] & 3));
  }
  TLevSol sol(MaxMoves);
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) sol.AddMove(*it);
  return sol;
}

TSolveResult TSearch::Run() {
  TSolveResult result;
  result.Outcome = TSolveOutcome::Unsolvable;
  const int maxSteps = std::clamp(FLimits.MaxSteps, 0, static_cast<int>(MaxMoves));
  TSearchBoard parent(FSlotOf, FCellOf.size());
  TSearchBoard child(FSlotOf, FCellOf.size());
  parent.CopyFrom(FLevel);
  std::vector<std::uint8_t> packed(FBytes, 0);
  std::uint64_t hash = 0;
  for (std::size_t s = 0; s < FCellOf.size(); ++s) {
    const int code = FLevel.Cells()[FCellOf[s]];
    SetNibble(packed.data(), static_cast<int>(s), code);
    hash ^= Key(static_cast<int>(s), code);
  }
  Insert(packed.data(), hash, 0);

  // When the store is full the search still finishes the layer it is in: a win found there is
  // as short as any, and only then does it give up.
  const std::size_t maxStates = std::clamp<std::size_t>(FLimits.MaxStates, 1, std::size_t{1} << 30);
  bool full = false;
  std::size_t layerEnd = 1;
  int depth = 0;
  for (std::size_t head = 0; head < FCount; ++head) {
    if (head == layerEnd) {
      if (full) break;
      ++depth;
      layerEnd = FCount;
    }
    result.Depth = depth;
    if (depth >= maxSteps) {
      result.Outcome = TSolveOutcome::GaveUp;
      break;
    }
    const std::uint64_t parentHash = Decode(head, parent);
    const std::uint8_t* parentState = State(head);
    for (int d = Up; d <= Right; ++d) {
      child.CopyFrom(parent);
      if (!child.Step(d)) continue;
      if (child.N_Food() == 0) {
        result.Outcome = TSolveOutcome::Solved;
        result.Solution = Path(head, d);
        result.Depth = depth + 1;
        result.States = FCount;
        return result;
      }
      if (child.Get(child.HeroPos()) == Loser || full) continue;
      std::memcpy(packed.data(), parentState, FBytes);
      hash = parentHash;
      for (const int slot : child.Touched()) {
        const int before = Nibble(parentState, slot);
        const int after = child.Get(PosOfIndex(FCellOf[slot]));
        if (before == after) continue;
        SetNibble(packed.data(), slot, after);
        hash ^= Key(slot, before) ^ Key(slot, after);
      }
      if (Contains(packed.data(), hash)) continue;
      if (FCount >= maxStates) {
        full = true;
        continue;
      }
      Insert(packed.data(), hash, static_cast<std::uint32_t>(head << 2 | d));
    }
  }
  if (full) {
    // The layer was finished, so every sequence one step longer was tried as well.
    result.Outcome = TSolveOutcome::GaveUp;
    result.Depth = depth + 1;
  }
  result.States = FCount;
  return result;
}

}  // namespace

TSolveResult Solve(const TMap& level, const TSolveLimits& limits) {
  TSolveResult result;
  const TPos hero = level.HeroPos();
  if (!OnBoard(hero) || level.Get(hero) != Hero || level.N_Food() == 0) {
    result.Outcome = TSolveOutcome::Unsolvable;
    return result;
  }
  TSearch search(level, limits);
  return search.Run();
}

const char* OutcomeName(TSolveOutcome outcome) {
  switch (outcome) {
    case TSolveOutcome::Solved:
      return "solved";
    case TSolveOutcome::Unsolvable:
      return "unsolvable";
    case TSolveOutcome::GaveUp:
      return "gave up";
  }
  return "?";
}

}  // namespace qb
