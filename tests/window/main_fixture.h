/*
 * Builds a temporary data folder holding a nine-level game, "Corridors", and four board files,
 * then wires a main window and a game controller to fake dialogs, a fake clock and a fake wave
 * player. Each test calls StartWith to name a player and load a game through queued dialog
 * answers, and then drives the window through Key, ClickCell and the Part lookups. Errors are
 * collected in `errors`, and random draws come from `script`. The members depend on each other in
 * declaration order: wave needs clock, sound needs wave, and main and game hold references to
 * settings, folders, sound, dialogs and clock.
 */
#pragma once
// The main window with a game controller, scripted dialogs and a fake clock, on the offscreen
// platform: the fixture of the window tests.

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
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/d_ini.h"
#include "control/qb_wingame.h"
#include "games/qb_mapset.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"
#include "support/boards.h"
#include "support/fake_host.h"
#include "support/games.h"
#include "support/temp_dir.h"
#include "window/qb_main.h"
#include "window/qb_widgets.h"

namespace qb {

using test::FakeClock;
using test::FakeDialogs;
using test::FakeWavePlayer;
namespace fs = std::filesystem;

// File stems indexed by picture number. WriteSpriteSet puts the folder in front and ".bmp" behind,
// so the folder must end with a separator.
inline const char* const kSpriteFiles[11] = {"0-empty", "1-grass",  "2-wall", "3-stone",
                                             "4-food",  "5-box1",   "6-box2", "7-box3",
                                             "8-bomb",  "9-quimbo", "a-loser"};

// A sprite set folder whose picture k is filled with colour base + k, leaving out `missing`.
inline void WriteSpriteSet(const std::string& folder, int size, QRgb base, int missing = -1) {
  fs::create_directories(folder);
  for (int k = 0; k < 11; ++k) {
    if (k == missing) continue;
    QImage picture(size, size, QImage::Format_RGB32);
    // Picture k gets the colour base + k, so a test can tell from one pixel which picture was
    // loaded. For example, picture 3 is filled with base + 3.
    picture.fill(base + static_cast<QRgb>(k));
    // A failing ASSERT here returns only from WriteSpriteSet, not from the test, and the remaining
    // pictures are not written. Callers must check HasFatalFailure themselves.
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + kSpriteFiles[k] + ".bmp"), "BMP"));
  }
}

class MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Program and Data share the temporary folder, so the settings file is written there too;
    // CloseWritesTheSettings reads quimbo.ini from dir.Folder().
    folders.Program = dir.Folder();
    folders.Data = dir.Folder();
    folders.Games = dir.Folder() + "qbg/";
    fs::create_directories(folders.Games);
    TMapSet g;
    g.SetFolder(folders.Games);
    test::MakeGame(g, "Corridors", 9);
    g.SaveGame();
    // Each board file gets a name, then 1, then a list of levels, each level a list of rows.
    // "Three" has three one-row levels, and "Open" has one seven-row level with the hero at row 4,
    // column 5.
    test::SaveBoards(folders.Games, "Three", 1, {{"#H+#"}, {"#H+#"}, {"#H+#"}});
    test::SaveBoards(folders.Games, "Single", 1, {{"#H+#"}});
    test::SaveBoards(folders.Games, "Long", 1, {{"#H      +#"}, {"#H      +#"}});
    test::SaveBoards(folders.Games, "Open", 1,
                     {{"#########", "#+      #", "#       #", "#   H   #", "#       #", "#       #",
                       "#########"}});
    sound.SetTheme(dir.Folder(), "Classic");
    // TMain keeps references to settings, folders and sound, which are members declared earlier,
    // so they outlive it.
    main = std::make_unique<TMain>(settings, folders, sound);
    main->OnError = [this](const std::exception& e) { errors.push_back(e.what()); };
    // The nth call returns script[n-1] clamped to [lo, hi], and once the script runs out it
    // returns lo. For example, with script {5}, a first Random(1, 3) gives 3 and a second gives 1.
    main->Random = [this](int lo, int hi) {
      ++draws;
      const int n = draws <= static_cast<int>(script.size()) ? script[draws - 1] : lo;
      return std::clamp(n, lo, hi);
    };
    // The controller is built on main->Ui(), so main must exist first.
    game = std::make_unique<TWinGame>(folders, main->Ui(), dialogs, sound, clock);
    main->Set_Game(game.get());
    main->Dialogs = &dialogs;
    // The program lays the window out while the player box waits, before the game starts.
    main->Lay_Out();
  }

  void TearDown() override {
    // The game is released before the window whose Ui it was given.
    game.reset();
    main.reset();
  }

  // The answers are queued in the order the calls consume them: the player name before Start, then
  // the game name and the edit choice before Load_Game. An ASSERT failure leaves only this helper,
  // not the test.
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
    // findChild searches all descendants by object name. A missing name is recorded as a failure,
    // but nullptr is still returned.
    T* w = main->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Takes a zero-based index for buttons named from "xb1" upwards.
  QToolButton* Xb(int i) const { return Part<QToolButton>("xb" + std::to_string(i + 1)); }
  QToolButton* Xo(int i) const {
    // Maps palette position i to a tool number, skipping 5 and 6;
    // ThePaletteOffersOnlyWhatAGameFileCanStore shows that no xo5 or xo6 button exists.
    static const int tools[8] = {0, 1, 2, 3, 4, 7, 8, 9};
    return Part<QToolButton>("xo" + std::to_string(tools[i]));
  }
  TTexture* Ximg(int i) const { return Part<TTexture>("xImg" + std::to_string(i + 1)); }
  static std::string SoundName(int i) {
    // Numbers below ten are zero-padded: SoundName(3) is "mSound03" and SoundName(12) is
    // "mSound12".
    return (i < 10 ? "mSound0" : "mSound") + std::to_string(i);
  }
  // Any n of ten or more gives the single lower-case name "mspr10".
  static std::string SpriteName(int n) { return n < 10 ? "mSpr" + std::to_string(n) : "mspr10"; }
  static std::string LangName(int i) { return (i < 10 ? "mLang0" : "mLang") + std::to_string(i); }
  static std::string MoveName(int d) {
    // d must be 0 to 3, for up, down, left and right in that order.
    static const char* const names[] = {"mMUp", "mMDown", "mMLeft", "mMRight"};
    return names[d];
  }
  // Whether an entry or a component is shown.
  bool Shown(const std::string& name) const {
    // Menu entries are looked up first. For widgets isHidden reflects only their own hiding, so
    // this works on a window that was never shown.
    if (QAction* a = main->Entry(name)) return a->isVisible();
    const QWidget* w = Part(name);
    return w != nullptr && !w->isHidden();
  }

  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButtons buttons = Qt::NoButton) {
    // Calls the window's key handler directly, without Qt event delivery.
    main->onKey(key, mods, buttons);
  }

  // The pixel position of the middle of a cell.
  int X(int col) const { return (col - 1) * main->Cell() + main->Cell() / 2; }
  int Y(int row) const { return (row - 1) * main->Cell() + main->Cell() / 2; }

  void ClickCell(int col, int row) {
    // A press and a release at the same point make a click without a drag.
    main->Board().Press(Qt::LeftButton, X(col), Y(row));
    main->Board().Release(Qt::LeftButton, X(col), Y(row));
  }

  bool Played(const std::string& file) const {
    return std::find(wave.played.begin(), wave.played.end(), file) != wave.played.end();
  }

  int CountCells(TCell c) const {
    int n = 0;
    // The board is addressed from 1 to MapRows and from 1 to MapCols.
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
  // The wave player takes the clock, so the clock must be declared first.
  FakeWavePlayer wave{&clock};
  TGameSound sound{wave};
  std::unique_ptr<TMain> main;
  std::unique_ptr<TWinGame> game;
  std::vector<std::string> errors;
  std::vector<int> script;  // the numbers the window's random draws give, in order
  // Counts every call to Random during the whole test, including calls beyond the script.
  int draws = 0;
};

}  // namespace qb
