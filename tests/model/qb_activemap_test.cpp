/*
 * Checks TActiveMap's rules for a step of the hero, pushing, falling and rolling of stones and
 * bombs, boxes that break after hits, and crushing. EventMap derives from the map and counts the
 * Bump, Land, Bomb and HitBox events; for Bomb and HitBox it also calls the base, so both the
 * board and the events can be checked. Boards are drawn from rows of characters with test::Draw
 * and read back with test::Corner. Many cases put food far away at row 18, column 31, so the level
 * is not won and crushing, which stops once the food is gone, still happens.
 */
#include "model/qb_activemap.h"

#include <gtest/gtest.h>

#include "model/qb_error.h"
#include "support/boards.h"

namespace qb {
namespace {

using test::Corner;
using test::Draw;
using Rows = std::vector<std::string>;

// Records the events a step sets off.
class EventMap final : public TActiveMap {
 public:
  // Bump and Land only count; the base versions are not called.
  void Bump() override { ++bumps; }
  void Land() override { ++lands; }
  void Bomb(TPos a, TPos b) override {
    ++bombs;
    // Calling the base carries out the explosion on the board, so the counter only adds to it.
    TActiveMap::Bomb(a, b);
  }
  bool HitBox(TPos a, TPos b) override {
    const bool survived = TActiveMap::HitBox(a, b);
    // The base returns whether the box survived the hit; survived hits and breaks are counted
    // apart.
    survived ? ++boxHits : ++boxBreaks;
    return survived;
  }
  int bumps = 0, lands = 0, bombs = 0, boxHits = 0, boxBreaks = 0;
};

struct StepCase {
  const char* what;
  Rows before;
  std::vector<int> moves;
  std::vector<bool> accepted;
  Rows after;
};

// Boards are drawn in the top-left corner; food far away keeps the level from being won.
void RunSteps(const StepCase& c) {
  EventMap map;
  Draw(map, c.before);
  // Only a board without food of its own gets the far-away piece.
  if (map.N_Food() == 0) map.Put(MakePos(18, 31), Food);
  for (std::size_t i = 0; i < c.moves.size(); ++i) {
    EXPECT_EQ(map.Step(c.moves[i]), c.accepted[i]) << c.what << ", move " << i;
  }
  // The expected rows decide how much of the corner is compared: as many rows as given, as wide as
  // the first one.
  const int width = static_cast<int>(c.after[0].size());
  EXPECT_EQ(Corner(map, static_cast<int>(c.after.size()), width), c.after) << c.what;
}

TEST(Rules, StepScenarios) {
  // In the drawings H is the hero, # a wall, * a stone, ! a bomb, = a box, - grass, + food and X
  // the dead hero. In "walk, mow and eat", three steps right take the hero over the blank, the
  // grass and the first food, and the second food stays.
  const StepCase cases[] = {
      {"walk, mow and eat",
       {"H -+ +", "######"},
       {Right, Right, Right},
       {true, true, true},
       {"   H +", "######"}},
      {"walls and the board's edge", {"H#"}, {Right, Left, Up}, {false, false, false}, {"H#"}},
      {"the dead hero's cell is never entered", {"HX"}, {Right}, {false}, {"HX"}},
      {"push sideways into an empty cell", {"H* ", "###"}, {Right}, {true}, {" H*", "###"}},
      {"no push without room", {"H**", "###"}, {Right}, {false}, {"H**", "###"}},
      {"no push up or down",
       {"*", "H", "*", "#"},
       {Up, Down},
       {false, false},
       {"*", "H", "*", "#"}},
      {"a stone pushed above a stone stays",
       {"H* ", "##*", "###"},
       {Right},
       {true},
       {" H*", "##*"}},
      {"a stone pushed over a hole falls",
       {"H* ", "## ", "## ", "###"},
       {Right},
       {true},
       {" H ", "## ", "##*", "###"}},
      {"a stone pushed above a box breaks on it",
       {"H* ", "##=", "###"},
       {Right},
       {true},
       {" H ", "##2", "###"}},
      {"a bomb pushed onto a stone does not explode",
       {"H! ", "##*", "###"},
       {Right},
       {true},
       {" H!", "##*"}},
      {"the column above the hero's old cell follows",
       {"#*# ", "#*# ", "#*# ", "#H- ", "####"},
       {Right},
       {true},
       {"# # ", "#*# ", "#*# ", "#*H ", "####"}},
      {"stepping down from under a stone is refused",
       {"*", "H", " ", "#"},
       {Down},
       {false},
       {"*", "H", " ", "#"}},
      {"stepping up is safe", {" ", "H", "#"}, {Up}, {true}, {"H", " ", "#"}},
      {"an object after a sideways step rolls the way of the step",
       {"  *   ", "  H-  ", "      ", "  *   ", "######"},
       {Right},
       {true},
       {"      ", "   H  ", "      ", "  **  ", "######"}},
  };
  for (const auto& c : cases) RunSteps(c);
}

TEST(Rules, BumpsAreReportedForRefusedStepsOnly) {
  EventMap map;
  Draw(map, {"#H*X+", "#####"});
  EXPECT_FALSE(map.Step(Left));   // wall
  EXPECT_FALSE(map.Step(Up));     // off the board
  EXPECT_FALSE(map.Step(Right));  // a stone with no room
  EXPECT_EQ(map.bumps, 3);
  // Clearing the stone at row 1, column 3 makes room for one step right; the step after that would
  // enter the dead hero's cell.
  map.Put(MakePos(1, 3), Empty);
  EXPECT_TRUE(map.Step(Right));
  EXPECT_FALSE(map.Step(Right));  // the dead hero: refused without a bump
  EXPECT_EQ(map.bumps, 3);
}

TEST(Rules, LastFoodMayBeEatenFromUnderAStone) {
  EventMap map;
  Draw(map, {"*", "H", "+", "#"});
  // This food is the last one, so the step down from under the stone is allowed. The hero eats it
  // and the stone falls into his old cell.
  EXPECT_TRUE(map.Step(Down));
  EXPECT_EQ(Corner(map, 4, 1), (Rows{" ", "*", "H", "#"}));
  EXPECT_EQ(map.N_Food(), 0);
}

TEST(Rules, StepDownToFoodIsRefusedWhileOtherFoodRemains) {
  EventMap map;
  Draw(map, {"*  +", "H", "+", "#"});
  // The food at the end of the top row remains, so the same step down is refused and counts as a
  // bump.
  EXPECT_FALSE(map.Step(Down));
  EXPECT_EQ(map.bumps, 1);
}

// Drops the object at row 1, column 5 onto a stone two rows further down, with the hero in the
// given column; returns the column the object ends in.
int RollColumn(int heroColumn) {
  EventMap map;
  // Stones sit in column 5 on rows 1 and 3, above a floor on row 5. The top stone falls onto the
  // lower one and rolls off to one side.
  Draw(map, {"    *", "", "    *", "", "###########"});
  map.Put(MakePos(5, heroColumn), Hero);
  map.Put(MakePos(18, 31), Food);
  map.Fall(MakePos(1, 5), Down);
  for (int c = 1; c <= 10; ++c) {
    // A stone that rolled off comes to rest on row 4, beside column 5, so only that row is
    // searched; 0 means none was found there.
    if (map.Get(MakePos(4, c)) == Stone) return c;
  }
  return 0;
}

TEST(Rules, WithoutPreferenceObjectsRollTowardsTheHero) {
  EXPECT_EQ(RollColumn(9), 6);
  EXPECT_EQ(RollColumn(2), 4);
  EXPECT_EQ(RollColumn(5), 4);  // same column: left
}

TEST(Rules, ObjectsRollOffStonesOnly) {
  // For each of wall, bomb, grass and food under it, the falling stone stays on top at row 2
  // instead of rolling.
  for (const char* under : {"#", "!", "-", "+"}) {
    EventMap map;
    Draw(map, {" * ", "   ", std::string(" ") + under + " ", "###"});
    map.Put(MakePos(18, 31), Food);
    map.Fall(MakePos(1, 2), Down);
    EXPECT_EQ(map.Get(MakePos(2, 2)), Stone) << under;
  }
}

TEST(Rules, RollingOntoTheHeroCrushesHim) {
  EventMap map;
  Draw(map, {"  *  ", "     ", "  *H ", "#####"});
  map.Put(MakePos(18, 31), Food);
  map.Fall(MakePos(1, 3), Down);
  // The top stone lands on the lower stone in column 3 and rolls right, towards the hero in column
  // 4. It then falls onto him, so he turns into X under it.
  EXPECT_EQ(Corner(map, 3, 5), (Rows{"     ", "   * ", "  *X "}));
  EXPECT_EQ(map.HeroPos(), MakePos(3, 4));
}

TEST(Rules, AFallingStoneCrushesTheHeroAndRestsOnHim) {
  EventMap map;
  Draw(map, {" *", "  ", " H", "##"});
  map.Put(MakePos(18, 31), Food);
  map.Fall(MakePos(1, 2), Down);
  EXPECT_EQ(Corner(map, 3, 2), (Rows{"  ", " *", " X"}));
}

TEST(Rules, NoCrushOnceTheFoodIsGone) {
  EventMap map;
  Draw(map, {" *", "  ", " H", "##"});
  // This board has no food at all, so the falling stone stops on the hero and he stays H.
  map.Fall(MakePos(1, 2), Down);
  EXPECT_EQ(Corner(map, 3, 2), (Rows{"  ", " *", " H"}));
}

TEST(Rules, FallingBombs) {
  struct Case {
    const char* under;
    Rows after;
    int bombs, lands;
  };
  // A bomb falls from row 1 through the blank row 2 onto the drawn cell in row 3. The hero is put
  // far from the drop at row 18, column 30.
  const Case cases[] = {
      {"#", {" ", " ", "#"}, 1, 0},  // a wall: only the bomb goes
      {"*", {" ", " ", " "}, 1, 0},  // a stone: both go
      {"!", {" ", " ", " "}, 1, 0},  // a bomb: both go
      {"-", {" ", "!", "-"}, 0, 1},  // grass: it lands
      {"+", {" ", "!", "+"}, 0, 1},
  };
  for (const auto& c : cases) {
    EventMap map;
    Draw(map, {"!", " ", c.under, "#"});
    map.Put(MakePos(18, 31), Food);
    map.Put(MakePos(18, 30), Hero);
    map.Fall(MakePos(1, 1), Down);
    EXPECT_EQ(Corner(map, 3, 1), c.after) << c.under;
    EXPECT_EQ(map.bombs, c.bombs) << c.under;
    EXPECT_EQ(map.lands, c.lands) << c.under;
  }
}

TEST(Rules, ABoxTakesThreeHits) {
  EventMap map;
  Draw(map, {"*", "*", "*", " ", "=", "#"});
  map.Put(MakePos(18, 31), Food);
  // The lowest stone falls first. Each of the three stones vanishes on the box: the first two hits
  // leave the box standing and the third breaks it, so rows 1 to 5 end empty.
  map.Fall(MakePos(3, 1), Down);
  // The lowest stone hits the box, then the two above follow one by one.
  EXPECT_EQ(Corner(map, 5, 1), (Rows{" ", " ", " ", " ", " "}));
  EXPECT_EQ(map.boxHits, 2);
  EXPECT_EQ(map.boxBreaks, 1);
}

TEST(Rules, AStoneLandingOnABombOrGrassStops) {
  for (const char* under : {"!", "-"}) {
    EventMap map;
    Draw(map, {"*", " ", under, "#"});
    map.Put(MakePos(18, 31), Food);
    map.Fall(MakePos(1, 1), Down);
    EXPECT_EQ(Corner(map, 3, 1), (Rows{" ", "*", under})) << under;
    // No Bomb event: a stone coming to rest on a bomb does not set it off.
    EXPECT_EQ(map.bombs, 0);
  }
}

TEST(Rules, ColumnFallsLowestFirst) {
  // Each stone finishes its fall (and roll) before the next starts, so they spread out.
  EventMap map;
  Draw(map, {"  *  ", "  *  ", "  *  ", "  H- ", "     ", "  *  ", "#####"});
  map.Put(MakePos(18, 31), Food);
  ASSERT_TRUE(map.Step(Right));
  // The lowest stone of the column falls first, then each one above it. They end as three stones
  // across row 6 and one resting on them in column 3.
  EXPECT_EQ(Corner(map, 6, 5), (Rows{"     ", "     ", "     ", "   H ", "  *  ", " *** "}));
}

TEST(Rules, ConsistencyChecksNameTheOperation) {
  EventMap map;
  map.Put(MakePos(1, 1), Wall);
  try {
    // Going onto a wall is refused with an InternalError whose text names TActiveMap.Go.
    map.Go(MakePos(1, 1));
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Bad p in TActiveMap.Go()!");
  }
  try {
    // The fall starts from a blank cell, and the error names TActiveMap::Bomb rather than Fall.
    map.Fall(MakePos(2, 2), Down);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Bad p in TActiveMap::Bomb()!");
  }
}

}  // namespace
}  // namespace qb
