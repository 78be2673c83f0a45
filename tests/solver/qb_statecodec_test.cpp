#include "solver/qb_statecodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/qb_activemap.h"
#include "support/boards.h"

namespace qb {
namespace {

using Rows = std::vector<std::string>;

// Boards whose objects fall, roll, crack boxes and explode, with grass under and away from them.
struct CodecCase {
  const char* what;
  Rows board;
  bool listsObjects;  // the smaller layout: objects listed by place
};

const CodecCase kCases[] = {
    {"a small crowded room is stored cell by cell",
     {"#########", "#H*=*!*+#", "#-*=**! #", "#+*!*=*+#", "#########"},
     false},
    {"a few objects in a large room are listed",
     {"##############################", "#H  *     -   +   -    !    +#",
      "#   -  =   -   #   -  #  -   #", "# +        *   -      +  -   #",
      "#  -   #     -   -    #    + #", "##############################"},
     true},
};

// Plays random steps and checks, after each, that the packed board decodes to the board played
// (grass no object can reach may come back unmowed: it makes no difference) and packs again to
// the same bytes, whichever way it was packed.
TEST(StateCodec, EveryBoardPlayedComesBackFromItsPackedForm) {
  for (const CodecCase& c : kCases) {
    TMap level;
    test::Draw(level, c.board);
    const TStateCodec codec(level);
    EXPECT_EQ(codec.ListsObjects(), c.listsObjects) << c.what;
    std::mt19937 random(7);
    std::vector<std::uint8_t> before(codec.Bytes() + TStateCodec::Padding, 0);
    std::vector<std::uint8_t> after(before), step(before), again(before);
    TCells decoded = level.Cells();
    TStateCodec::TDecoded last;
    last.Hero = level.HeroPos();
    for (int game = 0; game < 20; ++game) {
      TActiveMap board;
      board.Assign(level);
      codec.Encode(board.Cells(), board.HeroPos(), before.data());
      codec.Decode(before.data(), board.HeroPos(), decoded, last);
      for (int move = 0; move < 60; ++move) {
        const TCells old = board.Cells();
        const TPos was = board.HeroPos();
        if (!board.Step(static_cast<int>(random() % 4))) continue;
        if (board.Get(board.HeroPos()) == Loser || board.N_Food() == 0) break;
        codec.Encode(board.Cells(), board.HeroPos(), after.data());
        int changed = 0;
        for (int i = 0; i < MapCells; ++i) changed += old[i] != board.Cells()[i];
        if (changed <= 2) {
          // Only the hero moved (eating or mowing, maybe): the quick way gives the same bytes.
          codec.EncodeStep(before.data(), board.Cells(), board.HeroPos(), CellIndex(was),
                           step.data());
          ASSERT_TRUE(std::equal(after.begin(), after.begin() + codec.Bytes(), step.begin()))
              << c.what;
        }
        // And so does the parent's layout patched where cells changed, with the objects listed
        // as the parent's decoding left them.
        std::vector<std::uint16_t> cellsChanged, scratch;
        for (int i = 0; i < MapCells; ++i) {
          if (old[i] != board.Cells()[i]) cellsChanged.push_back(static_cast<std::uint16_t>(i));
        }
        codec.EncodeMoved(before.data(), board.Cells(), board.HeroPos(), cellsChanged, last.Objects,
                          scratch, step.data());
        ASSERT_TRUE(std::equal(after.begin(), after.begin() + codec.Bytes(), step.begin()))
            << c.what << ": move " << move;
        codec.Decode(after.data(), board.HeroPos(), decoded, last);
        for (int i = 0; i < MapCells; ++i) {
          const bool same =
              decoded[i] == board.Cells()[i] ||
              (level.Cells()[i] == Grass && decoded[i] == Grass && board.Cells()[i] == Empty);
          ASSERT_TRUE(same) << c.what << ": cell " << i;
        }
        codec.Encode(decoded, board.HeroPos(), again.data());
        ASSERT_TRUE(std::equal(after.begin(), after.begin() + codec.Bytes(), again.begin()))
            << c.what;
        before.swap(after);
      }
    }
  }
}

// Grass matters where an object may rest on it, elsewhere not.
TEST(StateCodec, OnlyGrassThatCanHoldAnObjectIsTold) {
  TMap level;
  // Objects never go up, so nothing reaches the grass above the stone's row.
  test::Draw(level, {"#######", "#H -  #", "#  *  #", "#  -  #", "#######"});
  const TStateCodec codec(level);
  std::vector<std::uint8_t> a(codec.Bytes() + TStateCodec::Padding), b(a);
  TCells cells = level.Cells();
  const TPos hero = MakePos(3, 2);
  cells[CellIndex(MakePos(2, 2))] = Empty;
  cells[CellIndex(hero)] = Hero;
  codec.Encode(cells, hero, a.data());
  cells[CellIndex(MakePos(2, 4))] = Empty;  // above the stone: the same board
  codec.Encode(cells, hero, b.data());
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + codec.Bytes(), b.begin()));
  cells[CellIndex(MakePos(4, 4))] = Empty;  // under the stone: another board
  codec.Encode(cells, hero, b.data());
  EXPECT_FALSE(std::equal(a.begin(), a.begin() + codec.Bytes(), b.begin()));
}

// A second hero is told apart from the hero, and its death is kept.
TEST(StateCodec, ASecondHeroKeepsItsPlaceAndItsDeath) {
  TMap level;
  ASSERT_TRUE(test::ReadRows(level, {"#######", "#H + H#", "#######"}));
  const TPos other = MakePos(2, 2), hero = MakePos(2, 6);
  ASSERT_EQ(level.HeroPos(), hero);
  const TStateCodec codec(level);
  EXPECT_TRUE(codec.Allows(CellIndex(other), Loser));
  EXPECT_FALSE(codec.Allows(CellIndex(other), Empty));  // nothing ever moves it
  EXPECT_FALSE(codec.IsWalkable(CellIndex(other)));
  EXPECT_FALSE(codec.Allows(CellIndex(MakePos(1, 3)), Empty));  // a wall stays a wall
  std::vector<std::uint8_t> alive(codec.Bytes() + TStateCodec::Padding), dead(alive);
  TCells cells = level.Cells();
  codec.Encode(cells, hero, alive.data());
  cells[CellIndex(other)] = Loser;
  codec.Encode(cells, hero, dead.data());
  EXPECT_FALSE(std::equal(alive.begin(), alive.begin() + codec.Bytes(), dead.begin()));
  TCells decoded = level.Cells();
  TStateCodec::TDecoded last;
  last.Hero = hero;
  codec.Decode(dead.data(), hero, decoded, last);
  EXPECT_EQ(decoded[CellIndex(other)], Loser);
  EXPECT_EQ(decoded[CellIndex(hero)], Hero);
}

}  // namespace
}  // namespace qb
