#pragma once
// What the window offers at a given moment, derived in one place from the state of the game:
// which commands can run, which menu entries and panels are shown, whether the clock runs. The
// window applies it after every change; the controller's gate asks it whether a command is
// offered.

#include "control/qb_commands.h"

namespace qb {

// The state of the game that the view depends on.
struct TViewFacts {
  int Status = 0;  // a play status, gsNone..gsOver
  bool Editing = false;
  bool Editable = false;  // the game was opened for editing
  bool Cheat = false;
  bool CanStepBack = false;
  bool HasSnapshot = false;
  bool Champions = false;  // the champion ranking has more than one entry
  bool Message = false;    // a timed message is showing under the board
  int Levels = 0;          // levels of the loaded game
  int Level = 0;           // the current level, 0 for none
  int Access = 1;          // the highest level that can be chosen
  bool CanUndo = false;    // the editor has board edits to take back
  bool CanRedo = false;    // ... or to do again
};

enum class TClockColor { Yellow, Lime, Gray };

enum class TMenu { File, Game, Edit, Options, Help, Cheat };

class TView {
 public:
  explicit TView(const TViewFacts& facts) : F(facts) {}

  // Whether the command can run now, provided no other command is running. `arg` is the level
  // of the level buttons and keys.
  bool Offered(TCommand c, int arg = 0) const;
  // Whether the command's menu entry is shown (its menu may still be hidden).
  bool Shown(TCommand c) const;
  bool Menu_Shown(TMenu m) const;
  // Menus and keys can be used: no replay runs and no timed message is showing.
  bool Input() const;

  // Panels under the board.
  bool No_Game_Strip() const;  // "Click here to load a game" over the strip, title on the board
  bool Load_Panel() const;
  bool Level_Name_Shown() const;
  bool Counters() const;  // the clock and the step counter
  bool Palette() const { return F.Editing; }
  // Level buttons 1..n are shown, 1..Access() of them enabled.
  int Level_Buttons() const;
  int Access() const { return F.Access; }
  int Current_Level() const { return F.Level; }

  bool Clock_Running() const;
  TClockColor Clock_Color() const;
  bool Read_Only_Enabled() const { return F.Editing; }

  const TViewFacts& Facts() const { return F; }

 private:
  bool In_Game() const;  // a level is loaded for play
  bool Level_Offered(int n) const;

  TViewFacts F;
};

}  // namespace qb
