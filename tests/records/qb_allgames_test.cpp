/*
 * Tests the catalogue TAllGames builds at start-up from the game files, the solutions file
 * quimbo.sol and the record file quimbo.hof, together with the ranking it derives. Start-up
 * reports its steps through a progress callback. It drops or corrects records that the best
 * solutions do not support, and it collects file errors in StartupErrors instead of stopping.
 * Later calls such as NewSolution, Add_Log, DeletePlayer, DeleteSolution and RenameGame must keep
 * the records, the ranking and the files in step. Records and Ranking flatten the lists into
 * strings, both indexed from 1.
 */
#include "records/qb_allgames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "games/qb_mapset.h"
#include "model/qb_error.h"
#include "records/d_background.h"
#include "records_fixture.h"

namespace qb {
namespace {

using test::MakeSol;
using test::SolLine;

// Gives each record as "level steps game|player". The second number of a record line is left out.
std::vector<std::string> Records(const TAllGames& all) {
  std::vector<std::string> out;
  for (int i = 1; i <= all.Logs().Count(); ++i) {
    const TLog& r = all.Logs().Log(i);
    out.push_back(std::to_string(r.Level) + " " + std::to_string(r.Steps) + " " + r.GameName + "|" +
                  r.Player);
  }
  return out;
}

// Gives each ranked entry as "name levels score". The entry with an empty name gathers the
// unsolved levels.
std::vector<std::string> Ranking(const TAllGames& all) {
  std::vector<std::string> out;
  for (int i = 1; i <= all.ChampCount(); ++i) {
    const TChamp& c = all.Champ(i);
    out.push_back(c.Name() + " " + std::to_string(c.Levels()) + " " + std::to_string(c.Score()));
  }
  return out;
}

// Alpha: 4 levels rated 2, with best solutions of 25 steps by Ann on levels 1 and 2 and of 10
// steps by Bob on level 4. Beta: 2 levels rated 1, level 1 solved by Bob in 3 steps.
class AllGames : public test::RecordsFixture {
 protected:
  AllGames() {
    AddGameFile("Alpha", 4, 2);
    AddGameFile("Beta", 2, 1);
    WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "25R") +
                                SolLine(2, 2, "Ann", "Alpha", "25R") +
                                SolLine(4, 2, "Bob", "Alpha", "10R") +
                                SolLine(1, 1, "Bob", "Beta", "3R"));
  }
  std::vector<std::string> texts;
  // Collects each progress text in the order start-up sends it.
  TProgress progress = [this](const std::string& t) { texts.push_back(t); };
};

// An empty x.sox file causes no start-up error. In the ranking, Ann has Alpha levels 1 and 2 at
// rating 2, giving 4 points. Bob has Alpha 4 and Beta 1, giving 2 plus 1 for 3 points. The unnamed
// entry holds Alpha 3 and Beta 2, also for 3 points.
TEST_F(AllGames, StartUpShowsEachStep) {
  WriteData("x.sox", "");
  TAllGames all(folders, progress);
  EXPECT_EQ(texts, (std::vector<std::string>{"Building game DB...", "Loading solutions...",
                                             "Updating solutions...", "Populating Log DB",
                                             "Cleaning up Log DB", "Populating Hall of Champions",
                                             "Initialization done."}));
  EXPECT_TRUE(all.StartupErrors().empty());
  EXPECT_EQ(Ranking(all), (std::vector<std::string>{"Ann 2 4", "Bob 2 3", " 2 3"}));
}

TEST_F(AllGames, StartUpDropsRecordsTheSolutionsDoNotSupport) {
  const std::string hof =
      "1 9 25 Alpha|Ann\r\n"  // as good as the best: stays
      "1 9 30 Alpha|Cy\r\n"   // worse: stays
      "2 9 20 Alpha|Ann\r\n"  // better than the holder's own best: corrected to 25
      "2 9 20 Alpha|Cy\r\n"   // better than someone else's best: removed
      "3 9 40 Alpha|Ann\r\n"  // level without a best solution: removed
      "5 9 40 Alpha|Ann\r\n"  // level outside the game: removed
      "1 9 40 Gone|Ann\r\n"   // game no longer in the game folder: removed
      "1 9 3 Beta|Bob\r\n";
  // The cleaned list is written back, and the corrected record keeps its second field of 9.
  WriteData("quimbo.hof", hof);
  TAllGames all(folders);
  EXPECT_EQ(Records(all), (std::vector<std::string>{"1 25 Alpha|Ann", "1 30 Alpha|Cy",
                                                    "2 25 Alpha|Ann", "1 3 Beta|Bob"}));
  EXPECT_EQ(ReadData("quimbo.hof"),
            "1 9 25 Alpha|Ann\r\n1 9 30 Alpha|Cy\r\n2 9 25 Alpha|Ann\r\n1 9 3 Beta|Bob\r\n");
}

