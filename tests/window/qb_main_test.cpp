// The main window: the bridge, keys, the mouse, the editor's painting and closing.

#include <QMenu>

#include "window/main_fixture.h"

namespace qb {
namespace {

// ---- The bridge --------------------------------------------------------------------------------

TEST_F(MainTest, LevelButtonsOpenUpToTheHighestAccessibleLevel) {
  StartWith("Corridors");  // nine levels, none solved: only the first is open
  // Xb is zero-based, so level i is button i - 1.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Xb(i - 1)->isEnabled(), i == 1) << "button " << i;
  game->Toggle_Access_All();
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(Xb(i - 1)->isEnabled()) << "button " << i;
}

TEST_F(MainTest, UpdateEditMenuOffersOnlyPossibleLevelOperations) {
  // The expected visibility of each level operation for one game and one selected level.
  struct Row {
    std::string game;
    int level;
    bool add, down, up, copy, remove;
  };
  // A single-level game offers only Add. Corridors, with nine levels, never offers Add, and at its
  // first level it offers neither Move up nor Copy.
  const std::vector<Row> rows = {
      {"Single", 1, true, false, false, false, false},
      {"Corridors", 9, false, false, true, true, true},
      {"Corridors", 1, false, true, false, false, true},
      {"Three", 2, true, true, true, true, true},
  };
  dialogs.playerNames.push_back("Tester");
  ASSERT_TRUE(game->Start());
  // Every row's load opens its game for editing.
  dialogs.editChoice = true;
  for (const Row& r : rows) {
    dialogs.games.push_back(r.game);
    game->Load_Game();
    game->Open_Editor();
    game->Level_Button(r.level);
    ASSERT_EQ(game->Level(), r.level);
    EXPECT_EQ(main->Entry("mAdd")->isVisible(), r.add) << r.game << " " << r.level;
    EXPECT_EQ(main->Entry("mMoveDown")->isVisible(), r.down) << r.game << " " << r.level;
    EXPECT_EQ(main->Entry("mMoveUp")->isVisible(), r.up) << r.game << " " << r.level;
    EXPECT_EQ(main->Entry("mCopy")->isVisible(), r.copy) << r.game << " " << r.level;
    EXPECT_EQ(main->Entry("mRemove")->isVisible(), r.remove) << r.game << " " << r.level;
    // The editor must close before the next row can load another game.
    ASSERT_TRUE(game->Close_Editor());
  }
}

// An entry the player can reach: visible, enabled, and in a menu that shows.
bool Reachable(QAction* a) {
  // A null action counts as unreachable. Only the menus the action sits in directly are checked,
  // not the menus above them.
  if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
  for (QObject* o : a->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(o); menu && !menu->menuAction()->isVisible()) {
      return false;
    }
  }
  return true;
}

TEST_F(MainTest, StatusLayouts) {
  // In each state a few things the player must find, and must not; then every entry the player
  // can reach is one the controller runs now (a hidden or refused entry never reaches the game).
  struct Row {
    int status;
    std::function<void()> reach;
    std::vector<std::string> shown, hidden;
  };
  const std::vector<Row> rows = {
      {gsReady, [] {}, {"mGame", "mShow", "xLoad"}, {"mGiveUp", "xSteps", "xClock", "xPalette"}},
      {gsPlay,
       [this] { Key(Qt::Key_Down); },
       {"mGiveUp", "xSteps", "xClock", "mPlayBack"},
       {"mLoad", "mNew", "mPlayer"}},
      {gsOver,
       [this] {
         // Escape gives up, and the timer then dismisses the message so the ended state can be
         // checked with input back.
         Key(Qt::Key_Escape);
         main->onMessageTimer();
       },
       {"mLoad", "mPlayBack"},
       {"mGiveUp", "mEditMode"}},  // not opened for editing
      {gsNone,
       [this] { Key(Qt::Key_Return); },  // the game box is cancelled
       {"mLoad", "xUnder"},
       {"mGame", "mSave", "mShow", "xLoad"}},
  };
  // Shown because a hidden window does not draw the board (RedrawBoardWhileHiddenDoesNothing).
  main->show();
  StartWith("Open");
  EXPECT_TRUE(Part("xTit2")->isHidden());  // the board replaces the welcome
  for (const Row& r : rows) {
    r.reach();
    ASSERT_EQ(game->Status(), r.status);
    for (const auto& name : r.shown) EXPECT_TRUE(Shown(name)) << name << " in " << r.status;
    for (const auto& name : r.hidden) EXPECT_FALSE(Shown(name)) << name << " in " << r.status;
    int reachable = 0;
    for (int i = 0; i < kCommandCount; ++i) {
      const auto c = static_cast<TCommand>(i);
      if (!Reachable(main->Actions().Action(c))) continue;
      ++reachable;
      // Any entry the player could reach must be one the controller accepts in this state.
      EXPECT_TRUE(game->May_Run(c))
          << main->Actions().Action(c)->objectName().toStdString() << " in " << r.status;
    }
    // Ensures the check above is not passed by a layout where almost nothing is reachable.
    EXPECT_GT(reachable, 5) << r.status;
  }
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "Click here to load a game");
  EXPECT_TRUE(main->Title_Shown());
  EXPECT_FALSE(Part("xTit2")->isHidden());            // the welcome lines are back
  EXPECT_EQ(main->windowTitle(), " Quimbo: Tester");  // no game is on the board
}

