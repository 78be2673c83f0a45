/*
 * Drives the main window through a real game object, with fake dialogs, a fake clock and a fake
 * wave player, and checks menus, buttons, keys, mouse drags, layout sizes, the sprite, sound and
 * language menus, and closing. MainTest builds everything in a temporary folder holding five small
 * games that the tests load by name, and tests queue the answers in `dialogs` before the step that
 * asks for them. Walks and replays run through the fake clock, whose `onPump` hook lets a test act
 * in the middle of them, as FireWhen does. Random choices come from `script` through the window's
 * Random hook, and reported errors are collected in `errors`.
 */
#include "ui/qb_main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "games/qb_mapset.h"
#include "model/qb_error.h"
#include "records/qb_sound.h"
#include "support/boards.h"
#include "support/fake_host.h"
#include "support/games.h"
#include "support/temp_dir.h"
#include "ui/d_ini.h"
#include "ui/qb_widgets.h"
#include "ui/qb_wingame.h"

namespace qb {
namespace {

using test::FakeClock;
using test::FakeDialogs;
using test::FakeWavePlayer;
namespace fs = std::filesystem;

// Sprite picture file names in picture-index order; WriteSpriteSet writes one .bmp per name, so
// entry k is the picture filled with colour base + k.
const char* const kSpriteFiles[11] = {"0-empty", "1-grass",  "2-wall", "3-stone",
                                      "4-food",  "5-box1",   "6-box2", "7-box3",
                                      "8-bomb",  "9-quimbo", "a-loser"};

// A sprite set folder whose picture k is filled with colour base + k, leaving out `missing`.
void WriteSpriteSet(const std::string& folder, int size, QRgb base, int missing = -1) {
  fs::create_directories(folder);
  for (int k = 0; k < 11; ++k) {
    // Leaving one picture out lets a test see what a set that lacks it does.
    if (k == missing) continue;
    QImage picture(size, size, QImage::Format_RGB32);
    // The colour encodes set and index, so a test that reads a sprite pixel knows where it came
    // from: base 0x100000 and k = 3 give 0x100003, read back opaque as 0xFF100003.
    picture.fill(base + static_cast<QRgb>(k));
    // A failed ASSERT only returns from this helper, but it still marks the test as failed.
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + kSpriteFiles[k] + ".bmp"), "BMP"));
  }
}

// Fixture wiring a window, a game and the fakes in a temporary folder; members are declared so
// that each is built from those above it (clock, then wave, then sound).
class MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Program, data and games folders all lie in the temporary folder, so the settings file,
    // pictures and sounds the tests write there are the ones the window finds.
    folders.Program = dir.Folder();
    folders.Data = dir.Folder();
    folders.Games = dir.Folder() + "qbg/";
    fs::create_directories(folders.Games);
    TMapSet g;
    g.SetFolder(folders.Games);
    // Five games are saved, Corridors with nine levels and four drawn by hand;
    // GameCountTellsGamesAndLevels relies on exactly these five games and their 9 + 3 + 1 + 2 + 1
    // = 16 levels.
    test::MakeGame(g, "Corridors", 9);
    g.SaveGame();
    test::SaveBoards(folders.Games, "Three", 1, {{"#H+#"}, {"#H+#"}, {"#H+#"}});
    test::SaveBoards(folders.Games, "Single", 1, {{"#H+#"}});
    test::SaveBoards(folders.Games, "Long", 1, {{"#H      +#"}, {"#H      +#"}});
    // Open puts the hero at row 4, column 5 with free floor on every side, which the keyboard and
    // mouse tests walk over.
    test::SaveBoards(folders.Games, "Open", 1,
                     {{"#########", "#+      #", "#       #", "#   H   #", "#       #", "#       #",
                       "#########"}});
    sound.SetTheme(dir.Folder(), "Classic");
    main = std::make_unique<TMain>(settings, folders, sound);
    main->OnError = [this](const std::exception& e) { errors.push_back(e.what()); };
    // Each draw returns the next scripted number, or lo once the script is used up, clamped to
    // [lo, hi]; over 1..10 the script {5, 7} gives 5, 7, 1, 1, and `draws` counts every call.
    main->Random = [this](int lo, int hi) {
      ++draws;
      const int n = draws <= static_cast<int>(script.size()) ? script[draws - 1] : lo;
      return std::clamp(n, lo, hi);
    };
    // The game is built on the window's Ui, so it has to come after `main`; Set_Game and Dialogs
    // then link the window back to it and to the fake boxes.
    game = std::make_unique<TWinGame>(folders, main->Ui(), dialogs, sound, clock);
    main->Set_Game(game.get());
    main->Dialogs = &dialogs;
  }

  // Game first, then window, while the fields declared after them still exist: the OnError hook
  // writes into `errors`, which member destruction would otherwise remove before them.
  void TearDown() override {
    game.reset();
    main.reset();
  }

  // Opens the game as player Tester: each answer is queued just before the call whose box reads
  // it, and `edit` chooses whether the game is opened for editing.
  void StartWith(const std::string& gameName, bool edit = false) {
    dialogs.playerNames.push_back("Tester");
    ASSERT_TRUE(game->Start());
    dialogs.games.push_back(gameName);
    dialogs.editChoice = edit;
    game->Load_Game();
    ASSERT_EQ(game->GameName(), gameName);
  }

  // A component of the window by its name.
  template <class T = QWidget>
  T* Part(const std::string& name) const {
    // A missing name is reported as a failure, but null is still returned to the caller.
    T* w = main->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Level buttons are named from 1, so index 0 is xb1.
  QToolButton* Xb(int i) const { return Part<QToolButton>("xb" + std::to_string(i + 1)); }
  QToolButton* Xo(int i) const {
    // Eight palette buttons whose names skip xo5 and xo6; index i is mapped through this table.
    static const int tools[8] = {0, 1, 2, 3, 4, 7, 8, 9};
    return Part<QToolButton>("xo" + std::to_string(tools[i]));
  }
  TTexture* Ximg(int i) const { return Part<TTexture>("xImg" + std::to_string(i + 1)); }
  // Numbers below 10 get a leading zero: SoundName(2) is mSound02, SoundName(12) is mSound12;
  // LangName follows the same rule.
  static std::string SoundName(int i) {
    return (i < 10 ? "mSound0" : "mSound") + std::to_string(i);
  }
  static std::string SpriteName(int n) { return n < 10 ? "mSpr" + std::to_string(n) : "mspr10"; }
  static std::string LangName(int i) { return (i < 10 ? "mLang0" : "mLang") + std::to_string(i); }
  static std::string MoveName(int d) {
    static const char* const names[] = {"mMUp", "mMDown", "mMLeft", "mMRight"};
    return names[d];
  }
  // Whether an entry or a component is shown.
  bool Shown(const std::string& name) const {
    // A menu entry with this name wins; otherwise a widget counts as shown when it is not
    // explicitly hidden, whether or not the window itself is open.
    if (QAction* a = main->Entry(name)) return a->isVisible();
    const QWidget* w = Part(name);
    return w != nullptr && !w->isHidden();
  }

  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButtons buttons = Qt::NoButton) {
    // Calls the key handler directly, so no widget needs focus or has to be on screen.
    main->onKey(key, mods, buttons);
  }

  // The pixel position of the middle of a cell.
  int X(int col) const { return (col - 1) * main->Cell() + main->Cell() / 2; }
  // Cells count from 1: with 24-pixel cells, row 3 gives 2 * 24 + 12 = 60; X does the same for
  // columns.
  int Y(int row) const { return (row - 1) * main->Cell() + main->Cell() / 2; }

  // Press and release on the same point make a click, which walks during play and paints one cell
  // in the editor.
  void ClickCell(int col, int row) {
    main->Board().Press(Qt::LeftButton, X(col), Y(row));
    main->Board().Release(Qt::LeftButton, X(col), Y(row));
  }

  bool Played(const std::string& file) const {
    return std::find(wave.played.begin(), wave.played.end(), file) != wave.played.end();
  }

  // Counts over the whole board, with rows and columns both numbered from 1.
  int CountCells(TCell c) const {
    int n = 0;
    for (int r = 1; r <= MapRows; ++r) {
      for (int col = 1; col <= MapCols; ++col) n += game->Get(MakePos(r, col)) == c ? 1 : 0;
    }
    return n;
  }

  test::TempDir dir;
  TFolders folders;
  TSettings settings;
  FakeDialogs dialogs;
  FakeClock clock;
  FakeWavePlayer wave{&clock};
  TGameSound sound{wave};
  std::unique_ptr<TMain> main;
  std::unique_ptr<TWinGame> game;
  std::vector<std::string> errors;
  std::vector<int> script;  // the numbers the window's random draws give, in order
  int draws = 0;
};

