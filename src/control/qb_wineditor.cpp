// The level editor's commands of the game controller: entering and leaving the editor, the level
// operations, painting with undo and redo, and saving with the reasons a save is refused.

#include <algorithm>

#include "control/qb_moretexts.h"
#include "control/qb_texts.h"
#include "control/qb_wingame.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_wingame";

}  // namespace

// Clears the undo and redo history, so nothing from before this sitting can be undone.
void TWinGame::Open_Editor() {
  Enter_Editor();
  Forget_Edits();
  FUi.Editor_Mode(true);
}

bool TWinGame::Close_Editor() {
  // Edits are committed before FModified is read. Cancel keeps the editor open, and Yes tries to
  // save. If the save is refused, its problems are shown with a yes/no question, and any answer
  // but Yes keeps the editor open.
  Commit_Edits();
  if (FModified) {
    const int answer = FDialogs.Alert({Msg(msgModified1), Msg(msgModified2)}, 3);
    if (answer == mrCancel) return false;
    if (answer == mrYes && !Try_Save()) {
      std::vector<std::string> lines = Save_Problems();
      lines.push_back(kExitAnyway);
      if (FDialogs.Alert(lines, 2) != mrYes) return false;
    }
  }
  Forget_Edits();
  Leave_Editor();
  FUi.Editor_Mode(false);
  // Back in play, the saved game is loaded again at the current level.
  Reload_Game();
  return true;
}

void TWinGame::Reload_Game() {
  if (Catalogue().Find(GameName()) != nullptr) {
    Load(GameName(), FLevel);
  } else {
    // A new game that was never saved: nothing is left to play.
    Clear_Level();
    SetStatus(gsNone, true);
  }
}

void TWinGame::Create_Game() {
  if (FEditing && !Close_Editor()) return;
  std::string name;
  int rating = 0;
  // Asks again until the name is free or the dialog is cancelled, and a cancel leaves the open
  // game untouched.
  for (;;) {
    if (!FDialogs.AskGameName(name, rating)) return;
    // A name whose file is another game's would overwrite that game.
    if (Catalogue().Find(name) == nullptr && !NameTaken(name, "")) break;
    FDialogs.Alert({TTexts::Instance().NameUsed}, 1);
  }
  // The first level is named before the game is made: a cancel leaves the open game as it was,
  // and no game without levels ever reaches the editor.
  std::string level;
  if (!FDialogs.AskLevelName(level)) return;
  Editable = true;
  New_Game(name, rating);
  Add_Level(level);
  Open_Editor();
  // The new game is marked as modified, so closing the editor asks to save it.
  Set_Modified(true);
}

bool TWinGame::New_Level() {
  // FLevel is 0 when no level is on the board, and then there is nothing to commit.
  if (FLevel != 0) Commit_Edits();
  Check(N_Lev() < MaxLev, "N_Lev>=MaxLev in TWinGame.New_Level()", kUnit);
  std::string name;
  if (!FDialogs.AskLevelName(name)) return false;
  Add_Level(name);
  return true;
}

void TWinGame::Add_Level(const std::string& name) {
  Append_Level(name);
  FUi.Set_Level_Count(N_Lev());
  Update_Access();
  // Moves to the newly appended level, which is always the last one.
  Set_Level(N_Lev());
}

void TWinGame::Remove_Level() {
  Delete_Level();
  FUi.Set_Level_Count(N_Lev());
  Redraw_All();
}

void TWinGame::Move_Level_Up() {
  Check(FLevel > 1, "TWinGame.Move_Level_Up(): Level<=1", kUnit);
  Commit_Edits();
  Swap(FLevel - 1);
}

void TWinGame::Move_Level_Down() {
  Check(FLevel < N_Lev(), "TWinGame.Move_Level_Down(): Level>=N_Lev", kUnit);
  Commit_Edits();
  Swap(FLevel + 1);
}

void TWinGame::Copy_Level() {
  // The board is remembered before each change, so Undo brings back the state before it.
  Remember_Board();
  Copy_Last_Level();
  Redraw_All();
}

void TWinGame::Clear_Level() {
  // Also used outside the editor by Reload_Game, where no history is kept.
  if (FEditing) Remember_Board();
  Restart();
  Redraw_All();
}

void TWinGame::Move_Map(int d) {
  Remember_Board();
  Shift(d);
  Redraw_All();
}

void TWinGame::Edit_Game_Name() {
  std::string name = GameName();
  int rating = Stars();
  // Rename is tried only when the dialog is accepted. A refused rename reports the name as taken,
  // and the caption is updated either way.
  if (FDialogs.AskGameName(name, rating) && !Rename(name, rating)) {
    FDialogs.Alert({TTexts::Instance().NameUsed}, 1);
  }
  Update_Caption();
}

