#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

struct CliRun {
  int code;
  std::string out, err;
};

CliRun Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMapSet g;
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
  std::string expected = "##########" + std::string(21, ' ') + "\n#H +#" + std::string(26, ' ') +
                         "\n##########" + std::string(21, ' ') + "\n";
  for (int i = 4; i <= 18; ++i) expected += std::string(31, ' ') + "\n";
  EXPECT_EQ(r.out, expected);
}

TEST_F(CliTest, PlayReplaysAndReports) {
  const CliRun r = Cli({"play", path, "2", "RULRR3R"});
  EXPECT_EQ(r.code, 0);
  const std::string tail = r.out.substr(18 * 32);
  EXPECT_EQ(tail, "status: won\nsteps: 6\nfood: 0\nmoves: RL4R\n");
  EXPECT_EQ(r.out.substr(32, 32), "#    H#" + std::string(24, ' ') + "\n");
}

TEST_F(CliTest, PlayWithoutMovesIsStillPlaying) {
  const CliRun r = Cli({"play", path, "1", "U"});
  EXPECT_EQ(r.code, 0);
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
  bytes[bytes.find("#H +")] = '-';
  test::WriteAll(dir.File("bad.qbg"), bytes);
  const CliRun r = Cli({"check", path, dir.File("bad.qbg"), dir.File("none.qbg")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("bad.qbg: Corrupted game data"), std::string::npos);
  EXPECT_NE(r.err.find("none.qbg"), std::string::npos);
  EXPECT_NE(r.out.find("Level 2"), std::string::npos);  // the good file is still checked
  EXPECT_EQ(Cli({"show", dir.File("bad.qbg"), "1"}).code, 1);
}

TEST_F(CliTest, UsageErrors) {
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
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("play GAME.qbg LEVEL MOVES"), std::string::npos);
}

}  // namespace
}  // namespace qb
