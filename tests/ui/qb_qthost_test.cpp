/*
 * Tests the Qt host pieces. The clock's tick count must advance while idling, and ProcessMessages
 * must run queued events. A default-built TQtDialogs must throw InternalError for every box it
 * would show, while RefillGames and RemovePlayer stay quiet. The help window must give text for
 * the topics it opens and fall back to "Welcome" for an unknown one.
 */
#include "ui/qb_qthost.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <filesystem>

#include "games/qb_mapset.h"
#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "support/games.h"
#include "support/temp_dir.h"
#include "ui/qb_help.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(QtClockTest, TicksGoOnWhileIdling) {
  TQtClock clock;
  const std::uint32_t start = clock.Ticks();
  std::uint32_t now = start;
  // Loops until the tick count changes, so the test does not depend on how long one Idle call
  // takes.
  while (now == start) {
    clock.Idle();
    now = clock.Ticks();
  }
  EXPECT_GT(now, start);
}

TEST(QtClockTest, ProcessMessagesRunsWaitingEvents) {
  TQtClock clock;
  bool ran = false;
  // A zero-delay timer fires only from the event loop, so ran turns true only if ProcessMessages
  // dispatches waiting events.
  QTimer::singleShot(0, [&] { ran = true; });
  clock.ProcessMessages();
  EXPECT_TRUE(ran);
}

TEST(QtDialogsTest, AMissingBoxIsAnInternalError) {
  TQtDialogs dialogs;
  std::string name;
  bool edit = false;
  int rating = 0;
  EXPECT_THROW(dialogs.Alert({"x"}, 1), InternalError);
  EXPECT_THROW(dialogs.ChooseGame(name, true, edit), InternalError);
  EXPECT_THROW(dialogs.AskPlayer({}, ""), InternalError);
  EXPECT_THROW(dialogs.AskGameName(name, rating), InternalError);
  EXPECT_THROW(dialogs.AskLevelName(name), InternalError);
  EXPECT_THROW(dialogs.Congratulate(), InternalError);
  // Telling boxes that are not there about changes is harmless.
  EXPECT_NO_THROW(dialogs.RefillGames());
  // False here means no player was removed.
  EXPECT_FALSE(dialogs.RemovePlayer("Ann"));
}

TEST(HelpWindowTest, EveryTopicTheWindowOpensHasAText) {
  for (const char* topic : {"Welcome", "The_game_window", "Game_editor"}) {
    EXPECT_FALSE(THelpWindow::TopicText(topic).isEmpty()) << topic;
  }
  EXPECT_TRUE(THelpWindow::TopicText("Nothing").isEmpty());
  THelpWindow help;
  help.Show_Topic("Game_editor");
  EXPECT_EQ(help.Topic(), "Game_editor");
  // An unknown topic is not kept; the window shows "Welcome" instead.
  help.Show_Topic("Nothing");
  EXPECT_EQ(help.Topic(), "Welcome");
}

}  // namespace
}  // namespace qb
