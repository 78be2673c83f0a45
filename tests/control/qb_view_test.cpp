// What the window offers in each state of the game.

#include "control/qb_view.h"

#include <gtest/gtest.h>

#include "model/qb_gamemap.h"

namespace qb {
namespace {

// Builds the facts of a three-level game in which levels up to 2 are open. Level is 2 only when
// editing or when a game is loaded (any status but gsNone); with gsNone and no editing it is 0,
// which the tests below read as having no level at all.
TViewFacts Facts(int status, bool editing = false, bool editable = false) {
  TViewFacts f;
  f.Status = status;
  f.Editing = editing;
  f.Editable = editable;
  f.Levels = 3;
  f.Level = editing || status != gsNone ? 2 : 0;
  f.Access = 2;
  return f;
}

// Edit mode must be absent from the commands and from the menus in every status of a game not
// opened for editing. An editable game offers it between attempts (gsReady, gsOver), but not while
// a level is being played.
TEST(View, EditModeOnlyForAGameOpenedForEditingInEveryLayout) {
  for (int s : {gsNone, gsReady, gsPlay, gsRepl, gsOver}) {
    EXPECT_FALSE(TView(Facts(s)).Offered(TCommand::EditMode)) << s;
    EXPECT_FALSE(TView(Facts(s)).Shown(TCommand::EditMode)) << s;
  }
  EXPECT_TRUE(TView(Facts(gsReady, false, true)).Offered(TCommand::EditMode));
  EXPECT_TRUE(TView(Facts(gsOver, false, true)).Offered(TCommand::EditMode));
  EXPECT_FALSE(TView(Facts(gsPlay, false, true)).Offered(TCommand::EditMode));
}

// Clock_Running and the Tick command must agree row by row. Only gsPlay and gsRepl run the clock,
// and the editor stops it even in gsPlay.
TEST(View, TheClockRunsOnlyWhileALevelIsPlayedOrReplayed) {
  struct Row {
    int status;
    bool editing, running;
  };
  for (const Row& r :
       {Row{gsNone, false, false}, Row{gsReady, false, false}, Row{gsPlay, false, true},
        Row{gsRepl, false, true}, Row{gsOver, false, false}, Row{gsPlay, true, false}}) {
    EXPECT_EQ(TView(Facts(r.status, r.editing)).Clock_Running(), r.running)
        << r.status << " " << r.editing;
    EXPECT_EQ(TView(Facts(r.status, r.editing)).Offered(TCommand::Tick), r.running)
        << r.status << " " << r.editing;
  }
}

// CanStepBack alone is not enough: Facts(gsNone) leaves Level at 0, so step back, level buttons
// and digit keys are all withheld. Turning the status to gsPlay makes Facts' level count of 3 into
// 3 buttons.
TEST(View, WithoutALevelThereIsNothingToStepBackIntoOrToChoose) {
  TViewFacts f = Facts(gsNone);
  f.CanStepBack = true;
  const TView none(f);
  EXPECT_FALSE(none.Offered(TCommand::StepBack));
  EXPECT_EQ(none.Level_Buttons(), 0);
  EXPECT_FALSE(none.Offered(TCommand::LevelButton, 1));
  EXPECT_FALSE(none.Offered(TCommand::LevelKey, 1));
  f.Status = gsPlay;
  EXPECT_TRUE(TView(f).Offered(TCommand::StepBack));
  EXPECT_EQ(TView(f).Level_Buttons(), 3);
}

// Facts sets Access to 2 and Levels to 3, so level 3 is closed by access and level 4 lies past the
// last level.
TEST(View, LevelButtonsAndKeysOpenOnlyAccessibleLevels) {
  const TView over(Facts(gsOver));
  EXPECT_TRUE(over.Offered(TCommand::LevelButton, 2));
  EXPECT_FALSE(over.Offered(TCommand::LevelButton, 3));  // not reached yet
  EXPECT_FALSE(over.Offered(TCommand::LevelButton, 4));  // no such level
  // Digits choose a level between attempts only; buttons also in play.
  const TView play(Facts(gsPlay));
  EXPECT_TRUE(play.Offered(TCommand::LevelButton, 1));
  EXPECT_FALSE(play.Offered(TCommand::LevelKey, 1));
  EXPECT_TRUE(over.Offered(TCommand::LevelKey, 1));
}

TEST(View, TheEditorOffersOnlyItsOwnCommands) {
  const TView edit(Facts(gsReady, true, true));
  for (TCommand c : {TCommand::Move, TCommand::GiveUp, TCommand::StepBack, TCommand::PlayBack,
                     TCommand::ShowSolution, TCommand::ChoosePlayer, TCommand::DeletePlayer,
                     TCommand::Restart, TCommand::LoadPanel}) {
    EXPECT_FALSE(edit.Offered(c)) << static_cast<int>(c);
  }
  for (TCommand c : {TCommand::Save, TCommand::Paint, TCommand::PlayMode, TCommand::Load,
                     TCommand::NewGame, TCommand::AddLevel}) {
    EXPECT_TRUE(edit.Offered(c)) << static_cast<int>(c);
  }
  EXPECT_TRUE(edit.Palette());
  EXPECT_FALSE(edit.Load_Panel());
  EXPECT_TRUE(edit.Menu_Shown(TMenu::Edit));
  EXPECT_FALSE(edit.Menu_Shown(TMenu::Game));
}

// Input is withheld during a replay, and after a game ends while a timed message is up.
TEST(View, AReplayOrATimedMessageHoldsTheMenus) {
  EXPECT_FALSE(TView(Facts(gsRepl)).Input());
  TViewFacts f = Facts(gsOver);
  EXPECT_TRUE(TView(f).Input());
  f.Message = true;
  EXPECT_FALSE(TView(f).Input());
}

}  // namespace
}  // namespace qb
