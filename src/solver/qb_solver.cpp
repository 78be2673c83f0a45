/*
 * Solve first rejects a level without a hero or food. It then turns the limits into one search
 * plan and runs a search for each weight: a single exact search, or, in anytime mode, a series
 * from rough to exact. After the first solution, each search is told to look only for shorter
 * ones. Every solution a search finds is replayed through SolutionWins before it is kept, and
 * Account folds each report into the result.
 */
#include "solver/qb_solver.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "model/qb_error.h"
#include "model/qb_levelsession.h"
#include "solver/qb_search.h"

namespace qb {

namespace {

constexpr const char* kUnit = "qb_solver";

using TClock = std::chrono::steady_clock;

// The weights of the anytime mode's searches, bound over steps taken: quick and rough first,
// then closer to the shortest, and last the exact search that proves its answer.
struct TWeight {
  int Num, Den;
};
// The last pair has Num equal to Den, which the loop treats as the exact search, so an anytime run
// that is not stopped early ends with it.
constexpr TWeight kAnytimeWeights[] = {{5, 1}, {3, 1}, {2, 1}, {3, 2}, {5, 4}, {1, 1}};

// A solution is only ever handed out after the game itself has won with it.
const TLevSol& Checked(const TMap& level, const TLevSol& moves) {
  Check(SolutionWins(level, moves), "A solution that does not win in Solve()!", kUnit);
  return moves;
}

// Across searches, States keeps the largest count with its Layouts, Expanded is summed, PeakBytes
// is the maximum and BoardBytes is the last search's.
void Account(TSolveResult& result, const TSearchReport& report) {
  if (report.States > result.States) {
    result.States = report.States;
    result.Layouts = report.Layouts;
  }
  result.Expanded += report.Expanded;
  result.PeakBytes = std::max(result.PeakBytes, report.PeakBytes);
  result.BoardBytes = report.BoardBytes;
}

}  // namespace

bool SolutionWins(const TMap& level, const TLevSol& moves) {
  TLevelSession session(level);
  session.SetStatus(gsReady, true);
  try {
    session.Replay(&moves);
  } catch (const std::exception&) {
    return false;
  }
  // Comparing step counts rejects moves that leave some unplayed, for example a win reached before
  // the last move.
  return session.IsWon() && session.Steps() == moves.Count();
}

TSolveResult Solve(const TMap& level, const TSolveLimits& limits) {
  const TClock::time_point started = TClock::now();
  TSolveResult result;
  const TPos hero = level.HeroPos();
  if (!OnBoard(hero) || level.Get(hero) != Hero || level.N_Food() == 0) {
    result.Outcome = TSolveOutcome::Unsolvable;
    return result;
  }
  TSearchPlan plan;
  plan.MaxSteps = limits.MaxSteps;
  plan.MaxStates = limits.MaxStates;
  // Megabytes to bytes: 256 becomes 268435456; 0 stays 0, meaning no limit.
  plan.MaxBytes = limits.MaxMemoryMB << 20;
  plan.Cancel = limits.Cancel;
  plan.Progress = limits.Progress;
  if (limits.MaxSeconds > 0) {
    // A single deadline from the start of Solve bounds all the anytime searches together.
    plan.Deadline = started + std::chrono::duration_cast<TClock::duration>(
                                  std::chrono::duration<double>(limits.MaxSeconds));
  }

  const TWeight exact{1, 1};
  const TWeight* first = limits.Anytime ? std::begin(kAnytimeWeights) : &exact;
  const TWeight* last = limits.Anytime ? std::end(kAnytimeWeights) : &exact + 1;
  bool found = false;
  for (const TWeight* w = first; w != last; ++w) {
    plan.Num = w->Num;
    plan.Den = w->Den;
    // 0 asks for any solution; after a 40-step solution the next search needs 39 or fewer.
    plan.ShorterThan = found ? result.Solution.Count() : 0;
    plan.ExpandedBefore = result.Expanded;
    const TSearchReport report = RunSearch(level, plan);
    Account(result, report);
    if (report.Found) {
      result.Solution.Assign(Checked(level, report.Moves), true);
      found = true;
    }
    const bool exact_search = w->Num == w->Den;
    if (report.Complete && !report.Found && !found) {
      // Every board the hero can reach was stepped from (a rough search too sees them all when
      // nothing was cut off), and none led to a win.
      result.Outcome = TSolveOutcome::Unsolvable;
      result.Limit = TSolveLimit::None;
      break;
    }
    if (exact_search) {
      // Optimal only when the exact search ran to completion with a solution; otherwise its own
      // lower bound is reported.
      result.Optimal = report.Complete && found;
      result.Limit = report.Limit;
      result.LowerBound = report.Complete && found ? result.Solution.Count() : report.LowerBound;
      break;
    }
    // A board, step or memory limit lets the next, closer search still try; time and cancellation
    // end the loop.
    if (report.Limit == TSolveLimit::Time || report.Limit == TSolveLimit::Cancelled) {
      result.Limit = report.Limit;
      break;
    }
  }
  // Unsolvable is set only by the proof above.
  if (result.Outcome != TSolveOutcome::Unsolvable) {
    result.Outcome = found ? TSolveOutcome::Solved : TSolveOutcome::GaveUp;
  }
  result.Seconds = std::chrono::duration<double>(TClock::now() - started).count();
  return result;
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

const char* LimitName(TSolveLimit limit) {
  switch (limit) {
    case TSolveLimit::None:
      return "none";
    case TSolveLimit::States:
      return "board limit";
    case TSolveLimit::Steps:
      return "step limit";
    case TSolveLimit::Memory:
      return "memory limit";
    case TSolveLimit::Time:
      return "time limit";
    case TSolveLimit::Cancelled:
      return "cancelled";
  }
  return "?";
}

}  // namespace qb
