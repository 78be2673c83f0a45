#include "results/qb_fullgame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "model/d_text.h"
#include "model/qb_error.h"
#include "support/file_faults.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

// "Corridors": three corridor levels, level i won by 2i steps right. Best solutions of Bob: level
// 1 in 2 steps, level 3 in 6 steps.
class FullGameTest : public ::testing::Test {
 protected:
  FullGameTest() {
    folders.Program = dir.Folder();
    folders.Data = dir.Folder() + "data/";
    folders.Games = dir.Folder() + "games/";
    std::filesystem::create_directories(folders.Data);
    std::filesystem::create_directories(folders.Games);
    TMapSet g;
    g.SetFolder(folders.Games);
    test::MakeGame(g, "Corridors", 3);
    g.SaveGame();
    WriteSolutions({{1, "2R"}, {3, "6R"}});
  }

  static TLevSol Sol(const std::string& holder, const std::string& moves) {
    TLevSol s;
    s.SetName(holder);
    s.SetMovesText(moves);
    return s;
  }
  void WriteSolutions(const std::vector<std::pair<int, std::string>>& levels) const {
    TTextWriter out;
    out.WriteLine("Version 3.00");
    for (const auto& [level, moves] : levels)
      Sol("Bob", moves).WriteSol(out, "Corridors", level, 2);
    test::WriteAll(folders.Data + "quimbo.sol", out.Text());
  }
  // Ann's game at level 1, in the editor when asked.
  static void Open(TFullGame& game, bool editor = false) {
    game.SetPlayer("Ann");
    game.Load("Corridors", 1, true);
    if (editor) game.Enter_Editor();
  }
  // An edit of level 1's cells, committed: its solution no longer fits.
  static void EditLevelOne(TFullGame& game) {
    game.Put(MakePos(1, 1), Grass);
    game.Commit_Edits();
  }
  // The identity and bytes of a data file: a rewrite changes the first even with equal bytes.
  std::string Fingerprint(const std::string& file) const {
    struct stat info {};
    if (::stat((folders.Data + file).c_str(), &info) != 0) return "missing";
    return std::to_string(info.st_ino) + ":" + test::ReadAll(folders.Data + file);
  }

  test::TempDir dir;
  TFolders folders;
};

TEST_F(FullGameTest, aMoveAfterRestartingAShownSolutionMakesTheNextWinCount) {
  TFullGame game(folders);
  Open(game);
  ASSERT_TRUE(game.Replay_Level(true));
  ASSERT_EQ(game.Status(), gsOver);
  EXPECT_EQ(game.Catalogue().StepsOf("Corridors", 1, "Ann"), 0);  // a shown win earns nothing
  game.Set_Level(1);
  EXPECT_TRUE(game.Shown());  // restarting alone is not a fresh attempt
  game.Move_Hero(Right, 1);
  EXPECT_FALSE(game.Shown());
  game.Move_Hero(Right, 1);
  ASSERT_EQ(game.Status(), gsOver);
  EXPECT_EQ(game.Catalogue().StepsOf("Corridors", 1, "Ann"), 2);
  EXPECT_EQ(game.Max_Level(), 1);
}

TEST_F(FullGameTest, savingAnUnchangedGameLeavesSolutionsAndRecordsUntouched) {
  test::WriteAll(folders.Data + "quimbo.hof", "1 5 2 Corridors|Ann\r\n3 9 6 Corridors|Bob\r\n");
  TFullGame game(folders);
  Open(game, true);
  const std::string sol = Fingerprint("quimbo.sol"), hof = Fingerprint("quimbo.hof");
  game.Save();
  EXPECT_EQ(Fingerprint("quimbo.sol"), sol);
  EXPECT_EQ(Fingerprint("quimbo.hof"), hof);
  EXPECT_EQ(game.Catalogue().Logs().Count(), 2);
  // An edit of a solved level's cells does change them.
  EditLevelOne(game);
  game.Save();
  EXPECT_NE(Fingerprint("quimbo.sol"), sol);
  EXPECT_EQ(game.Catalogue().Solution("Corridors", 1), nullptr);
  EXPECT_EQ(test::ReadAll(folders.Data + "quimbo.hof"), "");  // no record of the game is left
}