TEST_F(MainTest, StatusLayoutsSetTimerInputAndColours) {
  StartWith("Open");
  dialogs.games.push_back("Open");
  Key(Qt::Key_Down);
  ASSERT_EQ(game->Status(), gsPlay);
  EXPECT_TRUE(Part<QTimer>("xTim")->isActive());
  EXPECT_TRUE(main->Input_Enabled());
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->Color(), QColor(255, 255, 0));
  bool replaying = false;
  // The fake clock calls onPump while the replay waits; the checks run once, at the first pump in
  // gsRepl.
  clock.onPump = [&] {
    if (game->Status() != gsRepl || replaying) return;
    replaying = true;
    EXPECT_TRUE(Part<QTimer>("xTim")->isActive());
    EXPECT_FALSE(main->Input_Enabled());
    EXPECT_FALSE(main->Entry("mFile")->isEnabled());
    EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->Color(), QColor(0, 255, 0));
  };
  // The replay runs inside trigger and has finished by the time it returns.
  main->Entry("mPlayBack")->trigger();
  EXPECT_TRUE(replaying);
  clock.onPump = nullptr;
  Key(Qt::Key_Escape);
  ASSERT_EQ(game->Status(), gsOver);
  main->onMessageTimer();
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  EXPECT_TRUE(main->Input_Enabled());
  EXPECT_TRUE(main->Entry("mFile")->isEnabled());
  // Once the level ends and the message is dismissed, the clock stops and turns grey.
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->Color(), QColor(128, 128, 128));
}

TEST_F(MainTest, HallOfChampionsNeedsMoreThanOneEntry) {
  StartWith("Single");
  ASSERT_EQ(game->Catalogue().ChampCount(), 1);  // nobody holds a level yet
  // Lays the window out for the ended state without changing the game's state.
  main->Ui().Status_Changed(gsOver);
  EXPECT_FALSE(main->Entry("mHall")->isVisible());
  game->Move_Hero(Right, 1);  // the last level: won, congratulated, stays ended
  ASSERT_EQ(game->Status(), gsOver);
  ASSERT_EQ(game->Catalogue().ChampCount(), 2);
  main->onMessageTimer();
  Key(Qt::Key_Space);
  // Space restarts the won level and Escape ends it again; the relayout now sees two entries.
  Key(Qt::Key_Escape);  // the next end of a level offers the Hall
  ASSERT_EQ(game->Status(), gsOver);
  EXPECT_TRUE(main->Entry("mHall")->isVisible());
}

TEST_F(MainTest, RedrawBoardWhileHiddenDoesNothing) {
  StartWith("Corridors");
  ASSERT_FALSE(main->isVisible());
  // An empty title picture puts the board in title mode, and the magenta fill marks the image so
  // any redraw would show.
  main->Board().Show_Title(QPixmap());
  main->Board().Image().fill(Qt::magenta);
  main->Ui().Redraw_Board();
  EXPECT_TRUE(main->Title_Shown());
  EXPECT_EQ(main->Board().Image().pixel(0, 0), QColor(Qt::magenta).rgb());
  // Shown, the same call draws the level.
  main->show();
  main->Ui().Redraw_Board();
  EXPECT_FALSE(main->Title_Shown());
  EXPECT_FALSE(main->Board().Stretched());
  // Cell (1,1) of "Open" is a wall starting at pixel (0,0), so the same offset is compared in the
  // wall sprite.
  EXPECT_EQ(main->Board().Image().pixel(X(1), Y(1)),
            main->Sprite(main->Big(), Wall).pixel(X(1), Y(1)));
}

