#pragma once
// Everything the player can ask of the game: menu entries, keys, clicks, level buttons, and the
// window's timers. Each passes the controller's gate before it runs.

#include <cstdint>

namespace qb {

enum class TCommand : std::uint8_t {
  // File
  Load,       // "Load game...", Enter
  LoadPanel,  // a click on the load panel or the message strip
  NewGame,
  Replace,
  Merge,
  Save,
  ExportGame,
  ExportBest,
  PlayMode,
  EditMode,
  DeletePlayer,
  ChoosePlayer,
  Hall,
  Count,
  Exit,
  // Game
  StepBack,
  GiveUp,
  TakeSnapshot,
  RestoreSnapshot,
  PlayBack,
  ShowSolution,
  GameInfo,
  LevelInfo,
  // Edit
  AddLevel,
  RemoveLevel,
  ClearLevel,
  MoveLevelUp,
  MoveLevelDown,
  CopyLevel,
  MoveMap,  // argument: the direction
  LevelName,
  GameName,
  Paint,  // the editor's rectangle of cells
  Undo,
  Redo,
  CheckLevel,  // the designer's check: playable, solvable and in how many steps
  Hint,        // the next move of a shortest solution from here
  // Options and help, carried out by the window
  Sound,
  Graphics,
  Colors,
  Language,
  Help,
  WebPage,
  About,
  HideToTray,
  FullScreen,
  ReplaySpeed,  // argument: 0 slow, 1 normal, 2 fast, 3 instant
  // The hidden menu and its keys
  ReadOnly,
  Booster,
  AccessAll,
  PlayAll,
  Splash,
  KillSolution,
  Cheat,
  // Play on the board
  Move,         // arguments: direction and number of steps
  Restart,      // Space after the end of a level
  LevelButton,  // argument: the level
  LevelKey,     // a digit key; argument: the level
  // What runs while other commands wait
  StopReplay,   // any key or click during a replay
  Tick,         // the play clock, once a second
  MessageGone,  // the timed message under the board has gone
  Close,        // the window is asked to close
  Activate,     // a later start of the program asks the window to come to the front
};

constexpr int kCommandCount = static_cast<int>(TCommand::Activate) + 1;

}  // namespace qb
