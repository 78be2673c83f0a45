/*
 * Tests the ranking box of champions and the best-solutions box it opens, driving both through
 * real modal runs. The fixture writes three games and a solutions file, then builds a TSolBox
 * whose loader records each game and level it is asked for, and can throw or report that nothing
 * was loaded; a TChampBox is built over it. Run blocks in a modal loop, so each test queues its
 * key presses and clicks in advance with WhenShownBox and nests a second watcher for the solutions
 * box inside the first. A second fixture replaces the loader with a real TWinGame to check what
 * loading a chosen level does to the game.
 */
#include "dialogs/qb_champbox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "control/qb_helppages.h"
#include "control/qb_wingame.h"
#include "dialog_support.h"
#include "dialogs/qb_gamebox.h"
#include "dialogs/qb_namebox.h"
#include "dialogs/qb_playerbox.h"
#include "dialogs/qb_solbox.h"
#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "records/records_fixture.h"
#include "sound/qb_sound.h"
#include "support/fake_host.h"

namespace qb {
namespace {

using test::Child;
using test::SolLine;

// Watchers that have not acted yet; a test that failed half-way leaves no watcher behind.
std::vector<QPointer<QTimer>>& Watchers() {
  // A function-local static, so watchers from every test share one list that TearDown empties. A
  // QPointer turns null once its timer has deleted itself, and deleting that null pointer later
  // does nothing.
  static std::vector<QPointer<QTimer>> watchers;
  return watchers;
}

// Runs `act` once a box of type T is the modal box on the screen; boxes of other types (the one
// that opens it) are passed over.
template <typename T>
void WhenShownBox(std::function<void(T*)> act) {
  // The timer has no parent. It deletes itself after acting, and TearDown deletes any timer still
  // waiting.
  auto* timer = new QTimer;
  Watchers().emplace_back(timer);
  // Polls every 2 ms because the caller enters Run's modal loop only after this returns, and the
  // timer fires from inside that loop.
  timer->setInterval(2);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    // qobject_cast gives null for a modal box of another type. So a TSolBox watcher keeps polling
    // while the ranking box is active, and the visibility check skips a box that is active but not
    // yet shown.
    auto* box = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // Stopped before act runs because act may open a nested modal box, and during that loop a
    // running timer would fire and act again.
    timer->stop();
    // deleteLater, because this lambda is still running inside the timer's own timeout signal.
    timer->deleteLater();
    act(box);
  });
  timer->start();
}

QListWidget* List(QWidget* b) {
  return Child<QListWidget>(b, "xList");
}

// Double-clicks a row of a list box.
void DoubleClick(QListWidget* list, int row) {
  // Scrolls first so that the row's rectangle lies inside the viewport the clicks are sent to.
  list->scrollToItem(list->item(row));
  const QRect r = list->visualItemRect(list->item(row));
  // The first click of a double click comes as a click of its own.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Alpha: 3 levels rated 2, all held by Ann. beta: 2 levels rated 1, Bob holds level 2.
// Gamma: 1 level rated 3, unsolved.
class HallTest : public test::RecordsFixture {
 protected:
  void SetUp() override {
    AddGameFile("Alpha", 3, 2);
    AddGameFile("beta", 2, 1);
    AddGameFile("Gamma", 1, 3);
    // A version header followed by four solved levels. The first two numbers of each SolLine are
    // the level and the game's rating from the lines above, so Ann holds all of Alpha and Bob
    // holds beta level 2.
    WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "25R") +
                                SolLine(2, 2, "Ann", "Alpha", "3R") +
                                SolLine(3, 2, "Ann", "Alpha", "4R") +
                                SolLine(2, 1, "Bob", "beta", "11R"));
    // Built after the files are written. A test that rewrites the solutions file builds a new
    // catalogue, as the empty-file test does.
    all = std::make_unique<TAllGames>(folders);
    // The loader records every request, throws errReadGame while failure is set, and otherwise
    // returns loaded; false means the level was not loaded.
    sol = std::make_unique<TSolBox>(env, *all, [this](const std::string& game, int level) {
      loads.emplace_back(game, level);
      if (failure) throw Error(errReadGame);
      return loaded;
    });
    // The ranking box takes the solutions box by reference. champ is declared after sol, so it is
    // destroyed first.
    champ = std::make_unique<TChampBox>(env, *all, *sol);
  }
  void TearDown() override {
    for (const auto& w : Watchers()) delete w.data();
    Watchers().clear();
  }

  // What a best-solutions box showed.
  struct TSeen {
    QString title;
    std::vector<std::string> lines;
    int current = -1;
  };
  // Called inside a watcher, while the box is still open.
  static TSeen Look(TSolBox* b) { return {b->windowTitle(), b->Lines(), List(b)->currentRow()}; }
  // The lines of one holder's best solutions as the catalogue makes them (their columns are
  // tested with the list rows).
  std::vector<std::string> Texts(const std::string& holder) const {
    std::vector<std::string> out;
    // An empty holder gives the unsolved levels, which is what the unsolved-row test compares
    // against.
    for (const TSolLine& l : SolutionLines(*all, holder)) out.push_back(l.Text);
    return out;
  }

  TBoxEnv env;
  std::unique_ptr<TAllGames> all;
  std::unique_ptr<TSolBox> sol;
  std::unique_ptr<TChampBox> champ;
  std::vector<std::pair<std::string, int>> loads;
  bool loaded = true;
  bool failure = false;
};

