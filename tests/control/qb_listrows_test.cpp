/*
 * Checks the fixed-width text rows of the hall of champions and of the best-solutions list.
 * ChampRow and SolLineText build one row from the values given, using RightAligned and
 * PaddedRight, which pad but never cut. ChampRows, ChampHeadline and SolutionLines build whole
 * lists from a TAllGames read from the game files and the solutions file that the HallRows fixture
 * writes. Each expected string is split into one literal per column, so each column's width can be
 * read off.
 */
#include "control/qb_listrows.h"

#include <gtest/gtest.h>

#include "records/qb_allgames.h"
#include "records/records_fixture.h"

namespace qb {
namespace {

using test::SolLine;

// Columns: the rank right-aligned in 2, a blank, the name padded to 20, then levels in 5, games in
// 7 and points in 8. An empty name stands for the unsolved levels and shows the given text in
// brackets.
TEST(ChampRow, ColumnsAreExact) {
  struct Case {
    int rank;
    const char* name;
    long levels, games, points;
    const char* row;
  };
  const Case cases[] = {
      {1, "Ann", 12, 1, 30,
       " 1 Ann                 "
       "   12"
       "      1"
       "      30"},
      // A name of 20 characters fills the first 23 exactly.
      {2, "Abcdefghijklmnopqrst", 3, 0, 6,
       " 2 Abcdefghijklmnopqrst"
       "    3"
       "      0"
       "       6"},
      // A longer name is never cut; the numbers move right.
      {3, "Abcdefghijklmnopqrstuvwxyz", 1, 0, 1,
       " 3 Abcdefghijklmnopqrstuvwxyz"
       "    1"
       "      0"
       "       1"},
      // The unsolved levels.
      {4, "", 27, 0, 0,
       " 4 [No solution]       "
       "   27"
       "      0"
       "       0"},
      // Wide numbers are never cut either.
      {123, "Bob", 123456, 1234567, 65535,
       "123 Bob                "
       "123456"
       "1234567"
       "   65535"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChampRow(c.rank, c.name, c.levels, c.games, c.points, "No solution"), c.row)
        << c.name;
  }
  // The bracketed text is the one passed in, so another language's wording takes the same columns.
  EXPECT_EQ(ChampRow(1, "", 5, 0, 0, "Keine L\xF6sung"),
            " 1 [Keine L\xF6sung]      "
            "    5"
            "      0"
            "       0");
}

// Columns: the game name padded to 24, the level right-aligned in 3, then '!' for a holder of the
// whole game or a blank. Next come a blank, the rating's stars padded to 5, and the steps in 5,
// left blank for -1.
TEST(SolLineText, ColumnsAreExact) {
  struct Case {
    const char* game;
    int level;
    bool whole;
    int rating, steps;
    const char* line;
  };
  const Case cases[] = {
      {"Alpha", 1, false, 2, 25,
       "Alpha                   "
       "  1 "
       " **   "
       "   25"},
      {"Alpha", 3, true, 4, 1234,
       "Alpha                   "
       "  3!"
       " **** "
       " 1234"},
      {"Beta", 9, false, 0, -1,
       "Beta                    "
       "  9 "
       "      "
       "     "},
      {"Exactly twenty-four char", 2, false, 5, 7,
       "Exactly twenty-four char"
       "  2 "
       " *****"
       "    7"},
      {"Gamma", 5, false, 1, 12345,
       "Gamma                   "
       "  5 "
       " *    "
       "12345"},
  };
  for (const auto& c : cases) {
    const std::string line = SolLineText(c.game, c.level, c.whole, c.rating, c.steps);
    EXPECT_EQ(line, c.line);
    // The level digit stands at position 27, the game name in the first 24 characters.
    EXPECT_EQ(line[26], static_cast<char>('0' + c.level));
  }
}

// RightAligned pads on the left and PaddedRight on the right; a value wider than the width comes
// back whole.
TEST(Padding, NeverCuts) {
  EXPECT_EQ(RightAligned(7, 3), "  7");
  EXPECT_EQ(RightAligned(-7, 3), " -7");
  EXPECT_EQ(RightAligned(12345, 3), "12345");
  EXPECT_EQ(PaddedRight("ab", 4), "ab  ");
  EXPECT_EQ(PaddedRight("abcdef", 4), "abcdef");
}

// Alpha: 3 levels rated 2, Ann holds all of them. Beta: 2 levels rated 1, Bob holds level 2.
// Gamma: 1 level rated 3, unsolved.
class HallRows : public test::RecordsFixture {
 protected:
  // The solutions file gets its version line first. TAllGames is built only here, after SetUp has
  // written the game files.
  void Build(const std::string& solutions) {
    WriteData("quimbo.sol", "Version 3.00\r\n" + solutions);
    all = std::make_unique<TAllGames>(folders);
  }
  void SetUp() override {
    AddGameFile("Alpha", 3, 2);
    AddGameFile("beta", 2, 1);
    AddGameFile("Gamma", 1, 3);
  }
  std::string Standard() const {
    return SolLine(1, 2, "Ann", "Alpha", "25R") + SolLine(2, 2, "Ann", "Alpha", "3R") +
           SolLine(3, 2, "Ann", "Alpha", "4R") + SolLine(2, 1, "Bob", "beta", "11R");
  }
  std::vector<std::string> Texts(const std::string& holder) const {
    std::vector<std::string> out;
    for (const auto& l : SolutionLines(*all, holder)) out.push_back(l.Text);
    return out;
  }
  std::unique_ptr<TAllGames> all;
};

// The unsolved row counts beta's level 1, rated 1, and Gamma's level 1, rated 3, giving 2 levels
// and 4 points.
TEST_F(HallRows, RankingRowsAndHeadline) {
  Build(Standard());
  EXPECT_EQ(ChampRows(*all, "No solution"), (std::vector<std::string>{" 1 Ann                 "
                                                                      "    3"
                                                                      "      1"
                                                                      "      12",
                                                                      " 2 Bob                 "
                                                                      "    1"
                                                                      "      0"
                                                                      "       1",
                                                                      " 3 [No solution]       "
                                                                      "    2"
                                                                      "      0"
                                                                      "       4"}));
  EXPECT_EQ(ChampHeadline(*all, "is the Grand Champion!"), "Ann is the Grand Champion!");
}

TEST_F(HallRows, NoSolutionAnywhereGivesOneRowAndNoChampion) {
  Build("");
  // The unsolved levels earn their ratings' points all the same: 3 x 2 + 2 x 1 + 1 x 3.
  EXPECT_EQ(ChampRows(*all, "No solution"), std::vector<std::string>{" 1 [No solution]       "
                                                                     "    6"
                                                                     "      0"
                                                                     "      11"});
  // With no holder at all, the headline has no name, only this mark.
  EXPECT_EQ(ChampHeadline(*all, "is the Grand Champion!"), "!!!");
}

// Ann holds all three Alpha levels, so each of her lines carries '!'. Bob holds one of beta's two
// levels and gets none, and an unknown holder gets no lines.
TEST_F(HallRows, AWholeGameHolderGetsTheMarkOnEachLine) {
  Build(Standard());
  EXPECT_EQ(Texts("Ann"), (std::vector<std::string>{
                              "Alpha                   "
                              "  1!"
                              " **   "
                              "   25",
                              "Alpha                   "
                              "  2!"
                              " **   "
                              "    3",
                              "Alpha                   "
                              "  3!"
                              " **   "
                              "    4",
                          }));
  EXPECT_EQ(Texts("Bob"), std::vector<std::string>{"beta                    "
                                                   "  2 "
                                                   " *    "
                                                   "   11"});
  EXPECT_TRUE(Texts("Nobody").empty());
}

TEST_F(HallRows, UnsolvedLevelsAreListedSortedWithoutSteps) {
  Build(Standard());
  // An empty holder asks for the unsolved levels.
  const std::vector<TSolLine> lines = SolutionLines(*all, "");
  ASSERT_EQ(lines.size(), 2u);
  // "beta" sorts before "Gamma": letter case does not count.
  EXPECT_EQ(lines[0].Text,
            "beta                    "
            "  1 "
            " *    "
            "     ");
  EXPECT_EQ(lines[1].Text,
            "Gamma                   "
            "  1 "
            " ***  "
            "     ");
  EXPECT_EQ(lines[0].Game, "beta");
  EXPECT_EQ(lines[0].Level, 1);
  EXPECT_EQ(lines[1].Game, "Gamma");
}

TEST_F(HallRows, LinesKeepTheirGameAndLevel) {
  Build(Standard() + SolLine(1, 1, "Ann", "beta", "2R"));
  // Each line keeps its game and level as fields separate from the formatted text.
  const std::vector<TSolLine> lines = SolutionLines(*all, "Ann");
  ASSERT_EQ(lines.size(), 4u);
  const std::pair<const char*, int> want[] = {
      {"Alpha", 1}, {"Alpha", 2}, {"Alpha", 3}, {"beta", 1}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].Game, want[i].first);
    EXPECT_EQ(lines[i].Level, want[i].second);
  }
  // Ann holds only one of beta's levels: no mark there.
  EXPECT_EQ(lines[3].Text.substr(26, 2), "1 ");
}

}  // namespace
}  // namespace qb