// ---- The bridge --------------------------------------------------------------------------------

TEST_F(MainTest, LevelButtonsOpenUpToTheHighestAccessibleLevel) {
  StartWith("Corridors");  // nine levels, none solved: only the first is open
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Xb(i - 1)->isEnabled(), i == 1) << "button " << i;
  // Access-all opens every level, whatever has been solved.
  game->Toggle_Access_All();
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(Xb(i - 1)->isEnabled()) << "button " << i;
}

TEST_F(MainTest, UpdateEditMenuOffersOnlyPossibleLevelOperations) {
  // Each row opens one game in the editor at one level and lists which level operations the edit
  // menu offers there.
  struct Row {
    std::string game;
    int level;
    bool add, down, up, copy, remove;
  };
  // A nine-level game offers no Add, its first level cannot move up and its last cannot move down;
  // the middle level of the three-level game offers everything.
  const std::vector<Row> rows = {
      {"Single", 1, true, false, false, false, false},
      {"Corridors", 9, false, false, true, true, true},
      {"Corridors", 1, false, true, false, false, true},
      {"Three", 2, true, true, true, true, true},
  };
  dialogs.playerNames.push_back("Tester");
  ASSERT_TRUE(game->Start());
  dialogs.editChoice = true;
  // All rows share one session: each row loads its game again, and Close_Editor has to succeed
  // before the next row starts.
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
    ASSERT_TRUE(game->Close_Editor());
  }
}

TEST_F(MainTest, StatusLayouts) {
  // Each row's `reach` moves on from the state the previous row left, so the rows only work in
  // this order.
  struct Row {
    int status;
    std::function<void()> reach;
    std::vector<std::string> shown, hidden;
  };
  const std::vector<Row> rows = {
      {gsReady,
       [] {},
       {"mGame", "mBest", "mExport", "mDelPlay", "mPlayer", "mNew", "mShow", "xLoad", "xLoadLab"},
       {"mPlayMode", "mEdit", "mTake", "xPalette", "xUnder", "mGiveUp", "mMerge", "mReplace",
        "mSave", "xSteps", "xClock", "mPlayBack", "mEditMode"}},
      {gsPlay,
       [this] { Key(Qt::Key_Down); },
       {"mGiveUp", "xLoad", "xSteps", "xClock", "mTake", "mPlayBack"},
       {"mLoad", "mNew", "mEditMode", "mDelPlay", "mPlayer", "xLoadLab"}},
      {gsOver,
       [this] {
         // Escape gives up, and the message timer then ends the message so that the level is over.
         Key(Qt::Key_Escape);
         main->onMessageTimer();
       },
       {"mLoad", "mNew", "mDelPlay", "mPlayer", "mPlayBack"},
       {"mGiveUp", "mTake", "mEditMode"}},  // not opened for editing
      {gsNone,
       [this] { Key(Qt::Key_Return); },  // the game box is cancelled
       {"mLoad", "mBest", "mNew", "xUnder"},
       {"mGame", "mEdit", "mReplace", "mMerge", "mSave", "mExport", "mGiveUp", "mShow", "mPlayMode",
        "mEditMode", "xLoad"}},
  };
  // Shown, so that hiding and showing are real; StartWith then puts the board in place of the
  // title.
  main->show();
  StartWith("Open");
  EXPECT_TRUE(Part("xTit2")->isHidden());  // the board replaces the welcome
  for (const Row& r : rows) {
    r.reach();
    ASSERT_EQ(game->Status(), r.status);
    for (const auto& name : r.shown) EXPECT_TRUE(Shown(name)) << name << " in " << r.status;
    for (const auto& name : r.hidden) EXPECT_FALSE(Shown(name)) << name << " in " << r.status;
  }
  // No game is open after the cancelled box, so the strip under the board asks for one.
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "Click here to load a game");
  EXPECT_TRUE(main->Title_Shown());
  EXPECT_FALSE(Part("xTit2")->isHidden());  // the welcome lines are back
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
  // The hook checks once, at the first pump that finds the replay running: the timer still runs,
  // input and the File menu are off, and the steps label has the replay colour.
  clock.onPump = [&] {
    if (game->Status() != gsRepl || replaying) return;
    replaying = true;
    EXPECT_TRUE(Part<QTimer>("xTim")->isActive());
    EXPECT_FALSE(main->Input_Enabled());
    EXPECT_FALSE(main->Entry("mFile")->isEnabled());
    EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->Color(), QColor(0, 255, 0));
  };
  // The replay runs to its end inside trigger(), which is why `replaying` can be checked right
  // after it.
  main->Entry("mPlayBack")->trigger();
  EXPECT_TRUE(replaying);
  clock.onPump = nullptr;
  Key(Qt::Key_Escape);
  ASSERT_EQ(game->Status(), gsOver);
  main->onMessageTimer();
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  EXPECT_TRUE(main->Input_Enabled());
  EXPECT_TRUE(main->Entry("mFile")->isEnabled());
  // After the level has ended, the clock stops and its label turns grey.
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->Color(), QColor(128, 128, 128));
}

TEST_F(MainTest, HallOfChampionsNeedsMoreThanOneEntry) {
  StartWith("Single");
  ASSERT_EQ(game->Catalogue().ChampCount(), 1);  // nobody holds a level yet
  // Telling the window a level is over while the catalogue has only one entry must not offer the
  // Hall.
  main->Ui().Status_Changed(gsOver);
  EXPECT_FALSE(main->Entry("mHall")->isVisible());
  game->Move_Hero(Right, 1);  // the last level: won, congratulated, stays ended
  ASSERT_EQ(game->Status(), gsOver);
  ASSERT_EQ(game->Catalogue().ChampCount(), 2);
  main->onMessageTimer();
  // Clearing the message, restarting with Space and giving up with Escape produce another end of a
  // level, this time with two entries.
  Key(Qt::Key_Space);
  Key(Qt::Key_Escape);  // the next end of a level offers the Hall
  ASSERT_EQ(game->Status(), gsOver);
  EXPECT_TRUE(main->Entry("mHall")->isVisible());
}

TEST_F(MainTest, RedrawBoardWhileHiddenDoesNothing) {
  StartWith("Corridors");
  ASSERT_FALSE(main->isVisible());
  // An empty title and a magenta board record the state before the call; any drawing by the hidden
  // window would change that pixel.
  main->Board().Show_Title(QPixmap());
  main->Board().Image().fill(Qt::magenta);
  main->Ui().Redraw_Board();
  EXPECT_TRUE(main->Title_Shown());
  EXPECT_EQ(main->Board().Image().pixel(0, 0), QColor(Qt::magenta).rgb());
  // Shown, the same call draws the level.
  main->show();
  main->Ui().Redraw_Board();
  // Drawing a level replaces the title, and the level is not stretched.
  EXPECT_FALSE(main->Title_Shown());
  EXPECT_FALSE(main->Board().Stretched());
  // The point X(1), Y(1) lies inside the first cell, so it is also a valid pixel of the big wall
  // sprite that the test expects there.
  EXPECT_EQ(main->Board().Image().pixel(X(1), Y(1)),
            main->Sprite(main->Big(), Wall).pixel(X(1), Y(1)));
}