TEST_F(MainTest, PaintCellDrawsTheSpriteAtItsCell) {
  StartWith("Open");
  // MakePos takes the row first: row 4, column 5 starts at pixel (4 × cell, 3 × cell), for example
  // (128, 96) with cells of 32.
  main->Paint_Cell(MakePos(4, 5), Hero);
  const QImage& hero = main->Sprite(main->Big(), Hero);
  const int cell = main->Cell();
  // Samples every fifth pixel in each direction.
  for (int y = 0; y < cell; y += 5) {
    for (int x = 0; x < cell; x += 5) {
      ASSERT_EQ(main->Board().Image().pixel(4 * cell + x, 3 * cell + y), hero.pixel(x, y));
    }
  }
}

TEST_F(MainTest, TimedMessageBlocksInputUntilTheTimerFires) {
  StartWith("Corridors");
  main->Ui().Wait_Message();  // no message: returns at once
  Key(Qt::Key_Escape);        // the hero gives up
  EXPECT_FALSE(main->Input_Enabled());
  // isVisibleTo answers without the window being shown.
  EXPECT_FALSE(Part<QToolButton>("xWidget")->isVisibleTo(main.get()));
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "What did you do to Quimbo?");
  EXPECT_TRUE(Part<QTimer>("xMessTim")->isActive());
  EXPECT_EQ(Part<QTimer>("xMessTim")->interval(), kTimedMessageMs);
  main->onMessageTimer();
  EXPECT_TRUE(main->Input_Enabled());
  EXPECT_TRUE(Part<QFrame>("xUnder")->isHidden());
  EXPECT_FALSE(Part<QTimer>("xMessTim")->isActive());
}

TEST_F(MainTest, ShowLevelGraysEveryOtherButton) {
  StartWith("Corridors");
  game->Toggle_Access_All();
  // onLevelButton and Level_Grayed count levels from 1, while Xb counts from 0.
  main->onLevelButton(4);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(main->Level_Grayed(i), i != 4) << i;
}

TEST_F(MainTest, EditorModeShowsTheEditorLayout) {
  StartWith("Corridors", true);
  game->Open_Editor();
  EXPECT_TRUE(main->Entry("mEdit")->isVisible());
  EXPECT_TRUE(main->Entry("mPlayMode")->isVisible());
  EXPECT_TRUE(main->Entry("mSave")->isVisible());
  EXPECT_FALSE(main->Entry("mGame")->isVisible());
  EXPECT_FALSE(Part<QFrame>("xPalette")->isHidden());
  EXPECT_TRUE(Part<QFrame>("xLoad")->isHidden());
  EXPECT_TRUE(main->Entry("mReadOnly")->isEnabled());
}

// ---- Keyboard ----------------------------------------------------------------------------------

TEST_F(MainTest, HiddenCommandKeysNeedExactlyTheirModifiers) {
  // A key with its modifiers and buttons, and whether it should flip Access_All and the cheat
  // flag.
  struct Row {
    int key;
    Qt::KeyboardModifiers mods;
    Qt::MouseButtons buttons;
    bool access, cheat;
  };
  const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
  // Ctrl+Alt+A toggles access only with exactly those modifiers and no mouse button.
  // Ctrl+Alt+Shift+X toggles the cheat, and an extra Meta refuses it.
  const std::vector<Row> rows = {
      {Qt::Key_A, ctrlAlt, Qt::NoButton, true, false},
      {Qt::Key_A, ctrlAlt | Qt::ShiftModifier, Qt::NoButton, false, false},
      {Qt::Key_A, Qt::ControlModifier, Qt::NoButton, false, false},
      {Qt::Key_A, ctrlAlt, Qt::LeftButton, false, false},
      {Qt::Key_A, Qt::NoModifier, Qt::NoButton, false, false},
      {Qt::Key_X, ctrlAlt | Qt::ShiftModifier, Qt::NoButton, false, true},
      {Qt::Key_X, ctrlAlt, Qt::NoButton, false, false},
      {Qt::Key_X, ctrlAlt | Qt::ShiftModifier | Qt::MetaModifier, Qt::NoButton, false, false},
  };
  StartWith("Corridors");
  for (const Row& r : rows) {
    // Each row compares against the flags just before its own key, so earlier toggles do not
    // matter.
    const bool access = game->Access_All, cheat = game->Cheat();
    Key(r.key, r.mods, r.buttons);
    EXPECT_EQ(game->Access_All != access, r.access) << r.key << " " << r.mods;
    EXPECT_EQ(game->Cheat() != cheat, r.cheat) << r.key << " " << r.mods;
  }
  // One row flips each flag, so both end up on and their menu marks follow.
  EXPECT_TRUE(main->Entry("mAccess")->isChecked());
  EXPECT_TRUE(main->Entry("mCheat")->isVisible());
}

