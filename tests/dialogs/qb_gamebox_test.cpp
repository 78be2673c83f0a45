/*
 * Tests the game choice box: combo boxes for the rating, for new or old games and for the game
 * itself, plus an optional edit check box. The fixture builds a catalogue of five games over three
 * ratings. Open queues a watcher that snapshots the combo boxes with Look, runs an optional action
 * and ends the box with a key, then calls Run; Run returns whether a game was confirmed and writes
 * its name out. The box keeps state between openings: the chosen rating, a last-played game
 * offered once, and a game list that changes only on Refill. So many tests open it several times
 * in a row.
 */
#include "dialogs/qb_gamebox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "control/qb_texts.h"
#include "dialog_support.h"
#include "games/qb_gaminfo.h"
#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "records/records_fixture.h"
#include "sound/qb_sound.h"

namespace qb {
namespace {

using test::Child;
using test::WhenShown;

// What the box showed when it came up.
struct TShown {
  // Index in the rating list; the index equals the rating number, 1 being Easy.
  int rating = -1;
  // Index in the new/old list; 0 is new games, 1 is old.
  int old = -1;
  QStringList games;
  QString game;
  bool editShown = false;
  bool edit = false;
};

class GameBoxTest : public test::RecordsFixture {
 protected:
  // Easy: Alpha and beta. Moderate: none. Hard: Zed and Hard Rock. Tough: Peak.
  void SetUp() override {
    AddGameFile("Alpha", 2, 1);
    AddGameFile("beta", 2, 1);
    AddGameFile("Zed", 1, 3);
    AddGameFile("Hard Rock", 1, 3);
    AddGameFile("Peak", 1, 4);
    MakeBox();
  }
  void MakeBox() {
    // The old box goes first, before the catalogue it was built on is replaced.
    box.reset();
    all = std::make_unique<TAllGames>(folders);
    box = std::make_unique<TGameBox>(env, *all);
  }

  // Opens the box, notes what it shows, runs `act` on it, then ends it with `key` (none: 0).
  bool Open(std::string& name, bool allowEdit, bool& edit,
            const std::function<void(QWidget*)>& act = {}, int key = Qt::Key_Return) {
    // Captures act and key by copy, because the watcher runs after Open's arguments are out of
    // scope.
    WhenShown([=, this](QWidget* b) {
      shown = Look(b);
      if (act) act(b);
      // A key of 0 means the action ends the box itself, for example with a button.
      if (key) QTest::keyClick(b, static_cast<Qt::Key>(key));
    });
    return box->Run(name, allowEdit, edit);
  }
  bool Open(std::string& name, const std::function<void(QWidget*)>& act = {},
            int key = Qt::Key_Return) {
    bool edit = false;
    return Open(name, false, edit, act, key);
  }

  static TShown Look(QWidget* b) {
    TShown s;
    auto* level = Child<QComboBox>(b, "xLevel");
    auto* old = Child<QComboBox>(b, "xOld");
    auto* game = Child<QComboBox>(b, "xGame");
    s.rating = level->currentIndex();
    s.old = old->currentIndex();
    for (int i = 0; i < game->count(); ++i) s.games << game->itemText(i);
    s.game = game->currentText();
    s.editShown = Child<QCheckBox>(b, "xEdit")->isVisible();
    s.edit = Child<QCheckBox>(b, "xEdit")->isChecked();
    return s;
  }

  // Marks the game finished, so it moves from the new list to the old one.
  void Finish(const std::string& game) { all->SetFinished(true, game, 0); }

