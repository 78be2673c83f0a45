#pragma once
// The game object of the running program: every command of the player reaches it, and it reports
// every change to the window, with sound effects and a paced animation. It sees the window, the
// dialogs, the sound and the clock only through small interfaces, so it runs without any window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/qb_commands.h"
#include "control/qb_host.h"
#include "control/qb_inbase.h"
#include "control/qb_view.h"
#include "results/qb_fullgame.h"
#include "solver/qb_solver.h"
#include "sound/qb_sound.h"

namespace qb {

class TWinGame : public TFullGame {
 public:
  TWinGame(const TFolders& folders, TInBase& ui, TDialogs& dialogs, TGameSound& sound,
           TClock& clock, const std::function<void(const std::string&)>& progress = {});

  // Rule events: redraw, sounds, pacing.
  bool SetName(const std::string& name) override;
  void Put(TPos p, TCell c) override;
  void Bomb(TPos a, TPos b) override;
  bool HitBox(TPos a, TPos b) override;
  bool Eat(TPos t) override;
  bool Roll(TPos& p, int& side) override;
  void Land() override;
  bool Step(int d) override;
  bool Unsafe(TPos t) override;
  void Die() override;
  bool SetStatus(int s, bool force = false) override;
  bool SetSteps(std::uint16_t n) override;
  void SetTime(std::uint16_t t) override;
  void Win() override;
  void Levels_Changed() override;
  bool Set_Modified(bool flag) override;
  void Step_Back() override;
  void Restore_Snapshot() override;
  bool Set_Can_Step_Back(bool flag) override;
  bool Set_Level(int n) override;
  bool Set_Has_Snapshot(bool flag) override;
  void Take_Snapshot() override;
  void Set_Max_Level(int n) override;

  // Start-up: asks for the player; false when none was chosen and the program must end.
  bool Start();

  // ---- The gate: every command of the player comes in here.
  // Moves, falls, replays and sounds wait with the window's events flowing, so a command can
  // arrive while another runs. None runs inside another, except what the player must be able to
  // do meanwhile: stop a replay (any key or click), the clock, the end of a timed message. A
  // timed message blocks everything else, as does a command that the view does not offer now.
  bool May_Run(TCommand c, int arg = 0) const;
  // Runs a command of the controller; false when the gate refused it. Arguments: the direction
  // and the step count of a move, the level of a level button or key, the direction of a map
  // move.
  bool Run(TCommand c, int a = 0, int b = 0);
  // Runs the window's own part of a command through the gate.
  bool Run(TCommand c, const std::function<void()>& body, int arg = 0);
  // A command is running (perhaps waiting, with events flowing).
  bool Running() const { return FDepth > 0; }
  // Runs `later` once no command runs: at once when none does.
  void When_Idle(std::function<void()> later);
  // What the window offers now.
  TView View() const;
  bool Message_Showing() const { return FMessage; }

  // Play commands.
  void Load_Game();
  using TFullGame::Load;
  void Load(const std::string& name, int level);
  // A level chosen in a list box (best solutions, unsolved levels): leaves the editor first (false
  // when the player stays there), and the game is not opened for editing.
  bool Load_Chosen_Level(const std::string& name, int level);
  void Resume_Saved();
  bool Play_Back(bool stored);
  void Play_All_Solutions();
  // `rememberCurrent` presets the box with the current player (not after he was deleted).
  bool Choose_Player(bool rememberCurrent = true);
  // False when no player was chosen afterwards and the program must end.
  bool Delete_Player();
  void Game_Info();
  void Level_Info();
  void Export_Solutions();
  void Export_Player_Solutions();
  void Toggle_Cheat();
  void Toggle_Access_All();
  void Congratulate() { FDialogs.Congratulate(); }
  // A level button: stops a replay, restarts the current level, or goes to level i.
  void Level_Button(int i);
  void Restart_Level() { SetStatus(gsReady); }
  // Asked when the window closes; false keeps it open.
  bool Close_Query();