void TWinGame::Edit_Level_Name() {
  std::string name = LevelName(0);
  if (FDialogs.AskLevelName(name)) Set_Level_Name(name);
}

void TWinGame::Toggle_Read_Only() {
  Set_Flag(flReadOnly, !TestFlag(flReadOnly));
  FUi.Show_Read_Only(TestFlag(flReadOnly));
}

void TWinGame::Merge_Game(bool replace) {
  Commit_Edits();
  std::string name;
  bool edit = false;
  if (!FDialogs.ChooseGame(name, false, edit)) return;
  Merge(name, replace);
  FUi.Set_Level_Count(N_Lev());
  FUi.Update_Edit_Menu();
}

void TWinGame::Save_Game() {
  Commit_Edits();
  if (Try_Save()) {
    FUi.Game_Saved();
  } else {
    FDialogs.Alert(Save_Problems(), 1);
  }
}

bool TWinGame::Try_Save() {
  // Refused for a game with no levels or with any level error, and nothing is written then.
  if (N_Lev() == 0 || Error_Count() != 0) return false;
  Save();
  return true;
}

std::string TWinGame::Level_Title(int n, const std::string& name) {
  // For example, level 3 named Cave gives: Level 3 "Cave".
  return Extra_Text(xtLevelWord) + " " + std::to_string(n) + " \"" + name + "\"";
}

std::string TWinGame::Level_Problems(int n, const TMap& map) const {
  if (map.IsPlayable()) return "";
  const TMap::TProblems p = map.Problems();
  std::vector<std::string> what;
  if (p.NoHero) what.push_back(Extra_Text(xtNoHero));
  if (p.Heroes > 1) what.push_back(Extra_Text(xtHeroes, std::to_string(p.Heroes)));
  if (p.NoFood) what.push_back(Extra_Text(xtNoFood));
  if (p.Falling != 0) {
    const TCell object = map.Get(p.Falling);
    // p.Falling is the position of the object that would fall, and 0 means none. A stone or a bomb
    // is named as such, and any other cell is named as a box.
    const TExtraText name = object == Stone ? xtStone : object == TCell::Bomb ? xtBomb : xtBox;
    what.push_back(Extra_Text(xtWouldFall, Extra_Text(name), std::to_string(RowOf(p.Falling)),
                              std::to_string(ColOf(p.Falling))));
  }
  std::string line = Level_Title(n, map.Name()) + ": ";
  // The problems are joined by "; ", for example: Level 2 "Cave": no hero; no food.
  for (std::size_t k = 0; k < what.size(); ++k) line += (k == 0 ? "" : "; ") + what[k];
  return line;
}

std::vector<std::string> TWinGame::Save_Problems() const {
  std::vector<std::string> lines = {kCannotSave};
  if (N_Lev() == 0) lines.push_back(Extra_Text(xtNoLevels));
  for (int i = 1; i <= N_Lev(); ++i) {
    const TMap* map = Levels().Map(i);
    // Null maps and playable levels add no line.
    if (map != nullptr && !map->IsPlayable()) lines.push_back(Level_Problems(i, *map));
  }
  return lines;
}

// ---- Painting, undo and redo -----------------------------------------------------------------

void TWinGame::Paint(int col1, int row1, int col2, int row2, TCell tool) {
  Remember_Board();
  for (int r = row1; r <= row2; ++r) {
    // The rectangle is inclusive on both ends. With col1 > col2 nothing is painted, but the board
    // is still remembered.
    for (int c = col1; c <= col2; ++c) Put(MakePos(r, c), tool);
  }
}

void TWinGame::Remember_Board() {
  if (!FEditing) return;
  // Enough steps back for any sitting; the oldest go first.
  constexpr std::size_t kMostEdits = 200;
  if (FUndo.size() == kMostEdits) FUndo.erase(FUndo.begin());
  FUndo.push_back(std::make_unique<TMap>());
  FUndo.back()->Assign(*this);
  // A new edit makes the undone steps unreachable, so the redo stack is cleared.
  FRedo.clear();
}

void TWinGame::Forget_Edits() {
  FUndo.clear();
  FRedo.clear();
}

void TWinGame::Swap_Board(TBoards& from, TBoards& to) {
  // With an empty stack nothing happens, and nothing is pushed onto the other stack.
  if (from.empty()) return;
  to.push_back(std::make_unique<TMap>());
  // The current board goes onto the other stack, so the step can be reversed again.
  to.back()->Assign(*this);
  const std::unique_ptr<TMap> board = std::move(from.back());
  from.pop_back();
  // The level keeps the name it has now; only its cells go back.
  board->SetName(Name());
  Assign(*board);
  Redraw_All();
}

void TWinGame::Undo() {
  Swap_Board(FUndo, FRedo);
}

void TWinGame::Redo() {
  Swap_Board(FRedo, FUndo);
}

}  // namespace qb