  TBoxEnv env;
  std::unique_ptr<TAllGames> all;
  std::unique_ptr<TGameBox> box;
  TShown shown;
};

TEST_F(GameBoxTest, FirstOpeningOffersTheFirstEasyGameByName) {
  std::string name;
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(shown.rating, 1);
  EXPECT_EQ(shown.old, 0);
  // Only the easy games are offered, as new ones.
  EXPECT_EQ(shown.games, (QStringList{"Alpha", "beta"}));
  EXPECT_EQ(name, "Alpha");
}

TEST_F(GameBoxTest, FirstOpeningWithNoEasyGameLeftAdvancesToHard) {
  Finish("Alpha");
  Finish("beta");
  std::string name;
  EXPECT_TRUE(Open(name));
  // Moderate offers nothing either: Hard is the first rating with a new game.
  EXPECT_EQ(shown.rating, 3);
  EXPECT_EQ(shown.games, (QStringList{"Hard Rock", "Zed"}));
  EXPECT_EQ(name, "Hard Rock");
  // The rating chosen is remembered for the next opening.
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(shown.rating, 3);
}

TEST_F(GameBoxTest, AdvancingStopsAtTheHardestRating) {
  for (const char* g : {"Alpha", "beta", "Zed", "Hard Rock", "Peak"}) Finish(g);
  std::string name = "Alpha";
  // Every game is finished, so rating 4 is reached with nothing left and Run returns false.
  EXPECT_FALSE(Open(name));
  EXPECT_EQ(shown.rating, 4);
  EXPECT_TRUE(shown.games.isEmpty());
  EXPECT_TRUE(name.empty());  // confirmed: the name is what the list showed
}

TEST_F(GameBoxTest, OldWithNothingFinishedOffersNothingAndConfirmingReturnsFalse) {
  std::string name;
  // Old is chosen while nothing is finished, so the game list stays empty.
  const auto chooseOld = [](QWidget* b) { Child<QComboBox>(b, "xOld")->setCurrentIndex(1); };
  WhenShown([&](QWidget* b) {
    chooseOld(b);
    shown = Look(b);
    QTest::keyClick(b, Qt::Key_Return);
  });
  bool edit = false;
  EXPECT_FALSE(box->Run(name, false, edit));
  EXPECT_EQ(shown.old, 1);
  EXPECT_TRUE(shown.games.isEmpty());
  EXPECT_TRUE(name.empty());
}

TEST_F(GameBoxTest, ChangingTheRatingRefillsWithoutAdvancing) {
  std::string name;
  EXPECT_TRUE(Open(name, [](QWidget* b) {
    auto* level = Child<QComboBox>(b, "xLevel");
    level->setCurrentIndex(2);  // Moderate: nothing, and it stays so
    EXPECT_EQ(Child<QComboBox>(b, "xGame")->count(), 0);
    // Rating 4 holds only Peak.
    level->setCurrentIndex(4);
  }));
  EXPECT_EQ(name, "Peak");
}

TEST_F(GameBoxTest, LastPlayedGameIsOfferedOnceAtItsRatingAndState) {
  Finish("Zed");
  box->SetLastGame("Zed");
  std::string name;
  // Zed is rating 3 and finished, so it is shown under rating 3 among the old games. Escape
  // cancels.
  EXPECT_FALSE(Open(name, {}, Qt::Key_Escape));
  EXPECT_EQ(shown.rating, 3);
  EXPECT_EQ(shown.old, 1);
  EXPECT_EQ(shown.game, "Zed");
  // Not offered again: the next opening shows the remembered choice, "Easy" and "New".
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(shown.rating, 1);
  EXPECT_EQ(shown.old, 0);
  EXPECT_EQ(name, "Alpha");
}

TEST_F(GameBoxTest, MissingLastPlayedGameIsIgnoredAndNotLookedUpAgain) {
  box->SetLastGame("Gone");
  std::string name;
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(shown.rating, 1);
  EXPECT_EQ(name, "Alpha");
  // The game turns up later: the name was forgotten, so it is not offered.
  TGamInfo gone;
  gone.NewInfo("Gone", "Tester", 4);
  all->AddGame(gone);
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(shown.rating, 1);
  EXPECT_EQ(shown.game, "Alpha");
}

TEST_F(GameBoxTest, AFinishedGameMovesToOldAtTheNextOpeningAfterARefill) {
  std::string name;
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(name, "Alpha");
  Finish("Alpha");
  // Without the refill the list stands as it was.
  EXPECT_TRUE(Open(name));
  // Alpha still shows as new because the list was filled before it was finished.
  EXPECT_EQ(shown.games, (QStringList{"Alpha", "beta"}));
  box->Refill();
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(shown.games, QStringList{"beta"});
  // After the refill Alpha is found among the old games.
  EXPECT_TRUE(Open(name, [](QWidget* b) { Child<QComboBox>(b, "xOld")->setCurrentIndex(1); }));
  EXPECT_EQ(name, "Alpha");
}

TEST_F(GameBoxTest, CancelledChoiceIsNotRemembered) {
  std::string name;
  // Rating 4 was picked and then cancelled, so the next opening is back on Easy.
  EXPECT_FALSE(Open(
      name, [](QWidget* b) { Child<QComboBox>(b, "xLevel")->setCurrentIndex(4); }, Qt::Key_Escape));
  EXPECT_TRUE(name.empty());
  EXPECT_TRUE(Open(name));
  EXPECT_EQ(shown.rating, 1);
  EXPECT_EQ(shown.games, (QStringList{"Alpha", "beta"}));
  EXPECT_EQ(name, "Alpha");
}

TEST_F(GameBoxTest, ButtonsEndTheBox) {
  std::string name;
  EXPECT_TRUE(Open(
      name, [](QWidget* b) { QTest::mouseClick(Child<QPushButton>(b, "xOK"), Qt::LeftButton); },
      0));
  EXPECT_EQ(name, "Alpha");
  name.clear();
  EXPECT_FALSE(Open(
      name, [](QWidget* b) { QTest::mouseClick(Child<QPushButton>(b, "xCancel"), Qt::LeftButton); },
      0));
  EXPECT_TRUE(name.empty());
}

TEST_F(GameBoxTest, EscapeWhileAListIsDroppedDownClosesOnlyTheList) {
  std::string name;
  bool stillOpen = false, droppedBefore = false, droppedAfter = true;
  EXPECT_FALSE(Open(
      name,
      [&](QWidget* b) {
        auto* level = Child<QComboBox>(b, "xLevel");
        // Opens the rating list's drop-down; DroppedDown reports it.
        level->showPopup();
        droppedBefore = box->DroppedDown();
        // Escape and Enter reaching the box itself are left to the list.
        QTest::keyClick(b, Qt::Key_Escape);
        QTest::keyClick(b, Qt::Key_Return);
        stillOpen = b->isVisible();
        level->hidePopup();
        droppedAfter = box->DroppedDown();
      },
      Qt::Key_Escape));
  EXPECT_TRUE(droppedBefore);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(droppedAfter);
}

TEST_F(GameBoxTest, TheEditCheckBoxIsOfferedOnlyWhenAllowed) {
  std::string name;
  // edit goes both ways: its value sets the check box, and the box's state is written back.
  bool edit = true;
  EXPECT_TRUE(Open(name, true, edit));
  EXPECT_TRUE(shown.editShown);
  EXPECT_TRUE(shown.edit);
  EXPECT_TRUE(edit);
  edit = false;
  EXPECT_TRUE(Open(name, true, edit));
  EXPECT_FALSE(shown.edit);
  EXPECT_FALSE(edit);
  EXPECT_TRUE(Open(name, false, edit));
  EXPECT_FALSE(shown.editShown);
  EXPECT_FALSE(edit);
}

TEST_F(GameBoxTest, TheEditCheckBoxNeverKeepsTheFocus) {
  std::string name;
  bool edit = false;
  struct Step {
    const char* what;
    bool checked;
    bool gameListFocused;
  };
  std::vector<Step> steps;
  EXPECT_TRUE(Open(name, true, edit, [&](QWidget* b) {
    b->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(b));
    auto* check = Child<QCheckBox>(b, "xEdit");
    auto* game = Child<QComboBox>(b, "xGame");
    const auto note = [&](const char* what) {
      steps.push_back({what, check->isChecked(), game->hasFocus()});
    };
    note("shown");
    check->setFocus(Qt::TabFocusReason);  // reached by the keyboard
    note("focused");
    QTest::mouseClick(check, Qt::LeftButton);
    note("clicked");
    // Its label's shortcut clicks the box the way a button is clicked, after a short show of the
    // press: wait for the click, so that a second toggle would be seen.
    QSignalSpy clicks(check, &QCheckBox::clicked);
    QTest::keyClick(b, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count() > 0; }));
    note("shortcut");
  }));
  ASSERT_EQ(steps.size(), 4u);
  // Reaching the check box by keyboard toggles it and hands the focus back to the game list. So do
  // the mouse click and the shortcut, which leaves edit true.
  const Step want[] = {{"shown", false, true},
                       {"focused", true, true},
                       {"clicked", false, true},
                       {"shortcut", true, true}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].checked, want[i].checked) << want[i].what;
    EXPECT_EQ(steps[i].gameListFocused, want[i].gameListFocused) << want[i].what;
  }
  EXPECT_TRUE(edit);
}

