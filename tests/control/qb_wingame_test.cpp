/*
 * Runs the game controller through whole sessions against fake UI, dialogs, clock and wave player,
 * then checks what the fakes recorded: reported statuses, the caption, alert lines, the sound
 * files played and when they were played. SetUp writes two games into a temporary folder, the
 * nine-level Corridors and the three-level Perils, and builds a fresh controller over the fakes
 * for each test. Answers, player names and game names are pushed into the dialog fake before the
 * call that asks for them, so the pushes must follow the order of the questions. Timing checks
 * read the fake clock, which the controller's pacing and replays move forward.
 */
#include "control/qb_wingame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "control/qb_moretexts.h"
#include "control/qb_texts.h"
#include "model/qb_error.h"
#include "support/boards.h"
#include "support/fake_host.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using test::FakeClock;
using test::FakeDialogs;
using test::FakeUi;
using test::FakeWavePlayer;

// Puts the built-in English back however a test that changed the texts ends.
struct ExtraTextsReset {
  // Because Reset_Extra_Texts runs in the destructor, a failed expectation or an exception cannot
  // carry the German texts into later tests.
  ~ExtraTextsReset() { Reset_Extra_Texts(); }
};

class WinGameTest : public ::testing::Test {
 protected:
  // Program and Data share the temporary folder, so files the controller writes there, such as
  // quimbo.sav, can be checked with dir.File.
  void SetUp() override {
    folders.Program = dir.Folder();
    folders.Data = dir.Folder();
    folders.Games = dir.Folder() + "qbg/";
    // The games folder must exist before MakeGame and SaveBoards write into it.
    std::filesystem::create_directories(folders.Games);
    TMapSet g;
    g.SetFolder(folders.Games);
    test::MakeGame(g, "Corridors", 9);
    g.SaveGame();
    test::SaveBoards(folders.Games, "Perils", 3,
                     {{"      +", " *", " *", " H-", "######"},    // stepping right kills
                      {" *  *  +", " H", "#-##-###", "########"},  // stepping down is unsafe
                      {"#####", "#H+ #", "#####"}});
    // Classic is set so that sounds really reach the wave fake; under the theme "Off" nothing is
    // played.
    sound.SetTheme(dir.Folder(), "Classic");
    // The controller is built last, after every fake it is given exists.
    game = std::make_unique<TWinGame>(folders, ui, dialogs, sound, clock);
  }

  // Starts as the given player and loads a game through the game box.
  void StartWith(const std::string& player, const std::string& gameName) {
    // The player name must be queued before Start, which asks for one, and the game name before
    // Load_Game, which opens the game box. ASSERT ends the test at once if no player was taken.
    dialogs.playerNames.push_back(player);
    ASSERT_TRUE(game->Start());
    dialogs.games.push_back(gameName);
    game->Load_Game();
  }

  // A thin wrapper over Move_Hero: d is a direction and n a count of steps. It wins nothing unless
  // the steps reach the food.
  void Solve(int d, int n) { game->Move_Hero(d, n); }

  std::vector<std::string> LastAlert() const {
    // Returns an empty list when no alert was shown, so a comparison fails with a readable message
    // instead of calling back() on an empty vector.
    return dialogs.alerts.empty() ? std::vector<std::string>{} : dialogs.alerts.back().lines;
  }

  // Cheat mode on a ready level, then the editor, then a change there: the caption at each.
  std::vector<std::string> CheatCaptions() {
    std::vector<std::string> seen;
    // The access level is noted while cheat mode is on, before loading for editing can change it.
    game->Toggle_Cheat();
    accessInCheat = ui.access;
    seen.push_back(ui.caption);
    // editChoice makes the game box open Corridors for editing. Set_Level_Name then makes a
    // change, which turns the caption to "Modified".
    dialogs.editChoice = true;
    dialogs.games.push_back("Corridors");
    game->Load_Game();
    game->Open_Editor();
    seen.push_back(ui.caption);
    game->Set_Level_Name("Changed");
    seen.push_back(ui.caption);
    return seen;
  }

  bool Played(const std::string& file) const {
    // Both helpers look up the wave fake's list of played files by name, so a sound counts once
    // each time it is played.
    return std::find(wave.played.begin(), wave.played.end(), file) != wave.played.end();
  }

  int Count(const std::string& file) const {
    return static_cast<int>(std::count(wave.played.begin(), wave.played.end(), file));
  }

  test::TempDir dir;
  TFolders folders;
  FakeUi ui;
  FakeDialogs dialogs;
  FakeClock clock;
  // Declaration order matters here: clock comes before wave, which is given &clock, and wave comes
  // before sound, which is built over it.
  FakeWavePlayer wave{&clock};
  TGameSound sound{wave};
  std::unique_ptr<TWinGame> game;
  int accessInCheat = 0;
};

TEST_F(WinGameTest, StartAsksForAPlayerAndShowsTheEmptyLayout) {
  dialogs.playerNames.push_back("Ann");
  ASSERT_TRUE(game->Start());
  // Start reports gsNone once, and the caption names only the player because no game is loaded
  // yet.
  EXPECT_EQ(ui.statuses, (std::vector<int>{gsNone}));
  EXPECT_EQ(ui.caption, " Quimbo: Ann");
  EXPECT_FALSE(game->Busy());
}