TEST_F(AllGames, StartUpKeepsTheRecordFileWhenNothingChanged) {
  // A file with nothing to correct must not be rewritten.
  const std::string hof = "1 9 25 ** Alpha|Ann\r\n";  // would lose its mark if rewritten
  WriteData("quimbo.hof", hof);
  TAllGames all(folders);
  EXPECT_EQ(Records(all), (std::vector<std::string>{"1 25 Alpha|Ann"}));
  EXPECT_EQ(ReadData("quimbo.hof"), hof);
}

TEST_F(AllGames, aDamagedRecordLineDropsOnlyItself) {
  // The line with "x" is dropped without an error, and the file is left as it was.
  const std::string text = "1 9 25 Alpha|Ann\r\n1 x 3 Beta|Bob\r\n1 9 3 Beta|Bob\r\n";
  WriteData("quimbo.hof", text);
  TAllGames all(folders, progress);
  EXPECT_TRUE(all.StartupErrors().empty());
  EXPECT_EQ(Records(all), (std::vector<std::string>{"1 25 Alpha|Ann", "1 3 Beta|Bob"}));
  EXPECT_EQ(ReadData("quimbo.hof"), text);  // the clean-up had nothing to change
  EXPECT_EQ(texts.back(), "Initialization done.");
  EXPECT_EQ(all.ChampCount(), 3);
}

TEST_F(AllGames, unreadableRecordFileDoesNotStopStartUp) {
  // A folder under the record file's name makes loading fail. The failure becomes one error text,
  // and start-up goes on with no records.
  std::filesystem::create_directory(folders.Data + "quimbo.hof");
  TAllGames all(folders, progress);
  EXPECT_EQ(all.StartupErrors(), (std::vector<std::string>{"Error in TLogDB.Load()"}));
  EXPECT_EQ(all.Logs().Count(), 0);
  EXPECT_EQ(texts.back(), "Initialization done.");
}

TEST_F(AllGames, unwritableRecordFileDoesNotStopStartUp) {
  WriteData("quimbo.hof", "1 9 40 Gone|Ann\r\n");
  // The failed save is listed by name, and the file keeps its old text.
  BlockRewrite("quimbo.hof");
  TAllGames all(folders);
  EXPECT_EQ(all.StartupErrors(), (std::vector<std::string>{"Error in TLogDB.Save()"}));
  EXPECT_EQ(ReadData("quimbo.hof"), "1 9 40 Gone|Ann\r\n");
  // The list holds what the file holds; the next start cleans it up again.
  EXPECT_EQ(all.Logs().Count(), 1);
}

// A solution of 25 steps does not beat Ann's 25, so nothing changes. One of 24 steps replaces
// hers, sets Improved, PrevSteps and PrevHolder, and rewrites the file with a version line. The
// unnamed entry then holds Alpha 2 to 4 (6 points) and Beta 1 and 2 (2 points): 5 levels and 8
// points.
TEST_F(AllGames, NewSolutionTakesOnlyStrictlyShorterAndRanksAgain) {
  WriteData("quimbo.sol", SolLine(1, 2, "Ann", "Alpha", "25R"));  // no version line
  TAllGames all(folders);
  EXPECT_FALSE(all.NewSolution(MakeSol("Cy", "25L"), "Alpha", 1));
  EXPECT_EQ(ReadData("quimbo.sol"), SolLine(1, 2, "Ann", "Alpha", "25R"));  // not rewritten
  EXPECT_FALSE(all.Improved());
  EXPECT_TRUE(all.NewSolution(MakeSol("Cy", "24L"), "Alpha", 1));
  EXPECT_TRUE(all.Improved());
  EXPECT_EQ(all.PrevSteps(), 25);
  EXPECT_EQ(all.PrevHolder(), "Ann");
  EXPECT_EQ(ReadData("quimbo.sol"), "Version 3.00\r\n" + SolLine(1, 2, "Cy", "Alpha", "24L"));
  EXPECT_EQ(Ranking(all), (std::vector<std::string>{"Cy 1 2", " 5 8"}));
  // A first solution is taken without beating anyone.
  EXPECT_TRUE(all.NewSolution(MakeSol("Di", "7U"), "Beta", 2));
  EXPECT_FALSE(all.Improved());
  EXPECT_EQ(Ranking(all), (std::vector<std::string>{"Cy 1 2", "Di 1 1", " 4 7"}));
}