TEST_F(GameBoxTest, AnEmptyCatalogueIsAnErrorAndShowsNothing) {
  // An empty games folder; MakeBox rebuilds the catalogue from it.
  std::filesystem::remove_all(folders.Games);
  std::filesystem::create_directories(folders.Games);
  MakeBox();
  std::string name;
  bool edit = false;
  try {
    // Throws before the box is shown.
    box->Run(name, true, edit);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errNoGames);
    EXPECT_STREQ(e.what(), "There are no games in Quimbo folder");
  }
  EXPECT_FALSE(box->isVisible());
}

TEST_F(GameBoxTest, LanguageTextsAndRatingNames) {
  // Read in this order: the edit label, the game and choice labels, then the new and old names.
  const std::vector<std::string> lines = {"&Bearbeiten erlauben", "Spiel:", "Auswahl:", "Neu",
                                          "Alt"};
  std::size_t next = 0;
  box->Set_Strings([&] { return lines.at(next++); });
  EXPECT_EQ(next, lines.size());
  // The rating names are shared by everything that uses them, so they are reset before the checks.
  TTexts::Instance().Rating[1] = "Leicht";
  env.CancelCaption = "&Abbrechen";
  QStringList seen;
  std::string name;
  bool edit = false;
  Open(name, true, edit, [&](QWidget* b) {
    for (const char* label : {"xAllow", "xpGame", "xpFrom"})
      seen << Child<QLabel>(b, label)->text();
    seen << Child<QComboBox>(b, "xOld")->itemText(0) << Child<QComboBox>(b, "xOld")->itemText(1);
    seen << Child<QComboBox>(b, "xLevel")->itemText(1);
    seen << Child<QPushButton>(b, "xCancel")->text();
  });
  TTexts::Instance().Reset();
  EXPECT_EQ(seen, (QStringList{"&Bearbeiten erlauben", "Spiel:", "Auswahl:", "Neu", "Alt", "Leicht",
                               "&Abbrechen"}));
}

TEST_F(GameBoxTest, ShowingPlaysTheInputSoundWithoutWaiting) {
  test::TSoundLog sounds;
  // Records each call made through env.Play.
  sounds.Attach(env);
  std::string name;
  Open(name);
  // One call, sndInp, played asynchronously, so the box does not wait for it to finish.
  EXPECT_EQ(sounds.Calls, (std::vector<std::pair<int, bool>>{{sndInp, true}}));
}

}  // namespace
}  // namespace qb