TEST_F(WinGameTest, NoPlayerEndsTheProgram) {
  // No player name is queued, so the player box is left empty and Start returns false.
  EXPECT_FALSE(game->Start());
}

// A new player starts on level 1. offeredEdit records that the game box offered to open the game
// for editing.
TEST_F(WinGameTest, LoadGameStartsTheFirstUnsolvedLevel) {
  StartWith("Ann", "Corridors");
  EXPECT_EQ(game->Status(), gsReady);
  EXPECT_EQ(game->Level(), 1);
  EXPECT_EQ(ui.levelCount, 9);
  EXPECT_EQ(ui.access, 1);
  EXPECT_EQ(ui.levelsEntered, 1);
  EXPECT_EQ(ui.caption, " Quimbo: Ann > Corridors");
  EXPECT_EQ(ui.levelName, "Level 1");
  EXPECT_TRUE(ui.Saw("Blank_Message"));
  EXPECT_EQ(dialogs.offeredEdit, (std::vector<bool>{true}));
}

TEST_F(WinGameTest, CancelledGameBoxReturnsToNoGame) {
  dialogs.playerNames.push_back("Ann");
  game->Start();
  // No game name is queued, so the game box comes back cancelled. The status stays gsNone, yet a
  // second gsNone is reported, which makes the list two long.
  game->Load_Game();
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_EQ(ui.statuses.back(), gsNone);
  EXPECT_EQ(ui.statuses.size(), 2u);  // forced: reported again
}

TEST_F(WinGameTest, WinningMovesOnToTheNextLevel) {
  StartWith("Ann", "Corridors");
  // Level 1 of Corridors is won by two steps right. Eating the food plays qb_pick, the win plays
  // qb_win, and Max_Level becomes 1 with access 2, one past it.
  Solve(Right, 2);
  EXPECT_TRUE(Played("qb_pick.wav"));
  EXPECT_TRUE(Played("qb_win.wav"));
  EXPECT_TRUE(ui.Saw("Level_Solved"));
  EXPECT_TRUE(ui.Saw("Wait_Message"));
  EXPECT_EQ(game->Level(), 2);
  EXPECT_EQ(game->Status(), gsReady);
  EXPECT_EQ(game->Max_Level(), 1);
  EXPECT_EQ(ui.access, 2);
  EXPECT_TRUE(dialogs.alerts.empty());  // a first solution shows no record box
  ASSERT_NE(game->Catalogue().Solution("Corridors", 1), nullptr);
  EXPECT_EQ(game->Catalogue().Solution("Corridors", 1)->MovesText(), "2R");
  EXPECT_FALSE(game->Busy());
}

TEST_F(WinGameTest, BeatingARecordShowsTheRecordBox) {
  StartWith("Bob", "Corridors");
  game->Toggle_Access_All();
  game->Level_Button(2);
  // Level 2 is won after four steps right from the start. Bob's 1 right, 1 left and then 4 right
  // give 1+1+4 = 6, and the fifth right asked for is not counted. Ann's Right 5 likewise gives 4.
  Solve(Right, 1);
  Solve(Left, 1);
  Solve(Right, 5);  // 6 steps: the first, roundabout solution
  ASSERT_EQ(game->Catalogue().Solution("Corridors", 2)->Count(), 6);
  dialogs.playerNames.push_back("Ann");
  ASSERT_TRUE(game->Choose_Player());
  game->Level_Button(2);
  Solve(Right, 5);
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(LastAlert(),
            (std::vector<std::string>{"Congratulations!",
                                      "This is the shortest solution to this level so far!",
                                      "Previous record by Bob:    6", "Your new result:    4"}));
  EXPECT_EQ(dialogs.alerts.back().buttons, 1);
}

TEST_F(WinGameTest, NumbersAreRightAligned) {
  // PadLeft pads to the width but never cuts a wider number. ClockText shows minutes and seconds
  // with the hours dropped: 3661 s is 1 h 1 min 1 s, shown as 01:01.
  EXPECT_EQ(PadLeft(123, 5), "  123");
  EXPECT_EQ(PadLeft(99, 5), "   99");
  EXPECT_EQ(PadLeft(123456, 5), "123456");
  EXPECT_EQ(TWinGame::ClockText(0), "00:00");
  EXPECT_EQ(TWinGame::ClockText(3599), "59:59");
  EXPECT_EQ(TWinGame::ClockText(3600 + 61), "01:01");
}

TEST_F(WinGameTest, WinningTheLastLevelCongratulatesAndStays) {
  // Perils level 3 is "#H+ #": one step right eats the only food. Since it is the last level the
  // game stays on it in gsOver and shows the congratulation box.
  StartWith("Ann", "Perils");
  game->Toggle_Access_All();
  game->Level_Button(3);
  Solve(Right, 1);
  EXPECT_EQ(dialogs.congratulations, 1);
  EXPECT_EQ(game->Status(), gsOver);
  EXPECT_EQ(game->Level(), 3);
  EXPECT_GE(dialogs.refills, 2);
  EXPECT_TRUE(game->Catalogue().Find("Perils")->Done());
}