TEST_F(MainTest, BoosterKeyTogglesTheFlagAndItsMark) {
  StartWith("Corridors");
  Key(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(game->Booster);
  EXPECT_TRUE(main->Entry("mBooster")->isChecked());
  Key(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(game->Booster);
  EXPECT_FALSE(main->Entry("mBooster")->isChecked());
}

TEST_F(MainTest, DigitKeysChooseLevelsOnlyWhenNoLevelIsInPlay) {
  StartWith("Corridors");
  game->Toggle_Access_All();
  // The first move turns the ready level into play.
  Key(Qt::Key_Right);
  ASSERT_EQ(game->Status(), gsPlay);
  Key(Qt::Key_5);
  EXPECT_EQ(game->Level(), 1);
  Key(Qt::Key_Escape);  // give up: the level has ended
  ASSERT_EQ(game->Status(), gsOver);
  Key(Qt::Key_5);  // the message blocks the keys
  EXPECT_EQ(game->Level(), 1);
  main->onMessageTimer();
  Key(Qt::Key_5);
  // The digit selects level 5 and leaves it ready, not in play.
  EXPECT_EQ(game->Level(), 5);
  EXPECT_EQ(game->Status(), gsReady);
}

TEST_F(MainTest, DigitKeyIgnoresADisabledButton) {
  StartWith("Corridors");
  Key(Qt::Key_3);  // only level 1 is open
  EXPECT_EQ(game->Level(), 1);
}

TEST_F(MainTest, AnyKeyDuringAReplayOnlyStopsIt) {
  StartWith("Corridors");
  game->Toggle_Access_All();
  // Level 3 is open only because access to all levels was toggled just before.
  game->Level_Button(3);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);  // the first food
  ASSERT_EQ(game->Steps(), 2);
  // Only the first key should be taken; the replay stops at it.
  std::vector<int> keys = {Qt::Key_Pause, Qt::Key_A};
  int seen = 0;
  clock.onPump = [&] {
    if (game->Status() != gsRepl || keys.empty()) return;
    ++seen;
    const int key = keys.front();
    keys.erase(keys.begin());
    // The A is given Ctrl+Alt so that, if it reached the game, it would toggle access.
    Key(key, key == Qt::Key_A ? Qt::ControlModifier | Qt::AltModifier : Qt::NoModifier);
  };
  ASSERT_TRUE(game->Play_Back(false));
  EXPECT_EQ(seen, 1);  // the first key stopped it
  EXPECT_EQ(game->Status(), gsPlay);
  // Fewer than two steps: play resumes where the replay was stopped.
  EXPECT_LT(game->Steps(), 2);
  EXPECT_FALSE(main->isMinimized());
  EXPECT_TRUE(main->Input_Enabled());
  // Nothing but the stop happened: the access key was never seen during the replay.
  EXPECT_TRUE(game->Access_All);
}

TEST_F(MainTest, KeysMoveGiveUpStepBackAndRestart) {
  StartWith("Open");
  Key(Qt::Key_Right);
  EXPECT_EQ(game->HeroPos(), MakePos(4, 6));
  // Row 4 is "#   H   #", so column 8 is the last free cell before the wall.
  Key(Qt::Key_End);  // walks as far as it can
  EXPECT_EQ(game->HeroPos(), MakePos(4, 8));
  // Backspace takes back the whole End walk as one step, from column 8 to column 6.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(game->HeroPos(), MakePos(4, 6));
  Key(Qt::Key_Space);  // only an ended level restarts
  EXPECT_EQ(game->Status(), gsPlay);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(game->IsDead());
  main->onMessageTimer();
  Key(Qt::Key_Space);
  EXPECT_EQ(game->Status(), gsReady);
  // The restart puts the hero back at its starting cell in the ready state.
  EXPECT_EQ(game->HeroPos(), MakePos(4, 5));
}

TEST_F(MainTest, EnterLoadsAGameWhenNoLevelIsInPlay) {
  StartWith("Open");
  Key(Qt::Key_Right);
  // Queued now, but it is used only by the second Return, once the level has ended.
  dialogs.games.push_back("Corridors");
  Key(Qt::Key_Return);  // in play: nothing
  EXPECT_EQ(game->GameName(), "Open");
  Key(Qt::Key_Escape);
  main->onMessageTimer();
  Key(Qt::Key_Return);
  EXPECT_EQ(game->GameName(), "Corridors");
}

TEST_F(MainTest, KeysReachTheWindowThroughTheFocusField) {
  StartWith("Open");
  main->show();
  // keyClick goes through real event delivery to the focus field. The window takes the key, and
  // the field keeps no text.
  QTest::keyClick(Part<QLineEdit>("xFakeEdit"), Qt::Key_Up);
  EXPECT_EQ(game->HeroPos(), MakePos(3, 5));
  EXPECT_TRUE(Part<QLineEdit>("xFakeEdit")->text().isEmpty());
}

TEST_F(MainTest, KeysInTheEditorDoNotPlay) {
  StartWith("Open", true);
  game->Open_Editor();
  const TPos hero = game->HeroPos();
  Key(Qt::Key_Right);
  EXPECT_EQ(game->HeroPos(), hero);
}

// ---- Mouse -------------------------------------------------------------------------------------

TEST_F(MainTest, ClicksInTheHerosRowOrColumnWalkThere) {
  // A clicked cell and the hero position expected after the click.
  struct Row {
    int col, row;
    TPos expected;
  };
  // The hero starts at column 5, row 4 each time.
  const std::vector<Row> rows = {
      {7, 4, MakePos(4, 7)}, {3, 4, MakePos(4, 3)}, {5, 6, MakePos(6, 5)},
      {5, 3, MakePos(3, 5)}, {5, 4, MakePos(4, 5)},  // the hero's own cell
      {7, 6, MakePos(4, 5)},                         // neither row nor column
  };
  StartWith("Open");
  for (const Row& r : rows) {
    // Each row starts from the restarted level.
    game->Restart_Level();
    ASSERT_EQ(game->HeroPos(), MakePos(4, 5));
    ClickCell(r.col, r.row);
    EXPECT_EQ(game->HeroPos(), r.expected) << r.col << "," << r.row;
    // A click that does not move the hero leaves the level ready.
    EXPECT_EQ(game->Status(), r.expected == MakePos(4, 5) ? gsReady : gsPlay);
  }
}

TEST_F(MainTest, ClickDuringAReplayStopsIt) {
  StartWith("Open");
  // Column 8 is three cells right of the hero at column 5, so three steps.
  ClickCell(8, 4);
  ASSERT_EQ(game->Steps(), 3);
  bool clicked = false;
  clock.onPump = [&] {
    if (game->Status() != gsRepl || clicked) return;
    clicked = true;
    // Only a press is sent. Taken during the replay, it stops the replay.
    main->Board().Press(Qt::LeftButton, X(5), Y(6));
  };
  game->Play_Back(false);
  EXPECT_TRUE(clicked);
  EXPECT_LT(game->Steps(), 3);
  // Column 5 is the hero's column, so the press would have walked had it been taken as a move.
  EXPECT_EQ(RowOf(game->HeroPos()), 4);  // the click did not walk
}

class EditorTest : public MainTest {
 protected:
  // Each editor test starts on a cleared Corridors level in the editor, with the wall tool chosen.
  void SetUp() override {
    MainTest::SetUp();
    StartWith("Corridors", true);
    game->Open_Editor();
    game->Clear_Level();
    main->onTool(Wall);
  }

  // Presses at the centre of a cell, moves a little, moves to the target and releases there. The
  // target is in pixels so that tests can release off the board.
  void Drag(int col0, int row0, int x, int y) {
    main->Board().Press(Qt::LeftButton, X(col0), Y(row0));
    main->Board().Drag(X(col0) + 7, Y(row0) + 9);
    main->Board().Drag(x, y);
    main->Board().Release(Qt::LeftButton, x, y);
  }
};

TEST_F(EditorTest, DraggingPaintsTheRectangleBetweenTheCorners) {
  // Corners at columns 5 and 2 and rows 3 and 7 span columns 2 to 5 and rows 3 to 7, which is 4 ×
  // 5 = 20 cells.
  Drag(5, 3, X(2), Y(7));
  for (int r = 1; r <= MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) {
      const bool inside = c >= 2 && c <= 5 && r >= 3 && r <= 7;
      ASSERT_EQ(game->Get(MakePos(r, c)) == Wall, inside) << "column " << c << " row " << r;
    }
  }
  EXPECT_EQ(CountCells(Wall), 20);
}

