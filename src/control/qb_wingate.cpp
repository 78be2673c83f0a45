// The controller's gate: every command of the player passes here, and none runs inside another.

#include "control/qb_wingame.h"

#include <algorithm>

namespace qb {

TView TWinGame::View() const {
  TViewFacts f;
  f.Status = FStatus;
  f.Editing = FEditing;
  f.Editable = Editable;
  f.Cheat = FCheat;
  f.CanStepBack = FCanStepBack;
  f.HasSnapshot = FHasSnapshot;
  // Champions are offered only with more than one champion.
  f.Champions = Catalogue().ChampCount() > 1;
  f.Message = FMessage;
  f.Levels = N_Lev();
  f.Level = FLevel;
  f.Access = Access_Level();
  f.CanUndo = Can_Undo();
  f.CanRedo = Can_Redo();
  return TView(f);
}

// MessageGone, StopReplay and Tick are checked before the depth test, as they must pass while
// another command waits; everything else waits for no command and no replay to run.
bool TWinGame::May_Run(TCommand c, int arg) const {
  switch (c) {
    case TCommand::MessageGone:
      return true;
    case TCommand::StopReplay:
      // A replay runs inside a command, so stopping it is the one nested command the player can
      // give.
      return FStatus == gsRepl;
    case TCommand::Tick:
      // The clock goes on while a walk or a replay waits.
      return View().Offered(c);
    default:
      break;
  }
  // Besides running commands, a replay blocks all other commands, even between them.
  if (FDepth > 0 || FStatus == gsRepl) return false;
  // The window may be closed, or brought to the front, while a timed message shows; nothing
  // else happens meanwhile.
  if (FMessage && c != TCommand::Close && c != TCommand::Activate) return false;
  return View().Offered(c, arg);
}

// FDepth counts the commands in progress, one inside another only where May_Run allowed it.
bool TWinGame::Run(TCommand c, const std::function<void()>& body, int arg) {
  if (!May_Run(c, arg)) return false;
  ++FDepth;
  try {
    body();
  } catch (...) {
    // A command that failed has ended all the same: what waited for it runs now.
    --FDepth;
    // Only the outermost command, on ending, runs what waited.
    if (FDepth == 0) Command_Ended();
    throw;
  }
  --FDepth;
  if (FDepth == 0) Command_Ended();
  return true;
}

bool TWinGame::Run(TCommand c, int a, int b) {
  // `a` is what the gate checks, for example the level of a level button.
  return Run(
      c, [this, c, a, b] { Dispatch(c, a, b); }, a);
}

void TWinGame::When_Idle(std::function<void()> later) {
  // With no command running, `later` runs at once instead of being queued.
  if (FDepth == 0) {
    later();
  } else {
    FWhenIdle.push_back(std::move(later));
  }
}

// Tells the view first, then drains the queue in order. Each callback leaves the queue before it
// runs, so it may queue more or run a command itself; draining stops whenever a command is
// running.
void TWinGame::Command_Ended() {
  FUi.View_Changed();
  while (FDepth == 0 && !FWhenIdle.empty()) {
    const std::function<void()> later = std::move(FWhenIdle.front());
    FWhenIdle.erase(FWhenIdle.begin());
    later();
  }
}

void TWinGame::Dispatch(TCommand c, int a, int b) {
  using C = TCommand;
  switch (c) {
    case C::Load:
    case C::LoadPanel:
      Load_Game();
      break;
    case C::NewGame:
      Create_Game();
      break;
    case C::Replace:
      Merge_Game(true);
      break;
    case C::Merge:
      Merge_Game(false);
      break;
    case C::Save:
      Save_Game();
      break;
    case C::ExportGame:
      Export_Solutions();
      break;
    case C::ExportBest:
      Export_Player_Solutions();
      break;
    case C::PlayMode:
      Close_Editor();
      break;
    case C::EditMode:
      Open_Editor();
      break;
    case C::ChoosePlayer:
      Choose_Player();
      break;
    case C::DeletePlayer:
      // OnNoPlayer is called only when, after deleting a player, no other was chosen.
      if (!Delete_Player() && OnNoPlayer) OnNoPlayer();
      break;
    case C::StepBack:
      Step_Back();
      break;
    case C::GiveUp:
      Die();
      break;
    case C::TakeSnapshot:
      Take_Snapshot();
      break;
    case C::RestoreSnapshot:
      Restore_Snapshot();
      break;
    case C::PlayBack:
      Play_Back(false);
      break;
    case C::ShowSolution:
      Play_Back(true);
      break;
    case C::GameInfo:
      Game_Info();
      break;
    case C::LevelInfo:
      Level_Info();
      break;
    case C::AddLevel:
      New_Level();
      break;
    case C::RemoveLevel:
      Remove_Level();
      break;
    case C::ClearLevel:
      Clear_Level();
      break;
    case C::MoveLevelUp:
      Move_Level_Up();
      break;
    case C::MoveLevelDown:
      Move_Level_Down();
      break;
    case C::CopyLevel:
      Copy_Level();
      break;
    case C::MoveMap:
      Move_Map(a);
      break;
    case C::Undo:
      Undo();
      break;
    case C::CheckLevel:
      Check_Level();
      break;
    case C::Hint:
      Hint();
      break;
    case C::Redo:
      Redo();
      break;
    case C::LevelName:
      Edit_Level_Name();
      break;
    case C::GameName:
      Edit_Game_Name();
      break;
    case C::ReadOnly:
      Toggle_Read_Only();
      break;
    case C::Booster:
      Booster = !Booster;
      break;
    case C::ReplaySpeed:
      // The speed is clamped to the four speeds Step knows.
      Replay_Speed = std::clamp(a, 0, 3);
      break;
    case C::AccessAll:
      Toggle_Access_All();
      break;
    case C::PlayAll:
      Play_All_Solutions();
      break;
    case C::Splash:
      Congratulate();
      break;
    case C::KillSolution:
      Catalogue().DeleteSolution(GameName(), FLevel);
      break;
    case C::Cheat:
      Toggle_Cheat();
      break;
    case C::Move:
      Move_Hero(a, b);
      break;
    case C::Restart:
      Restart_Level();
      break;
    case C::LevelButton:
    case C::LevelKey:
      Level_Button(a);
      break;
    case C::StopReplay:
      Stop();
      break;
    case C::Tick:
      Tick();
      break;
    case C::MessageGone:
      // Ending the message reopens the commands it blocked, so the view is told at once.
      FMessage = false;
      FUi.View_Changed();
      break;
    default:
      // The window's own commands come with their body.
      break;
  }
}

}  // namespace qb
