#include "solver/qb_solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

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
      {"the food under a hanging stone is eaten last",
       {"#########", "##*######", "##- H -##", "##+###+##", "#########"},
       9,
       "2RDU4LD"},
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
    EXPECT_TRUE(r.Optimal) << c.what;
    EXPECT_EQ(r.Solution.Count(), c.steps) << c.what;
    EXPECT_EQ(r.LowerBound, c.steps) << c.what;
    if (*c.moves != '\0') {
      EXPECT_EQ(r.Solution.MovesText(), c.moves) << c.what;
    }
    ExpectReplayWins(level, r.Solution, c.what);
    // No shorter sequence wins: checked by trying every one of them.
    EXPECT_FALSE(WinsWithin(level, c.steps - 1)) << c.what;
  }
}

// The hero is the last "H" read; the first one never moves and only blocks. The search must
// start from that hero and keep him where he walks, not take whichever hero cell comes last in
// its own order (which once made the first cell walk, and gave a 4-step answer that loses).
TEST(Solver, ASecondHeroCellIsAnInertBlock) {
  TMap level;
  ASSERT_TRUE(test::ReadRows(level, {"######", "#+  +#", "# H  #", "#   H#", "######"}));
  ASSERT_EQ(level.HeroPos(), MakePos(4, 5));
  const TSolveResult r = Solve(level);
  ASSERT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_TRUE(r.Optimal);
  EXPECT_EQ(r.Solution.Count(), 5);
  ExpectReplayWins(level, r.Solution, "two heroes");
  EXPECT_FALSE(WinsWithin(level, 4));

  // With the second hero in the only way, the hero must go round, and a stone that lands on the
  // second hero turns it into a dead one, which still blocks.
  ASSERT_TRUE(
      test::ReadRows(level, {"#######", "#+ *  #", "#  H# #", "#    #", "#+#H  #", "#######"}));
  const TSolveResult round = Solve(level);
  ASSERT_EQ(round.Outcome, TSolveOutcome::Solved);
  ExpectReplayWins(level, round.Solution, "round the second hero");
  EXPECT_FALSE(WinsWithin(level, round.Solution.Count() - 1));
}

TEST(Solver, OnlyMovesThatWinInPlayAreASolution) {
  TMap level;
  test::Draw(level, {"#######", "#H + +#", "#######"});
  struct {
    const char* moves;
    bool wins;
  } const cases[] = {
      {"4R", true},    // eats both
      {"2R", false},   // food left
      {"U4R", false},  // the first move is refused, so the count differs from the steps made
      {"5R", false},   // won before the last move: the last is never made
      {"", false},
  };
  for (const auto& c : cases) {
    TLevSol sol(MaxMoves);
    ASSERT_TRUE(sol.SetMovesText(c.moves));
    EXPECT_EQ(SolutionWins(level, sol), c.wins) << c.moves;
  }
}

struct UnsolvableCase {
  const char* what;
  Rows board;
  std::size_t states;  // boards the hero can reach, counted by hand (0: not counted)
};

