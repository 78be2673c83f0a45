/*
 * Derives the window's enabling and showing decisions from one TViewFacts snapshot. Offered
 * answers per command, using In_Game and Level_Offered as shared tests. Shown follows Offered
 * except for a few commands, and the menu, panel and clock queries read the same facts. TView
 * keeps its own copy of the facts, so it has to be built anew after they change.
 */
#include "control/qb_view.h"

#include "model/qb_gamemap.h"
#include "model/qb_map.h"

namespace qb {

bool TView::In_Game() const {
  // False throughout the editor, whatever Status holds.
  return !F.Editing && F.Status != gsNone;
}

bool TView::Input() const {
  return !F.Message && F.Status != gsRepl;
}

bool TView::Level_Offered(int n) const {
  // The level must be in range and reachable. For example, with Levels 5 and Access 3, levels 1..3
  // are offered and 4 is not.
  return (F.Editing || F.Status != gsNone) && n >= 1 && n <= F.Levels && n <= F.Access;
}

bool TView::Offered(TCommand c, int arg) const {
  using C = TCommand;
  const int s = F.Status;
  // These tests include !edit, so a status left over in the editor never counts as play, over or
  // ready.
  const bool edit = F.Editing, play = !edit && s == gsPlay, over = !edit && s == gsOver;
  const bool ready = !edit && s == gsReady;
  const bool level = edit && F.Level >= 1;  // the editor has a level on the board
  switch (c) {
    case C::Load:
    case C::NewGame:
      // Both leave the editor first, asking to save.
      return edit || s == gsNone || ready || over;
    case C::LoadPanel:
      return !edit && s != gsRepl;
    case C::Replace:
    case C::Merge:
    case C::Save:
    case C::PlayMode:
    case C::GameName:
      return edit;
    case C::ExportGame:
    case C::GameInfo:
    case C::LevelInfo:
    case C::ShowSolution:
      return In_Game();
    case C::ExportBest:
      return !edit;
    case C::EditMode:
      // Only a game opened for editing reaches the editor: editing a shipped game would wipe
      // every player's results of it.
      return F.Editable && (ready || over);
    case C::DeletePlayer:
    case C::ChoosePlayer:
      return !edit && s != gsPlay && s != gsRepl;
    case C::Hall:
      return F.Champions;
    case C::StepBack:
      // Without a level there is nothing to step back into.
      return In_Game() && F.CanStepBack;
    case C::GiveUp:
      return ready || play;
    case C::TakeSnapshot:
      return play;
    case C::RestoreSnapshot:
      return In_Game() && F.HasSnapshot;
    case C::PlayBack:
      return play || over;
    case C::AddLevel:
      // A game holds at most 9 levels: with 9, AddLevel is refused.
      return edit && F.Levels < 9;
    case C::RemoveLevel:
      // The last remaining level cannot be removed.
      return level && F.Levels > 1;
    case C::CheckLevel:
      return level;
    case C::Hint:
      return ready || play;
    case C::Undo:
      return level && F.CanUndo;
    case C::Redo:
      return level && F.CanRedo;
    case C::ClearLevel:
    case C::MoveMap:
    case C::LevelName:
    case C::Paint:
      return level;
    case C::MoveLevelUp:
    case C::CopyLevel:
      return level && F.Level > 1;
    case C::MoveLevelDown:
      // The last level cannot move down.
      return level && F.Level < F.Levels;
    case C::ReadOnly:
      return edit && F.Cheat;
    case C::PlayAll:
      return F.Cheat && !edit;
    case C::KillSolution:
      return F.Cheat && In_Game() && F.Level >= 1;
    case C::Move:
      return ready || play;
    case C::Restart:
      return over;
    case C::LevelButton:
      return Level_Offered(arg);
    case C::LevelKey:
      // A level key also needs the editor, a ready level or a finished one, while a level button
      // needs only Level_Offered.
      return Level_Offered(arg) && (edit || ready || over);
    case C::StopReplay:
      return s == gsRepl;
    case C::Tick:
      return !edit && (s == gsPlay || s == gsRepl);
    case C::Count:
    case C::Exit:
    case C::Sound:
    case C::Graphics:
    case C::Colors:
    case C::Language:
    case C::Help:
    case C::WebPage:
    case C::About:
    case C::HideToTray:
    case C::FullScreen:
    case C::ReplaySpeed:
    case C::Booster:
    case C::AccessAll:
    case C::Splash:
    case C::Cheat:
    case C::MessageGone:
    case C::Close:
    case C::Activate:
      // These commands are offered in every state.
      return true;
  }
  // Reached only for a value outside the enum.
  return false;
}

bool TView::Shown(TCommand c) const {
  switch (c) {
    case TCommand::GiveUp:
      // Escape gives up a level that has not started; the menu offers it once it has.
      return !F.Editing && F.Status == gsPlay;
    case TCommand::ReadOnly:
    case TCommand::PlayAll:
    case TCommand::KillSolution:
      return true;  // inside the hidden menu, which shows itself in cheat mode
    default:
      // Every other entry is shown exactly when its command is offered.
      return Offered(c);
  }
}

bool TView::Menu_Shown(TMenu m) const {
  switch (m) {
    case TMenu::Game:
      return In_Game();
    case TMenu::Edit:
      return F.Editing;
    case TMenu::Cheat:
      return F.Cheat;
    case TMenu::File:
    case TMenu::Options:
    case TMenu::Help:
      return true;
  }
  return true;
}

bool TView::No_Game_Strip() const {
  return !F.Editing && F.Status == gsNone;
}

bool TView::Load_Panel() const {
  return In_Game();
}

bool TView::Level_Name_Shown() const {
  return In_Game() && F.Status == gsReady;
}

bool TView::Counters() const {
  return In_Game() && F.Status != gsReady;
}

int TView::Level_Buttons() const {
  // With no game loaded and the editor closed, no level buttons are shown.
  return F.Editing || F.Status != gsNone ? F.Levels : 0;
}

bool TView::Clock_Running() const {
  return !F.Editing && (F.Status == gsPlay || F.Status == gsRepl);
}

TClockColor TView::Clock_Color() const {
  // Only Status is read here, not Editing.
  if (F.Status == gsPlay) return TClockColor::Yellow;
  if (F.Status == gsRepl) return TClockColor::Lime;
  return TClockColor::Gray;
}

}  // namespace qb
