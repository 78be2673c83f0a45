// The controller's gate: a command fired while another waits (step pacing, sound waits, the
// message wait, a replay step, the win and the death handling) must neither run inside it nor
// lose, duplicate or misattribute a result.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "control/qb_wingame.h"
#include "support/boards.h"
#include "support/fake_host.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// A game of two corridor levels: the hero walks right to the food.
struct World {
  World() {
    folders.Program = dir.Folder();
    folders.Data = dir.Folder();
    folders.Games = dir.Folder() + "qbg/";
    fs::create_directories(folders.Games);
    test::SaveBoards(folders.Games, "Walk", 1, {{"#H     +#"}, {"#H     +#"}});
    test::SaveBoards(folders.Games, "Other", 1, {{"#H+#"}});
    sound.SetTheme(dir.Folder(), "Classic");
    game = std::make_unique<TWinGame>(folders, ui, dialogs, sound, clock);
    // The window's message timer: the message goes while the game waits for it.
    ui.onWaitMessage = [this] { game->Run(TCommand::MessageGone); };
    dialogs.playerNames.push_back("Tester");
    EXPECT_TRUE(game->Start());
    dialogs.games.push_back("Walk");
    EXPECT_TRUE(game->Run(TCommand::Load));
    EXPECT_EQ(game->GameName(), "Walk");
    // What a command fired in the middle would pick if it ran.
    dialogs.games.push_back("Other");
    dialogs.playerNames.push_back("Intruder");
  }

  bool SavedProgress() const { return fs::exists(folders.Data + "quimbo.sav"); }

  test::TempDir dir;
  TFolders folders;
  test::FakeUi ui;
  test::FakeDialogs dialogs;
  test::FakeClock clock;
  test::FakeWavePlayer wave{&clock};
  TGameSound sound{wave};
  std::unique_ptr<TWinGame> game;
};

struct Call {
  TCommand command;
  int a = 0, b = 0;
};

// Every command, with arguments that would do something if it ran.
const std::vector<Call>& AllCommands() {
  static const std::vector<Call> calls = [] {
    std::vector<Call> v;
    for (int c = 0; c < kCommandCount; ++c) {
      const auto command = static_cast<TCommand>(c);
      switch (command) {
        case TCommand::Move:
          v.push_back({command, Right, 127});
          break;
        case TCommand::LevelButton:
        case TCommand::LevelKey:
          v.push_back({command, 1});
          v.push_back({command, 2});
          break;
        default:
          v.push_back({command});
      }
    }
    return v;
  }();
  return calls;
}

// Commands that may run while another waits.
bool RunsMeanwhile(TCommand c, const World& w) {
  const int s = w.game->Status();
  return c == TCommand::MessageGone || (c == TCommand::Tick && (s == gsPlay || s == gsRepl)) ||
         (c == TCommand::StopReplay && s == gsRepl);
}

struct WaitPoint {
  const char* name;
  // Brings the world to just before the command that waits.
  std::function<void(World&)> prepare;
  // The command that waits.
  std::function<void(World&)> start;
  // The moment the other command is fired (checked at every pump of events).
  std::function<bool(World&)> at;
  // What must hold afterwards, whatever was fired.
  std::function<void(World&)> check;
};

void ExpectWon(World& w) {
  EXPECT_EQ(w.game->Catalogue().StepsOf("Walk", 1, "Tester"), 6);
  EXPECT_EQ(w.game->Catalogue().StepsOf("Walk", 1, "Intruder"), 0);
  EXPECT_EQ(w.game->Player(), "Tester");
  EXPECT_EQ(w.game->GameName(), "Walk");
  EXPECT_EQ(w.game->Level(), 2);  // the next level started after "Well Done!"
  EXPECT_EQ(w.game->Status(), gsReady);
  ASSERT_NE(w.game->Catalogue().Solution("Walk", 1), nullptr);
  EXPECT_EQ(w.game->Catalogue().Solution("Walk", 1)->Name(), "Tester");
}

const std::vector<WaitPoint>& WaitPoints() {
  static const std::vector<WaitPoint> points = {
      {"step pacing of a walk that wins", [](World&) {},
       [](World& w) { w.game->Run(TCommand::Move, Right, 127); },
       [](World& w) { return w.game->Status() == gsPlay && w.game->Steps() >= 2; }, ExpectWon},
      {"the win's sound", [](World&) {}, [](World& w) { w.game->Run(TCommand::Move, Right, 127); },
       [](World& w) { return w.game->Status() == gsOver && w.game->Level() == 1; }, ExpectWon},
      {"the message wait after a win", [](World&) {},
       [](World& w) { w.game->Run(TCommand::Move, Right, 127); }, [](World&) { return false; },
       ExpectWon},  // fired by the message timer below
      {"the death's handling", [](World& w) { w.game->Run(TCommand::Move, Right, 1); },
       [](World& w) { w.game->Run(TCommand::GiveUp); },
       [](World& w) { return w.game->Get(w.game->HeroPos()) == Loser; },
       [](World& w) {
         EXPECT_TRUE(w.game->IsDead());
         EXPECT_EQ(w.game->Level(), 1);
         EXPECT_EQ(w.game->Catalogue().StepsOf("Walk", 1, "Tester"), 0);
         EXPECT_EQ(w.game->Player(), "Tester");
       }},
      {"a replay step",
       [](World& w) {
         w.game->Run(TCommand::Move, Right, 1);
         w.game->Run(TCommand::Move, Right, 1);
       },
       [](World& w) { w.game->Run(TCommand::PlayBack); },
       [](World& w) { return w.game->Status() == gsRepl && w.game->Steps() == 1; },
       [](World& w) {
         EXPECT_EQ(w.game->Status(), gsPlay);  // stopped or ended, the level goes on
         EXPECT_EQ(w.game->Level(), 1);
         EXPECT_EQ(w.game->GameName(), "Walk");
         EXPECT_EQ(w.game->Player(), "Tester");
         EXPECT_EQ(w.game->Catalogue().StepsOf("Walk", 1, "Tester"), 0);
       }},
  };
  return points;
}