// The search may prove a board hopeless without stepping on, so it stores at most the boards the
// hero can reach.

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
      {"two pieces of food that could each only be eaten last",
       {"#########", "##*###*##", "##- H -##", "##+###+##", "#########"},
       1},
  };
  for (const UnsolvableCase& c : cases) {
    TMap level;
    test::Draw(level, c.board);
    const TSolveResult r = Solve(level);
    EXPECT_EQ(r.Outcome, TSolveOutcome::Unsolvable) << c.what;
    EXPECT_EQ(r.Solution.Count(), 0) << c.what;
    if (c.states != 0) {
      EXPECT_LE(r.States, c.states) << c.what;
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
  TSolveLimit limit;
};

TEST(Solver, GivesUpAtItsLimits) {
  TMap level;
  test::Draw(level, {"########", "#H*+   #", "# #### #", "# *    #", "### ####", "########"});
  const LimitCase cases[] = {
      {1000, 12, TSolveOutcome::Solved, TSolveLimit::None},
      {1000, 11, TSolveOutcome::GaveUp, TSolveLimit::Steps},
      {1000, 0, TSolveOutcome::GaveUp, TSolveLimit::Steps},
      {3, 4096, TSolveOutcome::GaveUp, TSolveLimit::States},
      {1, 4096, TSolveOutcome::GaveUp, TSolveLimit::States},
  };
  for (const LimitCase& c : cases) {
    const TSolveResult r = Solve(level, {c.maxStates, c.maxSteps});
    const std::string what =
        std::to_string(c.maxStates) + " states, " + std::to_string(c.maxSteps) + " steps";
    EXPECT_EQ(r.Outcome, c.outcome) << what;
    EXPECT_EQ(r.Limit, c.limit) << what;
    EXPECT_LE(r.States, c.maxStates) << what;
    // Whatever stopped it, the bound it reports holds: the shortest solution has 12 steps.
    EXPECT_LE(r.LowerBound, 12) << what;
    if (c.outcome != TSolveOutcome::Solved) {
      EXPECT_FALSE(r.Optimal) << what;
      EXPECT_EQ(r.Solution.Count(), 0) << what;
    }
  }
  EXPECT_EQ(Solve(level, {1000, 11}).LowerBound, 12);  // none of up to 11 steps exists
}

// The bound is exact in an open room, so the search walks straight to the food: each board on
// the way adds at most three new ones, where a search without a bound would store the room.
TEST(Solver, AnExactBoundLeadsStraightToTheFood) {
  TMap level;
  Rows room{std::string(24, '#')};
  for (int r = 0; r < 8; ++r) room.push_back("#" + std::string(22, ' ') + "#");
  room.push_back(std::string(24, '#'));
  room[4][1] = 'H';
  room[4][21] = '+';
  test::Draw(level, room);
  const TSolveResult r = Solve(level, {1 + 3 * 20, 4096});
  EXPECT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_TRUE(r.Optimal);
  EXPECT_EQ(r.Solution.MovesText(), "20R");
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

namespace qb {
namespace {

// A full-size room of food and stones: far too many boards for a small memory or no time.
TMap& BigRoom() {
  static TMap level;
  test::Draw(level, {"###############################", "#H   -    +   *     -   +    *#",
                     "#  *  #   -   #  +   #   -   -#", "# +  -#  *  --#   *  #  +  * +#",
                     "#   *##  +   - #  -   #  *   -#", "#-  +  #   *    -  +#   -  +  #",
                     "#  *  -#  +  *  #    - *  #  *#", "#+   - #    -   #  +   -  #   #",
                     "###############################"});
  return level;
}

TEST(Solver, StopsAtTheMemoryLimitAndSaysWhatItKnows) {
  const TSolveResult r = Solve(BigRoom(), {0, MaxMoves, 1});
  EXPECT_EQ(r.Outcome, TSolveOutcome::GaveUp);
  EXPECT_EQ(r.Limit, TSolveLimit::Memory);
  EXPECT_LE(r.PeakBytes, std::size_t{1} << 20);
  EXPECT_GT(r.States, 1000u);
  EXPECT_GT(r.LowerBound, 0);
  EXPECT_EQ(r.Solution.Count(), 0);
}

TEST(Solver, AnotherThreadCanCancelASearchAndFollowIt) {
  std::atomic<bool> cancel{false};
  std::atomic<std::size_t> progress{0};
  TSolveLimits limits;
  limits.Cancel = &cancel;
  limits.Progress = &progress;
  limits.MaxMemoryMB = 256;
  std::future<TSolveResult> job =
      std::async(std::launch::async, [&limits] { return Solve(BigRoom(), limits); });
  while (progress.load() == 0 &&
         job.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
  }
  cancel = true;
  const TSolveResult r = job.get();
  if (r.Outcome == TSolveOutcome::Solved && r.Optimal) GTEST_SKIP() << "solved before the cancel";
  EXPECT_EQ(r.Limit, TSolveLimit::Cancelled);
  EXPECT_FALSE(r.Optimal);
  EXPECT_GT(progress.load(), 0u);
  EXPECT_STREQ(LimitName(r.Limit), "cancelled");
}

// With no time left the anytime search either has nothing or a solution it cannot call shortest.
TEST(Solver, AnytimeWithoutTimeNeverClaimsTooMuch) {
  const TSolveResult r = Solve(BigRoom(), {0, MaxMoves, 0, 1e-9, true});
  EXPECT_EQ(r.Limit, TSolveLimit::Time);
  EXPECT_FALSE(r.Optimal);
  if (r.Outcome == TSolveOutcome::Solved) {
    EXPECT_TRUE(SolutionWins(BigRoom(), r.Solution));
  } else {
    EXPECT_EQ(r.Outcome, TSolveOutcome::GaveUp);
  }
}

// Given the time, the anytime search ends on the shortest solution and proves it.
TEST(Solver, AnytimeEndsOnTheShortestSolution) {
  const Rows levels[] = {
      {"########", "#H*+   #", "# #### #", "# *    #", "### ####", "########"},
      {"#########", "#H  *  +#", "# -=#-  #", "#+ *  ! #", "#  ## +*#", "#########"},
      {"#######", "#H*  +#", "#######"},
  };
  for (const Rows& rows : levels) {
    TMap level;
    test::Draw(level, rows);
    const TSolveResult exact = Solve(level);
    const TSolveResult anytime = Solve(level, {0, MaxMoves, 0, 600, true});
    EXPECT_EQ(anytime.Outcome, exact.Outcome) << rows[1];
    EXPECT_EQ(anytime.Optimal, exact.Optimal) << rows[1];
    EXPECT_EQ(anytime.Solution.Count(), exact.Solution.Count()) << rows[1];
  }
}

}  // namespace
}  // namespace qb