TEST_F(WinGameTest, ASoundThatFailsIsReportedWithItsOwnMessage) {
  StartWith("Ann", "Corridors");
  // Setting failure makes the fake player fail. The controller wraps that failure in an
  // InternalError that keeps the fake's text as its cause.
  wave.failure = "the sound device has gone away";
  try {
    Solve(Right, 2);  // the second step eats the food, which plays a sound
    ADD_FAILURE() << "the failing sound was not reported";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Error in TWinGame.Sound()");
    EXPECT_EQ(e.Cause(), "the sound device has gone away");
    EXPECT_EQ(Message_With_Cause(e), "Error in TWinGame.Sound(): the sound device has gone away");
  }
}

TEST_F(WinGameTest, DeathAndRestartWithSpace) {
  StartWith("Ann", "Perils");
  // On Perils level 1 a step right kills the hero. A later Die adds no second qb_kill, and
  // Restart_Level puts the hero back at row 4, column 2 with the step count at 0.
  Solve(Right, 1);
  EXPECT_TRUE(game->IsDead());
  EXPECT_TRUE(ui.Saw("Hero_Killed"));
  EXPECT_TRUE(Played("qb_kill.wav"));
  game->Die();  // giving up after the end changes nothing
  EXPECT_EQ(Count("qb_kill.wav"), 1);
  game->Restart_Level();
  EXPECT_EQ(game->Status(), gsReady);
  EXPECT_EQ(game->Get(MakePos(4, 2)), Hero);
  EXPECT_EQ(ui.steps, "0");
}

TEST_F(WinGameTest, UnsafeWarningOncePerRefusalRun) {
  StartWith("Ann", "Perils");
  game->Toggle_Access_All();
  game->Level_Button(2);
  // Three refused steps down count as one run of refusals: no step is taken and one warning sound
  // plays. After three steps right, the next refusal starts a new run and warns again.
  for (int i = 0; i < 3; ++i) Solve(Down, 1);
  EXPECT_EQ(game->Steps(), 0);
  EXPECT_EQ(Count("qb_stup.wav"), 1);
  Solve(Right, 3);  // out from under one stone, in under the next
  Solve(Down, 1);
  EXPECT_EQ(game->Steps(), 3);
  EXPECT_EQ(Count("qb_stup.wav"), 2);
}

TEST_F(WinGameTest, StepBackSnapshotAndRestore) {
  StartWith("Ann", "Corridors");
  game->Toggle_Access_All();
  game->Level_Button(3);
  Solve(Right, 1);
  game->Take_Snapshot();
  EXPECT_TRUE(Played("qb_snap.wav"));
  EXPECT_TRUE(ui.Saw("Show_Restore 1"));
  Solve(Right, 2);
  EXPECT_TRUE(ui.Saw("Show_Step_Back 1"));
  // Step back goes one step deep. The second Step_Back leaves the count at 1, and restoring
  // returns to the step count the snapshot was taken at.
  game->Step_Back();
  EXPECT_EQ(game->Steps(), 1);
  EXPECT_TRUE(ui.Saw("Show_Step_Back 0"));
  game->Step_Back();  // only one step back
  EXPECT_EQ(game->Steps(), 1);
  Solve(Right, 2);
  game->Restore_Snapshot();
  EXPECT_TRUE(Played("qb_rest.wav"));
  EXPECT_EQ(game->Steps(), 1);
  EXPECT_EQ(ui.steps, "1");
}

TEST_F(WinGameTest, PlayBackCanBeStoppedByAKey) {
  StartWith("Ann", "Corridors");
  game->Toggle_Access_All();
  game->Level_Button(3);
  Solve(Right, 4);
  // A key arrives while the moves replay: the window stops the replay.
  clock.onPump = [&] {
    if (game->Status() == gsRepl && game->Steps() == 2) game->Stop();
  };
  EXPECT_TRUE(game->Play_Back(false));
  EXPECT_EQ(game->Status(), gsPlay);
  // The key arrives while the third step draws its cells; that step completes.
  EXPECT_EQ(game->Steps(), 3);
  // The replay is cut after three steps, so the moves left to the attempt shrink to "3R".
  EXPECT_EQ(game->Sol().MovesText(), "3R");
  EXPECT_TRUE(game->Has_Snapshot());
}

TEST_F(WinGameTest, ShowSolutionEarnsNothingInNormalMode) {
  StartWith("Ann", "Corridors");
  Solve(Right, 2);  // level 1 solved, level 2 current
  // Showing the stored solution of the already solved level 1 wins it again, but it adds no
  // Level_Solved and does not move on. Level 2 has no stored solution, so Play_Back returns false
  // after the apology box.
  game->Level_Button(1);
  const std::size_t solved = std::count(ui.log.begin(), ui.log.end(), "Level_Solved");
  EXPECT_TRUE(game->Play_Back(true));
  EXPECT_TRUE(game->IsWon());
  EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "Level_Solved"), static_cast<long>(solved));
  EXPECT_EQ(game->Level(), 1);  // no move on to the next level
  game->Level_Button(2);
  dialogs.alerts.clear();
  EXPECT_FALSE(game->Play_Back(true));
  EXPECT_EQ(LastAlert(),
            (std::vector<std::string>{"Sorry, no solution for this level has been supplied.",
                                      "You have to find one by yourself."}));
}