TEST_F(EditorTest, ReleasingFarLeftPaintsFromTheFirstColumn) {
  // A release far to the left clamps to column 1, giving columns 1 to 5 and rows 3 to 4: 5 × 2 =
  // 10 cells.
  Drag(5, 3, -500, Y(4));
  EXPECT_EQ(CountCells(Wall), 10);
  EXPECT_EQ(game->Get(MakePos(3, 1)), Wall);
  EXPECT_EQ(game->Get(MakePos(4, 5)), Wall);
  EXPECT_EQ(game->Get(MakePos(4, 6)), Empty);
}

TEST_F(EditorTest, ReleasingBelowAndRightPaintsToTheEdges) {
  // The release clamps to the last row and column; 2 × 2 = 4 cells from (30,17) puts the far
  // corner at column 31, row 18.
  Drag(30, 17, 5000, 5000);
  EXPECT_EQ(CountCells(Wall), 4);
  EXPECT_EQ(game->Get(MakePos(18, 31)), Wall);
}

TEST_F(EditorTest, AClickPaintsOneCellWithTheChosenTool) {
  main->onTool(Food);
  EXPECT_EQ(main->Tool(), Food);
  // Only the chosen tool shows as active; the others are grayed.
  EXPECT_FALSE(main->Tool_Grayed(Food));
  EXPECT_TRUE(main->Tool_Grayed(Wall));
  ClickCell(9, 9);
  EXPECT_EQ(game->Get(MakePos(9, 9)), Food);
  EXPECT_EQ(CountCells(Food), 1);
}