TEST_F(HallTest, TheRankingWithItsGrandChampion) {
  std::vector<std::string> rows;
  QString title;
  int current = -1;
  bool listFocused = false;
  WhenShownBox<TChampBox>([&](TChampBox* b) {
    rows = b->Rows();
    title = b->windowTitle();
    current = List(b)->currentRow();
    listFocused = b->focusWidget() == List(b);
    // Escape ends the ranking without a load, so Run returns false.
    QTest::keyClick(b, Qt::Key_Escape);
  });
  EXPECT_FALSE(champ->Run());
  // The box shows the catalogue's ranking rows, Ann first (their columns are tested with the
  // list rows).
  EXPECT_EQ(rows, ChampRows(*all, sol->NoSolution()));
  ASSERT_EQ(rows.size(), 3u);
  // Ann, with three levels, ranks above Bob's one. The third row is the unsolved row.
  EXPECT_EQ(rows[0].substr(0, 6), " 1 Ann");
  EXPECT_EQ(champ->Headline(), "Ann is the Grand Champion!");
  EXPECT_EQ(title, " Quimbo Hall of Champions");
  EXPECT_EQ(current, 0);
  EXPECT_TRUE(listFocused);
}

TEST_F(HallTest, NoSolutionAnywhereHasNoGrandChampion) {
  WriteData("quimbo.sol", "");
  all = std::make_unique<TAllGames>(folders);
  // A fresh box over the rebuilt catalogue, so that its rows come from the empty solutions file.
  TChampBox box(env, *all, *sol);
  std::vector<std::string> rows;
  WhenShownBox<TChampBox>([&](TChampBox* b) {
    rows = b->Rows();
    QTest::keyClick(b, Qt::Key_Return);
  });
  EXPECT_FALSE(box.Run());
  EXPECT_EQ(rows, ChampRows(*all, sol->NoSolution()));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 16), " 1 [No solution]");
  // With no holder anywhere the headline carries no name.
  EXPECT_EQ(box.Headline(), "!!!");
}

TEST_F(HallTest, SpaceOnARowListsThatPlayersSolutionsAndEscapeLeavesTheRankingOpen) {
  TSeen seen;
  bool rankingOpen = false;
  WhenShownBox<TChampBox>([&](TChampBox* b) {
    List(b)->setCurrentRow(0);
    // Queued before the Space press, because that press opens the solutions box modally and
    // returns only after it closes.
    WhenShownBox<TSolBox>([&](TSolBox* s) {
      seen = Look(s);
      QTest::keyClick(s, Qt::Key_Escape);
    });
    // Space on a ranking row opens that holder's solutions on top of the ranking, which stays
    // visible.
    QTest::keyClick(List(b), Qt::Key_Space);
    rankingOpen = b->isVisible();
    QTest::keyClick(b, Qt::Key_Escape);
  });
  EXPECT_FALSE(champ->Run());
  EXPECT_TRUE(rankingOpen);
  EXPECT_EQ(seen.title, " Ann: Best solutions");
  EXPECT_EQ(seen.lines, Texts("Ann"));
  EXPECT_EQ(seen.lines.size(), 3u);
  EXPECT_EQ(seen.current, 0);
  // Leaving the solutions with Escape asks the loader for nothing.
  EXPECT_TRUE(loads.empty());
}

