#pragma once
// One best-first search over the boards of a level: boards are taken in the order of their
// priority, steps from the start times Den plus the bound on the steps still needed times Num.
// With Num = Den it is A*, and its first solution is a shortest one; a larger Num finds some
// solution sooner, not always a shortest.

#include <atomic>
#include <chrono>
#include <cstddef>

#include "model/qb_levsol.h"
#include "model/qb_map.h"
#include "solver/qb_solver.h"

namespace qb {

struct TSearchPlan {
  int Num = 1, Den = 1;
  int ShorterThan = 0;  // only solutions shorter than this are looked for; 0 for any
  int MaxSteps = MaxMoves;
  std::size_t MaxStates = 0;  // 0: no limit
  std::size_t MaxBytes = 0;   // 0: no limit
  std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
  const std::atomic<bool>* Cancel = nullptr;
  std::atomic<std::size_t>* Progress = nullptr;
  std::size_t ExpandedBefore = 0;  // by the earlier searches of the same solve, for Progress
};

struct TSearchReport {
  bool Found = false;  // Moves holds a solution shorter than ShorterThan
  TLevSol Moves{MaxMoves};
  // Nothing was left to look at, nor cut off by MaxSteps: with Num = Den a solution found is a
  // shortest, and without one there is none shorter than ShorterThan (or none at all).
  bool Complete = false;
  TSolveLimit Limit = TSolveLimit::None;
  int LowerBound = 0;  // with Num = Den: no solution has fewer steps
  std::size_t States = 0, Layouts = 0, Expanded = 0, PeakBytes = 0, BoardBytes = 0;
};

// The level must have its hero on a hero cell and all its food where he can walk.
TSearchReport RunSearch(const TMap& level, const TSearchPlan& plan);

}  // namespace qb