TEST_F(MainTest, AHintFlashesTheNextMoveOnTheBoard) {
  StartWith("Single");                               // "#H+#": the way is right
  EXPECT_FALSE(main->Entry("mCheck")->isVisible());  // the designer's check is the editor's
  ASSERT_TRUE(main->Entry("mHint")->isVisible());
  main->Entry("mHint")->trigger();
  EXPECT_TRUE(main->Board().Arrow_Shown());
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "Hint: Right");
  EXPECT_TRUE(main->Input_Enabled());
  Key(Qt::Key_Right);
  EXPECT_EQ(game->Catalogue().StepsOf("Single", 1, "Tester"), 0);  // won after a hint
}

TEST_F(EditorTest, ThePaletteOffersOnlyWhatAGameFileCanStore) {
  // A box already hit is written as a blank: painting one would make a file whose checksum fails.
  EXPECT_EQ(main->findChild<QToolButton*>("xo5"), nullptr);
  EXPECT_EQ(main->findChild<QToolButton*>("xo6"), nullptr);
  EXPECT_NE(main->findChild<QToolButton*>("xo7"), nullptr);
}

TEST_F(EditorTest, CtrlZAndCtrlYTakeBackAndRedoAPaintedRectangle) {
  // Columns 2 to 4 and rows 2 to 3 make 3 × 2 = 6 walls.
  Drag(2, 2, X(4), Y(3));
  ASSERT_EQ(CountCells(Wall), 6);
  EXPECT_TRUE(main->Entry("mUndo")->isVisible());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(CountCells(Wall), 0);
  EXPECT_TRUE(main->Entry("mRedo")->isVisible());
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(CountCells(Wall), 6);
  main->Entry("mUndo")->trigger();
  EXPECT_EQ(CountCells(Wall), 0);
  main->Entry("mUndo")->trigger();  // the clearing of the level
  EXPECT_GT(CountCells(Wall), 0);
  EXPECT_FALSE(main->Entry("mUndo")->isVisible());  // nothing more to take back
}