TEST_F(WinGameTest, ShowSolutionInCheatModeRecordsButOffersNoBestSolution) {
  StartWith("Bob", "Corridors");
  game->Toggle_Access_All();
  game->Level_Button(2);
  // Bob's four steps right win level 2. Once Ann replays them in cheat mode, the solution keeps
  // Bob's name while Ann's Max_Level goes from 0 to 2 and she gets 4 steps.
  Solve(Right, 5);  // Bob's solution of level 2
  dialogs.playerNames.push_back("Ann");
  game->Choose_Player();
  game->Toggle_Cheat();
  game->Level_Button(2);
  EXPECT_EQ(game->Max_Level(), 0);
  game->Play_Back(true);
  EXPECT_EQ(game->Max_Level(), 2);
  EXPECT_EQ(game->Catalogue().Solution("Corridors", 2)->Name(), "Bob");
  EXPECT_EQ(game->Catalogue().StepsOf("Corridors", 2, "Ann"), 4);
}

TEST_F(WinGameTest, ResumeSavedProgress) {
  StartWith("Ann", "Corridors");
  Solve(Right, 1);
  // The progress holds one step right, so answering yes resumes in gsPlay at step 1 with the hero
  // at row 2, column 3.
  game->Save_Progress();
  dialogs.answers.push_back(mrYes);
  dialogs.games.push_back("Corridors");
  game->Load_Game();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"You have this game saved in progress.",
                                                   "Would you like to continue?"}));
  EXPECT_EQ(game->Status(), gsPlay);
  EXPECT_EQ(game->Steps(), 1);
  EXPECT_EQ(game->HeroPos(), MakePos(2, 3));
}

TEST_F(WinGameTest, DecliningSavedProgressLosesIt) {
  StartWith("Ann", "Corridors");
  Solve(Right, 1);
  game->Save_Progress();
  // Answering no drops the saved progress: the second load asks nothing, and the alert count stays
  // the same.
  dialogs.answers.push_back(mrNo);
  dialogs.games.push_back("Corridors");
  game->Load_Game();
  EXPECT_EQ(game->Status(), gsReady);
  const std::size_t boxes = dialogs.alerts.size();
  dialogs.games.push_back("Corridors");
  game->Load_Game();
  EXPECT_EQ(dialogs.alerts.size(), boxes);
}

TEST_F(WinGameTest, SavedLevelNineIsResumedWithAccessAll) {
  StartWith("Ann", "Corridors");
  // Level 9 is open only with access to all levels, yet the saved progress there is still resumed
  // on level 9.
  game->Toggle_Access_All();
  game->Level_Button(9);
  Solve(Right, 1);
  game->Save_Progress();
  dialogs.answers.push_back(mrYes);
  dialogs.games.push_back("Corridors");
  game->Load_Game();
  EXPECT_EQ(game->Level(), 9);
  EXPECT_EQ(game->Steps(), 1);
}

TEST_F(WinGameTest, LevelAccessIsLimitedToOneBeyondTheHighestSolved) {
  StartWith("Ann", "Corridors");
  Solve(Right, 2);
  Solve(Right, 4);
  ASSERT_EQ(game->Max_Level(), 2);
  // Levels 1 and 2 are solved (2 and 4 steps), so a button for level 7 opens level 3, one past
  // Max_Level.
  game->Level_Button(7);
  EXPECT_EQ(game->Level(), 3);
  EXPECT_EQ(ui.access, 3);
}

TEST_F(WinGameTest, RestartingTheSameLevelIsNotANewEntry) {
  StartWith("Ann", "Corridors");
  const int entered = ui.levelsEntered;
  // Choosing level 1 again while on level 1, even after a step, does not add to the levels
  // entered.
  game->Level_Button(1);
  Solve(Right, 1);
  game->Level_Button(1);
  EXPECT_EQ(ui.levelsEntered, entered);
}

TEST_F(WinGameTest, PlayAllSolutionsCountsAcrossRuns) {
  StartWith("Ann", "Corridors");
  Solve(Right, 2);
  Solve(Right, 4);
  // Play_All_Solutions switches on access to all levels, replays every solved level, and ends with
  // qb_exit. The second run again reports 2, so the count is that run's own, not a running total.
  game->Play_All_Solutions();
  EXPECT_TRUE(ui.Saw("Show_Access_All 1"));
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"2 levels replayed"}));
  EXPECT_TRUE(Played("qb_exit.wav"));
  game->Play_All_Solutions();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"2 levels replayed"}));
  EXPECT_TRUE(game->Access_All);
}

TEST_F(WinGameTest, CaptionInCheatMode) {
  StartWith("Ann", "Corridors");
  // Cheat mode adds the level number and a state word (Ready, Edit, Modified) to the caption. The
  // access noted in cheat mode is 1.
  EXPECT_EQ(CheatCaptions(), (std::vector<std::string>{" Quimbo: Ann > Corridors [1] - Ready",
                                                       " Quimbo: Ann > Corridors [1] - Edit",
                                                       " Quimbo: Ann > Corridors [1] - Modified"}));
  EXPECT_TRUE(ui.Saw("Show_Cheat_Menu 1"));
  EXPECT_EQ(accessInCheat, 1);
}

