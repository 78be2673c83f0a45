#pragma once
// Shortest solutions of a level: a best-first search over boards that steps with the game's own
// rules, guided by a bound on the steps still needed, so the solver can never disagree with the
// game about what a move does. Every solution it returns has been played through a play session
// and won there.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "model/qb_levsol.h"
#include "model/qb_map.h"

namespace qb {

// How far a search may go before it gives up. 0 means no limit for the last three.
struct TSolveLimits {
  std::size_t MaxStates = 0;    // distinct boards kept
  int MaxSteps = MaxMoves;      // longest solution looked for (at most 4096)
  std::size_t MaxMemoryMB = 0;  // memory of the boards kept and the search's tables
  double MaxSeconds = 0;        // time
  bool Anytime = false;         // first any solution fast, then shorter ones until the time ends
  // Another thread may end the search early by setting this, and follow it in this count of the
  // boards stepped from so far. Either may be null.
  const std::atomic<bool>* Cancel = nullptr;
  std::atomic<std::size_t>* Progress = nullptr;
};

enum class TSolveOutcome : std::uint8_t {
  Solved,      // Solution holds a solution; Optimal tells whether none is shorter
  Unsolvable,  // every board the hero can reach was seen (or proven hopeless) and none is won
  GaveUp,      // a limit was reached before any solution was found
};

// The limit that ended a search early.
enum class TSolveLimit : std::uint8_t { None, States, Steps, Memory, Time, Cancelled };

struct TSolveResult {
  TSolveOutcome Outcome = TSolveOutcome::GaveUp;
  bool Optimal = false;                   // Solved, and no solution is shorter
  TSolveLimit Limit = TSolveLimit::None;  // what stopped the search before it was sure
  TLevSol Solution{MaxMoves};             // the moves, without a player name; empty unless Solved
  // No solution has fewer steps (equal to the solution's length when it is optimal).
  int LowerBound = 0;
  std::size_t States = 0;      // most boards stored at once
  std::size_t Layouts = 0;     // and their layouts (boards without the hero)
  std::size_t Expanded = 0;    // boards stepped from
  std::size_t PeakBytes = 0;   // most memory the search's own tables took
  std::size_t BoardBytes = 0;  // bytes of one packed layout
  double Seconds = 0;
};

// Searches the level's shortest solution from exactly the board a play session starts from. A
// win needs a step that eats the last food, so a board without a hero or without food has none.
TSolveResult Solve(const TMap& level, const TSolveLimits& limits = {});

// Plays the moves through a play session on the level; true when every move is taken and the
// last one wins.
bool SolutionWins(const TMap& level, const TLevSol& moves);

const char* OutcomeName(TSolveOutcome outcome);
const char* LimitName(TSolveLimit limit);

}  // namespace qb