TEST_F(HallTest, TheRowOfUnsolvedLevelsListsThemWithoutSteps) {
  TSeen seen;
  WhenShownBox<TChampBox>([&](TChampBox* b) {
    WhenShownBox<TSolBox>([&](TSolBox* s) {
      seen = Look(s);
      QTest::mouseClick(Child<QPushButton>(s, "xOK"), Qt::LeftButton);
    });
    // Row 2 is the unsolved row.
    DoubleClick(List(b), 2);
    QTest::keyClick(b, Qt::Key_Escape);
  });
  EXPECT_FALSE(champ->Run());
  EXPECT_EQ(seen.title, " No solution");
  EXPECT_EQ(seen.lines, Texts(""));
  // Two unsolved levels: beta level 1 and Gamma level 1. Alpha's three levels are all held, and
  // Bob holds beta level 2.
  EXPECT_EQ(seen.lines.size(), 2u);
}

TEST_F(HallTest, ChoosingALineLoadsItsLevelAndClosesBothBoxes) {
  struct Case {
    const char* how;
    std::function<void(QListWidget*)> choose;
  };
  const Case cases[] = {
      {"double click", [](QListWidget* l) { DoubleClick(l, 1); }},
      {"Space",
       [](QListWidget* l) {
         l->setCurrentRow(1);
         QTest::keyClick(l, Qt::Key_Space);
       }},
  };
  // Each case runs the whole ranking-then-solutions sequence afresh, clearing the recorded loads
  // first.
  for (const auto& c : cases) {
    loads.clear();
    WhenShownBox<TChampBox>([&](TChampBox* b) {
      WhenShownBox<TSolBox>([&](TSolBox* s) {
        c.choose(List(s));
        // Guards against a box that is still open, so the run still ends if choosing did not close
        // it.
        if (s->isVisible()) QTest::keyClick(s, Qt::Key_Escape);
      });
      // Ann's row. Her solution rows follow Alpha's levels 1 to 3, so row 1 is Alpha level 2.
      List(b)->setCurrentRow(0);
      QTest::keyClick(List(b), Qt::Key_Space);
      if (b->isVisible()) QTest::keyClick(b, Qt::Key_Escape);
    });
    // A successful load closes both boxes and makes the ranking's Run return true.
    EXPECT_TRUE(champ->Run()) << c.how;
    EXPECT_FALSE(sol->isVisible()) << c.how;
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"Alpha", 2}})) << c.how;
  }
}

TEST_F(HallTest, EnterAndEscapeInTheSolutionsListLoadNothing) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    // The solutions box can also be run directly for one holder. Enter and Escape both close it
    // without a load.
    WhenShownBox<TSolBox>([&](TSolBox* s) { QTest::keyClick(List(s), key); });
    EXPECT_FALSE(sol->Run("Ann"));
  }
  EXPECT_TRUE(loads.empty());
}

TEST_F(HallTest, ALevelNotLoadedKeepsTheSolutionsOpen) {
  loaded = false;
  bool stillOpen = false;
  WhenShownBox<TSolBox>([&](TSolBox* s) {
    // Bob's only line is beta level 2. The loader is called but returns false.
    QTest::keyClick(List(s), Qt::Key_Space);
    stillOpen = s->isVisible();
    QTest::keyClick(s, Qt::Key_Escape);
  });
  EXPECT_FALSE(sol->Run("Bob"));
  EXPECT_TRUE(stillOpen);
  // The loader was asked exactly once, yet the box stayed open for another choice.
  EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"beta", 2}}));
}