TEST_F(EditorTest, ASuccessfulSaveSaysSoWithoutBlockingAnything) {
  game->Undo();  // the clearing: the level can be played again
  main->Entry("mSave")->trigger();
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "Game saved.");
  EXPECT_FALSE(Part<QFrame>("xUnder")->isHidden());
  EXPECT_TRUE(main->Input_Enabled());
  ClickCell(9, 9);  // the editor goes on at once
  // The wall tool chosen in SetUp is still in effect.
  EXPECT_EQ(game->Get(MakePos(9, 9)), Wall);
}

TEST_F(EditorTest, TheOutlineIsInvertedAndGoneOnceTheCellsArePainted) {
  // Draws the whole level first, so before holds the board without an outline.
  game->Redraw_All();
  const QImage before = main->Board().Image().copy();
  main->Board().Press(Qt::LeftButton, X(3), Y(3));
  main->Board().Drag(X(6), Y(5));
  const QImage& during = main->Board().Image();
  // The outline flips the red, green and blue bits and keeps alpha; the pressed corner lies on the
  // outline.
  EXPECT_EQ(during.pixel(X(3), Y(3)), before.pixel(X(3), Y(3)) ^ 0x00FFFFFFu);
  EXPECT_EQ(during.pixel(X(4), Y(4)), before.pixel(X(4), Y(4)));  // inside: untouched
  main->Board().Drag(X(4), Y(4));  // the old outline goes, a smaller one comes
  // The old far corner is restored when the outline shrinks.
  EXPECT_EQ(main->Board().Image().pixel(X(6), Y(5)), before.pixel(X(6), Y(5)));
  main->Board().Release(Qt::LeftButton, X(4), Y(4));
  const QImage wall = main->Sprite(main->Big(), Wall);
  const int cell = main->Cell();
  for (int y = 0; y < cell; ++y) {
    for (int x = 0; x < cell; ++x) {
      // The top-left painted cell, (3,3), is exactly the wall sprite, so no outline pixel is left
      // in it.
      ASSERT_EQ(main->Board().Image().pixel(2 * cell + x, 2 * cell + y), wall.pixel(x, y));
    }
  }
}

// The start-up lays the window out while the player box waits, after the type and the game
// are set: the window must come out as it does when laid out at once.
TEST(BoardTest, LayingOutLaterGivesTheSameWindow) {
  TSettings settings;
  FakeWavePlayer wave;
  TGameSound sound{wave};
  TMain atOnce(settings, TFolders{}, sound);
  atOnce.Lay_Out();
  // The same fonts are set after the layout in one window and before it in the other.
  atOnce.Set_Fonts("DejaVu Sans", 0, 12);
  TMain later(settings, TFolders{}, sound);
  later.Set_Fonts("DejaVu Sans", 0, 12);
  later.Lay_Out();
  // Both windows are built the same way, so the child lists match in order.
  const QList<QWidget*> a = atOnce.findChildren<QWidget*>();
  const QList<QWidget*> b = later.findChildren<QWidget*>();
  ASSERT_EQ(a.size(), b.size());
  for (qsizetype i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i]->objectName().toStdString());
    ASSERT_EQ(a[i]->objectName(), b[i]->objectName());
    EXPECT_EQ(a[i]->geometry(), b[i]->geometry());
    EXPECT_EQ(a[i]->font(), b[i]->font());
    EXPECT_EQ(a[i]->isHidden(), b[i]->isHidden());
  }
  EXPECT_EQ(atOnce.Board().Image(), later.Board().Image());
  EXPECT_EQ(atOnce.size(), later.size());
}