  // Editor commands.
  void Open_Editor();
  // False when the player chose to stay in the editor.
  bool Close_Editor();
  void Reload_Game();
  void Create_Game();
  bool New_Level();
  void Remove_Level();
  void Move_Level_Up();
  void Move_Level_Down();
  void Copy_Level();
  void Clear_Level();
  void Move_Map(int d);
  void Edit_Game_Name();
  void Edit_Level_Name();
  void Toggle_Read_Only();
  void Merge_Game(bool replace);
  void Save_Game();
  bool Try_Save();
  // Why the game cannot be saved: the refusal, then each level and what is wrong there.
  std::vector<std::string> Save_Problems() const;
  // Paints the rectangle of cells with the tool; one step for Undo.
  void Paint(int col1, int row1, int col2, int row2, TCell tool);
  // Board edits of the level being edited, step by step back and forth.
  void Undo();
  void Redo();
  bool Can_Undo() const { return !FUndo.empty(); }
  bool Can_Redo() const { return !FRedo.empty(); }

  // The designer's tools, running the solver beside the window.
  // Tells whether the level being edited can be played, whether it can be won and in how many
  // steps at the fewest, or that it cannot.
  void Check_Level();
  // Flashes the next move of a shortest solution from the board as it is; a level won after a
  // hint counts as a shown solution.
  void Hint();
  bool Hint_Used() const { return FHintUsed; }
  double Search_Seconds = 60;  // how long a check may search; a hint takes a third of it

  void Update_Access();
  // The highest level the level buttons open.
  int Access_Level() const;
  void Update_Caption();
  void Redraw_All();
  void Sound(int id);

  bool Editable = false;
  bool Access_All = false;
  bool Booster = false;
  bool Slow = false;
  // How fast a replay goes: 0 slow, 1 normal (about 8 steps a second), 2 fast, 3 instant (only
  // the game's own pace).
  int Replay_Speed = 1;
  std::string LastPlayer;  // the player remembered in the settings
  // Nobody is left to play after a player was deleted: the program ends.
  std::function<void()> OnNoPlayer;

  static std::string ClockText(std::uint16_t seconds);

 private:
  void WaitUntil(std::uint32_t since, std::uint32_t gap, std::uint32_t& now);
  void Dispatch(TCommand c, int a, int b);
  void Command_Ended();
  // A timed message under the board starts: nothing but its end may happen until it has gone.
  void Message_Started() { FMessage = true; }
  void Add_Level(const std::string& name);
  // "Level 3 "Name"", in the player's language.
  static std::string Level_Title(int n, const std::string& name);
  // What is wrong with level n, in words; empty when it can be played.
  std::string Level_Problems(int n, const TMap& map) const;
  // Runs the solver on the board on another thread while the window's events flow, with the
  // progress box and its Cancel.
  TSolveResult Search(const TMap& board, double seconds, const std::string& what);
  // The board before an edit, for Undo; a new edit forgets what Redo would bring back.
  void Remember_Board();
  void Forget_Edits();
  using TBoards = std::vector<std::unique_ptr<TMap>>;
  void Swap_Board(TBoards& from, TBoards& to);

  TInBase& FUi;
  TDialogs& FDialogs;
  TGameSound& FSound;
  TClock& FClock;
  bool FFirstReport = true;
  std::string FEnteredGame;
  std::uint32_t FLastSound = 0;
  std::uint32_t FLastStep = 0;
  int FRepaints = 0;
  bool FStepWasSafe = true;
  int FDepth = 0;         // commands running, one inside the other only when the gate allows
  bool FMessage = false;  // a timed message is showing
  std::vector<std::function<void()>> FWhenIdle;
  TBoards FUndo, FRedo;    // boards of the level being edited
  bool FHintUsed = false;  // a hint was shown in this attempt
};

// A number right-aligned in the given width, as the message boxes show counts.
std::string PadLeft(long n, int width);

}  // namespace qb