TEST_F(WinGameTest, TheCheatCaptionSpeaksTheLanguageInForce) {
  const ExtraTextsReset reset;
  // The state words are taken from the extra texts in force when the caption is made, so setting
  // them before StartWith is enough.
  Set_Extra_Text(xtStatusReady, "Bereit");
  Set_Extra_Text(xtEditing, "Bearbeiten");
  Set_Extra_Text(xtModified, "Ge\xE4ndert");
  StartWith("Ann", "Corridors");
  EXPECT_EQ(CheatCaptions(),
            (std::vector<std::string>{" Quimbo: Ann > Corridors [1] - Bereit",
                                      " Quimbo: Ann > Corridors [1] - Bearbeiten",
                                      " Quimbo: Ann > Corridors [1] - Ge\xE4ndert"}));
}

TEST_F(WinGameTest, TheNoteAfterPlayingAllSolutionsSpeaksTheLanguageInForce) {
  const ExtraTextsReset reset;
  // %1 in the text is replaced by the count of levels replayed.
  Set_Extra_Text(xtLevelsReplayed, "%1 Level wiedergegeben");
  StartWith("Ann", "Corridors");
  Solve(Right, 2);
  game->Play_All_Solutions();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"1 Level wiedergegeben"}));
}

TEST_F(WinGameTest, InfoBoxes) {
  StartWith("Ann", "Corridors");
  Solve(Right, 2);
  // Once level 1 has been solved in 2 steps, level info shows Ann as best overall, on this
  // computer and for herself. Exporting writes the solutions of the game and of the player to
  // lower-case .sol files named after each.
  game->Level_Button(1);
  game->Game_Info();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"\"Corridors\" by Tester", "Number of levels: 9",
                                                   "Skill: Moderate"}));
  game->Level_Info();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{
                             "Level name: \"Level 1\" ", "The best known result:    2 by Ann",
                             "Best on this computer:    2 by Ann", "Best result by Ann:    2"}));
  game->Export_Solutions();
  EXPECT_EQ(LastAlert(),
            (std::vector<std::string>{"Number of levels in this game: 9",
                                      "No. of level solutions saved as corridors.sol: 1"}));
  game->Export_Player_Solutions();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"1 level solutions by Ann saved as ann.sol"}));
}

