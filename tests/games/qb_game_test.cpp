/*
 * Checks TGame through whole sessions: playing a level, taking a step back, snapshots, stored and
 * replayed solutions, editing, and the saved progress file "quimbo.sav". The fixture points the
 * data, game and program folders at one temporary directory, which holds a four-level game
 * "Corridors" and a two-level game "Extra". A game is started by setting the player, loading the
 * levels and then setting a level, in that order. WriteSaved writes a chosen set of saved records,
 * so the Find_Saved tests start from a known file.
 */
#include "games/qb_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "games/qb_names.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "support/file_faults.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

class GameTest : public ::testing::Test {
 protected:
  // Both games are written before any test builds a TGame, so Load_Levels and Merge can find them
  // by name.
  void SetUp() override {
    folders.Data = dir.Folder();
    folders.Games = dir.Folder();
    folders.Program = dir.Folder();
    TMapSet g;
    g.SetFolder(dir.Folder());
    test::MakeGame(g, "Corridors", 4);
    g.SaveGame();
    test::MakeGame(g, "Extra", 2, 1);
    g.SaveGame();
  }

  // A game at the given level, as the player "Ann".
  void Start(TGame& game, int level = 1) {
    game.SetPlayer("Ann");
    game.Load_Levels("Corridors", true);
    game.Set_Level(level);
  }

  // A solution record owned by the given player, with moves written in the same text form that
  // MovesText returns, such as "2R".
  TLevSol Record(const std::string& player, const std::string& moves) {
    TLevSol s;
    s.SetName(player);
    s.SetMovesText(moves);
    return s;
  }

  // Records are written in the order given, which lets the tests check which ones Find_Saved keeps
  // and in what order.
  void WriteSaved(const std::vector<std::tuple<std::string, std::string, int, std::string>>& recs) {
    TTextWriter out;
    for (const auto& [player, game, level, moves] : recs) {
      Record(player, moves).WriteSol(out, game, level, 2);
    }
    test::WriteAll(dir.File("quimbo.sav"), out.Text());
  }

  test::TempDir dir;
  TFolders folders;
};

// A new TGame counts as busy and modified until a level starts. Level 1 opens ready, with one
// piece of food and nothing to step back to.
TEST_F(GameTest, StartsBusyUntilALevelStarts) {
  TGame game(folders);
  EXPECT_TRUE(game.Busy());
  EXPECT_TRUE(game.Modified());
  Start(game);
  EXPECT_FALSE(game.Busy());
  EXPECT_FALSE(game.Can_Step_Back());
  EXPECT_FALSE(game.Has_Snapshot());
  EXPECT_EQ(game.Status(), gsReady);
  EXPECT_EQ(game.Name(), "Level 1");
  EXPECT_EQ(game.N_Food(), 1);
}

// The three steps of one Move_Hero are undone together: Steps drops from 3 to 0, the hero returns
// to (2, 2), and the solution is emptied.
TEST_F(GameTest, MoveHeroIsOneStepBackUnit) {
  TGame game(folders);
  Start(game, 3);
  game.Move_Hero(Right, 3);
  EXPECT_EQ(game.Steps(), 3);
  EXPECT_TRUE(game.Can_Step_Back());
  game.Step_Back();
  EXPECT_EQ(game.Steps(), 0);
  EXPECT_EQ(game.HeroPos(), MakePos(2, 2));
  EXPECT_EQ(game.Sol().Count(), 0);
  EXPECT_FALSE(game.Can_Step_Back());
  EXPECT_EQ(game.Status(), gsPlay);
}

// While busy, a move changes nothing and leaves no step to take back.
TEST_F(GameTest, MoveHeroWhileBusyDoesNothing) {
  TGame game(folders);
  Start(game);
  game.Set_Busy(true);
  game.Move_Hero(Right, 1);
  EXPECT_EQ(game.Steps(), 0);
  EXPECT_FALSE(game.Can_Step_Back());
}

