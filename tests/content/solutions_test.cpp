// The shipped best solutions: every level of every shipped game has one, it wins, the solver
// proves that none is shorter, and the ratings of the games follow how long their levels are.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/qb_mapset.h"
#include "model/qb_levsol.h"
#include "solver/qb_solver.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

const fs::path kData = QUIMBO_DATA_DIR;

struct TShipped {
  std::string Game;
  int Level = 0;
  int Stars = 0;  // as the solution line gives them
  std::string Moves;
  int Steps = 0;
};

// The solution lines of the shipped update file, read as the game reads them (with checksums).
std::vector<TShipped> ReadShippedSolutions() {
  std::ifstream in(kData / "qb_start.sox", std::ios::binary);
  std::vector<TShipped> out;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::exchange(first, false)) {
      EXPECT_EQ(line, "Version 3.00");
      continue;
    }
    TLevSol sol(MaxMoves);
    TShipped s;
    EXPECT_TRUE(sol.ReadSolLine(line, true, s.Game, s.Level, s.Stars)) << line;
    s.Moves = sol.MovesText();
    s.Steps = sol.Count();
    out.push_back(s);
  }
  return out;
}

// Every shipped game, by name.
std::map<std::string, std::unique_ptr<TMapSet>> ReadShippedGames() {
  std::map<std::string, std::unique_ptr<TMapSet>> games;
  for (const auto& e : fs::directory_iterator(kData / "qbg")) {
    if (e.path().extension() != ".qbg") continue;
    auto game = std::make_unique<TMapSet>();
    game->LoadGameFile(e.path().string(), true, false);
    const std::string name = game->GameName();
    games.emplace(name, std::move(game));
  }
  return games;
}

TEST(ShippedSolutions, EveryLevelHasOneThatWinsAndTheSolverProvesNoneShorter) {
  const auto games = ReadShippedGames();
  const auto shipped = ReadShippedSolutions();
  std::map<std::pair<std::string, int>, int> lines;
  for (const TShipped& s : shipped) {
    SCOPED_TRACE(s.Game + " level " + std::to_string(s.Level));
    ++lines[{s.Game, s.Level}];
    const auto g = games.find(s.Game);
    ASSERT_NE(g, games.end());
    ASSERT_GE(s.Level, 1);
    ASSERT_LE(s.Level, g->second->N_Lev());
    EXPECT_EQ(s.Stars, g->second->Stars());
    const TMap& level = *g->second->Map(s.Level);
    TLevSol moves(MaxMoves);
    ASSERT_TRUE(moves.SetMovesText(s.Moves));
    EXPECT_TRUE(SolutionWins(level, moves));
    TSolveLimits limits;
    limits.MaxMemoryMB = 2048;
    const TSolveResult best = Solve(level, limits);
    ASSERT_EQ(best.Outcome, TSolveOutcome::Solved);
    EXPECT_TRUE(best.Optimal);
    EXPECT_EQ(best.Solution.Count(), s.Steps);
  }
  for (const auto& [name, game] : games)
    for (int l = 1; l <= game->N_Lev(); ++l)
      EXPECT_EQ((lines[{name, l}]), 1) << name << " level " << l;
}

// A game rated Tough must ask more of the player than any game rated Hard: its shortest level
// takes more steps than the longest level of every Hard game.
TEST(ShippedSolutions, ToughGamesTakeLongerThanHardOnes) {
  constexpr int Hard = 3, Tough = 4;
  const auto games = ReadShippedGames();
  int longestHard = 0, shortestTough = 0xFFFF, hardLevels = 0, toughLevels = 0;
  for (const TShipped& s : ReadShippedSolutions()) {
    const auto g = games.find(s.Game);
    ASSERT_NE(g, games.end()) << s.Game;
    if (g->second->Stars() == Hard) {
      longestHard = std::max(longestHard, s.Steps);
      ++hardLevels;
    } else if (g->second->Stars() == Tough) {
      shortestTough = std::min(shortestTough, s.Steps);
      ++toughLevels;
    }
  }
  EXPECT_GE(hardLevels, MaxLev);
  EXPECT_GE(toughLevels, MaxLev);
  EXPECT_GT(shortestTough, longestHard);
}

}  // namespace
}  // namespace qb