TEST_F(MainTest, PaintCellDrawsTheSpriteAtItsCell) {
  StartWith("Open");
  // Row 4, column 5 starts at pixel (4 * cell, 3 * cell), because rows and columns both count from
  // 1.
  main->Paint_Cell(MakePos(4, 5), Hero);
  const QImage& hero = main->Sprite(main->Big(), Hero);
  const int cell = main->Cell();
  // Checking every fifth pixel in both directions still covers the whole cell.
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
  // While the message shows, the widget under the board is not visible.
  EXPECT_FALSE(Part<QToolButton>("xWidget")->isVisibleTo(main.get()));
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "What did you do to Quimbo?");
  EXPECT_TRUE(Part<QTimer>("xMessTim")->isActive());
  // The message lasts 2500 ms; the test fires the timer by hand instead of waiting for it.
  EXPECT_EQ(Part<QTimer>("xMessTim")->interval(), 2500);
  main->onMessageTimer();
  EXPECT_TRUE(main->Input_Enabled());
  // Once the message is over, the strip under the board hides again and keys are accepted.
  EXPECT_TRUE(Part<QFrame>("xUnder")->isHidden());
  EXPECT_FALSE(Part<QTimer>("xMessTim")->isActive());
}

TEST_F(MainTest, ShowLevelGraysEveryOtherButton) {
  StartWith("Corridors");
  game->Toggle_Access_All();
  // Choosing level 4 grays buttons 1 to 3 and 5 to 9, so only the current level stays ungrayed.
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
  // The palette takes the load panel's place; both have the same geometry in
  // SetSizeSwitchesBetweenTheTwoLayouts.
  EXPECT_FALSE(Part<QFrame>("xPalette")->isHidden());
  EXPECT_TRUE(Part<QFrame>("xLoad")->isHidden());
  EXPECT_TRUE(main->Entry("mReadOnly")->isEnabled());
}

// ---- Keyboard ----------------------------------------------------------------------------------

TEST_F(MainTest, HiddenCommandKeysNeedExactlyTheirModifiers) {
  struct Row {
    int key;
    Qt::KeyboardModifiers mods;
    Qt::MouseButtons buttons;
    bool access, cheat;
  };
  const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
  // The rows run in sequence, and each row is judged only by the change it makes: Ctrl+Alt+A
  // toggles access-all only with no other modifier and no mouse button held, and Ctrl+Alt+Shift+X
  // toggles cheat mode only without Meta.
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
    // The flags before this row's key, so that each row checks only its own change.
    const bool access = game->Access_All, cheat = game->Cheat();
    Key(r.key, r.mods, r.buttons);
    EXPECT_EQ(game->Access_All != access, r.access) << r.key << " " << r.mods;
    EXPECT_EQ(game->Cheat() != cheat, r.cheat) << r.key << " " << r.mods;
  }
  // Exactly one row toggled each flag, so both end up on and their menu marks follow.
  EXPECT_TRUE(main->Entry("mAccess")->isChecked());
  EXPECT_TRUE(main->Entry("mCheat")->isVisible());
}

TEST_F(MainTest, BoosterKeyTogglesTheFlagAndItsMark) {
  StartWith("Corridors");
  Key(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(game->Booster);
  EXPECT_TRUE(main->Entry("mBooster")->isChecked());
  // The same key switches the flag back off and clears the mark.
  Key(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(game->Booster);
  EXPECT_FALSE(main->Entry("mBooster")->isChecked());
}

TEST_F(MainTest, DigitKeysChooseLevelsOnlyWhenNoLevelIsInPlay) {
  StartWith("Corridors");
  game->Toggle_Access_All();
  Key(Qt::Key_Right);
  ASSERT_EQ(game->Status(), gsPlay);
  // While a level is in play, the digit is ignored.
  Key(Qt::Key_5);
  EXPECT_EQ(game->Level(), 1);
  Key(Qt::Key_Escape);  // give up: the level has ended
  ASSERT_EQ(game->Status(), gsOver);
  Key(Qt::Key_5);  // the message blocks the keys
  EXPECT_EQ(game->Level(), 1);
  main->onMessageTimer();
  Key(Qt::Key_5);
  // With the message gone and the level over, the digit picks level 5 and leaves it ready.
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
  game->Level_Button(3);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);  // the first food
  ASSERT_EQ(game->Steps(), 2);
  std::vector<int> keys = {Qt::Key_Pause, Qt::Key_A};
  int seen = 0;
  // At the first pump of the replay the hook sends Pause; the Ctrl+Alt+A queued after it would
  // toggle access-all if it were handled, but the hook only sends keys while the replay is
  // running.
  clock.onPump = [&] {
    if (game->Status() != gsRepl || keys.empty()) return;
    ++seen;
    const int key = keys.front();
    keys.erase(keys.begin());
    Key(key, key == Qt::Key_A ? Qt::ControlModifier | Qt::AltModifier : Qt::NoModifier);
  };
  // The replay starts from the beginning of the level, so stopping it early leaves fewer than the
  // two steps that were played.
  ASSERT_TRUE(game->Play_Back(false));
  EXPECT_EQ(seen, 1);  // the first key stopped it
  EXPECT_EQ(game->Status(), gsPlay);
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
  Key(Qt::Key_End);  // walks as far as it can
  EXPECT_EQ(game->HeroPos(), MakePos(4, 8));
  // Backspace takes back the whole End walk as one step, back to column 6.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(game->HeroPos(), MakePos(4, 6));
  Key(Qt::Key_Space);  // only an ended level restarts
  EXPECT_EQ(game->Status(), gsPlay);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(game->IsDead());
  main->onMessageTimer();
  // After giving up, Space restarts the level with the hero on its start cell and the level ready.
  Key(Qt::Key_Space);
  EXPECT_EQ(game->Status(), gsReady);
  EXPECT_EQ(game->HeroPos(), MakePos(4, 5));
}

TEST_F(MainTest, EnterLoadsAGameWhenNoLevelIsInPlay) {
  StartWith("Open");
  Key(Qt::Key_Right);
  dialogs.games.push_back("Corridors");
  Key(Qt::Key_Return);  // in play: nothing
  EXPECT_EQ(game->GameName(), "Open");
  Key(Qt::Key_Escape);
  main->onMessageTimer();
  // Once the level is over, Return opens the game box, which takes the queued Corridors.
  Key(Qt::Key_Return);
  EXPECT_EQ(game->GameName(), "Corridors");
}

TEST_F(MainTest, KeysReachTheWindowThroughTheFocusField) {
  StartWith("Open");
  main->show();
  // A real key click on the hidden focus field has to reach the window's key handler, and the
  // field keeps no text.
  QTest::keyClick(Part<QLineEdit>("xFakeEdit"), Qt::Key_Up);
  EXPECT_EQ(game->HeroPos(), MakePos(3, 5));
  EXPECT_TRUE(Part<QLineEdit>("xFakeEdit")->text().isEmpty());
}

TEST_F(MainTest, KeysInTheEditorDoNotPlay) {
  StartWith("Open", true);
  game->Open_Editor();
  // In the editor, arrow keys must not move the hero.
  const TPos hero = game->HeroPos();
  Key(Qt::Key_Right);
  EXPECT_EQ(game->HeroPos(), hero);
}

// ---- Mouse -------------------------------------------------------------------------------------

TEST_F(MainTest, ClicksInTheHerosRowOrColumnWalkThere) {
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
    // Every row starts from the level's start, so the rows do not depend on each other.
    game->Restart_Level();
    ASSERT_EQ(game->HeroPos(), MakePos(4, 5));
    ClickCell(r.col, r.row);
    EXPECT_EQ(game->HeroPos(), r.expected) << r.col << "," << r.row;
    // A click that walks starts play; a click that does not walk leaves the level ready.
    EXPECT_EQ(game->Status(), r.expected == MakePos(4, 5) ? gsReady : gsPlay);
  }
}

