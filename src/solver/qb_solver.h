#pragma once
// Shortest solutions of a level: a breadth-first search over boards that steps with the game's own
// rules, so the solver can never disagree with the game about what a move does.

#include <cstddef>
#include <cstdint>

#include "model/qb_levsol.h"
#include "model/qb_map.h"

namespace qb {

// How far a search may go before it gives up.
struct TSolveLimits {
  std::size_t MaxStates = 2'000'000;  // distinct boards kept in memory
  int MaxSteps = MaxMoves;            // longest solution looked for (at most 4096)
};

enum class TSolveOutcome : std::uint8_t {
  Solved,      // Solution holds a shortest solution
  Unsolvable,  // every board the hero can reach was seen and none of them is won
  GaveUp,      // a limit was reached first: there may still be a solution
};

struct TSolveResult {
  TSolveOutcome Outcome = TSolveOutcome::GaveUp;
  TLevSol Solution{MaxMoves};  // the moves, without a player name; empty unless Solved
  std::size_t States = 0;      // distinct boards stored
  // Solved: the solution's length. Otherwise no sequence of up to Depth steps wins; for
  // Unsolvable it is the most steps any new board needed.
  int Depth = 0;
};

// Searches the level's shortest solution. A win needs a step that eats the last food, so a board
// without a hero or without food has none.
TSolveResult Solve(const TMap& level, const TSolveLimits& limits = {});

const char* OutcomeName(TSolveOutcome outcome);

}  // namespace qb
