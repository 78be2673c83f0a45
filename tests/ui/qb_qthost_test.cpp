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
#include "ui/qb_gamebox_standin.h"
#include "ui/qb_help.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(QtClockTest, TicksGoOnWhileIdling) {
  TQtClock clock;
  const std::uint32_t start = clock.Ticks();
  std::uint32_t now = start;
  while (now == start) {
    clock.Idle();
    now = clock.Ticks();
  }
  EXPECT_GT(now, start);
}

TEST(QtClockTest, ProcessMessagesRunsWaitingEvents) {
  TQtClock clock;
  bool ran = false;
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
  EXPECT_FALSE(dialogs.RemovePlayer("Ann"));
}

class StandInGameBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders = {dir.Folder(), dir.Folder(), dir.Folder() + "qbg/"};
    fs::create_directories(folders.Games);
    Save("Tough One", 4);
    Save("Plain", 0);
    Save("Easy Street", 1);
    Save("Another Easy", 1);
  }

  void Save(const std::string& name, int stars) {
    TMapSet g;
    g.SetFolder(folders.Games);
    test::MakeGame(g, name, 2, stars);
    g.SaveGame();
  }

  test::TempDir dir;
  TFolders folders;
};

TEST_F(StandInGameBoxTest, ListsTheGamesByRating) {
  TAllGames catalogue(folders);
  TStandInGameBox box(catalogue);
  box.Fill();
  const std::vector<std::string> names = box.Names();
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names.front(), "Plain");
  EXPECT_EQ(names.back(), "Tough One");
  const auto easy = std::find(names.begin(), names.end(), "Easy Street");
  const auto other = std::find(names.begin(), names.end(), "Another Easy");
  EXPECT_EQ(std::abs(easy - other), 1);  // the two easy games together
  const auto* list = box.findChild<QListWidget*>("xList");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->item(0)->text(), "Not rated: Plain (2)");
}

TEST_F(StandInGameBoxTest, ReturnsTheChosenGameAndTheEditChoice) {
  TAllGames catalogue(folders);
  TStandInGameBox box(catalogue);
  box.LastGame = "Easy Street";
  QTimer::singleShot(0, &box, [&box] {
    auto* edit = box.findChild<QCheckBox*>("xEdit");
    ASSERT_TRUE(edit->isVisible());
    edit->setChecked(true);
    box.accept();
  });
  std::string name;
  bool edit = false;
  ASSERT_TRUE(box.ChooseGame(name, true, edit));
  EXPECT_EQ(name, "Easy Street");  // the last game is offered first
  EXPECT_TRUE(edit);
  EXPECT_EQ(box.LastGame, "Easy Street");
}

TEST_F(StandInGameBoxTest, CancelChoosesNothingAndNoEditBoxWithoutEditing) {
  TAllGames catalogue(folders);
  TStandInGameBox box(catalogue);
  QTimer::singleShot(0, &box, [&box] {
    EXPECT_FALSE(box.findChild<QCheckBox*>("xEdit")->isVisible());
    box.reject();
  });
  std::string name;
  bool edit = true;
  EXPECT_FALSE(box.ChooseGame(name, false, edit));
  EXPECT_TRUE(edit);
}

TEST(StandInGameBoxEmptyTest, NoGamesIsAnError) {
  test::TempDir dir;
  TFolders folders{dir.Folder(), dir.Folder(), dir.Folder() + "qbg/"};
  TAllGames catalogue(folders);
  TStandInGameBox box(catalogue);
  std::string name;
  bool edit = false;
  try {
    box.ChooseGame(name, true, edit);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errNoGames);
  }
}

TEST(HelpWindowTest, EveryTopicTheWindowOpensHasAText) {
  for (const char* topic : {"Welcome", "The_game_window", "Game_editor"}) {
    EXPECT_FALSE(THelpWindow::TopicText(topic).isEmpty()) << topic;
  }
  EXPECT_TRUE(THelpWindow::TopicText("Nothing").isEmpty());
  THelpWindow help;
  help.Show_Topic("Game_editor");
  EXPECT_EQ(help.Topic(), "Game_editor");
  help.Show_Topic("Nothing");
  EXPECT_EQ(help.Topic(), "Welcome");
}

}  // namespace
}  // namespace qb