// A game whose board fails in the middle of a move, as a window whose redraw throws.
class FailingMoveGame final : public TGame {
 public:
  using TGame::TGame;
  // Throws before the cell is drawn, so the move stops part way through.
  void Put(TPos p, TCell c) override {
    if (FailOnPut) throw std::runtime_error("the window failed");
    TGame::Put(p, c);
  }
  bool FailOnPut = false;
};

// Even a move ended by an exception clears Busy, so the game accepts the next move after the level
// is set again.
TEST_F(GameTest, aMoveEndedByAnExceptionLeavesTheGameReadyForTheNext) {
  FailingMoveGame game(folders);
  Start(game);
  game.FailOnPut = true;
  EXPECT_THROW(game.Move_Hero(Right, 1), std::runtime_error);
  EXPECT_FALSE(game.Busy());
  game.FailOnPut = false;
  game.Restart();
  game.Set_Level(1);
  game.Move_Hero(Right, 1);
  EXPECT_EQ(game.Steps(), 1);
}

// The same snapshot can be restored more than once; both rounds return to 2 steps, the hero at (2,
// 4) and 2 pieces of food.
TEST_F(GameTest, SnapshotsCanBeRestoredAgain) {
  TGame game(folders);
  Start(game, 3);
  game.Move_Hero(Right, 2);
  game.Take_Snapshot();
  for (int i = 0; i < 2; ++i) {
    game.Move_Hero(Right, 2);
    game.Restore_Snapshot();
    EXPECT_EQ(game.Steps(), 2);
    EXPECT_EQ(game.HeroPos(), MakePos(2, 4));
    EXPECT_EQ(game.N_Food(), 2);
  }
  EXPECT_TRUE(game.Has_Snapshot());
}

// Setting the level again, even the same level, drops both the snapshot and the step back.
TEST_F(GameTest, RestartingALevelForgetsStepBackAndSnapshot) {
  TGame game(folders);
  Start(game, 2);
  game.Move_Hero(Right, 1);
  game.Take_Snapshot();
  game.Set_Level(2);
  EXPECT_FALSE(game.Has_Snapshot());
  EXPECT_FALSE(game.Can_Step_Back());
  EXPECT_EQ(game.Steps(), 0);
}

// Level 2 is won by 4 steps right, stored as "4R". Replay_Level(true) answers false while nothing
// is stored.
TEST_F(GameTest, ReplayStoredSolution) {
  TGame game(folders);
  Start(game, 2);
  EXPECT_FALSE(game.Replay_Level(true));  // no solution stored yet
  game.Move_Hero(Right, 4);
  ASSERT_TRUE(game.IsWon());
  game.Store_Solution();
  game.Set_Level(2);
  EXPECT_TRUE(game.Replay_Level(true));
  EXPECT_TRUE(game.IsWon());
  EXPECT_EQ(game.Sol().MovesText(), "4R");
}

// Replaying the player's own moves that do not win leaves the game in play and takes a snapshot at
// the end of the replay.
TEST_F(GameTest, ReplayOfOwnMovesThatDoNotWinTakesASnapshot) {
  TGame game(folders);
  Start(game, 2);
  game.Move_Hero(Right, 2);
  EXPECT_TRUE(game.Replay_Level(false));
  EXPECT_EQ(game.Status(), gsPlay);
  EXPECT_TRUE(game.Has_Snapshot());
  EXPECT_EQ(game.Steps(), 2);
}

// In the editor, SetStatus refuses with or without its second argument, and leaving the editor
// brings the game back to ready.
TEST_F(GameTest, EditorRefusesStatusRequests) {
  TGame game(folders);
  Start(game, 2);
  game.Enter_Editor();
  EXPECT_TRUE(game.Editing());
  EXPECT_FALSE(game.Modified());
  EXPECT_FALSE(game.SetStatus(gsReady));
  EXPECT_FALSE(game.SetStatus(gsReady, true));
  EXPECT_EQ(game.Name(), "Level 2");
  game.Leave_Editor();
  EXPECT_EQ(game.Status(), gsReady);
}

