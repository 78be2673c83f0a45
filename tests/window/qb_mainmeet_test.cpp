// Commands that meet: a menu entry, a key, a click or a close while a walk, a win, a death or a
// replay is under way, and the player's results afterwards.

#include "window/main_fixture.h"

namespace qb {
namespace {

// ---- Commands that meet ------------------------------------------------------------------------

// Fires `command` once, at the first pump of events where `when` holds.
void FireWhen(FakeClock& clock, std::function<bool()> when, std::function<void()> command) {
  // The flag lives behind a shared pointer because the closure captures by value and cannot change
  // a plain copied bool; every pump runs the same closure and so sees the same flag.
  auto fired = std::make_shared<bool>(false);
  clock.onPump = [=] {
    // The flag is tested first, so once the command has run `when` is never evaluated again.
    if (*fired || !when()) return;
    *fired = true;
    // The flag is set before the command runs, so a command that pumps events itself re-enters
    // this closure, finds the flag set and does not fire a second time.
    command();
  };
}

// Level 1 of Three is won in one step. At the first pump after the win, the load, player, replay
// and load-panel commands all arrive at once. The queued game and player names would let any
// dialog they open succeed, so the checks show that none of them changed the game.
TEST_F(MainTest, MenuCommandsDuringAWinNeitherLoseNorMoveTheWin) {
  StartWith("Three");
  dialogs.games.push_back("Single");
  dialogs.playerNames.push_back("Intruder");
  FireWhen(
      clock, [this] { return game->Status() == gsOver; },
      [this] {
        main->Entry("mLoad")->trigger();
        main->Entry("mPlayer")->trigger();
        main->Entry("mPlayBack")->trigger();
        main->onLoadPanel();
      });
  // This single step wins the level, and the status turning gsOver is what fires the commands.
  Key(Qt::Key_Right);
  // Cleared so that no later pump in this test evaluates the condition.
  clock.onPump = nullptr;
  // Google Test streams the message only when the check fails, so front() is reached only when
  // errors is not empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(game->Catalogue().StepsOf("Three", 1, "Tester"), 1);
  EXPECT_EQ(game->Catalogue().StepsOf("Three", 1, "Intruder"), 0);
  EXPECT_EQ(game->Player(), "Tester");
  EXPECT_EQ(game->GameName(), "Three");
  // The level moved on exactly once, to 2: the win was neither lost nor counted twice.
  EXPECT_EQ(game->Level(), 2);
}

// Both giving up from the menu and Escape arrive at the walk's second step. The full walk of 7
// steps is still recorded, no kill sound is played and the level moves on, so both were refused.
TEST_F(MainTest, GivingUpDuringAWalkIsRefused) {
  StartWith("Long");
  FireWhen(
      clock, [this] { return game->Steps() == 2; },
      [this] {
        main->Entry("mGiveUp")->trigger();
        Key(Qt::Key_Escape);
      });
  // End starts the walk that the commands interrupt.
  Key(Qt::Key_End);
  EXPECT_EQ(game->Catalogue().StepsOf("Long", 1, "Tester"), 7);
  EXPECT_FALSE(Played("qb_kill.wav"));
  EXPECT_EQ(game->Level(), 2);
}

// Escape followed by the message timer ends the game (status gsOver). The edit entry then stays
// hidden, and triggering it anyway changes nothing.
TEST_F(MainTest, EditModeIsOfferedOnlyForAGameOpenedForEditing) {
  StartWith("Single");  // not opened for editing
  Key(Qt::Key_Escape);
  main->onMessageTimer();
  ASSERT_EQ(game->Status(), gsOver);
  EXPECT_FALSE(main->Entry("mEditMode")->isVisible());
  // trigger() works on a hidden QAction, so this checks that the window itself refuses the
  // command, not just that the menu hides it.
  main->Entry("mEditMode")->trigger();
  EXPECT_FALSE(game->Editing());
  // Opened for editing, it is offered as soon as the game is on the board.
  dialogs.games.push_back("Single");
  dialogs.editChoice = true;
  // Return goes on with the dialogs now answering Single and the edit choice, so the game is
  // opened for editing.
  Key(Qt::Key_Return);
  EXPECT_TRUE(main->Entry("mEditMode")->isVisible());
}

// Three ways of restarting are tried in turn on one game: the first level button, giving up and
// then key 1, and giving up and then Space. Each iteration starts from the gsReady state left by
// the one before.
TEST_F(MainTest, RestartingALevelStopsTheClock) {
  StartWith("Open");
  for (const auto& restart : std::vector<std::function<void()>>{[this] { main->onLevelButton(1); },
                                                                [this] {
                                                                  Key(Qt::Key_Escape);
                                                                  main->onMessageTimer();
                                                                  Key(Qt::Key_1);
                                                                },
                                                                [this] {
                                                                  Key(Qt::Key_Escape);
                                                                  main->onMessageTimer();
                                                                  Key(Qt::Key_Space);
                                                                }}) {
    // The first step starts the clock, so one tick makes the time 1.
    Key(Qt::Key_Down);
    main->onClockTick();
    ASSERT_EQ(game->Time(), 1);
    restart();
    ASSERT_EQ(game->Status(), gsReady);
    EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
    main->onClockTick();  // a tick already on its way
    // A time of 0 shows that the restart reset the time and that the late tick was not counted.
    EXPECT_EQ(game->Time(), 0);
  }
}

// Start takes the queued player but loads no game, so the status stays gsNone. Neither step-back
// nor a level key may start anything or raise an error.
TEST_F(MainTest, BackspaceWithoutAGameDoesNothing) {
  dialogs.playerNames.push_back("Tester");
  ASSERT_TRUE(game->Start());
  main->show();
  Key(Qt::Key_Backspace);
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_TRUE(main->Title_Shown());
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  EXPECT_TRUE(main->Entry("mLoad")->isVisible());
  Key(Qt::Key_1);
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_TRUE(errors.empty());
}

// Only the game name is queued, so the dialog for the first level's name finds nothing and is
// cancelled. No new game is created, and the open game keeps working.
TEST_F(MainTest, ACancelledNewGameKeepsTheOpenGameAndItsButtons) {
  StartWith("Corridors", true);
  dialogs.gameNames.push_back({"Fresh", 1});  // the first level's name is then cancelled
  main->Entry("mNew")->trigger();
  EXPECT_EQ(game->GameName(), "Corridors");
  EXPECT_FALSE(game->Editing());
  // A cancelled new game writes no file.
  EXPECT_FALSE(fs::exists(folders.Games + "Fresh.qbg"));
  // Key 1 still reaches the old game's level buttons without an error.
  Key(Qt::Key_1);
  EXPECT_TRUE(errors.empty());
}

// A new game is created from the state with no game open. Leaving the editor and answering No to
// saving returns to that state.
TEST_F(MainTest, LeavingAnUnsavedNewGameClearsTheEditor) {
  dialogs.playerNames.push_back("Tester");
  ASSERT_TRUE(game->Start());
  dialogs.gameNames.push_back({"Fresh", 1});
  dialogs.levelNames.push_back("First");
  main->Entry("mNew")->trigger();
  ASSERT_TRUE(game->Editing());
  EXPECT_FALSE(Part<QFrame>("xPalette")->isHidden());
  // The new game's first level button is shown while editing.
  EXPECT_FALSE(Xb(0)->isHidden());
  dialogs.answers = {mrNo};  // not saved
  main->Entry("mPlayMode")->trigger();
  EXPECT_FALSE(game->Editing());
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_TRUE(Part<QFrame>("xPalette")->isHidden());
  EXPECT_FALSE(main->Entry("mEdit")->isVisible());
  // All nine level buttons are hidden again once the unsaved game is dropped.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Xb(i)->isHidden()) << i;
  EXPECT_FALSE(fs::exists(folders.Games + "Fresh.qbg"));
}

// Two wins take Tester to level 3. A new player who has won nothing restarts at level 1, and the
// second level button is disabled for him.
TEST_F(MainTest, ChangingPlayerRestartsAtALevelTheNewPlayerMayPlay) {
  StartWith("Three");
  for (int level = 1; level <= 2; ++level) {
    Key(Qt::Key_Right);
    main->onMessageTimer();
  }
  // Level 3 after two wins shows that each win moved the game on by one level.
  ASSERT_EQ(game->Level(), 3);
  dialogs.playerNames.push_back("Newbie");
  main->Entry("mPlayer")->trigger();
  EXPECT_EQ(game->Player(), "Newbie");
  EXPECT_EQ(game->Level(), 1);
  EXPECT_EQ(game->Status(), gsReady);
  EXPECT_FALSE(Xb(1)->isEnabled());
  // Back to the first player: his levels are open again, from the one he may play.
  dialogs.playerNames.push_back("Tester");
  main->Entry("mPlayer")->trigger();
  EXPECT_EQ(game->Level(), 1);
  // Xb(2) is the third level's button, which Tester earned by his two wins.
  EXPECT_TRUE(Xb(2)->isEnabled());
}

// Yes confirms the delete. The player box that follows finds no queued name and is cancelled, and
// this makes the window quit.
TEST_F(MainTest, DeletingThePlayerAndChoosingNobodyEndsWithTheSettingsWritten) {
  StartWith("Corridors");
  bool quit = false;
  main->OnQuit = [&] { quit = true; };
  dialogs.answers = {mrYes};  // delete; then the player box is cancelled
  main->Entry("mDelPlay")->trigger();
  EXPECT_TRUE(quit);
  EXPECT_EQ(dialogs.preselected, "");  // the deleted name is not offered again
  ASSERT_TRUE(fs::exists(dir.Folder() + "quimbo.ini"));
  const TIniFile ini = TIniFile::Load(dir.Folder() + "quimbo.ini");
  // The default "?" tells a missing key apart from the empty name that must have been written.
  EXPECT_EQ(ini.ReadString("Game", "Player", "?"), "");
}

// The close arrives at the second step of a walk that goes on to win the level. The quit has to
// wait until the walk ends, and because the level was won no progress file is saved.
TEST_F(MainTest, ClosingDuringAWalkThatWinsWaitsForTheWalkAndSavesNoProgress) {
  StartWith("Long");
  main->show();
  bool quit = false;
  main->OnQuit = [&] { quit = true; };
  dialogs.answers = {mrYes, mrYes};  // whatever is asked is answered Yes
  FireWhen(
      clock, [this] { return game->Status() == gsPlay && game->Steps() == 2; },
      [this] { main->close(); });
  Key(Qt::Key_End);
  clock.onPump = nullptr;
  EXPECT_FALSE(quit);  // not inside the walk
  // Pumping the event queue after the walk lets the deferred close finish.
  QCoreApplication::processEvents();
  EXPECT_TRUE(quit);
  EXPECT_FALSE(fs::exists(game->SavedProgressPath()));
  EXPECT_EQ(game->Catalogue().StepsOf("Long", 1, "Tester"), 7);
  // Only the goodbye was asked: the level had been won, not left in progress.
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  // Two buttons mark the goodbye question, the one alert expected.
  EXPECT_EQ(dialogs.alerts[0].buttons, 2);
}

// Each modifier key, pressed on its own during a replay, has to stop the replay at once. The game
// is then back in play with fewer than the 3 recorded steps.
TEST_F(MainTest, ALoneModifierStopsAReplay) {
  StartWith("Long");
  for (int key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift}) {
    // The first level button restarts the level, so each replay covers just the three steps made
    // below.
    main->onLevelButton(1);
    for (int step = 0; step < 3; ++step) Key(Qt::Key_Right);
    FireWhen(
        clock, [this] { return game->Status() == gsRepl && game->Steps() == 1; },
        [this, key] { main->onKey(key, Qt::NoModifier, Qt::NoButton); });
    // The replay runs inside this call, and the one-shot command fires at its first step.
    main->Entry("mPlayBack")->trigger();
    EXPECT_EQ(game->Status(), gsPlay) << key;
    EXPECT_LT(game->Steps(), 3) << key;
    // Cleared so the next iteration starts with no leftover pump handler.
    clock.onPump = nullptr;
  }
}

}  // namespace
}  // namespace qb