TEST_F(MainTest, ClickDuringAReplayStopsIt) {
  StartWith("Open");
  // From column 5 to column 8 takes three steps.
  ClickCell(8, 4);
  ASSERT_EQ(game->Steps(), 3);
  bool clicked = false;
  clock.onPump = [&] {
    if (game->Status() != gsRepl || clicked) return;
    clicked = true;
    // A press in the hero's column would walk during play; during a replay it only stops the
    // replay.
    main->Board().Press(Qt::LeftButton, X(5), Y(6));
  };
  game->Play_Back(false);
  EXPECT_TRUE(clicked);
  EXPECT_LT(game->Steps(), 3);
  EXPECT_EQ(RowOf(game->HeroPos()), 4);  // the click did not walk
}

// Each test starts in the Corridors editor with the level cleared and Wall as the tool, so every
// painted cell counts as a wall.
class EditorTest : public MainTest {
 protected:
  void SetUp() override {
    MainTest::SetUp();
    StartWith("Corridors", true);
    game->Open_Editor();
    game->Clear_Level();
    main->onTool(Wall);
  }

  // With 24-pixel cells the first move stays in the pressed cell (12 + 7 and 12 + 9 are below 24),
  // so only the last move and the release decide the rectangle; x and y are raw pixels and may
  // fall off the board.
  void Drag(int col0, int row0, int x, int y) {
    main->Board().Press(Qt::LeftButton, X(col0), Y(row0));
    main->Board().Drag(X(col0) + 7, Y(row0) + 9);
    main->Board().Drag(x, y);
    main->Board().Release(Qt::LeftButton, x, y);
  }
};

TEST_F(EditorTest, DraggingPaintsTheRectangleBetweenTheCorners) {
  // Corners at column 5, row 3 and column 2, row 7, given in either order: columns 2 to 5 by rows
  // 3 to 7 is 4 * 5 = 20 cells.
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
  // x = -500 clamps to column 1 and y lands in row 4: columns 1 to 5 by rows 3 to 4 is 10 cells.
  Drag(5, 3, -500, Y(4));
  EXPECT_EQ(CountCells(Wall), 10);
  EXPECT_EQ(game->Get(MakePos(3, 1)), Wall);
  EXPECT_EQ(game->Get(MakePos(4, 5)), Wall);
  EXPECT_EQ(game->Get(MakePos(4, 6)), Empty);
}

TEST_F(EditorTest, ReleasingBelowAndRightPaintsToTheEdges) {
  // Past the bottom right the corner clamps to column 31, row 18, the last cell: columns 30 to 31
  // by rows 17 to 18 is 4 cells.
  Drag(30, 17, 5000, 5000);
  EXPECT_EQ(CountCells(Wall), 4);
  EXPECT_EQ(game->Get(MakePos(18, 31)), Wall);
}

TEST_F(EditorTest, AClickPaintsOneCellWithTheChosenTool) {
  // Choosing Food grays the other tools, Wall among them.
  main->onTool(Food);
  EXPECT_EQ(main->Tool(), Food);
  EXPECT_FALSE(main->Tool_Grayed(Food));
  EXPECT_TRUE(main->Tool_Grayed(Wall));
  ClickCell(9, 9);
  EXPECT_EQ(game->Get(MakePos(9, 9)), Food);
  EXPECT_EQ(CountCells(Food), 1);
}

TEST_F(EditorTest, TheOutlineIsInvertedAndGoneOnceTheCellsArePainted) {
  // Draw the whole level first, so that `before` holds what the board shows.
  game->Redraw_All();
  const QImage before = main->Board().Image().copy();
  main->Board().Press(Qt::LeftButton, X(3), Y(3));
  main->Board().Drag(X(6), Y(5));
  const QImage& during = main->Board().Image();
  // XOR with 0x00FFFFFF flips red, green and blue and keeps alpha; the middle of the corner cell
  // (3,3) is flipped, and the middle of the inner cell (4,4) is left alone.
  EXPECT_EQ(during.pixel(X(3), Y(3)), before.pixel(X(3), Y(3)) ^ 0x00FFFFFFu);
  EXPECT_EQ(during.pixel(X(4), Y(4)), before.pixel(X(4), Y(4)));  // inside: untouched
  main->Board().Drag(X(4), Y(4));  // the old outline goes, a smaller one comes
  EXPECT_EQ(main->Board().Image().pixel(X(6), Y(5)), before.pixel(X(6), Y(5)));
  // Releasing at cell (4,4) paints columns 3 to 4 and rows 3 to 4; cell (3,3) starts at pixel (2 *
  // cell, 2 * cell) and has to match the wall sprite exactly, with no outline left over.
  main->Board().Release(Qt::LeftButton, X(4), Y(4));
  const QImage wall = main->Sprite(main->Big(), Wall);
  const int cell = main->Cell();
  for (int y = 0; y < cell; ++y) {
    for (int x = 0; x < cell; ++x) {
      ASSERT_EQ(main->Board().Image().pixel(2 * cell + x, 2 * cell + y), wall.pixel(x, y));
    }
  }
}

// No game and default folders: only the board picture is used.
TEST(BoardTest, InvertingAnOutlineTwiceRestoresThePicture) {
  TSettings settings;
  FakeWavePlayer wave;
  TGameSound sound{wave};
  TMain main(settings, TFolders{}, sound);
  QImage& image = main.Board().Image();
  // Each pixel differs from its neighbours, so a pixel that is flipped once too often, or not
  // enough, shows up as a difference.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 7));
  }
  const QImage before = image.copy();
  main.Board().Invert_Outline(40, 30, 10, 60);
  EXPECT_NE(image, before);
  EXPECT_EQ(image.pixel(10, 30), before.pixel(10, 30) ^ 0x00FFFFFFu);  // a corner, once
  EXPECT_EQ(image.pixel(25, 45), before.pixel(25, 45));
  // A second identical outline flips the same pixels back.
  main.Board().Invert_Outline(40, 30, 10, 60);
  EXPECT_EQ(image, before);
  main.Board().Invert_Outline(-10, -10, 5000, 5000);  // clipped to the picture
  main.Board().Invert_Outline(-10, -10, 5000, 5000);
  EXPECT_EQ(image, before);
}

// ---- Layout ------------------------------------------------------------------------------------

TEST_F(MainTest, LevelButtonsAreSpacedEvenlyForThreeLevels) {
  // Three levels show three buttons, spread evenly over the button panel.
  StartWith("Three");
  ASSERT_TRUE(main->Big());
  // Panel 403 wide: step (403 - 1) div 3 = 134; button 37 wide.
  const std::vector<int> lefts = {134 - 67 - 18 + 3, 2 * 134 - 67 - 18 + 3, 3 * 134 - 67 - 18 + 3};
  for (int i = 1; i <= 9; ++i) {
    const QToolButton* b = Xb(i - 1);
    EXPECT_EQ(b->isHidden(), i > 3) << i;
    if (i <= 3) {
      // Button i is centred at i * step - step / 2 and then shifted 3 pixels: for i = 1 that is
      // 134 - 67 - 18 + 3 = 52, where 18 is half the 37-pixel width.
      EXPECT_EQ(b->x(), lefts[i - 1]) << i;
    }
  }
  main->Set_Size(false);  // 279 wide: step 92; button 29 wide
  // Small layout: (279 - 1) div 3 = 92, so the first left edge is 92 - 46 - 14 + 3 = 35 and
  // neighbours are 92 pixels apart.
  EXPECT_EQ(Xb(0)->x(), 92 - 46 - 14 + 3);
  EXPECT_EQ(Xb(2)->x() - Xb(1)->x(), 92);
}