TEST_F(HallTest, AFailedLoadClosesBothBoxesAndComesOutOfTheRanking) {
  failure = true;
  WhenShownBox<TChampBox>([&](TChampBox* b) {
    WhenShownBox<TSolBox>([&](TSolBox* s) {
      QTest::keyClick(List(s), Qt::Key_Space);
      if (s->isVisible()) QTest::keyClick(s, Qt::Key_Escape);
    });
    QTest::keyClick(List(b), Qt::Key_Space);
    if (b->isVisible()) QTest::keyClick(b, Qt::Key_Escape);
  });
  // The loader's exception passes out of both nested modal runs. FAIL is reached only if Run
  // returned normally.
  try {
    champ->Run();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errReadGame);
  }
  // Both boxes are hidden even though they were left by an exception.
  EXPECT_FALSE(champ->isVisible());
  EXPECT_FALSE(sol->isVisible());
  // The boxes are fine for the next showing.
  failure = false;
  WhenShownBox<TChampBox>([&](TChampBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
  EXPECT_FALSE(champ->Run());
}

TEST_F(HallTest, ListTypeShrinksUntilARowFits) {
  // kTestChars zeros stand for the widest row the list must hold.
  const QString row(TChampBox::kTestChars, QLatin1Char('0'));
  for (int size : {8, 30, 60}) {
    champ->Set_Font("", 0, size);
    const QFont f = List(champ.get())->font();
    // The room inside the list's frame on both sides.
    const int room = List(champ.get())->width() - 2 * List(champ.get())->frameWidth();
    EXPECT_TRUE(f.fixedPitch()) << size;
    EXPECT_LE(f.pointSize(), size) << size;
    EXPECT_LT(QFontMetrics(f).horizontalAdvance(row), room) << size;
    if (size == 8) {
      // At 8 points the row already fits, so the type is not touched. At 30 and 60 it is shrunk
      // until it fits.
      EXPECT_EQ(f.pointSize(), 8);  // fits as it is
    }
  }
  sol->Set_Font("", 0, 60);
  // The solutions box shrinks its list type the same way once its list font is set.
  sol->Set_List_Font("");
  const QFont f = List(sol.get())->font();
  EXPECT_LT(f.pointSize(), 60);
  EXPECT_LT(QFontMetrics(f).horizontalAdvance(QString(TSolBox::kTestChars, QLatin1Char('0'))),
            List(sol.get())->width());
}

TEST_F(HallTest, TheHeadlineIsLargerShrinksToFitAndIsCentred) {
  champ->Set_Font("", 0, 10);
  WhenShownBox<TChampBox>([&](TChampBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
  champ->Run();
  auto* rules = Child<QLabel>(champ.get(), "xRules");
  // The headline runs two points above the box's 10-point type.
  EXPECT_EQ(rules->font().pointSize(), 12);
  const int left = rules->x();
  // Centring is checked as equal margins on both sides, within one pixel.
  const int right = champ->width() - rules->x() - rules->width();
  EXPECT_LE(std::abs(left - right), 1);

  // A suffix far too long for the box: the type shrinks four points and no further.
  const std::vector<std::string> texts = {
      "Halle", std::string(120, 'x'), "Hinweis", "Spieler", "Level", "Spiele", "Punkte"};
  std::size_t next = 0;
  // Set_Strings reads the texts in order, and the second one is the headline's suffix. The limit
  // on shrinking is visible as 12 falling to 8.
  champ->Set_Strings([&] { return texts.at(next++); });
  WhenShownBox<TChampBox>([&](TChampBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
  champ->Run();
  EXPECT_EQ(rules->font().pointSize(), 8);
}

TEST_F(HallTest, LanguageTexts) {
  const std::vector<std::string> champTexts = {"Quimbo-Ruhmeshalle",
                                               "ist der Gro\xDF"
                                               "meister!",
                                               "Hier klicken",
                                               "Spieler",
                                               "Level",
                                               "Spiele",
                                               "Punkte"};
  const std::vector<std::string> solTexts = {"Beste L\xF6sungen",
                                             "Doppelklick l\xE4"
                                             "dt",
                                             "Keine L\xF6sung"};
  std::size_t c = 0, s = 0;
  // Both calls read all of their texts at once, as the counters checked next show.
  champ->Set_Strings([&] { return champTexts.at(c++); });
  sol->Set_Strings([&] { return solTexts.at(s++); });
  EXPECT_EQ(c, champTexts.size());
  EXPECT_EQ(s, solTexts.size());
  std::vector<std::string> rows;
  QString title, solTitle;
  WhenShownBox<TChampBox>([&](TChampBox* b) {
    rows = b->Rows();
    title = b->windowTitle();
    WhenShownBox<TSolBox>([&](TSolBox* box) {
      solTitle = box->windowTitle();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    List(b)->setCurrentRow(0);
    QTest::keyClick(List(b), Qt::Key_Space);
    QTest::keyClick(b, Qt::Key_Escape);
  });
  champ->Run();
  EXPECT_EQ(title, " Quimbo-Ruhmeshalle");
  EXPECT_EQ(champ->Headline(), "Ann ist der Gro\xDFmeister!");
  EXPECT_EQ(solTitle, ToQt(" Ann: Beste L\xF6sungen"));
  ASSERT_EQ(rows.size(), 3u);
  // The unsolved row takes the translated "no solution" text and keeps the fixed column widths.
  // Its level count is 2, as in the unsolved-row test.
  EXPECT_EQ(rows[2],
            " 3 [Keine L\xF6sung]      "
            "    2"
            "      0"
            "       4");
  EXPECT_EQ(List(champ.get())->toolTip(), "Hier klicken");
  EXPECT_EQ(List(sol.get())->toolTip(), ToQt("Doppelklick l\xE4"
                                             "dt"));
  // The object names of the ranking's column headings, paired with the texts that should appear in
  // them.
  const std::pair<const char*, const char*> headings[] = {
      {"xName", "Spieler"}, {"xLevels", "Level"}, {"xGames", "Spiele"}, {"xPoints", "Punkte"}};
  for (const auto& [name, text] : headings) {
    EXPECT_EQ(Child<QLabel>(champ.get(), name)->text(), text) << name;
  }
}

TEST_F(HallTest, F1InEveryBoxOpensThatBoxsOwnHelpTopic) {
  std::vector<std::string> opened;
  env.Help = [&](const std::string& topic) { opened.push_back(topic); };
  TPlayerBox player(env);
  TNameBox name(env);
  TGameBox games(env, *all);
  // A loader that never loads; only the help key is pressed here.
  TSolBox solutions(env, *all, [](const std::string&, int) { return false; });
  TChampBox ranking(env, *all, solutions);
  const std::vector<std::pair<QWidget*, std::string>> boxes = {
      {&player, topic::PlayerName},       {&name, topic::GameAndLevelNames},
      {&games, topic::LoadingGames},      {&solutions, topic::BestResults},
      {&ranking, topic::HallOfChampions},
  };
  for (const auto& [box, expected] : boxes) {
    opened.clear();
    // The key goes straight to the widget, so none of the boxes is ever shown.
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(opened, std::vector<std::string>{expected}) << expected;
    // Every topic a box opens has its page (the pages themselves are checked with the topics).
    EXPECT_NE(std::find(Help_Topics().begin(), Help_Topics().end(), expected), Help_Topics().end())
        << expected;
  }
}

// ---- Loading through the game controller -------------------------------------------------------

class ControllerLoadTest : public HallTest {
 protected:
  // Builds on the catalogue and solutions of the ranking fixture, then starts a real game
  // controller.
  void SetUp() override {
    HallTest::SetUp();
    // The name the player dialog answers with when the controller starts.
    dialogs.playerNames.push_back("Ann");
    game = std::make_unique<TWinGame>(folders, ui, dialogs, sound, clock);
    ASSERT_TRUE(game->Start());
    // The same loader signature as the solutions box, passed through to the controller.
    load = [g = game.get()](const std::string& name, int level) {
      return g->Load_Chosen_Level(name, level);
    };
  }
  test::FakeUi ui;
  test::FakeDialogs dialogs;
  test::FakeClock clock;
  // Takes the clock's address. clock is declared first, so it is constructed before wave.
  test::FakeWavePlayer wave{&clock};
  TGameSound sound{wave};
  std::unique_ptr<TWinGame> game;
  TLevelLoader load;
};

TEST_F(ControllerLoadTest, TheChosenGameAndLevelAreLoadedNotForEditing) {
  // Both flags are set so the test can show that loading a chosen level clears Editable.
  game->Access_All = true;
  game->Editable = true;
  EXPECT_TRUE(load("beta", 2));
  EXPECT_EQ(game->GameName(), "beta");
  EXPECT_EQ(game->Level(), 2);
  EXPECT_FALSE(game->Editable);
  EXPECT_EQ(game->Status(), gsReady);
}

TEST_F(ControllerLoadTest, LevelsBeyondThePlayersReachFollowTheControllersRule) {
  EXPECT_TRUE(load("Alpha", 3));
  EXPECT_EQ(game->GameName(), "Alpha");
  EXPECT_EQ(game->Level(), 1);  // Ann has solved nothing yet on this computer
}

TEST_F(ControllerLoadTest, TheEditorIsLeftFirstUnlessThePlayerStaysThere) {
  game->Access_All = true;
  // The queued answers drive the game choice and edit dialogs that Load_Game and Open_Editor go
  // through.
  dialogs.games.push_back("Alpha");
  dialogs.editChoice = true;
  game->Load_Game();
  game->Open_Editor();
  ASSERT_TRUE(game->Editing());
  // Marks the edited game as modified so that leaving the editor asks whether to save.
  game->Set_Modified(true);
  dialogs.answers.push_back(mrCancel);  // "Would you like to save it...?": stay
  EXPECT_FALSE(load("beta", 2));
  EXPECT_TRUE(game->Editing());
  EXPECT_EQ(game->GameName(), "Alpha");
  dialogs.answers.push_back(mrNo);  // leave without saving
  EXPECT_TRUE(load("beta", 2));
  EXPECT_FALSE(game->Editing());
  EXPECT_EQ(game->GameName(), "beta");
  EXPECT_EQ(game->Level(), 2);
}

}  // namespace
}  // namespace qb