TEST_F(FullGameTest, playAllStopsAtTheFirstLosingSolutionAndNeverReplaysALevelTwice) {
  WriteSolutions({{1, "2R"}, {2, "R"}, {3, "6R"}});  // level 2's moves eat nothing
  TFullGame game(folders);
  game.SetPlayer("Ann");
  EXPECT_EQ(game.Play_All(), 1);
  EXPECT_EQ(game.Level(), 2);
  EXPECT_EQ(game.Status(), gsPlay);  // the failing level stays on the board
  EXPECT_FALSE(game.Playing_All());
  // Level 1 is not replayed again: the count stays.
  EXPECT_EQ(game.Play_All(), 1);
  EXPECT_EQ(game.Level(), 2);
  game.Catalogue().Find("Corridors")->Put_Sol(Sol("Bob", "4R"), 2);
  EXPECT_EQ(game.Play_All(), 3);  // levels 2 and 3, counted on from the first run
  EXPECT_EQ(game.Play_All(), 3);
}

TEST_F(FullGameTest, aSolutionFileThatCannotBeSavedMakesTheEditorsSaveAnError) {
  test::WriteAll(folders.Data + "quimbo.hof", "1 5 2 Corridors|Ann\r\n");
  TFullGame game(folders);
  Open(game, true);
  EditLevelOne(game);
  const std::string sol = Fingerprint("quimbo.sol");
  {
    test::FileFaults faults;
    faults.FailRenameOnto("quimbo.sol");
    try {
      game.Save();
      FAIL() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), errWriteGame);
    }
  }
  EXPECT_EQ(Fingerprint("quimbo.sol"), sol);
  // The catalogue holds what the file holds, and the players' records stay with it.
  ASSERT_NE(game.Catalogue().Solution("Corridors", 1), nullptr);
  EXPECT_EQ(game.Catalogue().Logs().Count(), 1);
}

TEST_F(FullGameTest, aWinWhoseResultsCannotBeSavedIsAnErrorAndSavesWhatItCan) {
  WriteSolutions({{1, "3R"}});  // a detour: the player's 2 steps are a new best solution
  TFullGame game(folders);
  Open(game);
  std::optional<test::FileFaults> faults(std::in_place);
  faults->FailRenameOnto("quimbo.hof");
  EXPECT_THROW(game.Move_Hero(Right, 2), InternalError);
  faults.reset();
  EXPECT_FALSE(game.Busy());
  EXPECT_EQ(game.Catalogue().StepsOf("Corridors", 1, "Ann"), 0);
  // The solution still went into the solution file.
  TGameDB db(folders);
  ASSERT_NE(db.Solution("Corridors", 1), nullptr);
  EXPECT_EQ(db.Solution("Corridors", 1)->Count(), 2);
}

// A rename whose save failed once, after the catalogue had taken the new name, is saved whole the
// next time: before, the solutions stayed under the old name in the file and were lost.
TEST_F(FullGameTest, aRenameSavedAgainAfterAFailureMovesTheSolutionsAndTheOldFile) {
  test::WriteAll(folders.Data + "quimbo.hof", "1 5 2 Corridors|Ann\r\n");
  TFullGame game(folders);
  Open(game, true);
  ASSERT_TRUE(game.Rename("Lanes", 2));
  for (const char* blocked : {"quimbo.hof", "quimbo.sol"}) {
    test::FileFaults faults;
    faults.FailRenameOnto(blocked);
    EXPECT_THROW(game.Save(), std::exception) << blocked;
  }
  game.Save();
  const TAllGames again(folders);
  EXPECT_EQ(again.Find("Corridors"), nullptr);
  EXPECT_NE(again.Solution("Lanes", 1), nullptr);
  EXPECT_NE(again.Solution("Lanes", 3), nullptr);
  EXPECT_EQ(again.Logs().Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(folders.Games + "corridors.qbg"));
}

// The old file of a renamed game that cannot be removed would bring the game back under its old
// name: the save is an error, and the next one removes it.
TEST_F(FullGameTest, anOldGameFileThatCannotBeRemovedFailsTheSaveOfARename) {
  TFullGame game(folders);
  Open(game, true);
  ASSERT_TRUE(game.Rename("Lanes", 2));
  {
    test::FileFaults faults;
    faults.FailRemoveOf("corridors.qbg");
    try {
      game.Save();
      FAIL() << "a save that left the old file reported as done";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), errWriteGame);
    }
  }
  EXPECT_TRUE(std::filesystem::exists(folders.Games + "corridors.qbg"));
  game.Save();
  EXPECT_FALSE(std::filesystem::exists(folders.Games + "corridors.qbg"));
  const TAllGames again(folders);
  EXPECT_EQ(again.Find("Corridors"), nullptr);
  EXPECT_NE(again.Solution("Lanes", 1), nullptr);
}

}  // namespace
}  // namespace qb
