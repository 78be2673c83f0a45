/*
 * Checks how TGamInfo keeps solutions per level and how TGamBase limits levels and flags. MakeInfo
 * adds the levels and then puts one generated solution for each named player. Solved() gets bit i
 * for a solved level i, counted from 1. The tests check that this mask follows the solutions when
 * levels are deleted, swapped or copied.
 */
#include "games/qb_gaminfo.h"

#include <gtest/gtest.h>

#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {
namespace {

TLevSol Sol(const std::string& player, const std::string& moves) {
  TLevSol s;
  s.SetName(player);
  s.SetMovesText(moves);
  return s;
}

// A game with n levels, level i solved by players[i-1] (empty: unsolved).
void MakeInfo(TGamInfo& g, int n, const std::vector<std::string>& players) {
  g.NewInfo("Game", "Author", 2);
  for (int i = 0; i < n; ++i) g.Add_Level();
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (!players[i].empty()) {
      // Level i gets i moves of R, so the copy kept for level 3 is expected to have capacity 3.
      const TLevSol s = Sol(players[i], std::string(i + 1, 'R'));
      g.Put_Sol(&s, static_cast<int>(i + 1));
    }
  }
}

TEST(GamBase, NewGameDefaultsAndFlags) {
  TGamBase g;
  EXPECT_EQ(g.Flags(), 2);
  EXPECT_FALSE(g.TestFlag(flReadOnly));
  EXPECT_TRUE(g.SetFlag(flReadOnly, true));
  EXPECT_FALSE(g.SetFlag(flReadOnly, true));
  EXPECT_TRUE(g.TestFlag(flReadOnly));
  // Flag 9 is outside the defined flags: it tests false, and SetFlag reports no change.
  EXPECT_FALSE(g.TestFlag(9));
  EXPECT_FALSE(g.SetFlag(9, true));
}

TEST(GamBase, LevelCountChecks) {
  TGamBase g;
  EXPECT_THROW(g.Drop_Level(), InternalError);
  for (int i = 0; i < MaxLev; ++i) g.Add_Level();
  try {
    g.Add_Level();
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "TGamBase.Add_Level(): _nlev>=MaxLev");
  }
}

TEST(GamInfo, PutSolKeepsSolvedInStep) {
  TGamInfo g;
  MakeInfo(g, 3, {"A", "", "C"});
  // Levels 1 and 3 solved give 2 | 8 = 10.
  EXPECT_EQ(g.Solved(), (1u << 1) | (1u << 3));
  ASSERT_NE(g.Sol(3), nullptr);
  EXPECT_EQ(g.Sol(3)->Capacity(), 3);  // an exact-size copy
  const TLevSol extra = Sol("Z", "U");
  g.Put_Sol(&extra, 4);  // past the last level: nothing
  EXPECT_EQ(g.Sol(4), nullptr);
  EXPECT_THROW(g.Put_Sol(nullptr, 1), InternalError);
}

TEST(GamInfo, DeleteSol) {
  TGamInfo g;
  MakeInfo(g, 3, {"A", "", "C"});
  EXPECT_FALSE(g.DeleteSol(2));
  EXPECT_TRUE(g.DeleteSol(1));
  EXPECT_EQ(g.Solved(), 1u << 3);
  // Zero stands for all levels: it returns true while any solution is left and false once none is.
  EXPECT_TRUE(g.DeleteSol(0));
  EXPECT_FALSE(g.DeleteSol(0));
  EXPECT_EQ(g.Solved(), 0);
}

TEST(GamInfo, DeleteLevelMovesLaterSolutionsDown) {
  TGamInfo g;
  MakeInfo(g, 4, {"A", "B", "", "D"});
  g.Delete_Level(2);
  EXPECT_EQ(g.N_Lev(), 3);
  EXPECT_EQ(g.Sol(1)->Name(), "A");
  EXPECT_EQ(g.Sol(2), nullptr);
  EXPECT_EQ(g.Sol(3)->Name(), "D");
  // Levels 1, 2 and 4 were solved. Level 2 goes, old 3 (unsolved) becomes 2 and old 4 becomes 3,
  // which gives 2 | 8.
  EXPECT_EQ(g.Solved(), (1u << 1) | (1u << 3));
}