TEST_F(MainTest, SetSizeSwitchesBetweenTheTwoLayouts) {
  struct Row {
    std::string name;
    QRect small, big;
  };
  const std::vector<Row> rows = {
      {"xiPanel", {0, 0, 500, 292}, {0, 0, 748, 436}},
      {"xMap", {2, 2, 496, 288}, {2, 2, 744, 432}},
      {"xUnder", {1, 292, 498, 36}, {1, 436, 746, 44}},
      {"xPalette", {1, 292, 218, 36}, {1, 436, 342, 44}},
      {"xLoad", {1, 292, 218, 36}, {1, 436, 342, 44}},
      {"xButPan", {220, 292, 279, 36}, {344, 436, 403, 44}},
      {"xClock", {1, 0, 124, 36}, {1, 0, 186, 44}},
      {"xSteps", {125, 0, 93, 36}, {187, 0, 155, 44}},
  };
  ASSERT_TRUE(main->Big());  // an 800 x 600 screen starts big
  // Small first and then big again, so that each layout is reached through a switch.
  for (bool big : {false, true}) {
    main->Set_Size(big);
    EXPECT_EQ(main->Cell(), big ? 24 : 16);
    EXPECT_EQ(Part<QWidget>("xCentral")->size(), big ? QSize(748, 481) : QSize(500, 329));
    // The board is 31 by 18 cells in both sizes: 744 / 24 = 496 / 16 = 31 and 432 / 24 = 288 / 16
    // = 18.
    EXPECT_EQ(main->Board().Image().size(), big ? QSize(744, 432) : QSize(496, 288));
    EXPECT_EQ(Xb(0)->size(), big ? QSize(37, 36) : QSize(29, 28));
    EXPECT_EQ(Xo(0)->size(), big ? QSize(28, 28) : QSize(20, 20));
    for (const Row& r : rows) {
      const QWidget* w = main->findChild<QWidget*>(QString::fromStdString(r.name));
      ASSERT_NE(w, nullptr) << r.name;
      EXPECT_EQ(w->geometry(), big ? r.big : r.small) << r.name << (big ? " big" : " small");
    }
  }
}

TEST_F(MainTest, PaletteButtonsAreSpacedOverThePalette) {
  // 342 wide: step 341 div 8 = 42; button 28 wide.
  for (int i = 1; i <= 8; ++i) {
    // The first palette button is at 1 * 42 - 21 - 14 + 1 = 8, and each next one is 42 pixels
    // further right.
    EXPECT_EQ(Xo(static_cast<std::size_t>(i - 1))->x(), i * 42 - 21 - 14 + 1) << i;
  }
}

TEST_F(MainTest, TitlePictureIsTheFirstThatLoads) {
  fs::create_directories(dir.Folder() + "img");
  // A file with the picture's name but no picture inside fails to load, and the window has to go
  // on to the next name.
  test::WriteAll(dir.Folder() + "img/QB_PIC.bmp", "not a picture");
  QImage splash(10, 10, QImage::Format_RGB32);
  splash.fill(Qt::green);
  ASSERT_TRUE(splash.save(QString::fromStdString(dir.Folder() + "img/qb_spl.bmp"), "BMP"));
  main->Show_Title_Picture();
  EXPECT_TRUE(main->Title_Shown());
  // A title picture is stretched over the board.
  EXPECT_TRUE(main->Board().Stretched());
  EXPECT_EQ(main->Board().Title().toImage().pixel(5, 5), QColor(Qt::green).rgb());
  fs::remove(dir.Folder() + "img/qb_spl.bmp");
  main->Show_Title_Picture();  // nothing loads: the area stays empty
  EXPECT_TRUE(main->Board().Title().isNull());
}

// ---- Sprite sets -------------------------------------------------------------------------------

TEST_F(MainTest, AMissingPictureKeepsThePreviousSetsPicture) {
  const std::string img = dir.Folder() + "img/";
  WriteSpriteSet(img + "big/apples/", 24, 0x100000);
  // The second set lacks the picture at index Stone.
  WriteSpriteSet(img + "big/hamburgers/", 24, 0x200000, Stone);
  main->Build_Graphics_Menu();
  main->Load_Sprites(5);
  EXPECT_EQ(main->Sprite(true, Stone).pixel(3, 3), 0xFF100000u + Stone);
  // Set 6 replaces only the pictures it has, so the Stone sprite stays the one from set 5.
  main->Load_Sprites(6);
  EXPECT_EQ(main->Settings().Sprites, 6);
  EXPECT_EQ(main->Sprite(true, Stone).pixel(3, 3), 0xFF100000u + Stone);
  EXPECT_EQ(main->Sprite(true, Food).pixel(3, 3), 0xFF200000u + Food);
}

TEST_F(MainTest, AnUnavailableSetIsNotLoaded) {
  // Random sprites off, so building the menu leaves the Sprites setting as it was.
  settings.RandomSprites = false;
  main->Build_Graphics_Menu();
  const QRgb before = main->Sprite(false, Wall).pixel(2, 2);
  // Set 2 has no folder here and is refused: the setting, the wall sprite and the size all stay as
  // they were.
  main->Load_Sprites(2);
  EXPECT_EQ(main->Settings().Sprites, 1);
  EXPECT_EQ(main->Sprite(false, Wall).pixel(2, 2), before);
  EXPECT_TRUE(main->Big());
}

TEST_F(MainTest, ABrokenPictureEndsLoadingQuietly) {
  const std::string img = dir.Folder() + "img/";
  WriteSpriteSet(img + "sml/carrots/", 16, 0x300000);
  // The picture at index 2 is broken, so the test expects index 1 to be loaded, index 3 not, and
  // no error reported.
  test::WriteAll(img + "sml/carrots/2-wall.bmp", "BM broken");
  main->Build_Graphics_Menu();
  main->Load_Sprites(2);
  EXPECT_EQ(main->Sprite(false, Grass).pixel(1, 1), 0xFF300000u + Grass);  // before the fault
  EXPECT_NE(main->Sprite(false, Stone).pixel(1, 1), 0xFF300000u + Stone);  // after it
  EXPECT_TRUE(main->Big());  // the size did not switch
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainTest, LoadingASmallSetShrinksTheWindow) {
  WriteSpriteSet(dir.Folder() + "img/sml/pumpkins/", 16, 0x400000);
  main->Build_Graphics_Menu();
  // Choosing a small set switches to the small layout and turns random sets off.
  main->Choose_Sprites(4);
  EXPECT_FALSE(main->Big());
  EXPECT_EQ(Part<QWidget>("xCentral")->size(), QSize(500, 329));
  EXPECT_TRUE(main->Entry("mSmall")->isChecked());
  EXPECT_FALSE(main->Entry("mBig")->isChecked());
  EXPECT_TRUE(main->Entry(SpriteName(4))->isChecked());
  EXPECT_FALSE(main->Settings().RandomSprites);
}

TEST_F(MainTest, GraphicsMenuOffersTheSetsOnDisk) {
  WriteSpriteSet(dir.Folder() + "img/big/mushrooms/", 24, 0x500000);
  WriteSpriteSet(dir.Folder() + "img/big/extra/", 24, 0x600000);
  settings.RandomSprites = true;
  settings.Sprites = 2;
  main->Build_Graphics_Menu();
  EXPECT_FALSE(main->Entry("mSmall")->isVisible());  // no small set at all
  EXPECT_TRUE(main->Entry("mBig")->isVisible());
  // Only the two big sets on disk are available; every other number is not.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(main->Set_Available(n), n == 8 || n == 9) << n;
  EXPECT_TRUE(main->Entry("mBigRandom")->isChecked());
  EXPECT_EQ(settings.Sprites, 5);  // random on the big board starts from the big sets
}

TEST_F(MainTest, RandomSpritesRetriesTenTimesThenTakesTheLastDraw) {
  WriteSpriteSet(dir.Folder() + "img/big/apples/", 24, 0x700000);
  main->Build_Graphics_Menu();
  main->Load_Sprites(5);
  StartWith("Corridors");
  // Reset, so only the draws of Random_Sprites are counted.
  draws = 0;
  // Every draw gives 5, the set already loaded, so each one is rejected; after ten draws the last
  // one is kept.
  script.assign(10, 5);
  main->Random_Sprites();
  EXPECT_EQ(draws, 10);
  EXPECT_EQ(main->Settings().Sprites, 5);
}