TEST_F(WinGameTest, DeletePlayerAsksAgain) {
  StartWith("Ann", "Corridors");
  Solve(Right, 2);
  // The yes answer confirms the deletion. Bob's name answers the player box that follows, and
  // Ann's steps on level 1 are gone.
  dialogs.answers.push_back(mrYes);
  dialogs.playerNames.push_back("Bob");
  EXPECT_TRUE(game->Delete_Player());
  EXPECT_EQ(dialogs.alerts.back().lines,
            (std::vector<std::string>{"Delete Ann from the user list?"}));
  EXPECT_EQ(dialogs.removed, (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(game->Player(), "Bob");
  EXPECT_EQ(game->Catalogue().StepsOf("Corridors", 1, "Ann"), 0);
  dialogs.answers.push_back(mrYes);
  // No name is queued for the player box after the second deletion, so Delete_Player returns
  // false.
  EXPECT_FALSE(game->Delete_Player());  // nobody chosen: the program ends
}

TEST_F(WinGameTest, PacingOfStepsAndSounds) {
  // Both paces run in one test: the second pass starts again through StartWith, whose Start asks
  // for a player a second time.
  for (bool slow : {false, true}) {
    StartWith("Ann", "Corridors");
    game->Slow = slow;
    game->Level_Button(1);
    const std::uint32_t start = clock.now;
    Solve(Left, 0);
    game->Move_Hero(Right, 1);  // one step into the empty cell
    game->Move_Hero(Left, 1);
    game->Move_Hero(Right, 1);
    const std::uint32_t elapsed = clock.now - start;
    // Steps are held at least 15 ms apart, or 75 ms when slow. Three single steps therefore take
    // more than two gaps.
    const std::uint32_t gap = slow ? 75 : 15;
    EXPECT_GT(elapsed, 2 * gap) << slow;
    wave.times.clear();
    game->Sound(sndBox);
    game->Sound(sndBox);
    ASSERT_EQ(wave.times.size(), 2u);
    // Two sounds in a row are held apart by more than 25 ms (50 ms when slow) but by less than 50
    // ms (75 ms when slow).
    EXPECT_GT(wave.times[1] - wave.times[0], slow ? 50u : 25u);
    EXPECT_LT(wave.times[1] - wave.times[0], slow ? 75u : 50u);
  }
}

TEST_F(WinGameTest, SoundOffPlaysNothingAndKeepsTheLastSoundTime) {
  dialogs.playerNames.push_back("Ann");
  game->Start();
  game->Sound(sndBox);
  // Under "Off" the second sound plays nothing, so only one file has been played.
  sound.SetTheme(dir.Folder(), "Off");
  game->Sound(sndBox);
  EXPECT_EQ(wave.played.size(), 1u);
  // The silent sound waited its turn but did not move the last sound time: the next one is due
  // at once, where a moved time would hold it another 25 ms.
  sound.SetTheme(dir.Folder(), "Classic");
  const std::uint32_t before = clock.now;
  game->Sound(sndBox);
  ASSERT_EQ(wave.times.size(), 2u);
  EXPECT_GT(before - wave.times[0], 25u);
  EXPECT_LE(wave.times[1] - before, 1u);
}

// ---- Editor ----

TEST_F(WinGameTest, CreateGameUnderAUsedNameAsksAgain) {
  // Both "Corridors" and "CORRIDORS" are refused as names already in use, so the name is compared
  // without regard to letter case, and "Fresh Game" is taken on the third ask. The new game gets
  // the player as author and one level named from the queued level name.
  StartWith("Ann", "Corridors");
  dialogs.gameNames = {{"Corridors", 1}, {"CORRIDORS", 1}, {"Fresh Game", 2}};
  dialogs.levelNames.push_back("Start");
  game->Create_Game();
  ASSERT_EQ(dialogs.alerts.size(), 2u);
  EXPECT_EQ(dialogs.alerts[0].lines, (std::vector<std::string>{"This name is already used"}));
  EXPECT_EQ(game->GameName(), "Fresh Game");
  EXPECT_EQ(game->Author(), "Ann");
  EXPECT_EQ(game->N_Lev(), 1);
  EXPECT_EQ(game->LevelName(1), "Start");
  EXPECT_TRUE(game->Editing());
  EXPECT_TRUE(game->Modified());
  EXPECT_TRUE(ui.Saw("Editor_Mode 1"));
  EXPECT_EQ(ui.access, 9);
}

TEST_F(WinGameTest, LeavingANewUnsavedGameWithNoEmptiesTheBoard) {
  StartWith("Ann", "Corridors");
  dialogs.gameNames = {{"Fresh", 1}};
  dialogs.levelNames.push_back("Start");
  game->Create_Game();
  game->Put(MakePos(3, 3), Wall);
  // No to saving a new game that was never written discards it, leaving no game (gsNone).
  dialogs.answers.push_back(mrNo);
  EXPECT_TRUE(game->Close_Editor());
  EXPECT_FALSE(game->Editing());
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_EQ(ui.statuses.back(), gsNone);
}

TEST_F(WinGameTest, LeavingTheEditor) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  game->Put(MakePos(5, 5), Wall);
  // Cancel keeps the editor open. No leaves it and reads the level again from the file, so the
  // painted wall is gone.
  dialogs.answers.push_back(mrCancel);
  EXPECT_FALSE(game->Close_Editor());
  EXPECT_TRUE(game->Editing());
  dialogs.answers.push_back(mrNo);
  EXPECT_TRUE(game->Close_Editor());
  EXPECT_EQ(game->Status(), gsReady);
  EXPECT_EQ(game->Get(MakePos(5, 5)), Empty);  // read again from the file
}

TEST_F(WinGameTest, SavingIsRefusedForALevelWithoutHero) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  // Clear_Level leaves no hero and no food, so the save is refused with a line for each faulty
  // level.
  game->Clear_Level();
  game->Save_Game();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"Game cannot be saved: some levels have errors.",
                                                   "Level 1 \"Level 1\": no hero; no food"}));
  EXPECT_FALSE(ui.Saw("Game_Saved"));
  // Yes to saving meets the same errors, and No to "still exit" keeps the editor open. Yes, yes
  // leaves without saving, and the level read back from the file has its one food again.
  dialogs.answers = {mrYes, mrNo};
  EXPECT_FALSE(game->Close_Editor());
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"Game cannot be saved: some levels have errors.",
                                                   "Level 1 \"Level 1\": no hero; no food",
                                                   "Do you still want to exit the editor?"}));
  dialogs.answers = {mrYes, mrYes};
  EXPECT_TRUE(game->Close_Editor());
  EXPECT_EQ(game->N_Food(), 1);  // the file is unchanged
}

TEST_F(WinGameTest, EditingAndSavingDropsTheSolutionAndRecords) {
  StartWith("Ann", "Corridors");
  Solve(Right, 2);
  dialogs.editChoice = true;
  dialogs.games.push_back("Corridors");
  game->Load_Game();
  game->Level_Button(1);
  game->Open_Editor();
  // Saving a changed level 1 drops its stored solution and Ann's steps there, since they were
  // found on the old board.
  game->Put(MakePos(5, 5), Wall);
  dialogs.answers.push_back(mrYes);
  ASSERT_TRUE(game->Close_Editor());
  EXPECT_EQ(game->Catalogue().Solution("Corridors", 1), nullptr);
  EXPECT_EQ(game->Catalogue().StepsOf("Corridors", 1, "Ann"), 0);
  EXPECT_EQ(game->Get(MakePos(5, 5)), Wall);
}

TEST_F(WinGameTest, MoveLevelsAndReadOnly) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  game->Level_Button(3);
  // Moving level 3 down swaps it with level 4, and the current level follows it to position 4.
  // Moving it up restores the order.
  game->Move_Level_Down();
  EXPECT_EQ(game->Level(), 4);
  EXPECT_EQ(game->Name(), "Level 3");
  EXPECT_EQ(game->LevelName(3), "Level 4");
  EXPECT_TRUE(game->Modified());
  game->Move_Level_Up();
  EXPECT_EQ(game->Level(), 3);
  EXPECT_EQ(game->LevelName(4), "Level 4");
  game->Toggle_Read_Only();
  EXPECT_TRUE(ui.readOnly);
  EXPECT_TRUE(game->TestFlag(flReadOnly));
  game->Level_Button(9);
  // Level 9 is the last level, so moving it down throws.
  EXPECT_THROW(game->Move_Level_Down(), InternalError);
}