TEST(GamInfo, SwapLevels) {
  TGamInfo g;
  MakeInfo(g, 3, {"A", "", ""});
  g.SwapLevels(1, 3);
  EXPECT_EQ(g.Sol(1), nullptr);
  EXPECT_EQ(g.Sol(3)->Name(), "A");
  EXPECT_EQ(g.Solved(), 1u << 3);
}

TEST(GamInfo, AssignCopiesSolutionsOfExistingLevelsButNotReplayed) {
  TGamInfo a, b;
  MakeInfo(a, 2, {"A", "B"});
  a.Set_Replayed(1);
  a.SetDone(true);
  b.Assign(a);
  EXPECT_EQ(b.N_Lev(), 2);
  EXPECT_EQ(b.Sol(2)->Name(), "B");
  EXPECT_EQ(b.Solved(), a.Solved());
  EXPECT_TRUE(b.Done());
  // The replayed level is not carried over by Assign. Set_Replayed rejects level 3 of a two-level
  // game.
  EXPECT_EQ(b.GetReplayed(), 0);
  EXPECT_THROW(a.Set_Replayed(3), InternalError);
}

TEST(GamInfo, SoleSolver) {
  struct Case {
    int levels;
    std::vector<std::string> players;
    const char* sole;
  };
  const Case cases[] = {
      {2, {"Ann", "Ann"}, "Ann"},
      {2, {"Ann", ""}, ""},
      {2, {"Ann", "Bob"}, ""},
      {0, {}, ""},
  };
  for (const auto& c : cases) {
    TGamInfo g;
    MakeInfo(g, c.levels, c.players);
    // A name comes back only when one player solved every level; an unsolved level, a second name
    // or no levels give an empty string.
    EXPECT_EQ(g.SoleSolver(), c.sole);
  }
}

TEST(GamInfo, WriteSolsWritesSolvedLevelsInOrder) {
  TGamInfo g;
  MakeInfo(g, 3, {"", "B", "C"});
  TTextWriter out;
  EXPECT_EQ(g.WriteSols(out), 2);
  const std::string& text = out.Text();
  // Unsolved level 1 writes nothing. Each line starts with its level number, the player and game
  // names follow between bars, and RRR appears as 3R.
  EXPECT_EQ(text.substr(0, 10), "2B 2 B|Gam");
  EXPECT_NE(text.find("\r\n3B 3 C|Game|3R "), std::string::npos);
}

TEST(GamInfo, CompareNamesIgnoresCase) {
  TGamInfo a, b;
  a.NewInfo("alpha", "", 0);
  b.NewInfo("ALPHA", "", 0);
  EXPECT_EQ(TGamInfo::CompareNames(a, b), 0);
  b.NewInfo("Beta", "", 0);
  EXPECT_EQ(TGamInfo::CompareNames(a, b), -1);
  EXPECT_EQ(TGamInfo::CompareNames(b, a), 1);
}

TEST(GameFileName, Rules) {
  EXPECT_EQ(GameFileName("My Game 2", ".qbg"), "my_game_2.qbg");
  EXPECT_EQ(GameFileName("\xDC"
                         "ber!",
                         ".qbg"),
            "ber!.qbg");
  EXPECT_EQ(GameFileName("<>:*?", ".sol"), ".sol");
  // Names are lower-cased and spaces become underscores. The byte above 127 and the characters < >
  // : * ? are dropped, while the other punctuation stays.
  EXPECT_EQ(GameFileName("A-Z (x) #1 $%&'@", ""), "a-z_(x)_#1_$%&'@");
}

}  // namespace
}  // namespace qb