TEST_F(MainTest, RandomSpritesTakesTheFirstOtherAvailableSet) {
  WriteSpriteSet(dir.Folder() + "img/big/apples/", 24, 0x700000);
  WriteSpriteSet(dir.Folder() + "img/big/extra/", 24, 0x800000);
  main->Build_Graphics_Menu();
  main->Load_Sprites(5);
  StartWith("Corridors");
  // 5 is the current set and 7 is not on disk, but 9 is: the third draw wins and set 9 is loaded.
  script = {5, 7, 9, 6};
  draws = 0;
  main->Random_Sprites();
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(main->Settings().Sprites, 9);
  // The wall pixel carries the second set's colour, so the pictures really were replaced.
  EXPECT_EQ(main->Sprite(true, Wall).pixel(0, 0), 0xFF800000u + Wall);
}

TEST_F(MainTest, RandomBigSwitchesToTheBigBoardAtOnce) {
  // Start small, so that the switch to big can be seen.
  main->Set_Size(false);
  main->Choose_Random_Sprites(true);
  EXPECT_TRUE(main->Big());
  EXPECT_TRUE(main->Entry("mBigRandom")->isChecked());
  EXPECT_TRUE(main->Settings().RandomSprites);
  EXPECT_EQ(Part<QWidget>("xCentral")->size(), QSize(748, 481));
}

// ---- Sound, language, colour -------------------------------------------------------------------

TEST_F(MainTest, SoundMenuListsTheThemeFolders) {
  // Folder names come in mixed case; the dot folder and the loose file must not become themes.
  for (const char* theme : {"classic", "Soft", "chip tune", ".hidden"}) {
    fs::create_directories(dir.Folder() + "wav/" + theme);
  }
  test::WriteAll(dir.Folder() + "wav/loose.wav", "");
  settings.RandomSound = false;
  settings.Waves = "Classic";
  main->Build_Sound_Menu();
  // Themes are numbered from 1, sorted, with each word capitalised: chip tune becomes Chip Tune.
  ASSERT_EQ(main->Theme_Count(), 3);
  EXPECT_EQ(main->Theme_Name(1), "Chip Tune");
  EXPECT_EQ(main->Theme_Name(2), "Classic");
  EXPECT_EQ(main->Theme_Name(3), "Soft");
  // The setting Classic matches the folder classic, so entry 2 is marked.
  EXPECT_TRUE(main->Entry(SoundName(2))->isChecked());
  // There are only three themes, so entry 4 is hidden.
  EXPECT_FALSE(main->Entry(SoundName(4))->isVisible());
  EXPECT_TRUE(main->Entry("mSound")->isChecked());
  // Entry 0 turns sound off and stores Off as the theme.
  main->Choose_Sound(0);
  EXPECT_FALSE(sound.SoundOn);
  EXPECT_EQ(settings.Waves, "Off");
  EXPECT_FALSE(main->Entry("mSound")->isChecked());
  EXPECT_TRUE(main->Entry(SoundName(0))->isChecked());
  EXPECT_FALSE(main->Entry(SoundName(2))->isChecked());
  main->Choose_Sound(3);
  EXPECT_TRUE(sound.SoundOn);
  // Entry 3, Soft, turns sound on with that theme's folder.
  EXPECT_EQ(sound.SoundFolder, dir.Folder() + "wav/Soft/");
  main->Choose_Random_Sound();
  EXPECT_TRUE(settings.RandomSound);
  EXPECT_TRUE(main->Entry("mRanSound")->isChecked());
  EXPECT_FALSE(main->Entry(SoundName(3))->isChecked());
}

TEST_F(MainTest, RandomSoundDrawsAnotherThemeWhenALevelIsEntered) {
  for (const char* theme : {"Alpha", "Beta", "Gamma"}) {
    fs::create_directories(dir.Folder() + "wav/" + theme);
  }
  main->Build_Sound_Menu();
  StartWith("Corridors");
  script = {1, 1, 3};  // theme 1 is the one remembered at first
  draws = 0;
  main->Random_Sound();
  // Two draws of the remembered theme 1 are rejected; the third, 3, is Gamma in sorted order.
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(settings.Waves, "Gamma");
  EXPECT_EQ(sound.SoundFolder, dir.Folder() + "wav/Gamma/");
  EXPECT_TRUE(sound.SoundOn);
}

TEST_F(MainTest, LanguageMenuOffersAtMostTwentyFourFiles) {
  fs::create_directories(dir.Folder() + "qbx");
  // Thirty language files, lang00 to lang29, and ENGLISH.QBX as well.
  for (int i = 0; i < 30; ++i) {
    test::WriteAll(dir.Folder() + "qbx/lang" + (i < 10 ? "0" : "") + std::to_string(i) + ".qbx",
                   "2.37\r\n");
  }
  test::WriteAll(dir.Folder() + "qbx/ENGLISH.QBX", "2.37\r\n");
  std::vector<std::string> loaded;
  main->OnLoadLanguage = [&](const std::string& name) { loaded.push_back(name); };
  main->Build_Language_Menu();
  int shown = 0;
  // Only 24 menu entries exist for them.
  for (int i = 1; i <= 24; ++i) shown += main->Entry(LangName(i))->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 24);
  EXPECT_TRUE(main->Entry("mLanguage")->isVisible());
  // English comes first and the others follow in file order, so entry k from 2 on is lang(k - 2):
  // entry 24 is lang22, loaded under the name Lang22.
  EXPECT_EQ(main->Language_Name(1), "English");
  EXPECT_TRUE(main->Entry(LangName(1))->isChecked());
  main->Choose_Language(24);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Lang22"}));
  EXPECT_TRUE(main->Entry(LangName(24))->isChecked());
  EXPECT_FALSE(main->Entry(LangName(1))->isChecked());
}

TEST_F(MainTest, LanguageMenuHidesWithoutFiles) {
  // No qbx folder exists here, so there is nothing to offer.
  main->Build_Language_Menu();
  EXPECT_FALSE(main->Entry("mLanguage")->isVisible());
}

TEST_F(MainTest, ColourEffectsShowTheTextures) {
  // High starts on, so one toggle turns the colour effects off and hides all six textures.
  settings.High = true;
  main->Toggle_Colors();
  EXPECT_FALSE(settings.High);
  EXPECT_FALSE(main->Entry("mColor")->isChecked());
  for (int i = 0; i < 6; ++i) {
    const TTexture* t = Ximg(i);
    EXPECT_TRUE(t->isHidden());
  }
  main->Toggle_Colors();
  for (int i = 0; i < 6; ++i) {
    const TTexture* t = Ximg(i);
    EXPECT_FALSE(t->isHidden());
  }
}

TEST_F(MainTest, TheBuiltInCaptionsAreTheLanguagesEnglish) {
  // Every caption line up to PlayMode; lines up to kMenuCaptionLines that are not menu entries are
  // skipped, and every later line has to be an entry.
  for (int line = 1; line <= static_cast<int>(TMenuEntry::PlayMode); ++line) {
    if (line <= kMenuCaptionLines && !IsMenuEntryLine(line)) continue;
    const auto entry = static_cast<TMenuEntry>(line);
    ASSERT_NE(main->Menu_Entry(entry), nullptr) << line;
    EXPECT_EQ(main->Menu_Entry(entry)->text().toStdString(), BuiltInCaption(entry)) << line;
  }
  EXPECT_EQ(main->No_Game_Text(), kBuiltInNoGameText);
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->toolTip().toStdString(), kBuiltInClockHint);
  EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->toolTip().toStdString(), kBuiltInStepsHint);
}