// A new level name commits without dropping the stored solution. A changed cell drops the solution
// when Go_Level commits it.
TEST_F(GameTest, CommitOfChangedCellsDropsTheSolutionButANewNameDoesNot) {
  TGame game(folders);
  Start(game, 1);
  game.Move_Hero(Right, 2);
  game.Store_Solution();
  game.Enter_Editor();
  ASSERT_TRUE(game.Set_Level_Name("Renamed"));
  game.Commit_Edits();
  EXPECT_NE(game.Levels().Sol(1), nullptr);
  EXPECT_EQ(game.LevelName(1), "Renamed");
  EXPECT_TRUE(game.Modified());
  game.Put(MakePos(5, 5), Wall);
  game.Go_Level(2);  // commits first
  EXPECT_EQ(game.Levels().Sol(1), nullptr);
  EXPECT_EQ(game.Levels().Map(1)->Get(MakePos(5, 5)), Wall);
}

// Deleting level 2 of 4 leaves 3 levels, with the former level 3 now at position 2. Deleting the
// last of those three moves to the new last level, position 2, which is still "Level 3".
TEST_F(GameTest, DeleteLevelKeepsTheNextOrTheNewLast) {
  TGame game(folders);
  Start(game, 2);
  game.Enter_Editor();
  game.Delete_Level();
  EXPECT_EQ(game.N_Lev(), 3);
  EXPECT_EQ(game.Level(), 2);
  EXPECT_EQ(game.Name(), "Level 3");
  game.Go_Level(3);
  game.Delete_Level();
  EXPECT_EQ(game.Level(), 2);
  EXPECT_EQ(game.Name(), "Level 3");
}

// Swap(4) from level 1 carries the board's map to position 4, and position 1 now holds the former
// level 4. Swapping a level with itself throws InternalError.
TEST_F(GameTest, SwapKeepsTheMapOnTheBoard) {
  TGame game(folders);
  Start(game, 1);
  game.Enter_Editor();
  game.Swap(4);
  EXPECT_EQ(game.Level(), 4);
  EXPECT_EQ(game.Name(), "Level 1");
  EXPECT_EQ(game.LevelName(1), "Level 4");
  EXPECT_THROW(game.Swap(4), InternalError);
}

// Copy_Last_Level changes only the board at once; the stored level 3 keeps its 3 pieces of food
// until Commit_Edits.
TEST_F(GameTest, CopyLastLevelChangesTheStoredLevelOnlyOnCommit) {
  TGame game(folders);
  Start(game, 3);
  game.Enter_Editor();
  game.Copy_Last_Level();
  EXPECT_EQ(game.N_Food(), 2);
  EXPECT_EQ(game.Levels().Map(3)->N_Food(), 3);
  game.Commit_Edits();
  EXPECT_EQ(game.Levels().Map(3)->N_Food(), 2);
}

// Merging at level 2 puts Extra's 2 levels after it: 4 + 2 = 6 levels, with the first merged level
// current. Replacing leaves Extra's 2 levels under the name Corridors.
TEST_F(GameTest, MergeAppendsAfterTheCurrentLevelOrReplaces) {
  TGame game(folders);
  Start(game, 2);
  game.Enter_Editor();
  game.Merge("Extra", false);
  EXPECT_EQ(game.N_Lev(), 6);
  EXPECT_EQ(game.Level(), 3);
  game.Merge("Extra", true);
  EXPECT_EQ(game.N_Lev(), 2);
  EXPECT_EQ(game.Level(), 1);
  EXPECT_EQ(game.GameName(), "Corridors");
}

