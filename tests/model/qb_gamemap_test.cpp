/*
 * Checks the game session built on the map rules: status changes, the step and time counters,
 * walking, replaying a recorded solution, winning, dying and restarting. test::Session runs a game
 * on a given board. A session is set to gsReady before walking, and a walk or a replay moves it to
 * gsPlay. Corridor gives most cases a hero on a walled row with two foods to his right.
 */
#include "model/qb_gamemap.h"

#include <gtest/gtest.h>

#include "model/qb_error.h"
#include "support/boards.h"
#include "support/session.h"

namespace qb {
namespace {

using test::Session;

// A corridor: the hero, two foods to the right, a stone that a step down from under would drop.
const TMap& Corridor() {
  // The map is static, so the returned reference stays valid; each call draws the board into it
  // again.
  static TMap m;
  test::Draw(m, {"#########", "#   H + +", "#########"});
  return m;
}

TLevSol Moves(const std::string& text) {
  TLevSol s;
  // SetMovesText reads run-length text, such as "4R" for four steps right, into moves.
  s.SetMovesText(text);
  return s;
}

TEST(Session, SetStepsZeroAlwaysCountsAsAChange) {
  Session s(Corridor());
  // Setting 0 counts as a change every time, even when the count is already 0; any other value
  // counts only when it differs.
  EXPECT_TRUE(s.SetSteps(0));
  EXPECT_TRUE(s.SetSteps(0));
  EXPECT_TRUE(s.SetSteps(5));
  EXPECT_FALSE(s.SetSteps(5));
}

TEST(Session, SetStatusReadyResetsOnlyWhenForcedTwice) {
  Session s(Corridor());
  EXPECT_TRUE(s.SetStatus(gsReady));
  s.SetSteps(3);
  s.SetTime(7);
  // The session is already ready, so a plain second gsReady changes nothing and keeps the
  // counters. The forced call resets steps and time to 0.
  EXPECT_FALSE(s.SetStatus(gsReady));
  EXPECT_EQ(s.Steps(), 3);
  EXPECT_TRUE(s.SetStatus(gsReady, true));
  EXPECT_EQ(s.Steps(), 0);
  EXPECT_EQ(s.Time(), 0);
}

TEST(Session, WalkStartsPlayEvenWhenTheFirstStepIsRefused) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  // Up from row 2 is a wall, so the step is refused, yet the walk still moves the status to
  // gsPlay.
  s.Walk(Up, 1);
  EXPECT_EQ(s.Status(), gsPlay);
  EXPECT_EQ(s.Steps(), 0);
}

TEST(Session, WalkStopsAtARefusedStep) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  // Left from column 5 takes three steps to column 2. The wall in column 1 then stops the walk,
  // which is recorded as "3L".
  s.Walk(Left, 10);
  EXPECT_EQ(s.Steps(), 3);
  EXPECT_EQ(s.Sol().MovesText(), "3L");
  EXPECT_EQ(s.Status(), gsPlay);
}

TEST(Session, WalkStopsAtTheWin) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  // Right from column 5, four steps eat the foods in columns 7 and 9. The win ends the walk before
  // the rest of the 10 steps.
  s.Walk(Right, 10);
  EXPECT_EQ(s.Steps(), 4);
  EXPECT_TRUE(s.IsWon());
  EXPECT_EQ(s.Sol().MovesText(), "4R");
}

TEST(Session, WalkStopsAtADeath) {
  // The hero steps right from under a column: the lower stone stops on the floor, the upper one
  // lands on it and rolls towards the hero, arriving above him.
  TMap m;
  test::Draw(m, {"      +", " *", " *", " H-", "######"});
  Session s(m);
  s.SetStatus(gsReady);
  s.Walk(Right, 5);
  EXPECT_TRUE(s.IsDead());
  EXPECT_EQ(s.Steps(), 1);
  EXPECT_EQ(s.Sol().MovesText(), "R");
  EXPECT_EQ(test::Corner(s, 4, 4), (std::vector<std::string>{"    ", "    ", "  * ", " *X "}));
}

TEST(Session, WinRecordsTheSolutionAndEnds) {
  Session s(Corridor());
  s.SetPlayer("Ann");
  s.SetStatus(gsReady);
  const TLevSol sol = Moves("4R");
  s.Replay(&sol);
  EXPECT_TRUE(s.IsWon());
  EXPECT_EQ(s.Steps(), 4);
  EXPECT_EQ(s.Sol().MovesText(), "4R");
  EXPECT_EQ(s.Sol().Name(), "Ann");
}