// The arguments to Add_Log appear in the file as "level, second field, steps, game|player", in
// call order. MaxLevel is the highest level with a record, and BestLog returns the fewest steps
// with the holder. A null game throws InternalError.
TEST_F(AllGames, AddLogRecordsAndRaisesMaxLevel) {
  TAllGames all(folders);
  TGamInfo* alpha = all.Find("Alpha");
  EXPECT_EQ(all.MaxLevel("Alpha", "Ann"), 0);
  all.Add_Log(alpha, "Ann", 2, 60, 30);
  all.Add_Log(alpha, "Ann", 1, 50, 28);
  all.Add_Log(alpha, "Bob", 4, 10, 12);
  EXPECT_EQ(all.MaxLevel("Alpha", "Ann"), 2);
  EXPECT_EQ(all.MaxLevel("Beta", "Ann"), 0);
  EXPECT_EQ(all.StepsOf("Alpha", 2, "Ann"), 30);
  std::string holder;
  EXPECT_EQ(all.BestLog("Alpha", 4, holder), 12);
  EXPECT_EQ(holder, "Bob");
  EXPECT_EQ(ReadData("quimbo.hof"),
            "2 60 30 Alpha|Ann\r\n1 50 28 Alpha|Ann\r\n4 10 12 Alpha|Bob\r\n");
  try {
    all.Add_Log(nullptr, "Ann", 1, 1, 1);
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "g=NIL in TAllGames.Add_Log()!");
  }
}

// Start-up shares its work between two threads where it can: with one thread it must come to
// the same catalogue, records, ranking and players.
TEST_F(AllGames, startUpOnOneThreadGivesWhatTwoThreadsGive) {
  // 12 games of 3 levels each, rated g % 5. Level l of game g is solved in 2 + g + l steps by
  // player (g + l) % 4.
  for (int g = 0; g < 12; ++g) AddGameFile("Game " + std::to_string(g), 3, g % 5);
  std::string sols = "Version 3.00\r\n", hof;
  for (int g = 0; g < 12; ++g) {
    for (int l = 1; l <= 3; ++l) {
      const std::string game = "Game " + std::to_string(g), who = "P" + std::to_string((g + l) % 4);
      sols += SolLine(l, g % 5, who, game, std::to_string(2 + g + l) + "R");
      // One record at the solution's steps, one claiming fewer (removed unless the holder's).
      hof += std::to_string(l) + " 9 " + std::to_string(2 + g + l) + " " + game + "|Q" +
             std::to_string(g % 3) + "\r\n";
      hof += std::to_string(l) + " 9 1 " + game + "|P" + std::to_string(g % 4) + "\r\n";
    }
  }
  const auto startUp = [&](bool secondThread) {
    WriteData("quimbo.sol", sols);
    WriteData("quimbo.hof", hof);
    // The flag is restored at once so that later tests run with two threads again.
    BackgroundThreads() = secondThread;
    TAllGames all(folders);
    BackgroundThreads() = true;
    std::vector<std::string> players;
    all.ListPlayers(players);
    std::vector<std::string> seen = Records(all);
    for (const std::string& p : players) seen.push_back("player " + p);
    for (const std::string& c : Ranking(all)) seen.push_back("champion " + c);
    for (int i = 1; i <= all.Count(); ++i) seen.push_back("game " + all.Game(i).GameName());
    seen.push_back(ReadData("quimbo.hof"));
    return seen;
  };
  const std::vector<std::string> two = startUp(true);
  EXPECT_EQ(startUp(false), two);
  // Guards against both runs agreeing only because both came out empty.
  EXPECT_GT(two.size(), 50u);  // 36 records, 3 players, the champions, 14 games, the file
}