// The name is trimmed, its leading stars are dropped and '|' becomes '!'. The current player
// becomes the author, and the game opens with no level in the editor.
TEST_F(GameTest, NewGameStartsEmptyInTheEditor) {
  TGame game(folders);
  game.SetPlayer("Ann");
  game.New_Game("  **Fresh|Game\t", 3);
  EXPECT_EQ(game.GameName(), "Fresh!Game");
  EXPECT_EQ(game.Author(), "Ann");
  EXPECT_EQ(game.Stars(), 3);
  EXPECT_EQ(game.N_Lev(), 0);
  EXPECT_EQ(game.Level(), 0);
  EXPECT_TRUE(game.Editing());
  EXPECT_EQ(game.Status(), gsNone);
  EXPECT_FALSE(game.TestFlag(flReadOnly));
  game.Append_Level(" END ");  // would end the level list: the level gets no name
  // The line end and the blanks are trimmed, giving the name "First".
  game.Append_Level(" First\r\n");
  EXPECT_EQ(game.N_Lev(), 2);
  EXPECT_EQ(game.LevelName(1), "");
  EXPECT_EQ(game.LevelName(2), "First");
}

// " * Star Struck " is cleaned to "Star Struck" and the game reloads under that name with its 4
// levels. "END" is refused as a level name, and the level keeps its old name.
TEST_F(GameTest, NamesSurviveTheirOwnSaveAndReload) {
  TGame game(folders);
  Start(game, 1);
  game.Enter_Editor();
  game.Set_Game_Name(" * Star Struck ", 2);
  EXPECT_FALSE(game.Set_Level_Name("END"));
  EXPECT_EQ(game.Name(), "Level 1");
  game.Write_Game();
  TGame back(folders);
  back.Load_Levels("Star Struck", true);
  EXPECT_EQ(back.GameName(), "Star Struck");
  EXPECT_EQ(back.N_Lev(), 4);
}

// Level 0 outside the editor empties the board, and level 5 of a four-level game throws
// InternalError.
TEST_F(GameTest, SetLevelZeroOutsideTheEditorLeavesAnEmptyBoard) {
  TGame game(folders);
  Start(game, 1);
  game.Set_Level(0);
  EXPECT_EQ(game.Status(), gsNone);
  EXPECT_EQ(game.HeroPos(), 0);
  EXPECT_THROW(game.Set_Level(5), InternalError);
}

// Finding the saved progress returns level 3 and consumes the record. The file then holds nothing
// and is removed, and no "quimbo.sav-" is left behind.
TEST_F(GameTest, SavedProgressRoundTrip) {
  TGame game(folders);
  Start(game, 3);
  game.Move_Hero(Right, 2);
  game.Save_Progress();
  TLevSol moves;
  EXPECT_EQ(game.Find_Saved(moves, 9), 3);
  EXPECT_EQ(moves.MovesText(), "2R");
  EXPECT_EQ(moves.Name(), "Ann");
  EXPECT_FALSE(std::filesystem::exists(dir.File("quimbo.sav")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("quimbo.sav-")));
}

// Names with a byte above 127 or a '!' must match their own records after being read back. A
// look-up by a player with nothing saved rewrites the file byte for byte, and Émile's 2 right then
// 1 left comes back as "2RL".
TEST_F(GameTest, savedProgressOfOthersSurvivesEveryLookUpByteForByte) {
  TGame game(folders);
  for (const char* player : {"Ann", "Bob Lee", "\xC9mile", "A!B"}) {
    game.SetPlayer(player);
    game.Load_Levels("Corridors", true);
    game.Set_Level(3);
    game.Move_Hero(Right, 2);
    game.Move_Hero(Left, 1);
    game.Save_Progress();
  }
  const std::string saved = test::ReadAll(dir.File("quimbo.sav"));
  // A player with nothing saved reads the file and writes back every record of the others.
  game.SetPlayer("Nobody");
  TLevSol moves;
  EXPECT_EQ(game.Find_Saved(moves, 9), 0);
  EXPECT_EQ(test::ReadAll(dir.File("quimbo.sav")), saved);
  game.SetPlayer("\xC9mile");
  EXPECT_EQ(game.Find_Saved(moves, 9), 3);
  EXPECT_EQ(moves.MovesText(), "2RL");
  EXPECT_EQ(moves.Name(), "\xC9mile");
}

