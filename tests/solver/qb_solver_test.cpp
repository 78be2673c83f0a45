#include "solver/qb_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/qb_activemap.h"
#include "support/boards.h"
#include "support/session.h"

namespace qb {
namespace {

using Rows = std::vector<std::string>;

// True when some sequence of exactly `steps` accepted steps from the board wins. Refused steps
// leave the board as it was, so only accepted ones are followed; the dead are not moved on.
bool WinsWithin(const TMap& board, int steps) {
  if (steps == 0) return false;
  for (int d = Up; d <= Right; ++d) {
    TActiveMap next;
    next.Assign(board);
    if (!next.Step(d)) continue;
    if (next.N_Food() == 0) return true;
    if (next.Get(next.HeroPos()) == Loser) continue;
    if (WinsWithin(next, steps - 1)) return true;
  }
  return false;
}

// Replays the solution as the game does and tells whether it wins with every step accepted.
void ExpectReplayWins(const TMap& level, const TLevSol& sol, const std::string& what) {
  test::Session session(level);
  session.SetStatus(gsReady, true);
  session.Replay(&sol);
  EXPECT_TRUE(session.IsWon()) << what;
  EXPECT_EQ(session.Steps(), sol.Count()) << what << ": a move of the solution was refused";
}

struct SolvableCase {
  const char* what;
  Rows board;
  int steps;          // the shortest solution, counted by hand
  const char* moves;  // the one shortest solution, or "" when there are several
};

TEST(Solver, FindsTheShortestSolution) {
  const SolvableCase cases[] = {
      {"a corridor", {"#######", "#H + +#", "#######"}, 4, "4R"},
      {"a stone pushed into a pit is the bridge",
       {"#######", "#H* +##", "### ###", "#######"},
       3,
       "3R"},
      {"a push clears the detour round a stone that seals the food from the near side",
       {"########", "#H*+   #", "# #### #", "# *    #", "### ####", "########"},
       12,
       "2D5R2U3L"},
      {"stepping down from under a stone onto the last food",
       {"###", "#*#", "#H#", "#+#", "###"},
       1,
       "D"},
      {"food placed where the falling column cannot roll",
       {"######", "#*   #", "#*+  #", "#H  +#", "#*####", "######"},
       5,
       ""},
  };
  for (const SolvableCase& c : cases) {
    TMap level;
    test::Draw(level, c.board);
    const TSolveResult r = Solve(level);
    ASSERT_EQ(r.Outcome, TSolveOutcome::Solved) << c.what;
    EXPECT_EQ(r.Solution.Count(), c.steps) << c.what;
    EXPECT_EQ(r.Depth, c.steps) << c.what;
    if (*c.moves != '\0') {
      EXPECT_EQ(r.Solution.MovesText(), c.moves) << c.what;
    }
    ExpectReplayWins(level, r.Solution, c.what);
    // No shorter sequence wins: checked by trying every one of them.
    EXPECT_FALSE(WinsWithin(level, c.steps - 1)) << c.what;
  }
}

struct UnsolvableCase {
  const char* what;
  Rows board;
  std::size_t states;  // boards the hero can reach, counted by hand (0: not counted)
};

TEST(Solver, ProvesALevelUnsolvable) {
  const UnsolvableCase cases[] = {
      {"a stone pushed against the food seals it", {"#######", "#H*  +#", "#######"}, 6},
      {"stepping aside lets the stone fall on the food below, stepping down is refused",
       {"#####", "#*  #", "#H+ #", "#+###", "#####"},
       0},
      {"the only step brings a rolling stone onto the hero, who must not walk on dead",
       {"######", "#*   #", "#*   #", "#H  +#", "#*####", "######"},
       1},
      {"food walled off", {"#####", "#H ##", "###+#", "#####"}, 2},
  };
  for (const UnsolvableCase& c : cases) {
    TMap level;
    test::Draw(level, c.board);
    const TSolveResult r = Solve(level);
    EXPECT_EQ(r.Outcome, TSolveOutcome::Unsolvable) << c.what;
    EXPECT_EQ(r.Solution.Count(), 0) << c.what;
    if (c.states != 0) {
      EXPECT_EQ(r.States, c.states) << c.what;
    }
  }
}

TEST(Solver, BoardsWithoutHeroOrFoodHaveNoSolution) {
  const Rows boards[] = {{"#H  #"}, {"#  +#"}};
  for (const Rows& b : boards) {
    TMap level;
    test::Draw(level, b);
    EXPECT_EQ(Solve(level).Outcome, TSolveOutcome::Unsolvable) << b[0];
  }
}

// The detour level needs 12 steps and holds a few dozen boards.
struct LimitCase {
  std::size_t maxStates;
  int maxSteps;
  TSolveOutcome outcome;
  int depth;
};

TEST(Solver, GivesUpAtItsLimits) {
  TMap level;
  test::Draw(level, {"########", "#H*+   #", "# #### #", "# *    #", "### ####", "########"});
  const LimitCase cases[] = {
      {1000, 12, TSolveOutcome::Solved, 12}, {1000, 11, TSolveOutcome::GaveUp, 11},
      {1000, 0, TSolveOutcome::GaveUp, 0},   {3, 4096, TSolveOutcome::GaveUp, 3},
      {1, 4096, TSolveOutcome::GaveUp, 1},
  };
  for (const LimitCase& c : cases) {
    const TSolveResult r = Solve(level, {c.maxStates, c.maxSteps});
    EXPECT_EQ(r.Outcome, c.outcome) << c.maxStates << " states, " << c.maxSteps << " steps";
    EXPECT_EQ(r.Depth, c.depth) << c.maxStates << " states, " << c.maxSteps << " steps";
    EXPECT_LE(r.States, c.maxStates);
    if (c.outcome != TSolveOutcome::Solved) {
      EXPECT_EQ(r.Solution.Count(), 0);
    }
  }
}

// A full store still lets the search finish its layer, where the win may be. In this room the
// boards of up to 3 steps are 7; the first of 4 steps does not fit, the next one wins.
TEST(Solver, AWinInTheLayerBeingSearchedIsFoundWhenTheStoreIsFull) {
  TMap level;
  test::Draw(level, {"#######", "#H   +#", "#     #", "#######"});
  const TSolveResult r = Solve(level, {7, 4096});
  EXPECT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_EQ(r.States, 7u);
  EXPECT_EQ(r.Solution.MovesText(), "4R");
}

// Cells outside the walls never change, so a level far from the top-left corner and one with
// other walled rooms beside it solve alike.
TEST(Solver, WalledOffCellsDoNotMatter) {
  TMap level;
  test::Draw(level, {"########  #####", "#H*+   #  #=*!#", "# #### #  #####", "# *    #",
                     "### ####", "########"});
  const TSolveResult r = Solve(level);
  ASSERT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_EQ(r.Solution.MovesText(), "2D5R2U3L");
}

}  // namespace
}  // namespace qb