TEST_F(MainTest, LanguageTextsReachTheirEntriesAndLabels) {
  struct Row {
    TMenuEntry entry;
    QAction* action;
  };
  const std::vector<Row> rows = {
      {TMenuEntry::File, main->Entry("mFile")},
      {TMenuEntry::Load, main->Entry("mLoad")},
      {TMenuEntry::MRight, main->Entry(MoveName(Right))},
      {TMenuEntry::SoundOff, main->Entry(SoundName(0))},
      {TMenuEntry::Spr7, main->Entry(SpriteName(7))},
      {TMenuEntry::HelpMenu, main->Entry("xHelp")},
      {TMenuEntry::PlayMode, main->Entry("mPlayMode")},
      {TMenuEntry::About, main->Entry("mAbout")},
  };
  for (const Row& r : rows) {
    // The caption is single-byte text with two non-ASCII letters; the entry has to show them as
    // the Unicode text Grüße, with the & mark kept in the text.
    main->Set_Menu_Caption(r.entry,
                           "&Gr\xFC\xDF"
                           "e");
    EXPECT_EQ(r.action->text(), QString::fromUtf8("&Grüße")) << static_cast<int>(r.entry);
  }
  // Every entry a language names has its place in the menus.
  for (int line = 1; line <= static_cast<int>(TMenuEntry::PlayMode); ++line) {
    if (line <= kMenuCaptionLines && !IsMenuEntryLine(line)) continue;
    EXPECT_NE(main->Menu_Entry(static_cast<TMenuEntry>(line)), nullptr) << line;
  }
  // The no-game text goes straight to the label under the board.
  main->Set_No_Game_Text("Klick hier");
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "Klick hier");
  EXPECT_EQ(main->No_Game_Text(), "Klick hier");
  main->Set_Clock_Hint("Zeit");
  main->Set_Steps_Hint("Schritte");
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->toolTip(), "Zeit");
  EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->toolTip(), "Schritte");
}

// ---- Menu commands -----------------------------------------------------------------------------

TEST_F(MainTest, GameCountTellsGamesAndLevels) {
  StartWith("Corridors");
  main->Entry("mCount")->trigger();
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  // Every game in the games folder is counted: five games, with 9 + 3 + 1 + 2 + 1 = 16 levels.
  EXPECT_EQ(dialogs.alerts[0].lines, (std::vector<std::string>{"Games: 5  Levels: 16"}));
  // An information box with a single button.
  EXPECT_EQ(dialogs.alerts[0].buttons, 1);
}

TEST_F(MainTest, StepBackIsNotOfferedInTheEditor) {
  StartWith("Corridors", true);
  game->Open_Editor();
  const TPos hero = game->HeroPos();
  // Neither the menu entry nor Backspace may take a step back while editing.
  main->Entry("mStepBack")->trigger();
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(game->Editing());
  EXPECT_EQ(game->HeroPos(), hero);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainTest, TheClockNeverRunsInTheEditor) {
  // Opened for editing but played first, so the clock starts.
  StartWith("Open", true);
  Key(Qt::Key_Down);
  ASSERT_TRUE(Part<QTimer>("xTim")->isActive());
  Key(Qt::Key_Escape);
  main->onMessageTimer();
  // Switching to the editor after the level is over has to stop the clock.
  main->Entry("mEditMode")->trigger();
  ASSERT_TRUE(game->Editing());
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  Part<QTimer>("xTim")->start();  // a tick that was already on its way
  // That late tick has to stop the timer again instead of counting time.
  main->onClockTick();
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainTest, ClockTicksCountPlayTime) {
  StartWith("Open");
  Key(Qt::Key_Right);
  // Each tick adds one second, so two ticks show 00:02.
  main->onClockTick();
  main->onClockTick();
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->text(), "00:02");
  EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->text(), "1");
}

TEST_F(MainTest, KillLevelSolutionRemovesTheStoredSolution) {
  StartWith("Single");
  // Single has one level, so one step right wins it and stores the solution with 1 step for
  // Tester.
  game->Move_Hero(Right, 1);
  main->onMessageTimer();
  ASSERT_NE(game->Catalogue().Solution("Single", 1), nullptr);
  ASSERT_EQ(game->Catalogue().StepsOf("Single", 1, "Tester"), 1);
  main->Entry("mKillSol")->trigger();  // the hidden menu is not there outside cheat mode
  EXPECT_NE(game->Catalogue().Solution("Single", 1), nullptr);
  // Ctrl+Alt+Shift+X turns cheat mode on; after that the same entry removes the solution and
  // Tester's steps.
  Key(Qt::Key_X, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  main->Entry("mKillSol")->trigger();
  EXPECT_EQ(game->Catalogue().Solution("Single", 1), nullptr);
  EXPECT_EQ(game->Catalogue().StepsOf("Single", 1, "Tester"), 0);
}

TEST_F(MainTest, ErrorsOfCommandsReachTheErrorBox) {
  StartWith("Corridors");
  // Guard catches what the command throws and passes it to OnError; the test expects an Abort to
  // arrive there too.
  main->Guard([] { throw Error(errWriteGame); });
  main->Guard([] { throw Abort(); });
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Error writing game to disk");
}

TEST_F(MainTest, HelpButtonOpensTheTopicOfTheMoment) {
  std::vector<std::string> topics;
  main->OnHelp = [&](const std::string& t) { topics.push_back(t); };
  dialogs.playerNames.push_back("Tester");
  game->Start();
  // Before any game is loaded the topic is Welcome; after a load it is the game window, and in the
  // editor the game editor.
  main->onHelpButton();
  dialogs.games.push_back("Corridors");
  dialogs.editChoice = true;
  game->Load_Game();
  main->onHelpButton();
  game->Open_Editor();
  main->onHelpButton();
  Key(Qt::Key_F1);
  EXPECT_EQ(topics,
            (std::vector<std::string>{"Welcome", "The_game_window", "Game_editor", "Welcome"}));
}

// ---- Closing -----------------------------------------------------------------------------------

TEST_F(MainTest, ClosingDuringPlayOffersToSaveAndCancelKeepsTheWindow) {
  StartWith("Open");
  Key(Qt::Key_Right);
  // Cancel on the three-button save question keeps the window open and writes nothing.
  dialogs.answers = {mrCancel};
  EXPECT_FALSE(main->FormCloseQuery());
  EXPECT_FALSE(fs::exists(game->SavedProgressPath()));
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].buttons, 3);
  // Yes to saving the progress and Yes to the question after it: the window may close, and the
  // progress file exists.
  dialogs.answers = {mrYes, mrYes};
  EXPECT_TRUE(main->FormCloseQuery());
  EXPECT_TRUE(fs::exists(game->SavedProgressPath()));
}

TEST_F(MainTest, CloseWritesTheSettings) {
  StartWith("Corridors");
  // Changed settings are written on close, and Slow is left out of the file.
  settings.Sprites = 7;
  settings.High = false;
  settings.Waves = "Soft";
  settings.Slow = true;
  main->LanguageName = "English";
  main->FormClose();
  const TIniFile ini = TIniFile::Load(dir.Folder() + "quimbo.ini");
  EXPECT_EQ(ini.ReadString("Game", "Player", "?"), "Tester");
  EXPECT_EQ(ini.ReadString("Game", "Game", "?"), "Corridors");
  EXPECT_FALSE(ini.ValueExists("Game", "Slow"));
  EXPECT_EQ(ini.ReadInteger("Graphics", "Sprites", 0), 7);
  EXPECT_FALSE(ini.ReadBool("Graphics", "High", true));
  EXPECT_EQ(ini.ReadString("Sound", "Waves", "?"), "Soft");
  EXPECT_TRUE(ini.ValueExists("Language", "Language"));
  EXPECT_EQ(ini.ReadString("Language", "Language", "?"), "");
  // Closing plays the exit sound last.
  EXPECT_EQ(wave.played.back(), "qb_exit.wav");
}

TEST_F(MainTest, CloseQueryInTheEditorLeavesItFirst) {
  StartWith("Corridors", true);
  game->Open_Editor();
  main->onTool(Wall);
  // Painting a cell leaves unsaved changes, so leaving the editor has to ask first.
  ClickCell(20, 10);
  dialogs.answers = {mrCancel};  // "save before leaving the editor?" Cancel: stay
  EXPECT_FALSE(main->FormCloseQuery());
  EXPECT_TRUE(game->Editing());
}

// ---- Commands that meet ------------------------------------------------------------------------

// Fires `command` once, at the first pump of events where `when` holds.
void FireWhen(FakeClock& clock, std::function<bool()> when, std::function<void()> command) {
  // A shared flag, so every copy of the hook sees the same value.
  auto fired = std::make_shared<bool>(false);
  clock.onPump = [=] {
    // Before `when` holds, or once fired, a pump does nothing; the flag is set before the command
    // runs, so a pump inside the command cannot fire it a second time.
    if (*fired || !when()) return;
    *fired = true;
    command();
  };
}

