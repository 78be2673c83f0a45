#include "solver/qb_searchboard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/boards.h"

namespace qb {
namespace {

// Random play on boards with falling, rolling, crushing and exploding objects: the search's
// step (quick where nothing can fall) leaves exactly the board the rules leave, and taking it
// back restores the board before it.
TEST(SearchBoard, StepsAsTheRulesDoAndTakesStepsBack) {
  const std::vector<std::vector<std::string>> boards = {
      {"#########", "#H*=*!*+#", "#-*=**! #", "#+*!*=*+#", "#########"},
      {"##############", "#H -+ *  - + #", "# * #=  ! -  #", "#-+ -  * +  -#", "##############"},
      {"#######", "#  *  #", "#  +  #", "# -H- #", "#+   +#", "#######"},
  };
  for (const auto& rows : boards) {
    TMap level;
    test::Draw(level, rows);
    std::mt19937 random(5);
    for (int game = 0; game < 30; ++game) {
      TActiveMap rules;
      TSearchBoard board;
      rules.Assign(level);
      board.Assign(level);
      for (int move = 0; move < 80; ++move) {
        const int d = static_cast<int>(random() % 4);
        const TCells before = board.Cells();
        board.Begin();
        const bool taken = board.TryStep(d);
        const TCells after = board.Cells();
        const TPos hero = board.HeroPos();
        const int food = board.N_Food();
        board.Undo();
        ASSERT_TRUE(board.Cells() == before);
        board.Apply(board.Changes());
        ASSERT_TRUE(board.Cells() == after);
        board.Revert(board.Changes());
        ASSERT_TRUE(board.Cells() == before);

        ASSERT_EQ(rules.Step(d), taken) << "game " << game << ", move " << move;
        ASSERT_TRUE(rules.Cells() == after) << "game " << game << ", move " << move;
        ASSERT_EQ(rules.HeroPos(), hero);
        ASSERT_EQ(rules.N_Food(), food);
        board.Assign(rules);
        if (rules.N_Food() == 0 || rules.Get(rules.HeroPos()) == Loser) break;
      }
    }
  }
}

}  // namespace
}  // namespace qb