TEST_F(WinGameTest, ReadOnlyGamesAreNotOpenedForEditing) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  // The read-only flag is saved with the game. On the next load the game box gives a warning
  // instead of opening the game for editing.
  game->Toggle_Read_Only();
  game->Save_Game();
  dialogs.answers.push_back(mrNo);
  game->Close_Editor();
  dialogs.games.push_back("Corridors");
  game->Load_Game();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"Sorry, this game is read-only.",
                                                   "You will not be able to edit it."}));
  EXPECT_FALSE(game->Editable);
  EXPECT_TRUE(ui.readOnly);
}

TEST_F(WinGameTest, MergeAndNewLevel) {
  dialogs.editChoice = true;
  StartWith("Ann", "Perils");
  game->Open_Editor();
  dialogs.games.push_back("Corridors");
  // No edit offer appears for the game chosen to merge. Afterwards Corridors' nine levels are in
  // the editor and New_Level throws; after Merge_Game(true) with Perils there are three levels,
  // and a new fourth level takes the queued name.
  game->Merge_Game(false);
  EXPECT_EQ(dialogs.offeredEdit.back(), false);
  EXPECT_EQ(game->N_Lev(), 9);
  EXPECT_EQ(game->Level(), 2);
  EXPECT_EQ(ui.levelCount, 9);
  EXPECT_THROW(game->New_Level(), InternalError);
  dialogs.games.push_back("Perils");
  game->Merge_Game(true);
  EXPECT_EQ(game->N_Lev(), 3);
  dialogs.levelNames.push_back("Fourth");
  EXPECT_TRUE(game->New_Level());
  EXPECT_EQ(game->Level(), 4);
  EXPECT_EQ(game->Name(), "Fourth");
}

TEST_F(WinGameTest, RenamingOntoAnotherGamesFileIsRefused) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  dialogs.gameNames = {{"perils", 3}};
  // "perils" clashes with the existing Perils game file, so the rename is refused.
  game->Edit_Game_Name();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"This name is already used"}));
  EXPECT_EQ(game->GameName(), "Corridors");
  dialogs.gameNames = {{"Corridors Two", 4}, {"Corridors Three", 4}};
  // Only the name in force at the save gets a file: the file under the first name and the one
  // under the name in between are both absent, and the catalogue lists only the new name. The name
  // "Corridors Three" gives the file corridors_three.qbg.
  game->Edit_Game_Name();
  game->Edit_Game_Name();
  game->Save_Game();
  EXPECT_TRUE(std::filesystem::exists(folders.Games + "corridors_three.qbg"));
  EXPECT_FALSE(std::filesystem::exists(folders.Games + "corridors.qbg"));
  EXPECT_FALSE(std::filesystem::exists(folders.Games + "corridors_two.qbg"));
  EXPECT_NE(game->Catalogue().Find("Corridors Three"), nullptr);
  EXPECT_EQ(game->Catalogue().Find("Corridors"), nullptr);
  // A new name that differs only in letter case keeps the file just written.
  dialogs.gameNames = {{"CORRIDORS THREE", 4}};
  game->Edit_Game_Name();
  game->Save_Game();
  EXPECT_TRUE(std::filesystem::exists(folders.Games + "corridors_three.qbg"));
  EXPECT_FALSE(game->Modified());
}

TEST_F(WinGameTest, CloseQuery) {
  StartWith("Ann", "Corridors");
  Solve(Right, 1);
  // Cancel keeps the program open. Yes, yes closes it and writes quimbo.sav, while no, no keeps it
  // open.
  dialogs.answers = {mrCancel};
  EXPECT_FALSE(game->Close_Query());
  dialogs.answers = {mrYes, mrYes};
  EXPECT_TRUE(game->Close_Query());
  EXPECT_TRUE(std::filesystem::exists(dir.File("quimbo.sav")));
  dialogs.answers = {mrNo, mrNo};
  EXPECT_FALSE(game->Close_Query());
}

TEST_F(WinGameTest, AReplayGoesAtThePaceChosenAndAnyKeyStillStopsIt) {
  // The fake clock moves a millisecond a reading: a replay's length in it is its pace.
  StartWith("Ann", "Corridors");
  game->Toggle_Access_All();
  const auto replayTime = [this](int speed) {
    // Access to all levels is switched on earlier, so level 9 can be opened. Reopening it before
    // each run starts every run from the same board.
    game->Level_Button(9);  // a long corridor: four steps do not win it
    game->Replay_Speed = speed;
    for (int i = 0; i < 4; ++i) game->Move_Hero(Right, 1);
    const std::uint32_t before = clock.now;
    game->Play_Back(false);
    EXPECT_EQ(game->Steps(), 4);
    return clock.now - before;
  };
  const std::uint32_t slow = replayTime(0), normal = replayTime(1), fast = replayTime(2);
  const std::uint32_t instant = replayTime(3);
  // Each lower bound is the step count times the gap: 4 × 125 ms at normal speed and 4 × 250 ms
  // when slow. Even the instant speed keeps the 15 ms step gap.
  EXPECT_GE(normal, 4u * 125);  // about 8 steps a second
  EXPECT_GE(slow, 4u * 250);
  EXPECT_LT(fast, normal);
  EXPECT_LT(instant, fast);
  EXPECT_GE(instant, 4u * 15);  // the game's own step gap still holds
}