// Ann's records for Corridors are levels 2, 3 and 5; 5 is above the limit 4, so level 3 is the
// last acceptable one. All of Ann's Corridors records are removed, while her record for Other and
// the other players' records stay in order.
TEST_F(GameTest, FindSavedTakesTheLastAcceptableAndConsumesAllOfThisPlayer) {
  WriteSaved({{"Bob", "Corridors", 1, "R"},
              {"Ann", "Corridors", 2, "U"},
              {"Ann", "Other", 1, "D"},
              {"Ann", "Corridors", 3, "2L"},
              {"Ann", "Corridors", 5, "3L"},
              {"Cy", "Corridors", 4, "R"}});
  TGame game(folders);
  Start(game);
  TLevSol moves;
  EXPECT_EQ(game.Find_Saved(moves, 4), 3);
  EXPECT_EQ(moves.MovesText(), "2L");
  TTextWriter expected;
  Record("Bob", "R").WriteSol(expected, "Corridors", 1, 2);
  Record("Ann", "D").WriteSol(expected, "Other", 1, 2);
  Record("Cy", "R").WriteSol(expected, "Corridors", 4, 2);
  EXPECT_EQ(test::ReadAll(dir.File("quimbo.sav")), expected.Text());
  EXPECT_FALSE(std::filesystem::exists(dir.File("quimbo.sav-")));
}

// A record above the limit still counts as consumed: the answer is 0 and the emptied file is
// removed. A second call with no file at all also answers 0.
TEST_F(GameTest, FindSavedAboveTheLimitStillConsumes) {
  WriteSaved({{"Ann", "Corridors", 5, "R"}});
  TGame game(folders);
  Start(game);
  TLevSol moves;
  EXPECT_EQ(game.Find_Saved(moves, 3), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("quimbo.sav")));
  EXPECT_EQ(game.Find_Saved(moves, 3), 0);  // no file at all
}

// room takes the values 0, 7, …, 56, nine full-disk cases. Each save throws IoError and leaves the
// file byte-identical. The final save succeeds, and once Ann's record is consumed Bob's file is as
// before.
TEST_F(GameTest, aSaveOnAFullDiskLeavesTheSavedProgressAsItWas) {
  WriteSaved({{"Bob", "Corridors", 2, "R"}});
  const std::string before = test::ReadAll(dir.File("quimbo.sav"));
  TGame game(folders);
  Start(game, 3);
  game.Move_Hero(Right, 2);
  for (std::size_t room = 0; room < 60; room += 7) {
    test::FileFaults faults;
    faults.FillDiskAfter(room);
    EXPECT_THROW(game.Save_Progress(), IoError) << room;
    EXPECT_EQ(test::ReadAll(dir.File("quimbo.sav")), before) << room;
  }
  game.Save_Progress();
  TLevSol moves;
  EXPECT_EQ(game.Find_Saved(moves, 9), 3);
  EXPECT_EQ(moves.MovesText(), "2R");
  EXPECT_EQ(test::ReadAll(dir.File("quimbo.sav")), before);  // Bob's stays
}

// The half record is dropped along with Ann's consumed one, so the file ends as the whole record
// alone.
TEST_F(GameTest, aRecordCutShortByAnEarlierFailureDoesNotSwallowTheNextSave) {
  WriteSaved({{"Bob", "Corridors", 2, "R"}});
  const std::string whole = test::ReadAll(dir.File("quimbo.sav"));
  // What an append cut short by a full disk left: half a record without its line end.
  test::WriteAll(dir.File("quimbo.sav"), whole + "3B 2 Ann|Corri");
  TGame game(folders);
  Start(game, 4);
  game.Move_Hero(Right, 1);
  game.Save_Progress();
  TLevSol moves;
  EXPECT_EQ(game.Find_Saved(moves, 9), 4);
  EXPECT_EQ(moves.MovesText(), "R");
  EXPECT_EQ(test::ReadAll(dir.File("quimbo.sav")), whole);  // the damaged half is gone too
}