TEST(Session, ReplaySkipsRefusedMovesAndRecordsOnlyTheMadeOnes) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  // The up and down steps hit walls and are dropped. The three right steps reach column 8 and
  // leave the food in column 9.
  const TLevSol sol = Moves("RURDR");
  s.Replay(&sol);
  EXPECT_EQ(s.Sol().MovesText(), "3R");
  EXPECT_EQ(s.Steps(), 3);
  EXPECT_EQ(s.Status(), gsPlay);
  EXPECT_EQ(s.N_Food(), 1);
}

TEST(Session, ReplayWithoutASolutionReplaysTheOwnMoves) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  s.Walk(Right, 2);
  s.Walk(Left, 1);
  // nullptr replays the session's own recording, 2R then L, from the start again, so the hero ends
  // in column 6 after 3 steps, not 6.
  s.Replay(nullptr);
  EXPECT_EQ(s.Sol().MovesText(), "2RL");
  EXPECT_EQ(s.Steps(), 3);
  EXPECT_EQ(s.HeroPos(), MakePos(2, 6));
  EXPECT_EQ(s.Status(), gsPlay);
}

// Stops the replay after a given number of accepted steps, as a key press would.
class StoppingSession final : public Session {
 public:
  StoppingSession(const TMap& m, int stopAfter) : Session(m), FStopAfter(stopAfter) {}
  bool Step(int d) override {
    const bool moved = Session::Step(d);
    // Stop is refused outside a replay, so it is called only in gsRepl.
    if (Status() == gsRepl && Steps() == FStopAfter) Stop();
    return moved;
  }

 private:
  int FStopAfter;
};

TEST(Session, StoppedReplayKeepsTheStepsMadeSoFar) {
  StoppingSession s(Corridor(), 2);
  s.SetStatus(gsReady);
  const TLevSol sol = Moves("4R");
  s.Replay(&sol);
  EXPECT_EQ(s.Status(), gsPlay);
  EXPECT_EQ(s.Steps(), 2);
  EXPECT_EQ(s.Sol().MovesText(), "2R");
}

TEST(Session, ReplayOf4096MovesRecordsThemAll) {
  TMap m;
  test::Draw(m, {"H  +"});
  Session s(m);
  s.SetStatus(gsReady);
  TLevSol sol;
  // Alternating right and left keeps every step legal on the 4-cell row and fills exactly
  // MaxMoves.
  for (int i = 0; i < MaxMoves; ++i) sol.AddMove(i % 2 == 0 ? Right : Left);
  s.Replay(&sol);
  EXPECT_EQ(s.Steps(), MaxMoves);
  EXPECT_EQ(s.Sol().Count(), MaxMoves);
  s.Walk(Right, 1);
  // Steps keep counting past the recording's limit; only the solution stops growing.
  EXPECT_EQ(s.Steps(), MaxMoves + 1);
  EXPECT_EQ(s.Sol().Count(), MaxMoves);  // no room for a 4097th move
}

TEST(Session, DieWithoutAHeroEndsTheAttempt) {
  TMap m;
  test::Draw(m, {"+"});
  Session s(m);
  s.SetStatus(gsReady);
  // With no hero on the board, Die only ends the attempt with gsOver.
  EXPECT_NO_THROW(s.Die());
  EXPECT_EQ(s.Status(), gsOver);
}

TEST(Session, DieMarksTheHero) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  s.Die();
  EXPECT_TRUE(s.IsDead());
  EXPECT_EQ(s.Get(MakePos(2, 5)), Loser);
}

TEST(Session, ConsistencyChecks) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  try {
    // Win with food left is refused, and the error also names the unit qb_gamemap.
    s.Win();
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "N_Food>0 in TGameMap.Win()!");
    EXPECT_EQ(e.Unit(), "qb_gamemap");
  }
  try {
    // Stop outside a replay is refused.
    s.Stop();
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Status <> gsRepl in TGameMap.Stop()!");
  }
}

TEST(Session, TimeWraps) {
  Session s(Corridor());
  // The time counter is 16 bits wide, so a tick from 65535 wraps to 0.
  s.SetTime(65535);
  s.Tick();
  EXPECT_EQ(s.Time(), 0);
}

TEST(Session, RestartEmptiesTheBoardQuietly) {
  Session s(Corridor());
  s.SetStatus(gsReady);
  s.Walk(Right, 1);
  s.Restart();
  EXPECT_EQ(s.Status(), gsNone);
  EXPECT_EQ(s.Steps(), 0);
  EXPECT_EQ(s.N_Food(), 0);
  EXPECT_EQ(s.HeroPos(), 0);
}

TEST(Session, SetPlayerNamesTheRecordedSolution) {
  Session s(Corridor());
  // A second call with the same name is not a change.
  EXPECT_TRUE(s.SetPlayer("Bo"));
  EXPECT_FALSE(s.SetPlayer("Bo"));
  EXPECT_EQ(s.Sol().Name(), "Bo");
}

}  // namespace
}  // namespace qb
