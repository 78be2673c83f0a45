/*
 * Tests how TChamp adds up levels, whole games and points, the order RanksAbove sets, and the way
 * TChampDB finds, appends and sorts entries. The HallOfChampions fixture then checks the ranking a
 * TAllGames builds from stored solutions and rated game files.
 */
#include "records/qb_champdb.h"

#include <gtest/gtest.h>

#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "records_fixture.h"

namespace qb {
namespace {

using test::SolLine;

// The first level carries the whole score and the rest add 0. Each whole game is added with no
// levels and no rating, so it adds no points.
TChamp Made(const std::string& name, int levels, int games, int score) {
  TChamp c(name);
  for (int i = 0; i < levels; ++i) c.AddLevel(i == 0 ? score : 0);
  for (int i = 0; i < games; ++i) c.AddWholeGame(0, 0);
  return c;
}

// A ranked row: "name levels games score".
std::string Row(const TChamp& c) {
  return c.Name() + " " + std::to_string(c.Levels()) + " " + std::to_string(c.Games()) + " " +
         std::to_string(c.Score());
}

// Five levels rated 3 give 15, and the whole game adds 5 × 3 again, for 30. Seven games of 9 ×
// 1040 give 65520, plus 20 makes 65540, which wraps to 4.
TEST(Champ, Scoring) {
  TChamp c("Ann");
  for (int i = 0; i < 5; ++i) c.AddLevel(3);
  c.AddWholeGame(5, 3);
  EXPECT_EQ(Row(c), "Ann 5 1 30");
  TChamp big("Big");
  for (int i = 0; i < 7; ++i) big.AddWholeGame(9, 1040);  // 65520 points
  big.AddLevel(20);
  EXPECT_EQ(big.Score(), 4);  // points wrap around at 65536
}

TEST(Champ, RankingRule) {
  struct Case {
    TChamp a, b;
    bool aAbove, bAbove;
  };
  // An entry with an empty name ranks below any named one, and two empty ones rank neither way.
  const Case cases[] = {
      {Made("A", 1, 0, 12), Made("B", 2, 0, 11), true, false},   // score first
      {Made("A", 3, 0, 12), Made("B", 4, 0, 12), false, true},   // then levels
      {Made("A", 4, 1, 12), Made("B", 4, 0, 12), true, false},   // then whole games
      {Made("A", 4, 1, 12), Made("B", 4, 1, 12), false, false},  // equal
      {Made("", 9, 9, 99), Made("B", 0, 0, 0), false, true},     // unsolved levels come last
      {Made("", 1, 0, 1), Made("", 1, 0, 1), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Row(c.a) + " / " + Row(c.b));
    EXPECT_EQ(RanksAbove(c.a, c.b), c.aAbove);
    EXPECT_EQ(RanksAbove(c.b, c.a), c.bAbove);
  }
}

// Entry matches names exactly, so "ann" is separate from "Ann". Ann and Bob both score 2, and
// Ann's two levels put her first. Champ is indexed from 1, so 5 throws.
TEST(ChampDB, EntryIsFoundOrAppendedAndSortRanks) {
  TChampDB db;
  db.Entry("").AddLevel(4);
  db.Entry("Ann").AddLevel(1);
  db.Entry("Bob").AddLevel(2);
  db.Entry("ann").AddLevel(3);
  db.Entry("Ann").AddLevel(1);
  EXPECT_EQ(db.Count(), 4);
  db.Sort();
  std::vector<std::string> rows;
  for (int i = 1; i <= db.Count(); ++i) rows.push_back(Row(db.Champ(i)));
  EXPECT_EQ(rows, (std::vector<std::string>{"ann 1 0 3", "Ann 2 0 2", "Bob 1 0 2", " 1 0 4"}));
  EXPECT_THROW(db.Champ(5), InternalError);
  db.Clear();
  EXPECT_EQ(db.Count(), 0);
}

// The ranking as the catalogue builds it from the stored solutions.
class HallOfChampions : public test::RecordsFixture {
 protected:
  std::vector<std::string> Rows(const std::string& sols) {
    WriteData("quimbo.sol", "Version 3.00\r\n" + sols);
    TAllGames all(folders);
    std::vector<std::string> rows;
    for (int i = 1; i <= all.ChampCount(); ++i) rows.push_back(Row(all.Champ(i)));
    return rows;
  }
};

TEST_F(HallOfChampions, NothingSolvedLeavesOnlyTheUnsolvedEntry) {
  AddGameFile("Alpha", 5, 3);
  AddGameFile("Beta", 2, 1);
  // Alpha gives 5 × 3 = 15 and Beta 2 × 1 = 2: 7 levels and 17 points.
  EXPECT_EQ(Rows(""), (std::vector<std::string>{" 7 0 17"}));
}

TEST_F(HallOfChampions, WholeGameEarnsItsLevelsOnceMore) {
  AddGameFile("Alpha", 5, 3);
  std::string all, allButOne;
  for (int i = 1; i <= 5; ++i) {
    all += SolLine(i, 3, "Ann", "Alpha", "R");
    if (i != 4) allButOne += SolLine(i, 3, "Ann", "Alpha", "R");
  }
  // All five levels give 15, and the whole game doubles that to 30. Missing level 4 leaves 4 × 3 =
  // 12, with that level unsolved at 3 points.
  EXPECT_EQ(Rows(all), (std::vector<std::string>{"Ann 5 1 30"}));
  EXPECT_EQ(Rows(allButOne), (std::vector<std::string>{"Ann 4 0 12", " 1 0 3"}));
}

TEST_F(HallOfChampions, UnratedGamesCountLevelsAndGamesButNoPoints) {
  AddGameFile("Alpha", 2, 0);
  AddGameFile("Beta", 1, 1);
  // Bob has 1 level rated 1 plus the whole game, for 2 points, and ranks above Ann's 0. There is
  // no unnamed row because every level is solved.
  EXPECT_EQ(Rows(SolLine(1, 0, "Ann", "Alpha", "R") + SolLine(2, 0, "Ann", "Alpha", "R") +
                 SolLine(1, 1, "Bob", "Beta", "R")),
            (std::vector<std::string>{"Bob 1 1 2", "Ann 2 1 0"}));
}

TEST_F(HallOfChampions, HigherScoreRanksAboveMoreLevels) {
  AddGameFile("Hard", 1, 4);
  AddGameFile("Easy", 3, 1);
  // Ann's single Hard level gives 4 points, doubled to 8 by the whole game.
  EXPECT_EQ(Rows(SolLine(1, 4, "Ann", "Hard", "R") + SolLine(1, 1, "Bob", "Easy", "R") +
                 SolLine(2, 1, "Bob", "Easy", "R") + SolLine(3, 1, "Cy", "Easy", "R")),
            (std::vector<std::string>{"Ann 1 1 8", "Bob 2 0 2", "Cy 1 0 1"}));
}

}  // namespace
}  // namespace qb