// ListPlayers replaces the vector's content and lists each player once, in order of first record.
// DeletePlayer removes all of that player's records and rewrites the file.
TEST_F(AllGames, PlayersAreListedOnceInRecordOrderAndDeleted) {
  WriteData("quimbo.hof",
            "1 1 30 Alpha|Cy\r\n1 1 25 Alpha|Ann\r\n2 1 25 Alpha|Cy\r\n1 1 3 Beta|Bob\r\n");
  TAllGames all(folders);
  std::vector<std::string> players = {"stale"};
  all.ListPlayers(players);
  EXPECT_EQ(players, (std::vector<std::string>{"Cy", "Ann", "Bob"}));
  all.DeletePlayer("Cy");
  all.ListPlayers(players);
  EXPECT_EQ(players, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(ReadData("quimbo.hof"), "1 1 25 Alpha|Ann\r\n1 1 3 Beta|Bob\r\n");
}

// MarkFinished marks the games where the player holds a record on the last level: Ann's Gamma (1
// of 1), but not Alpha (3 of 4), nor Delta, which has only a solution. ListGames(finished, rating,
// out) replaces out. For Bob the Alpha record on level 4 marks Alpha finished.
TEST_F(AllGames, MarkFinishedAndListGames) {
  AddGameFile("Gamma", 1, 2);
  AddGameFile("Delta", 1, 2);
  WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(3, 2, "Ann", "Alpha", "9R") +
                              SolLine(4, 2, "Ann", "Alpha", "9R") +
                              SolLine(1, 2, "Ann", "Delta", "9R") +
                              SolLine(1, 2, "Ann", "Gamma", "9R"));
  WriteData("quimbo.hof", "3 1 9 Alpha|Ann\r\n1 1 9 Gamma|Ann\r\n4 1 9 Alpha|Bob\r\n");
  TAllGames all(folders);
  std::vector<std::string> games = {"stale"};
  all.MarkFinished("Ann");
  all.ListGames(false, 2, games);
  EXPECT_EQ(games, (std::vector<std::string>{"Alpha", "Delta"}));  // level 3 of 4 is not the end
  all.ListGames(true, 2, games);
  EXPECT_EQ(games, (std::vector<std::string>{"Gamma"}));
  all.ListGames(false, 1, games);
  EXPECT_EQ(games, (std::vector<std::string>{"Beta"}));
  all.MarkFinished("Bob");  // the previous player's marks go
  all.ListGames(true, 2, games);
  EXPECT_EQ(games, (std::vector<std::string>{"Alpha"}));
}

// Alpha level 1 becomes unsolved, so the unnamed entry holds Alpha 1 and 3 (4 points) and Beta 2
// (1 point): 3 levels and 5 points. DeleteLogs with level 0 clears every Alpha record.
TEST_F(AllGames, DeleteSolutionTakesTheLevelsRecordsAlong) {
  WriteData("quimbo.hof", "1 1 25 Alpha|Ann\r\n1 1 30 Alpha|Cy\r\n2 1 25 Alpha|Ann\r\n");
  TAllGames all(folders);
  EXPECT_TRUE(all.DeleteSolution("Alpha", 1));
  EXPECT_EQ(all.Solution("Alpha", 1), nullptr);
  EXPECT_EQ(Records(all), (std::vector<std::string>{"2 25 Alpha|Ann"}));
  EXPECT_EQ(ReadData("quimbo.hof"), "2 1 25 Alpha|Ann\r\n");
  EXPECT_EQ(Ranking(all), (std::vector<std::string>{"Bob 2 3", "Ann 1 2", " 3 5"}));
  all.DeleteLogs("Alpha", 0);
  EXPECT_EQ(all.Logs().Count(), 0);
}

// Records and solutions follow the new name. Renaming onto Beta drops Beta's records and leaves
// one game in the catalogue.
TEST_F(AllGames, RenameGameMovesTheRecords) {
  WriteData("quimbo.hof", "1 1 25 Alpha|Ann\r\n1 1 3 Beta|Bob\r\n");
  TAllGames all(folders);
  EXPECT_TRUE(all.RenameGame("Alpha", "Omega", 3));
  EXPECT_EQ(Records(all), (std::vector<std::string>{"1 25 Omega|Ann", "1 3 Beta|Bob"}));
  EXPECT_EQ(all.Solution("Omega", 1)->Count(), 25);
  // Taking the name of another game: that game's records go with it.
  EXPECT_TRUE(all.RenameGame("Omega", "Beta", 3));
  EXPECT_EQ(Records(all), (std::vector<std::string>{"1 25 Beta|Ann"}));
  EXPECT_EQ(ReadData("quimbo.hof"), "1 1 25 Beta|Ann\r\n");
  EXPECT_EQ(all.Count(), 1);
}

// After the solutions and the game file are saved, a fresh catalogue finds the solution on level 2
// of Epsilon: bit 2, value 4. The level total is 4 + 2 + 2 = 8.
TEST_F(AllGames, SavedGameComesBackWithItsSolutions) {
  TAllGames all(folders);
  TMapSet edited;
  test::MakeGame(edited, "Epsilon", 2, 3);
  const TLevSol sol = MakeSol("Ann", "2R");
  edited.Put_Sol(&sol, 2);
  all.AddGame(edited);
  ASSERT_TRUE(all.SaveSolutions());
  edited.SetFolder(folders.Games);
  edited.SaveGame();
  TAllGames again(folders);
  EXPECT_EQ(again.SolvedSet("Epsilon"), 1u << 2);
  EXPECT_EQ(again.LevelTotal(), 8);
}

}  // namespace
}  // namespace qb
