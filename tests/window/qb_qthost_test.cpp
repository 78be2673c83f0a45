#include "window/qb_qthost.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <thread>

#include "control/qb_helppages.h"
#include "control/qb_moretexts.h"
#include "dialogs/qb_boxbase.h"
#include "dialogs/qb_playerbox.h"
#include "games/qb_mapset.h"
#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "support/games.h"
#include "support/temp_dir.h"
#include "window/qb_help.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(QtClockTest, TicksCountMillisecondsOfSteadyTime) {
  TQtClock clock;
  const auto before = std::chrono::steady_clock::now();
  const std::uint32_t start = clock.Ticks();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::uint32_t end = clock.Ticks();
  const auto after = std::chrono::steady_clock::now();
  const auto outside =
      std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count();
  // At least the 20 ms slept, and never more than the time measured around both readings.
  EXPECT_GE(end - start, 20u);
  EXPECT_LE(end - start, static_cast<std::uint32_t>(outside) + 1);
}

TEST(QtClockTest, IdleRunsWaitingEventsAndLetsTimePass) {
  TQtClock clock;
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  const std::uint32_t start = clock.Ticks();
  clock.Idle();
  EXPECT_TRUE(ran);
  // A pacing loop that idles until a tick has passed never spins on the same tick.
  EXPECT_GE(clock.Ticks() - start, 1u);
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

// The start-up finishes the window while the player box waits: the work runs once, with the box
// on the screen, or after the box closed when it never painted; the answer is the player's all the
// same.
TEST(QtDialogsTest, WorkWhileAskingRunsOnceWithThePlayerBoxUp) {
  struct TCase {
    const char* Name;
    bool Paints;
  };
  for (const TCase& c : {TCase{"painted", true}, TCase{"never painted", false}}) {
    SCOPED_TRACE(c.Name);
    TBoxEnv env;
    TPlayerBox box(env);
    box.setUpdatesEnabled(c.Paints);
    TQtDialogs dialogs;
    dialogs.PlayerBox = &box;
    int runs = 0;
    bool boxUp = false;
    dialogs.WhileAsking = [&] {
      ++runs;
      boxUp = box.isVisible();
    };
    // Answers once the work has run, or after a while when it has not.
    const auto answerSoon = [&box, &runs] {
      auto* timer = new QTimer;
      int ticks = 0;
      QObject::connect(timer, &QTimer::timeout, [timer, &box, &runs, ticks]() mutable {
        if (!box.isVisible() || (runs == 0 && ++ticks < 100)) return;
        timer->stop();
        timer->deleteLater();
        box.findChild<QPushButton*>("xOK")->click();
      });
      timer->start(2);
    };
    answerSoon();
    EXPECT_EQ(dialogs.AskPlayer({"Ann", "Bob"}, "Bob"), "Bob");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(boxUp, c.Paints);
    EXPECT_FALSE(dialogs.WhileAsking);
    answerSoon();
    EXPECT_EQ(dialogs.AskPlayer({"Ann", "Bob"}, "Ann"), "Ann");
    EXPECT_EQ(runs, 1);
  }
}

TEST(HelpWindowTest, ShowsTheTopicInTheLanguageAndEnglishWhereTheLanguageHasNoPage) {
  test::TempDir dir;
  const std::string help = dir.Folder();
  std::filesystem::create_directories(help + "English");
  std::filesystem::create_directories(help + "German");
  std::ofstream(help + "English/welcome.html") << "<title>Welcome</title><h2>Hello</h2>";
  std::ofstream(help + "English/keys.html") << "<title>Keys</title><h2>Keys</h2>";
  std::ofstream(help + "German/welcome.html") << "<title>Willkommen</title><h2>Hallo</h2>";
  THelpWindow w(help);
  w.Show_Topic("Keys");
  EXPECT_EQ(w.Page(), help + "English/keys.html");
  Set_Extra_Text(xtHelpTitle, "Quimbo-Hilfe");
  w.Set_Language("German");
  Reset_Extra_Texts();
  EXPECT_EQ(w.windowTitle(), "Quimbo-Hilfe");
  // The topic shown stays, in English while German has no page of it.
  EXPECT_EQ(w.Topic(), "Keys");
  EXPECT_EQ(w.Page(), help + "English/keys.html");
  EXPECT_EQ(w.findChild<QListWidget*>("xTopics")->item(0)->text(), "Willkommen");
  w.Show_Topic("Nothing");
  EXPECT_EQ(w.Topic(), "Welcome");
  EXPECT_EQ(w.Page(), help + "German/welcome.html");
  EXPECT_TRUE(w.findChild<QTextBrowser*>("xText")->toPlainText().contains("Hallo"));
}

TEST(HelpWindowTest, EveryTopicOpensItsOwnPageInEveryShippedLanguage) {
  THelpWindow w(QUIMBO_HELP_DIR);
  for (const char* language : {"English", "German", "French"}) {
    w.Set_Language(language);
    for (const std::string& topic : Help_Topics()) {
      w.Show_Topic(topic);
      EXPECT_EQ(w.Topic(), topic);
      EXPECT_EQ(w.Page(), std::string(QUIMBO_HELP_DIR) + language + "/" + Help_File_Name(topic));
    }
    // Every title fits the list whole: none is cut behind a scroll bar.
    auto* list = w.findChild<QListWidget*>("xTopics");
    ASSERT_NE(list, nullptr);
    const int room = list->width() - 2 * list->frameWidth();
    for (int i = 0; i < list->count(); ++i) {
      EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), room)
          << language << ": " << list->item(i)->text().toStdString();
    }
  }
  w.close();
}

}  // namespace
}  // namespace qb