TEST_F(MainTest, MenuCommandsDuringAWinNeitherLoseNorMoveTheWin) {
  StartWith("Three");
  // Queued so that, if the commands did open their boxes, they would switch to Single and to
  // Intruder.
  dialogs.games.push_back("Single");
  dialogs.playerNames.push_back("Intruder");
  // The commands arrive from inside the pump of the winning walk, while the game is already over.
  FireWhen(
      clock, [this] { return game->Status() == gsOver; },
      [this] {
        main->Entry("mLoad")->trigger();
        main->Entry("mPlayer")->trigger();
        main->Entry("mPlayBack")->trigger();
        main->onLoadPanel();
      });
  // Level 1 of Three is won with one step right.
  Key(Qt::Key_Right);
  clock.onPump = nullptr;
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(game->Catalogue().StepsOf("Three", 1, "Tester"), 1);
  EXPECT_EQ(game->Catalogue().StepsOf("Three", 1, "Intruder"), 0);
  EXPECT_EQ(game->Player(), "Tester");
  EXPECT_EQ(game->GameName(), "Three");
  // The win stands for Tester, and the game has moved on to level 2 untouched by the commands.
  EXPECT_EQ(game->Level(), 2);
}

TEST_F(MainTest, GivingUpDuringAWalkIsRefused) {
  StartWith("Long");
  // Two steps into the walk, both the Give Up entry and Escape arrive.
  FireWhen(
      clock, [this] { return game->Steps() == 2; },
      [this] {
        main->Entry("mGiveUp")->trigger();
        Key(Qt::Key_Escape);
      });
  Key(Qt::Key_End);
  // The walk finishes all 7 steps and wins: 7 steps are stored for Tester, and level 2 is next.
  EXPECT_EQ(game->Catalogue().StepsOf("Long", 1, "Tester"), 7);
  EXPECT_FALSE(Played("qb_kill.wav"));
  EXPECT_EQ(game->Level(), 2);
}

TEST_F(MainTest, EditModeIsOfferedOnlyForAGameOpenedForEditing) {
  StartWith("Single");  // not opened for editing
  Key(Qt::Key_Escape);
  main->onMessageTimer();
  ASSERT_EQ(game->Status(), gsOver);
  EXPECT_FALSE(main->Entry("mEditMode")->isVisible());
  // Triggering the hidden entry does nothing either.
  main->Entry("mEditMode")->trigger();
  EXPECT_FALSE(game->Editing());
  // Opened for editing, it is offered as soon as the game is on the board.
  dialogs.games.push_back("Single");
  dialogs.editChoice = true;
  // Return opens the game box, and the game is loaded again, this time for editing.
  Key(Qt::Key_Return);
  EXPECT_TRUE(main->Entry("mEditMode")->isVisible());
}

TEST_F(MainTest, RestartingALevelStopsTheClock) {
  StartWith("Open");
  // Three ways to restart: the level button, the digit key after the level ends, and Space after
  // the level ends.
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
    Key(Qt::Key_Down);
    main->onClockTick();
    // Each round first plays one step and lets one second pass.
    ASSERT_EQ(game->Time(), 1);
    restart();
    ASSERT_EQ(game->Status(), gsReady);
    EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
    main->onClockTick();  // a tick already on its way
    // The late tick must not count, so the time stays 0.
    EXPECT_EQ(game->Time(), 0);
  }
}

TEST_F(MainTest, BackspaceWithoutAGameDoesNothing) {
  dialogs.playerNames.push_back("Tester");
  ASSERT_TRUE(game->Start());
  main->show();
  // With no game loaded, Backspace and a digit key must change nothing and raise no error.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_TRUE(main->Title_Shown());
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  EXPECT_TRUE(main->Entry("mLoad")->isVisible());
  Key(Qt::Key_1);
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainTest, ACancelledNewGameKeepsTheOpenGameAndItsButtons) {
  StartWith("Corridors", true);
  dialogs.gameNames.push_back({"Fresh", 1});  // the first level's name is then cancelled
  main->Entry("mNew")->trigger();
  EXPECT_EQ(game->GameName(), "Corridors");
  EXPECT_FALSE(game->Editing());
  EXPECT_FALSE(fs::exists(folders.Games + "Fresh.qbg"));
  // Corridors' level buttons still work after the cancel.
  Key(Qt::Key_1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainTest, LeavingAnUnsavedNewGameClearsTheEditor) {
  dialogs.playerNames.push_back("Tester");
  ASSERT_TRUE(game->Start());
  // A new game with one level named First, which is never saved.
  dialogs.gameNames.push_back({"Fresh", 1});
  dialogs.levelNames.push_back("First");
  main->Entry("mNew")->trigger();
  ASSERT_TRUE(game->Editing());
  EXPECT_FALSE(Part<QFrame>("xPalette")->isHidden());
  EXPECT_FALSE(Xb(0)->isHidden());
  dialogs.answers = {mrNo};  // not saved
  main->Entry("mPlayMode")->trigger();
  EXPECT_FALSE(game->Editing());
  EXPECT_EQ(game->Status(), gsNone);
  EXPECT_TRUE(Part<QFrame>("xPalette")->isHidden());
  EXPECT_FALSE(main->Entry("mEdit")->isVisible());
  // All nine level buttons hide once the new game is dropped.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Xb(i)->isHidden()) << i;
  EXPECT_FALSE(fs::exists(folders.Games + "Fresh.qbg"));
}

TEST_F(MainTest, ChangingPlayerRestartsAtALevelTheNewPlayerMayPlay) {
  StartWith("Three");
  // Tester wins levels 1 and 2 of Three with one step right each.
  for (int level = 1; level <= 2; ++level) {
    Key(Qt::Key_Right);
    main->onMessageTimer();
  }
  ASSERT_EQ(game->Level(), 3);
  dialogs.playerNames.push_back("Newbie");
  // Newbie has solved nothing, so play restarts at level 1 and button 2 is closed.
  main->Entry("mPlayer")->trigger();
  EXPECT_EQ(game->Player(), "Newbie");
  EXPECT_EQ(game->Level(), 1);
  EXPECT_EQ(game->Status(), gsReady);
  EXPECT_FALSE(Xb(1)->isEnabled());
  // Back to the first player: his levels are open again, from the one he may play.
  dialogs.playerNames.push_back("Tester");
  // Tester's solved levels open button 3 again, but play still restarts at level 1.
  main->Entry("mPlayer")->trigger();
  EXPECT_EQ(game->Level(), 1);
  EXPECT_TRUE(Xb(2)->isEnabled());
}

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
  // The settings are written with no player.
  EXPECT_EQ(ini.ReadString("Game", "Player", "?"), "");
}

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
  // The close goes through once events are processed after the walk has ended.
  QCoreApplication::processEvents();
  EXPECT_TRUE(quit);
  EXPECT_FALSE(fs::exists(game->SavedProgressPath()));
  // 7 steps are stored for Tester: the walk was won before the window closed.
  EXPECT_EQ(game->Catalogue().StepsOf("Long", 1, "Tester"), 7);
  // Only the goodbye was asked: the level had been won, not left in progress.
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].buttons, 2);
}

TEST_F(MainTest, ALoneModifierStopsAReplay) {
  StartWith("Long");
  // Each modifier key pressed on its own has to stop the replay.
  for (int key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift}) {
    // Restart level 1 and play three steps, so there is something to replay.
    main->onLevelButton(1);
    for (int step = 0; step < 3; ++step) Key(Qt::Key_Right);
    FireWhen(
        clock, [this] { return game->Status() == gsRepl && game->Steps() == 1; },
        [this, key] { main->onKey(key, Qt::NoModifier, Qt::NoButton); });
    main->Entry("mPlayBack")->trigger();
    EXPECT_EQ(game->Status(), gsPlay) << key;
    EXPECT_LT(game->Steps(), 3) << key;
    clock.onPump = nullptr;
  }
}

}  // namespace
}  // namespace qb