TEST(BoardTest, InvertingAnOutlineTwiceRestoresThePicture) {
  TSettings settings;
  FakeWavePlayer wave;
  TGameSound sound{wave};
  TMain main(settings, TFolders{}, sound);
  QImage& image = main.Board().Image();
  for (int y = 0; y < image.height(); ++y) {
    // A gradient, so that inverted pixels differ from their neighbours.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 7));
  }
  const QImage before = image.copy();
  // The rectangle spanned by (40,30) and (10,60) has (10,30) as a corner and (25,45) inside it.
  main.Board().Invert_Outline(40, 30, 10, 60);
  EXPECT_NE(image, before);
  EXPECT_EQ(image.pixel(10, 30), before.pixel(10, 30) ^ 0x00FFFFFFu);  // a corner, once
  EXPECT_EQ(image.pixel(25, 45), before.pixel(25, 45));
  main.Board().Invert_Outline(40, 30, 10, 60);
  // Inverting the same outline again undoes the XOR exactly.
  EXPECT_EQ(image, before);
  main.Board().Invert_Outline(-10, -10, 5000, 5000);  // clipped to the picture
  main.Board().Invert_Outline(-10, -10, 5000, 5000);
  EXPECT_EQ(image, before);
}

// ---- Closing -----------------------------------------------------------------------------------

TEST_F(MainTest, ClosingDuringPlayOffersToSaveAndCancelKeepsTheWindow) {
  StartWith("Open");
  Key(Qt::Key_Right);
  // The queued answers are consumed by the alerts in order. With Cancel, the close is refused and
  // no progress is written.
  dialogs.answers = {mrCancel};
  EXPECT_FALSE(main->FormCloseQuery());
  EXPECT_FALSE(fs::exists(game->SavedProgressPath()));
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].buttons, 3);
  // Two alerts in a row, both answered Yes; the progress file then exists.
  dialogs.answers = {mrYes, mrYes};
  EXPECT_TRUE(main->FormCloseQuery());
  EXPECT_TRUE(fs::exists(game->SavedProgressPath()));
}

TEST_F(MainTest, ASettingsFileThatCannotBeWrittenIsReportedWithItsCause) {
  StartWith("Corridors");
  // A folder named like the settings file keeps the file from being written.
  fs::create_directory(dir.File("quimbo.ini"));  // in the way of the file
  std::string message, cause;
  main->OnError = [&](const std::exception& e) {
    message = e.what();
    // The message is the window's generic one; the cause carries the path.
    cause = Cause_Of(e);
  };
  main->FormClose();
  EXPECT_EQ(message, "Error in TMain.FormClose()");
  EXPECT_NE(cause.find("quimbo.ini"), std::string::npos) << cause;
}

TEST_F(MainTest, CloseWritesTheSettings) {
  StartWith("Corridors");
  settings.Sprites = 7;
  settings.High = false;
  settings.Waves = "Soft";
  settings.Slow = true;
  main->LanguageName = "English";
  main->FormClose();
  const TIniFile ini = TIniFile::Load(dir.Folder() + "quimbo.ini");
  EXPECT_EQ(ini.ReadString("Game", "Player", "?"), "Tester");
  EXPECT_EQ(ini.ReadString("Game", "Game", "?"), "Corridors");
  // The Slow key is absent even though Slow was set.
  EXPECT_FALSE(ini.ValueExists("Game", "Slow"));
  EXPECT_EQ(ini.ReadInteger("Graphics", "Sprites", 0), 7);
  EXPECT_FALSE(ini.ReadBool("Graphics", "High", true));
  EXPECT_EQ(ini.ReadString("Sound", "Waves", "?"), "Soft");
  EXPECT_TRUE(ini.ValueExists("Language", "Language"));
  // The language key exists but holds an empty text, although LanguageName was set to "English".
  EXPECT_EQ(ini.ReadString("Language", "Language", "?"), "");
  // The exit sound is the last one played.
  EXPECT_EQ(wave.played.back(), "qb_exit.wav");
  EXPECT_TRUE(wave.waited.back()) << "the window closes only after the exit sound has played";
}

TEST_F(MainTest, CloseQueryInTheEditorLeavesItFirst) {
  StartWith("Corridors", true);
  game->Open_Editor();
  main->onTool(Wall);
  // Painting one cell changes the level, so leaving the editor asks whether to save.
  ClickCell(20, 10);
  dialogs.answers = {mrCancel};  // "save before leaving the editor?" Cancel: stay
  EXPECT_FALSE(main->FormCloseQuery());
  // Cancel keeps the editor open as well as the window.
  EXPECT_TRUE(game->Editing());
}

}  // namespace
}  // namespace qb
