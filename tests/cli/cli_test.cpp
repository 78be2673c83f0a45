/*
 * Tests the command-line tool through RunCli, capturing its output and error streams in strings
 * and checking the exit code. The codes are 0 on success, 1 when a file or solution fails, 2 on a
 * usage error and 3 when a solve gives up at a limit. Each CliTest saves a fresh two-level game in
 * its own temporary folder; show, play, check, solve, verify, improve and build run against it or
 * against small games and solution files written on the spot. The LevelSource tests call the
 * source reader and writer directly.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "cli/level_source.h"
#include "model/d_text.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

// One run's exit code and everything it wrote to each stream.
struct CliRun {
  int code;
  std::string out, err;
};

CliRun Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // RunCli writes to the streams it is given rather than the process's own, so each run's output
  // is captured whole.
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMapSet g;
    // The saved file takes its name from the game name, so "Cli Game" ends up as cli_game.qbg,
    // which is the path used below.
    g.SetFolder(dir.Folder());
    test::MakeGame(g, "Cli Game", 2);
    // Level 2 also gets a stone over a hole, which makes it unplayable.
    TMap& m = *g.Map(2);
    m.Put(MakePos(5, 5), Stone);
    g.SaveGame();
    path = dir.File("cli_game.qbg");
  }
  test::TempDir dir;
  std::string path;
};

TEST_F(CliTest, ShowPrintsTheStoredBoard) {
  const CliRun r = Cli({"show", path, "1"});
  EXPECT_EQ(r.code, 0);
  // Every board row is padded to 31 columns plus a newline, 32 characters in all. The three stored
  // rows of level 1 come first and rows 4 to 18 are blank, 18 rows in all.
  std::string expected = "##########" + std::string(21, ' ') + "\n#H +#" + std::string(26, ' ') +
                         "\n##########" + std::string(21, ' ') + "\n";
  for (int i = 4; i <= 18; ++i) expected += std::string(31, ' ') + "\n";
  EXPECT_EQ(r.out, expected);
}

TEST_F(CliTest, PlayReplaysAndReports) {
  const CliRun r = Cli({"play", path, "2", "RULRR3R"});
  EXPECT_EQ(r.code, 0);
  // The board takes 18 * 32 = 576 characters, and the report starts right after it.
  const std::string tail = r.out.substr(18 * 32);
  // The report keeps only the 6 steps taken, R, L and four Rs written together as 4R; the U and
  // one R of RULRR3R do not appear.
  EXPECT_EQ(tail, "status: won\nsteps: 6\nfood: 0\nmoves: RL4R\n");
  // Row 2 of the final board, at offset 32, has the hero at the right end of its row.
  EXPECT_EQ(r.out.substr(32, 32), "#    H#" + std::string(24, ' ') + "\n");
}

TEST_F(CliTest, PlayWithoutMovesIsStillPlaying) {
  const CliRun r = Cli({"play", path, "1", "U"});
  EXPECT_EQ(r.code, 0);
  // A lone U takes no step, so the level is still being played with its one food left.
  EXPECT_EQ(r.out.substr(18 * 32), "status: playing\nsteps: 0\nfood: 1\nmoves: \n");
}

TEST_F(CliTest, CheckTellsPlayableLevels) {
  const CliRun r = Cli({"check", path});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("  1  playable    Level 1\n"), std::string::npos);
  EXPECT_NE(r.out.find("  2  UNPLAYABLE  Level 2\n"), std::string::npos);
}

TEST_F(CliTest, CorruptAndMissingFilesFail) {
  std::string bytes = test::ReadAll(path);
  // Overwriting the first '#' of a level-1 row in the saved bytes makes the file fail to load as
  // corrupted data.
  bytes[bytes.find("#H +")] = '-';
  test::WriteAll(dir.File("bad.qbg"), bytes);
  // Three files go in one run. A single failing file makes the code 1, yet the good file is still
  // checked and reported.
  const CliRun r = Cli({"check", path, dir.File("bad.qbg"), dir.File("none.qbg")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("bad.qbg: Corrupted game data"), std::string::npos);
  EXPECT_NE(r.err.find("none.qbg"), std::string::npos);
  EXPECT_NE(r.out.find("Level 2"), std::string::npos);  // the good file is still checked
  EXPECT_EQ(Cli({"show", dir.File("bad.qbg"), "1"}).code, 1);
}

TEST_F(CliTest, UsageErrors) {
  // Each case must exit with 2: no command, an unknown command, a missing level, level 3 of a
  // two-level game, a level that is not a number, level 0, play without moves, and check without
  // files.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"dance"},
      {"show", path},
      {"show", path, "3"},
      {"show", path, "one"},
      {"play", path, "0", "R"},
      {"play", path, "1"},
      {"check"},
  };
  for (const auto& args : cases) EXPECT_EQ(Cli(args).code, 2) << ::testing::PrintToString(args);
  // --help is not an error and lists each command's form.
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("play GAME.qbg LEVEL MOVES"), std::string::npos);
  EXPECT_NE(help.out.find("solve GAME.qbg LEVEL [--max-memory MB]"), std::string::npos);
  EXPECT_NE(help.out.find("verify SOLUTIONS GAMEFOLDER"), std::string::npos);
  EXPECT_NE(help.out.find("build SOURCE GAMEFOLDER"), std::string::npos);
}

TEST_F(CliTest, SolvePrintsTheShortestSolution) {
  const CliRun r = Cli({"solve", path, "2"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "moves: 4R\nsteps: 4\noptimal\n");
  EXPECT_EQ(r.err, "");
  // --stats writes its counts to the error stream only, and --anytime 5 leaves standard output
  // unchanged.
  const CliRun stats = Cli({"solve", path, "2", "--stats", "--anytime", "5"});
  EXPECT_EQ(stats.code, 0) << stats.err;
  EXPECT_EQ(stats.out, "moves: 4R\nsteps: 4\noptimal\n");
  EXPECT_NE(stats.err.find("boards stored: "), std::string::npos);
}

// A level with two "H" cells: the last one read is the hero, the other only blocks. The answer is
// the one the game itself wins with.
TEST_F(CliTest, SolveStartsFromTheHeroTheGameStartsFrom) {
  TMap m;
  std::string text = "Two Heroes\r\n######\r\n#+  +#\r\n# H  #\r\n#   H#\r\n######\r\n";
  // The board text ends with blank lines up to MapRows, so it has its full height before ReadLevel
  // reads it.
  for (int r = 6; r <= MapRows; ++r) text += "\r\n";
  text += "0\r\n";
  TTextReader in(text);
  ASSERT_TRUE(m.ReadLevel(in, false));
  TMapSet g;
  g.SetFolder(dir.Folder());
  g.NewGame("Twins", "Tester", 1);
  g.AddLevelCopy(m);
  g.SaveGame();
  const std::string twins = dir.File("twins.qbg");
  const CliRun r = Cli({"solve", twins, "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(r.out.find("steps: ")), "steps: 5\noptimal\n");
  // The moves sit between "moves: " (7 characters) and the first newline.
  const std::string moves = r.out.substr(7, r.out.find('\n') - 7);
  // Those moves must win in the same 5 steps, which holds only if solve started from the same hero
  // that play uses.
  const CliRun played = Cli({"play", twins, "1", moves});
  EXPECT_NE(played.out.find("status: won\nsteps: 5\n"), std::string::npos) << played.out;
}

// With a holder the answer is a solution line that reads back, checksum and all.
TEST_F(CliTest, SolveWithAHolderPrintsASolutionLine) {
  const CliRun r = Cli({"solve", path, "2", "--holder", "Designer", "--max-states", "100"});
  ASSERT_EQ(r.code, 0) << r.err;
  TTextReader in(r.out);
  TLevSol sol(MaxMoves);
  std::string game;
  int level = 0, stars = 0;
  ASSERT_TRUE(sol.ReadSol(in, true, game, level, stars)) << r.out;
  EXPECT_EQ(game, "Cli Game");
  EXPECT_EQ(level, 2);
  EXPECT_EQ(stars, 2);
  EXPECT_EQ(sol.Name(), "Designer");
  EXPECT_EQ(sol.MovesText(), "4R");
  EXPECT_EQ(r.out.substr(0, 2), "2B");
  std::string rest;
  ASSERT_TRUE(in.ReadLine(rest));
  EXPECT_EQ(rest, "optimal");
  EXPECT_TRUE(in.Eof());  // the line and the word, nothing else
}

TEST_F(CliTest, SolveFailsWhenNoSolutionIsFound) {
  TMapSet g;
  g.SetFolder(dir.Folder());
  g.NewGame("Sealed", "Tester", 1);
  TMap m;
  m.SetName("Blocked");
  // The stone stands between the hero and the food in a one-row corridor; solve must report
  // unsolvable with code 1.
  test::Draw(m, {"#######", "#H*  +#", "#######"});
  g.AddLevelCopy(m);
  g.SaveGame();
  const CliRun none = Cli({"solve", dir.File("sealed.qbg"), "1"});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.out, "unsolvable\n");
  struct {
    std::vector<std::string> options;
    const char* line;
  } const limits[] = {
      {{"--max-steps", "3"},
       "gave up: step limit of 3 steps reached; every solution has at least 4 steps\n"},
      {{"--max-states", "2"}, "gave up: board limit of 2 boards reached"},
      {{"--max-memory", "1", "--max-states", "1"}, "gave up: board limit of 1 boards reached"},
  };
  for (const auto& c : limits) {
    std::vector<std::string> args{"solve", path, "2"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, 3) << c.line;
    // rfind at position 0 checks that the output starts with "gave up: ".
    EXPECT_EQ(r.out.rfind("gave up: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
  }
}

// A room with food all over: far more boards than a search gets through in no time.
TEST_F(CliTest, SolveOutOfTimeGivesUpAndNeverClaimsTheShortest) {
  TMapSet g;
  g.SetFolder(dir.Folder());
  g.NewGame("Big", "Tester", 1);
  TMap m;
  test::Draw(m, {"###############################", "#H   -    +   -     -   +    -#",
                 "#  *  #   -   #  +   #   -   -#", "# +  -#  *  --#   *  #  +  * +#",
                 "#   *##  +   - #  -   #  *   -#", "#-  +  #   *    -  +#   -  +  #",
                 "#  *  -#  +  *  #    - *  #  *#", "#+   - #    -   #  +   -  #   #",
                 "###############################"});
  g.AddLevelCopy(m);
  g.SaveGame();
  // Both time options, given a limit of one microsecond, must give up; 0.000001 is printed as
  // 1e-06.
  for (const char* option : {"--max-seconds", "--anytime"}) {
    const CliRun r = Cli({"solve", dir.File("big.qbg"), "1", option, "0.000001"});
    EXPECT_EQ(r.code, 3) << option;
    EXPECT_NE(r.out.find("gave up: time limit of 1e-06 seconds reached"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("\noptimal"), std::string::npos) << r.out;
    // An anytime search may have found moves before time ran out; if so, they must be marked not
    // proven optimal, just before the gave up line.
    if (r.out.rfind("moves: ", 0) == 0) {
      EXPECT_NE(r.out.find("\nnot proven optimal\ngave up: "), std::string::npos) << r.out;
    }
  }
}

TEST_F(CliTest, SolveUsageErrors) {
  // Each must exit 2. The cases are a missing or non-numeric level, level 3, an option without its
  // value, zero or non-numeric limits, more than 4096 steps, a holder containing '|', the unknown
  // --fast, a negative time and --anytime 0.
  const std::vector<std::vector<std::string>> cases = {
      {"solve", path},
      {"solve", path, "x"},
      {"solve", path, "3"},
      {"solve", path, "1", "--max-states"},
      {"solve", path, "1", "--max-states", "0"},
      {"solve", path, "1", "--max-states", "many"},
      {"solve", path, "1", "--max-steps", "4097"},
      {"solve", path, "1", "--max-steps", "0"},
      {"solve", path, "1", "--holder", "A|B"},
      {"solve", path, "1", "--fast", "1"},
      {"solve", path, "1", "--max-memory", "0"},
      {"solve", path, "1", "--max-memory", "lots"},
      {"solve", path, "1", "--max-seconds", "-1"},
      {"solve", path, "1", "--anytime", "0"},
      {"solve", path, "1", "--anytime"},
  };
  for (const auto& args : cases) EXPECT_EQ(Cli(args).code, 2) << ::testing::PrintToString(args);
}

// A solution line as the game writes it.
std::string SolLine(const std::string& game, int level, const std::string& holder,
                    const std::string& moves, int stars = 2) {
  TLevSol sol(MaxMoves);
  sol.SetName(holder);
  sol.SetMovesText(moves);
  TTextWriter out;
  sol.WriteSol(out, game, level, stars);
  // The written text ends with its line ending, so lines can be joined straight into a file.
  return out.Text();
}

// Replaces the checksum at the end of a solution line.
std::string WithChecksum(std::string line, const std::string& checksum) {
  // Everything after the last blank, including the line ending, is replaced by the new checksum
  // and a fresh CRLF.
  const std::size_t blank = line.rfind(' ');
  return line.substr(0, blank + 1) + checksum + "\r\n";
}

TEST_F(CliTest, VerifyReplaysEverySolution) {
  // A game where the only step brings a rolling stone down on the hero.
  TMapSet trap;
  trap.SetFolder(dir.Folder());
  trap.NewGame("Trap", "Tester", 1);
  TMap m;
  test::Draw(m, {"######", "#*   #", "#*   #", "#H  +#", "#*####", "######"});
  trap.AddLevelCopy(m);
  trap.SaveGame();

  std::string file = "Version 3.00\r\n";
  file += SolLine("Cli Game", 1, "Ann", "2R");
  file += SolLine("Cli Game", 2, "Ann", "2R");
  file += SolLine("Nowhere", 1, "Ann", "R");
  file += SolLine("Cli Game", 3, "Ann", "R");
  file += WithChecksum(SolLine("Cli Game", 1, "Bob", "2R"), "1");
  file += "1B 2 Ann Cli Game 2R 5\r\n";  // no bars
  file += SolLine("Cli Game", 2, "Ann", "4R");
  file += "1B 0 Ann|Cli Game|| 0\r\n";
  file += "\r\n";
  file += "2B 10004 Ann|Cli Game| 0\r\n";
  file += SolLine("Cli Game", 1, "Ann", "3R");
  file += SolLine("Cli Game", 1, "Ann", "L2R");
  file += SolLine("Trap", 1, "Ann", "R", 1);
  test::WriteAll(dir.File("mixed.sox"), file);

  const CliRun r = Cli({"verify", dir.File("mixed.sox"), dir.Folder()});
  // Any failed line makes verify exit 1. The blank line prints nothing, and damaged lines are
  // reported by their line number in the file.
  EXPECT_EQ(r.code, 1);
  // The 11 solutions are the 12 non-blank lines after the version line, less the withdrawal, which
  // counts neither as won nor as failed.
  EXPECT_EQ(r.out,
            "Cli Game, 1, 2 steps, won\n"
            "Cli Game, 2, 2 steps, NOT WON (1 food left after 2 steps)\n"
            "Nowhere, 1, 1 steps, NOT WON (no game file nowhere.qbg)\n"
            "Cli Game, 3, 1 steps, NOT WON (the game has no level 3)\n"
            "line 6: damaged solution line\n"
            "line 7: damaged solution line\n"
            "Cli Game, 2, 4 steps, won\n"
            "line 9: damaged solution line\n"
            "Cli Game, 2, withdraws the solution of 4 steps (nothing to replay)\n"
            "Cli Game, 1, 3 steps, NOT WON (won in 2 steps, not 3)\n"
            "Cli Game, 1, 3 steps, NOT WON (won in 2 steps, not 3)\n"
            "Trap, 1, 1 steps, NOT WON (dead after 1 steps)\n"
            "11 solutions: 2 won, 9 failed\n");
  // The missing game file is also named on the error stream.
  EXPECT_NE(r.err.find("nowhere.qbg"), std::string::npos);
}

TEST_F(CliTest, VerifySucceedsWhenAllWin) {
  const std::string file =
      "Version 3.00\r\n" + SolLine("Cli Game", 2, "Ann", "4R") + SolLine("Cli Game", 1, "Bo", "2R");
  test::WriteAll(dir.File("good.sol"), file);
  const CliRun r = Cli({"verify", dir.File("good.sol"), dir.Folder()});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("2 solutions: 2 won, 0 failed"), std::string::npos);
}

// The shorter solutions go to an update file that the game merges; none, no file.
TEST_F(CliTest, ImproveWritesTheShorterSolutionsAsAnUpdateFile) {
  // RL4R takes 6 steps on level 2, where 4R is enough; 2R on level 1 is already the shortest.
  const std::string file = "Version 3.00\r\n" + SolLine("Cli Game", 2, "Ann", "RL4R") +
                           SolLine("Cli Game", 1, "Bo", "2R") + SolLine("Nowhere", 1, "Ann", "R");
  test::WriteAll(dir.File("old.sol"), file);
  const std::string update = dir.File("new.sox");
  const CliRun r = Cli({"improve", dir.File("old.sol"), dir.Folder(), "--output", update,
                        "--seconds", "30", "--holder", "Cy"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Cli Game, 1, 2 steps: already the shortest\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Cli Game, 2, 6 steps: improved to 4, optimal\n"), std::string::npos);
  EXPECT_NE(r.out.find("Nowhere, 1, 1 steps: no game file\n"), std::string::npos);
  EXPECT_NE(r.out.find("1 of 3 solutions improved, written to " + update), std::string::npos);
  // The update file holds the version line and only the improved solution, now under the --holder
  // name.
  EXPECT_EQ(test::ReadAll(update), "Version 3.00\r\n" + SolLine("Cli Game", 2, "Cy", "4R"));
  EXPECT_EQ(Cli({"verify", update, dir.Folder()}).code, 0);

  test::WriteAll(dir.File("best.sol"), "Version 3.00\r\n" + SolLine("Cli Game", 1, "Bo", "2R"));
  const std::string none = dir.File("none.sox");
  const CliRun nothing = Cli({"improve", dir.File("best.sol"), dir.Folder(), "--output", none});
  EXPECT_EQ(nothing.code, 0);
  EXPECT_NE(nothing.out.find("0 of 1 solutions improved\n"), std::string::npos) << nothing.out;
  // When nothing is improved, no update file is written at all.
  EXPECT_FALSE(std::filesystem::exists(none));
  // Each must exit 2: a missing folder, --seconds 0, a holder containing '|', and --output without
  // a file.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"improve", dir.File("best.sol")},
           {"improve", dir.File("best.sol"), dir.Folder(), "--seconds", "0"},
           {"improve", dir.File("best.sol"), dir.Folder(), "--holder", "A|B"},
           {"improve", dir.File("best.sol"), dir.Folder(), "--output"}}) {
    EXPECT_EQ(Cli(args).code, 2) << ::testing::PrintToString(args);
  }
  // A missing solution file is a failure with code 1, not a usage error.
  EXPECT_EQ(Cli({"improve", dir.File("missing.sol"), dir.Folder()}).code, 1);
}

// Checksums count from version 2.53 on; without a version line the first line is a solution.
TEST_F(CliTest, VerifyTestsChecksumsFromVersion253) {
  const std::string wrong = WithChecksum(SolLine("Cli Game", 1, "Ann", "2R"), "77");
  const struct {
    std::string head;
    int code;
  } cases[] = {{"", 0}, {"Version 2.52\r\n", 0}, {"Version 2.53\r\n", 1}, {"Version 3.00\r\n", 1}};
  for (const auto& c : cases) {
    test::WriteAll(dir.File("v.sox"), c.head + wrong);
    const CliRun r = Cli({"verify", dir.File("v.sox"), dir.Folder()});
    EXPECT_EQ(r.code, c.code) << c.head << r.out;
  }
}

TEST_F(CliTest, VerifyUsageAndMissingFile) {
  EXPECT_EQ(Cli({"verify", dir.File("x.sox")}).code, 2);
  const CliRun r = Cli({"verify", dir.File("none.sox"), dir.Folder()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("none.sox"), std::string::npos);
}

TEST_F(CliTest, BuildWritesTheGameOfASource) {
  test::WriteAll(dir.File("src.lev"),
                 "Game: Garden Test\r\nAuthor: Designer\r\nStars: 3\r\n; two levels\r\n\r\n"
                 "Level: One\r\n|#####|\r\n|#H +#|\r\n|#####|\r\n"
                 "Level: Two\r\n|H+|\r\n");
  const CliRun r = Cli({"build", dir.File("src.lev"), dir.Folder()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The summary shows Stars: 3 as Hard, followed by the level count.
  EXPECT_EQ(r.out, dir.Folder() + "garden_test.qbg: Garden Test (Hard, 2 levels)\n");
  TMapSet g;
  g.LoadGameFile(dir.File("garden_test.qbg"), true, false);
  EXPECT_EQ(g.GameName(), "Garden Test");
  EXPECT_EQ(g.Author(), "Designer");
  EXPECT_EQ(g.Stars(), 3);
  ASSERT_EQ(g.N_Lev(), 2);
  EXPECT_EQ(g.Map(1)->Name(), "One");
  EXPECT_EQ(g.Map(2)->Name(), "Two");
  // Centred: 3 rows of 5 start at row 8, column 14; 1 row of 2 at row 9, column 15.
  EXPECT_EQ(g.Map(1)->HeroPos(), MakePos(9, 15));
  EXPECT_EQ(g.Map(1)->Get(MakePos(8, 14)), Wall);
  EXPECT_EQ(g.Map(1)->Get(MakePos(7, 14)), Empty);
  EXPECT_EQ(g.Map(2)->HeroPos(), MakePos(9, 15));
  EXPECT_EQ(g.Map(2)->Get(MakePos(9, 16)), Food);

  const CliRun bad = Cli({"build", dir.File("none.lev"), dir.Folder()});
  EXPECT_EQ(bad.code, 1);
  test::WriteAll(dir.File("bad.lev"), "Game: Bad\nLevel: A\n|H #|\n");
  const CliRun unplayable = Cli({"build", dir.File("bad.lev"), dir.Folder()});
  EXPECT_EQ(unplayable.code, 1);
  // A board error names the source file and the line of that level's Level line.
  EXPECT_EQ(unplayable.err, dir.File("bad.lev") + ": line 2: level 'A' has no food\n");
  // build without a folder is a usage error.
  EXPECT_EQ(Cli({"build", dir.File("bad.lev")}).code, 2);
}

TEST_F(CliTest, WhatBuildWritesCheckAccepts) {
  // Names next to the ones build refuses: a star inside or after the name, END inside a name.
  test::WriteAll(dir.File("near.lev"),
                 "Game: Star* *Game\nLevel: ENDS\n|H+|\nLevel: THE END\n|H+|\n"
                 "Level: End\n|H+|\n");
  ASSERT_EQ(Cli({"build", dir.File("near.lev"), dir.Folder()}).code, 0);
  const CliRun r = Cli({"check", dir.File("star_game.qbg")});
  EXPECT_EQ(r.code, 0) << r.err;
  // A game without a Stars line reads back as Not Rated, and names that merely come close to the
  // refused ones are kept unchanged.
  EXPECT_NE(r.out.find("Star* *Game (Not Rated, 3 levels)"), std::string::npos) << r.out;
  // A game name starting with '*' and a level named END are both refused with a line number.
  for (const char* source : {"Game: * Star\nLevel: A\n|H+|\n", "Game: S\nLevel: END\n|H+|\n"}) {
    test::WriteAll(dir.File("refused.lev"), source);
    const CliRun refused = Cli({"build", dir.File("refused.lev"), dir.Folder()});
    EXPECT_EQ(refused.code, 1) << source;
    EXPECT_NE(refused.err.find("line "), std::string::npos) << refused.err;
  }
}

TEST_F(CliTest, FilesThatAreNoGameFilesFailWithoutHangingOrAborting) {
  // Opening a named pipe for reading blocks until a writer appears, so the tool must reject it
  // before it reads anything.
  ASSERT_EQ(::mkfifo(dir.File("fifo.qbg").c_str(), 0600), 0);
  // Sparse: gigabytes that take no room.
  const std::string huge = dir.File("huge.qbg");
  test::WriteAll(huge, "");
  // 3LL << 30 is 3 GiB; truncate extends the empty file to that size without writing any data.
  ASSERT_EQ(::truncate(huge.c_str(), 3LL << 30), 0);
  const struct {
    std::vector<std::string> args;
    std::string why;
  } cases[] = {
      {{"check", "/dev/zero"}, "not a regular file"},
      {{"check", dir.File("fifo.qbg")}, "not a regular file"},
      {{"check", huge}, "larger than"},
      {{"show", huge, "1"}, "larger than"},
      {{"verify", "/dev/zero", dir.Folder()}, "not a regular file"},
      {{"verify", huge, dir.Folder()}, "larger than"},
      {{"build", "/dev/zero", dir.Folder()}, "not a regular file"},
      {{"build", dir.File("fifo.qbg"), dir.Folder()}, "not a regular file"},
      {{"build", huge, dir.Folder()}, "larger than"},
      {{"check", dir.File("missing.qbg")}, "No such file or directory"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, 1) << ::testing::PrintToString(c.args);
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
  }
}

// Output that cannot be written, as to a closed pipe.
class BrokenBuffer final : public std::streambuf {
 protected:
  // Every write fails and sets badbit; with badbit enabled as an exception, the stream throws on
  // the first output.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(CliTest, anyFailureEndsInAMessageAndExitCodeOneNeverAnAbort) {
  BrokenBuffer broken;
  std::ostream out(&broken);
  out.exceptions(std::ios::badbit);
  std::ostringstream err;
  // RunCli must catch that exception and report it with its prefix and code 1.
  EXPECT_EQ(RunCli({"show", path, "1"}, out, err), 1);
  EXPECT_EQ(err.str().rfind("quimbo-cli: ", 0), 0u) << err.str();
}

TEST_F(CliTest, VerifyTakesOnlyStepCountsASolutionFileCanHoldAsWithdrawals) {
  const std::string file =
      "Version 3.00\r\n1B 65536 Ann|Cli Game| 0\r\n"
      "1B 99999999999 Ann|Cli Game| 0\r\n1B 65535 Ann|Cli Game| 0\r\n";
  test::WriteAll(dir.File("counts.sox"), file);
  const CliRun r = Cli({"verify", dir.File("counts.sox"), dir.Folder()});
  EXPECT_EQ(r.code, 1);
  // The two damaged lines are the two failures; the withdrawal is left out of the totals.
  EXPECT_EQ(r.out,
            "line 2: damaged solution line\n"
            "line 3: damaged solution line\n"
            "Cli Game, 1, withdraws the solution of 55535 steps (nothing to replay)\n"
            "2 solutions: 0 won, 2 failed\n");
}

TEST(LevelSource, aSourceBuildsTheGameItDescribesWithEachBoardCentred) {
  // The author's surrounding blanks are trimmed, and the non-ASCII byte \xC9 is kept as is.
  const std::string source =
      "Game: Round Trip & Co\nAuthor:  \xC9mile \nStars: 4\n; a comment\n"
      "Level: First\n|#####|\n|#H +#|\n|#####|\n"
      "Level: Every Letter\n|#######|\n|#-*=!+#|\n|#-#-#H#|\n|#######|\n";
  TMapSet game;
  std::string error;
  ASSERT_TRUE(ReadLevelSource(source, game, error)) << error;
  EXPECT_EQ(game.GameName(), "Round Trip & Co");
  EXPECT_EQ(game.Author(), "\xC9mile");
  EXPECT_EQ(game.Stars(), 4);
  ASSERT_EQ(game.N_Lev(), 2);
  EXPECT_EQ(game.Map(1)->Name(), "First");
  EXPECT_EQ(game.Map(2)->Name(), "Every Letter");
  // Three rows of five cells sit in rows 8 to 10 from column 14; four of seven from row 8, col 13.
  struct Cell {
    int level, row, col;
    TCell cell;
  };
  // With a 31 by 18 board, the 3 by 5 board leaves (31 - 5) / 2 = 13 columns and (18 - 3) / 2 = 7
  // rows before it, so it starts at column 14 and row 8. The 4 by 7 board leaves 12 and 7, so it
  // starts at column 13 and row 8. The cells just outside each board are checked to be empty.
  const Cell cells[] = {
      {1, 7, 14, Empty}, {1, 8, 13, Empty}, {1, 8, 14, Wall},  {1, 9, 15, Hero},
      {1, 9, 16, Empty}, {1, 9, 17, Food},  {1, 10, 18, Wall}, {1, 11, 18, Empty},
      {2, 9, 13, Wall},  {2, 9, 14, Grass}, {2, 9, 15, Stone}, {2, 9, 16, Box3},
      {2, 9, 17, Bomb},  {2, 9, 18, Food},  {2, 10, 18, Hero}, {2, 11, 19, Wall},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(game.Map(c.level)->Get(MakePos(c.row, c.col)), c.cell)
        << "level " << c.level << " row " << c.row << " column " << c.col;
  }
}

TEST(LevelSource, aSourceSurvivesBuildWriteBuildByteForByte) {
  const std::string source =
      "Game: Round Trip & Co\nAuthor:  \xC9mile \nStars: 4\n; a comment\n"
      "Level: First\n|#####|\n|#H +#|\n|#####|\n";
  TMapSet game;
  std::string error;
  ASSERT_TRUE(ReadLevelSource(source, game, error)) << error;
  // A second read and write must give the same game text and the same source text, so nothing
  // changes after the first pass.
  const std::string written = WriteLevelSource(game);
  TMapSet back;
  ASSERT_TRUE(ReadLevelSource(written, back, error)) << error << written;
  EXPECT_EQ(back.GameText(), game.GameText());
  EXPECT_EQ(WriteLevelSource(back), written);
  EXPECT_EQ(back.Author(), "\xC9mile");
}

TEST(LevelSource, TellsWhatIsWrongAndWhere) {
  // A row of two cells plus 30 blanks is 32 cells wide, one over the limit.
  const std::string wide = "|H+" + std::string(30, ' ') + "|\n";
  std::string tall = "Game: G\nLevel: A\n|H+|\n";
  for (int i = 0; i < 18; ++i) tall += "|  |\n";
  std::string many = "Game: G\n";
  for (int i = 0; i < 10; ++i) many += "Level: L\n|H+|\n";
  const struct {
    std::string source, message;
  } cases[] = {
      {"", "at the end: no Game line"},
      {"Game: G\n", "at the end: no levels"},
      {"Level: A\n|H+|\n", "line 1: a level before the Game line"},
      {"Stars: 2\n", "line 1: the source must start with the Game line"},
      {"|H+|\n", "line 1: a board row before the first level"},
      {"Game: G\nGame: H\n", "line 2: a second Game line"},
      {"Game: ???\n", "line 1: a game needs a name that makes a file name, without '|'"},
      // Names the game file would read back otherwise: a rating, the end of the level list.
      {"Game: *Star\n", "line 1: a game name cannot start with '*'"},
      {"Game: G\nLevel: A\n|H+|\nLevel:  END \n|H+|\n", "line 4: a level cannot be named 'END'"},
      {"Game: G\nStars: 5\n", "line 2: Stars must be 0 to 4"},
      {"Game: G\nStars: two\n", "line 2: Stars must be 0 to 4"},
      {"Game: G\nColour: red\n", "line 2: unknown line 'Colour: red'"},
      {"Game: G\nLevel: A\n|H+\n", "line 3: a board row needs a closing bar"},
      {"Game: G\nLevel: A\n|H+| x\n", "line 3: text after the closing bar"},
      {"Game: G\nLevel: A\n|H+x|\n", "line 3: unknown cell letter 'x'"},
      {"Game: G\nLevel: A\n" + wide, "line 3: a row wider than 31 cells"},
      {tall, "line 21: more than 18 rows"},
      {many, "line 20: more than 9 levels"},
      {"Game: G\nLevel: A\n|H+|\nAuthor: B\n",
       "line 4: only board rows between bars belong to a level"},
      {"Game: G\nLevel: A\nLevel: B\n|H+|\n", "line 2: level 'A' has no rows"},
      {"Game: G\nLevel: A\n|H #|\n", "line 2: level 'A' has no food"},
      {"Game: G\nLevel: A\n|+ #|\n", "line 2: level 'A' has no hero"},
      {"Game: G\nLevel: A\n|H+H|\n", "line 2: level 'A' has more than one hero"},
      {"Game: G\nLevel: A\n|H*+|\n|   |\n", "line 2: level 'A' has an object over an empty cell"},
  };
  for (const auto& c : cases) {
    TMapSet game;
    std::string error;
    EXPECT_FALSE(ReadLevelSource(c.source, game, error)) << c.source;
    EXPECT_EQ(error, c.message) << c.source;
  }
}

}  // namespace
}  // namespace qb