TEST_F(WinGameTest, UndoAndRedoStepThroughTheEditsOfTheLevel) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  const auto cell = [this] { return game->Get(MakePos(2, 3)); };
  ASSERT_EQ(cell(), Empty);
  // Paint takes column then row, whereas MakePos takes row then column: Paint(3, 2, …) paints the
  // cell at MakePos(2, 3).
  game->Paint(3, 2, 3, 2, Wall);
  game->Paint(3, 2, 3, 2, Stone);
  game->Move_Map(Right);  // the stone goes to column 4
  ASSERT_EQ(game->Get(MakePos(2, 4)), Stone);
  // Moving the map counts as an edit, so the first undo brings the stone back to column 3. The
  // next two undos give the wall and then the empty cell.
  game->Undo();
  EXPECT_EQ(cell(), Stone);
  game->Undo();
  EXPECT_EQ(cell(), Wall);
  game->Undo();
  EXPECT_EQ(cell(), Empty);
  EXPECT_FALSE(game->Can_Undo());
  game->Undo();  // nothing more to take back
  EXPECT_EQ(cell(), Empty);
  game->Redo();
  EXPECT_EQ(cell(), Wall);
  EXPECT_EQ(game->LevelName(0), "Level 1");  // the name is not an edit of the board
  // A new edit forgets what Redo would bring back.
  game->Paint(5, 2, 5, 2, Food);
  EXPECT_FALSE(game->Can_Redo());
  // Another level starts with nothing to undo.
  game->Level_Button(2);
  EXPECT_FALSE(game->Can_Undo());
}

TEST_F(WinGameTest, ASaveTellsEachLevelAndWhatIsWrongThereOrThatItWorked) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  // Each level with a fault gets its own line in the refusal. On level 1 a stone has nothing under
  // it; on level 3 there is no hero.
  game->Paint(6, 1, 6, 1, Stone);  // over the hero's row: nothing under it
  game->Paint(5, 2, 5, 2, Empty);
  game->Level_Button(3);
  game->Clear_Level();
  game->Paint(2, 2, 2, 2, Food);
  game->Save_Game();
  EXPECT_EQ(LastAlert(),
            (std::vector<std::string>{
                "Game cannot be saved: some levels have errors.",
                "Level 1 \"Level 1\": a stone at row 1, column 6 would fall at the start",
                "Level 3 \"Level 3\": no hero"}));
  // Both undos act on level 3's own edits. Then a wall replaces the stone on level 1, which leaves
  // nothing to refuse.
  game->Undo();  // the food
  game->Undo();  // the clearing
  game->Level_Button(1);
  game->Paint(6, 1, 6, 1, Wall);
  game->Save_Game();
  EXPECT_TRUE(ui.Saw("Game_Saved"));
}

TEST_F(WinGameTest, CheckLevelTellsPlayableSolvableInHowManyStepsOrNever) {
  dialogs.editChoice = true;
  StartWith("Ann", "Corridors");
  game->Open_Editor();
  // Check_Level reports the fewest steps that win (here 2). It hides its progress box when done.
  game->Check_Level();  // level 1: "#H +#"
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"Level 1 \"Level 1\" can be played.",
                                                   "It can be won in 2 steps, and in no fewer."}));
  EXPECT_GT(dialogs.progressHidden, 0);  // the progress box went away
  // A wall between the hero and the food makes the level unwinnable, and without a hero it cannot
  // be played at all.
  game->Paint(3, 2, 3, 2, Wall);         // a wall between the hero and the food
  game->Check_Level();
  EXPECT_EQ(LastAlert()[1], "It can never be won: no way of moving eats all the food.");
  game->Paint(2, 2, 2, 2, Empty);  // no hero
  game->Check_Level();
  EXPECT_EQ(LastAlert(), (std::vector<std::string>{"Level 1 \"Level 1\": no hero",
                                                   "It cannot be played as it is."}));
}

TEST_F(WinGameTest, AHintShowsTheNextMoveAndTheWinThenCountsAsShown) {
  StartWith("Ann", "Corridors");
  // The hint shows the next move and marks the attempt, so its win records no steps for Ann.
  game->Hint();
  EXPECT_TRUE(ui.Saw("Show_Hint 3"));  // Right
  EXPECT_TRUE(game->Hint_Used());
  game->Move_Hero(Right, 2);
  ASSERT_TRUE(game->IsWon() || game->Level() == 2);
  EXPECT_EQ(game->Catalogue().StepsOf("Corridors", 1, "Ann"), 0);  // no record after a hint
  // A fresh attempt without a hint counts again.
  game->Level_Button(1);
  // Reopening the level clears the mark, so the same two steps now record 2.
  EXPECT_FALSE(game->Hint_Used());
  game->Move_Hero(Right, 2);
  EXPECT_EQ(game->Catalogue().StepsOf("Corridors", 1, "Ann"), 2);
}

}  // namespace
}  // namespace qb