TEST(Gate, ACommandFiredWhileAnotherWaitsNeverRunsInsideIt) {
  for (const WaitPoint& point : WaitPoints()) {
    for (const Call& call : AllCommands()) {
      World w;
      point.prepare(w);
      w.game->Run(TCommand::MessageGone);  // a death before this point showed its message
      bool fired = false, ran = false, meanwhile = false;
      w.clock.onPump = [&] {
        if (fired || !point.at(w)) return;
        fired = true;
        meanwhile = RunsMeanwhile(call.command, w);
        ran = w.game->Run(call.command, call.a, call.b);
      };
      if (point.name == std::string("the message wait after a win")) {
        // The message wait pumps no clock: the command comes with the window's message timer.
        w.ui.onWaitMessage = [&] {
          fired = true;
          meanwhile = RunsMeanwhile(call.command, w);
          ran = w.game->Run(call.command, call.a, call.b);
          w.game->Run(TCommand::MessageGone);
        };
      }
      const std::string what = std::string(point.name) + ", command " +
                               std::to_string(static_cast<int>(call.command)) + " " +
                               std::to_string(call.a);
      EXPECT_NO_THROW(point.start(w)) << what;
      w.clock.onPump = nullptr;
      ASSERT_TRUE(fired) << what;
      EXPECT_EQ(ran, meanwhile) << what;
      EXPECT_FALSE(w.game->Running()) << what;
      EXPECT_FALSE(w.SavedProgress()) << what;
      point.check(w);
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "first failure at: " << what;
        return;
      }
    }
  }
}

TEST(Gate, AnyKeyStopsAReplayAndNothingElseRunsMeanwhile) {
  World w;
  w.game->Run(TCommand::Move, Right, 1);
  w.game->Run(TCommand::Move, Right, 1);
  std::vector<bool> answers;
  w.clock.onPump = [&] {
    if (w.game->Status() != gsRepl || !answers.empty()) return;
    answers.push_back(w.game->Run(TCommand::GiveUp));
    answers.push_back(w.game->Run(TCommand::StopReplay));
  };
  EXPECT_TRUE(w.game->Run(TCommand::PlayBack));
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(w.game->Status(), gsPlay);
  EXPECT_LT(w.game->Steps(), 2);  // stopped before the end
}

TEST(Gate, ATimedMessageBlocksEveryCommandUntilItHasGone) {
  World w;
  w.game->Run(TCommand::GiveUp);
  EXPECT_TRUE(w.game->Message_Showing());
  EXPECT_FALSE(w.game->Run(TCommand::Restart));
  EXPECT_FALSE(w.game->Run(TCommand::Load));
  EXPECT_TRUE(w.game->May_Run(TCommand::Close));     // the window can still be closed
  EXPECT_TRUE(w.game->May_Run(TCommand::Activate));  // and brought to the front
  EXPECT_TRUE(w.game->Run(TCommand::MessageGone));
  EXPECT_TRUE(w.game->Run(TCommand::Restart));
  EXPECT_EQ(w.game->Status(), gsReady);
}

TEST(Gate, WhatWaitsForTheEndOfACommandRunsWhenItEnds) {
  World w;
  std::vector<std::string> order;
  w.clock.onPump = [&] {
    if (w.game->Steps() != 1 || !order.empty()) return;
    order.push_back("asked");
    w.game->When_Idle([&] { order.push_back("ran at " + std::to_string(w.game->Steps())); });
  };
  w.game->Run(TCommand::Move, Right, 3);
  EXPECT_EQ(order, (std::vector<std::string>{"asked", "ran at 3"}));
  w.clock.onPump = nullptr;
  w.game->When_Idle([&] { order.push_back("at once"); });
  EXPECT_EQ(order.back(), "at once");
}

TEST(Gate, AnExceptionEndsTheCommandAndTheGateOpensAgain) {
  World w;
  bool waited = false;
  EXPECT_THROW(w.game->Run(TCommand::Count,
                           [&] {
                             w.game->When_Idle([&] { waited = true; });
                             throw std::runtime_error("boom");
                           }),
               std::runtime_error);
  EXPECT_FALSE(w.game->Running());
  EXPECT_TRUE(waited);  // a close asked for meanwhile is not lost
  EXPECT_TRUE(w.game->Run(TCommand::Move, Right, 1));
}

}  // namespace
}  // namespace qb
