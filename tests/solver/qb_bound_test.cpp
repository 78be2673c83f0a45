/*
 * Checks the step bound two ways: small drawn boards where it must tell whether some food can
 * never be eaten, and random walks over three solvable levels where it is compared with the
 * solver's shortest solution. Each board is drawn into a level, a state codec is made from that
 * level, and the bound is built from both. The walks also check that Prepare on the board before a
 * step, then EstimateAfter, gives the same estimate as Estimate on the board after it.
 */
#include "solver/qb_bound.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/qb_activemap.h"
#include "solver/qb_solver.h"
#include "support/boards.h"

namespace qb {
namespace {

using Rows = std::vector<std::string>;

// One case: a label printed on failure, rows drawn into a level, and the answer CannotBeWon must
// give.
struct SealedCase {
  const char* what;
  Rows board;
  bool sealed;
};

TEST(StepBound, TellsFoodThatCanNeverBeEaten) {
  const SealedCase cases[] = {
      {"a stone pushed against the food, a wall beyond", {"#####", "#H*+#", "#####"}, true},
      {"a stone that can still be pushed away", {"#######", "#H * +#", "#######"}, false},
      {"food under a stone in a shaft", {"#####", "#H  #", "##*##", "##+##", "#####"}, true},
      {"the stone on grass falls when it is mowed",
       {"#####", "#H  #", "##*##", "##-##", "##+##", "#####"},
       false},
      {"a fixed stone bars the only way to the food",
       {"#######", "#H  ###", "###* +#", "#######"},
       true},
      {"the same with a bomb about, which could blow the stone up",
       {"#######", "#H !###", "###* +#", "#######"},
       false},
      {"two pits whose food can each only be eaten last, under a hanging stone",
       {"#########", "##*###*##", "##- H -##", "##+###+##", "#########"},
       true},
      {"one such pit: its food is eaten last",
       {"#########", "##*######", "##- H -##", "##+###+##", "#########"},
       false},
      {"two such pits, but a box could take a stone's fall",
       {"#########", "##*###*##", "##- H=-##", "##+###+##", "#########"},
       false},
      {"food walled in by other food and walls is reached through them",
       {"######", "#H++##", "######"},
       false},
  };
  // Each case builds its own level, codec and bound.
  for (const SealedCase& c : cases) {
    TMap level;
    test::Draw(level, c.board);
    const TStateCodec codec(level);
    TStepBound bound(level, codec);
    EXPECT_EQ(bound.CannotBeWon(level.Cells(), level.HeroPos()), c.sealed) << c.what;
  }
}

// Levels with falls, rolls, boxes and bombs, all solvable.
const Rows kLevels[] = {
    {"########", "#H*+   #", "# #### #", "# *    #", "### ####", "########"},
    {"#########", "#H  *  +#", "# -=#-  #", "#+ *  ! #", "#  ## +*#", "#########"},
    {"##########", "#+  *   H#", "#-- - -- #", "#  =  !  #", "#*  +  * #", "##########"},
};

// On every board met along random walks the bound is at most the shortest solution from there,
// and a step changes it by at most one (so A* never has to step from a board twice).
TEST(StepBound, NeverOverestimatesAndChangesByAtMostOneAStep) {
  for (const Rows& rows : kLevels) {
    TMap level;
    test::Draw(level, rows);
    const TStateCodec codec(level);
    TStepBound bound(level, codec);
    std::mt19937 random(11);
    int checked = 0;
    for (int walk = 0; walk < 8; ++walk) {
      TActiveMap board;
      board.Assign(level);
      // h holds the estimate of the board before the next step, starting from the level as drawn.
      int h = bound.Estimate(board.Cells(), board.HeroPos());
      for (int move = 0; move < 12; ++move) {
        // Only boards the solver proves solvable check h; other boards along the walk are passed
        // over.
        const TSolveResult r = Solve(board);
        if (r.Outcome == TSolveOutcome::Solved) {
          EXPECT_LE(h, r.Solution.Count()) << rows[1] << " after " << move << " moves";
          ++checked;
        }
        const TCells before = board.Cells();
        // A refused step skips the rest of the loop, so h still belongs to the unchanged board.
        const int d = static_cast<int>(random() % 4);
        const TPos to = TMap::Next(board.HeroPos(), d);
        // Read before Step, which changes the cell.
        const bool eats = board.Get(to) == Food;
        if (!board.Step(d)) continue;
        // A won or lost board ends the walk before any estimate of it.
        if (board.N_Food() == 0 || board.Get(board.HeroPos()) == Loser) break;
        const int next = bound.Estimate(board.Cells(), board.HeroPos());
        // Holds when one step lowers the bound by at most one: with h at 5, next must be at least
        // 4.
        EXPECT_LE(h, next + 1) << rows[1];
        // The same bound from the board before, told where he went and what he ate.
        bound.Prepare(before);
        // -1 tells EstimateAfter that nothing was eaten.
        EXPECT_EQ(bound.EstimateAfter(board.HeroPos(), eats ? CellIndex(to) : -1), next) << rows[1];
        h = next;
      }
    }
    // Over 8 walks of up to 12 moves, more than 10 solved boards must have been checked.
    EXPECT_GT(checked, 10) << rows[1];
  }
}

}  // namespace
}  // namespace qb