// The first character of a record is its level digit. '0', '/', 0x19 and ' ' all come before '1',
// so each record is dropped, the level stays 2 and the emptied file is removed.
TEST_F(GameTest, aSavedRecordWithALevelDigitBelowOneIsDropped) {
  TGame game(folders);
  Start(game, 2);
  for (const char digit : {'0', '/', '\x19', ' '}) {
    TTextWriter out;
    Record("Ann", "R").WriteSol(out, "Corridors", 1, 2);
    std::string line = out.Text();
    line[0] = digit;
    test::WriteAll(dir.File("quimbo.sav"), line);
    TLevSol moves;
    EXPECT_EQ(game.Find_Saved(moves, 9), 0) << int(digit);
    EXPECT_EQ(game.Level(), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("quimbo.sav")));
  }
}

// CleanName trims, turns '|' into '!' and a control byte into a blank. CleanGameName also drops
// leading stars and blanks, and CleanLevelName refuses "END" after trimming but keeps "ENDS".
TEST(Names, Cleaning) {
  EXPECT_EQ(CleanName("\t a|b \r\n"), "a!b");
  EXPECT_EQ(CleanName("in\x01side"), "in side");
  EXPECT_EQ(CleanGameName("*** * Stars"), "Stars");
  EXPECT_FALSE(CleanLevelName(" END\t").has_value());
  EXPECT_EQ(CleanLevelName("ENDS").value_or("?"), "ENDS");
}

TEST(Names, cleaningTwiceGivesTheSameName) {
  // Names read back from a file are cleaned again: a second cleaning that changes a name turns
  // one player's records into another's.
  std::vector<std::string> names = {"Ann\x7f",
                                    "\x7f"
                                    "Ann",
                                    "Ann\x7f\x01",
                                    "A\x7f B",
                                    "Ann \x7f",
                                    "*\x7f*Game",
                                    "\x7f* Game|",
                                    "**  *X\t"};
  // Every byte value is tried at the start, at the end and inside a name, and after a star.
  for (int c = 0; c < 256; ++c) {
    const std::string ch(1, static_cast<char>(c));
    for (const std::string& n : {ch + "Ann", "Ann" + ch, "A" + ch + "n", "*" + ch + "G"}) {
      names.push_back(n);
    }
  }
  for (const std::string& n : names) {
    const std::string once = CleanName(n), game = CleanGameName(n);
    EXPECT_EQ(CleanName(once), once) << n;
    EXPECT_EQ(CleanGameName(game), game) << n;
    EXPECT_TRUE(IsCleanName(once)) << n;
    EXPECT_TRUE(IsCleanGameName(game)) << n;
  }
  // A trailing DEL byte is removed, not turned into a blank.
  EXPECT_EQ(CleanName("Ann\x7f"), "Ann");
}

// For each name, the check must agree with whether cleaning leaves the name unchanged.
TEST(Names, CleanNamesAreRecognisedWithoutCopying) {
  for (const char* name :
       {"", "Ann", " Ann", "Ann ", "A|B", "A\tB", "*Star", "Star*", "\x7F", "A B"}) {
    EXPECT_EQ(IsCleanName(name), CleanName(name) == name) << name;
    EXPECT_EQ(IsCleanGameName(name), CleanGameName(name) == name) << name;
  }
}

// Words are trimmed and collapsed, then lowered except for a capital at the start and after a
// blank, hyphen, dot or '&'. The Latin accented bytes change case as well.
TEST(Names, ProperCase) {
  EXPECT_EQ(ProperCase("  john   SMITH "), "John Smith");
  EXPECT_EQ(ProperCase("McGregor"), "Mcgregor");
  EXPECT_EQ(ProperCase("jean-luc o.neil&co"), "Jean-Luc O.Neil&Co");
  EXPECT_EQ(ProperCase("\xE9"
                       "MILE \xC9"
                       "COLE"),
            "\xC9"
            "mile \xC9"
            "cole");
  EXPECT_EQ(ProperCase("english"), "English");
  EXPECT_EQ(ProperCase(""), "");
}

}  // namespace
}  // namespace qb
