#pragma once
// The window as the game logic sees it: every change the player must see is reported here, and
// the game never touches a window otherwise. The main window implements it; tests record it.

#include <string>

#include "model/qb_map.h"

namespace qb {

// How long a timed message under the board stays (and holds every command but the close), and how
// long a note that blocks nothing stays.
inline constexpr int kTimedMessageMs = 2500;
inline constexpr int kNoteMs = 2500;

class TInBase {
 public:
  virtual ~TInBase() = default;

  // The cell at p now holds c: the window draws it without reading the board back.
  virtual void Draw_Cell(TPos p, TCell c) = 0;
  virtual void Clear_Title() = 0;
  virtual void Blank_Message() = 0;
  // Only levels 1..n can be chosen.
  virtual void Set_Access(int n) = 0;
  virtual void Update_Edit_Menu() = 0;
  virtual void Set_Level_Count(int n) = 0;
  // A different level or game has just been entered.
  virtual void Level_Entered() = 0;
  virtual void Show_Read_Only(bool on) = 0;
  virtual void Redraw_Board() = 0;
  virtual void Set_Caption(const std::string& text) = 0;
  virtual void Status_Changed(int status) = 0;
  virtual void Show_Access_All(bool on) = 0;
  virtual void Show_Cheat_Menu(bool on) = 0;
  virtual void Show_Time(const std::string& text) = 0;
  virtual void Hero_Killed() = 0;
  virtual void Editor_Mode(bool on) = 0;
  virtual void Show_Level(int n) = 0;
  virtual void Show_Level_Name(const std::string& text) = 0;
  virtual void Show_Restore(bool on) = 0;
  virtual void Show_Step_Back(bool on) = 0;
  virtual void Show_Steps(const std::string& text) = 0;
  virtual void Level_Solved() = 0;
  // Returns when the timed message under the board has gone.
  virtual void Wait_Message() = 0;
  // What can be done now may have changed: the window shows the entries, panels and buttons of
  // the game's view (TWinGame::View).
  virtual void View_Changed() = 0;
  // The editor saved the game: a short note under the board that blocks nothing.
  virtual void Game_Saved() = 0;
  // A hint: the hero's next move of a shortest solution from here, flashed on the board.
  virtual void Show_Hint(int direction) = 0;
};

}  // namespace qb
