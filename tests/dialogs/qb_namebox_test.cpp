/*
 * Checks TNameBox, which asks for a level name, or for a game name together with a rating. Act
 * sets a WhenShown handler, which runs while the box is open. The handler records the prompt, the
 * starting text and whether the rating list is visible. It then acts in a fixed order: hero click,
 * typing, rating choice, and finally the closing key on the edit. Level and Game call Act before
 * the blocking Ask, so the handler is in place when the box opens.
 */
#include "dialogs/qb_namebox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "control/qb_texts.h"
#include "dialog_support.h"
#include "sound/qb_sound.h"

namespace qb {
namespace {

using test::Child;
using test::WhenShown;

// The defaults leave the text alone, do not click the hero, keep the rating, and confirm with
// Return.
struct TAction {
  const char* typed = nullptr;  // replaces the text when set
  // When set, the hero button is clicked before typing; the tests expect the typed case to be kept
  // for that answer.
  bool hero = false;
  int rating = -1;  // chosen in the list when set
  Qt::Key key = Qt::Key_Return;
};

class NameBoxTest : public ::testing::Test {
 protected:
  void Act(const TAction& a) {
    // The handler copies the action, runs inside the Ask call, and fills the fixture fields that
    // the tests read afterwards.
    WhenShown([=, this](QWidget* b) {
      auto* edit = Child<QLineEdit>(b, "xLevl");
      prompt = Child<QLabel>(b, "xpName")->text();
      shownText = edit->text();
      ratingShown = Child<QComboBox>(b, "xLevel")->isVisible();
      if (a.hero) QTest::mouseClick(Child<QToolButton>(b, "xHero"), Qt::LeftButton);
      if (a.typed) {
        edit->clear();
        test::Type(edit, a.typed);
      }
      // Picks the list index directly, so index 4 means the fifth rating name.
      if (a.rating >= 0) Child<QComboBox>(b, "xLevel")->setCurrentIndex(a.rating);
      // Return confirms the box and Escape cancels it.
      QTest::keyClick(edit, a.key);
    });
  }
  bool Level(std::string& name, const TAction& a) {
    Act(a);
    return box.AskLevelName(name);
  }
  bool Game(std::string& name, int& rating, const TAction& a) {
    Act(a);
    return box.AskGameName(name, rating);
  }
  TBoxEnv env;
  TNameBox box{env};
  QString prompt, shownText;
  bool ratingShown = false;
};

TEST_F(NameBoxTest, ALevelNameCountsOnlyWhenNewNonEmptyAndConfirmed) {
  struct Case {
    const char* what;
    const char* given;
    TAction action;
    bool result;
    const char* name;
  };
  // The typed text is trimmed, inner blanks are collapsed and each word is capitalised. So "old
  // hall" becomes "Old Hall", equals the given name and answers false, while a given "old hall"
  // confirmed unchanged becomes "Old Hall", differs, and answers true.
  const Case cases[] = {
      {"new name", "Old Hall", {"the new hall"}, true, "The New Hall"},
      {"unchanged after OK", "Old Hall", {}, false, "Old Hall"},
      {"retyped the same", "Old Hall", {"old   hall"}, false, "Old Hall"},
      {"all text deleted", "Old Hall", {""}, false, ""},
      {"only blanks", "Old Hall", {"   "}, false, ""},
      {"cancelled", "Old Hall", {"other", false, -1, Qt::Key_Escape}, false, "Other"},
      {"case changed only", "old hall", {}, true, "Old Hall"},
      {"hero keeps the case", "Old Hall", {"McGregor's", true}, true, "McGregor's"},
      {"hero, unchanged", "old hall", {nullptr, true}, false, "old hall"},
  };
  for (const auto& c : cases) {
    std::string name = c.given;
    EXPECT_EQ(Level(name, c.action), c.result) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
    // The field always opens with the given name, and a level name never shows the rating list.
    EXPECT_EQ(shownText, QString::fromLatin1(c.given)) << c.what;
    EXPECT_FALSE(ratingShown) << c.what;
    EXPECT_EQ(prompt, "New level name:") << c.what;
  }
}

// Three ways to end the box: the Cancel button and closing the window both answer false, while the
// OK button answers true and hands back the edited name.
TEST_F(NameBoxTest, TheCancelButtonAndClosingAnswerNo) {
  std::string name = "Hall";
  WhenShown([](QWidget* b) {
    Child<QLineEdit>(b, "xLevl")->setText("Other");
    QTest::mouseClick(Child<QPushButton>(b, "xCancel"), Qt::LeftButton);
  });
  EXPECT_FALSE(box.AskLevelName(name));
  name = "Hall";
  WhenShown([](QWidget* b) {
    Child<QLineEdit>(b, "xLevl")->setText("Other");
    b->close();
  });
  EXPECT_FALSE(box.AskLevelName(name));
  name = "Hall";
  WhenShown([](QWidget* b) {
    Child<QLineEdit>(b, "xLevl")->setText("Other");
    QTest::mouseClick(Child<QPushButton>(b, "xOK"), Qt::LeftButton);
  });
  EXPECT_TRUE(box.AskLevelName(name));
  EXPECT_EQ(name, "Other");
}

// Twenty-six letters are cut to the first 24 and then capitalised. The game name is checked only
// for its length.
TEST_F(NameBoxTest, NamesAreCutAtTwentyFourCharacters) {
  std::string name;
  EXPECT_TRUE(Level(name, {"abcdefghijklmnopqrstuvwxyz"}));
  EXPECT_EQ(name, "Abcdefghijklmnopqrstuvwx");
  int rating = 0;
  name = "";
  EXPECT_TRUE(Game(name, rating, {"abcdefghijklmnopqrstuvwxyz"}));
  EXPECT_EQ(name.size(), 24u);
}

// A game name also shows the rating list, uses its own prompt, and returns the chosen index as the
// rating.
TEST_F(NameBoxTest, AGameNameComesWithItsRating) {
  std::string name = "Caves";
  int rating = 2;
  EXPECT_TRUE(Game(name, rating, {"deep caves", false, 4}));
  EXPECT_EQ(name, "Deep Caves");
  EXPECT_EQ(rating, 4);
  EXPECT_TRUE(ratingShown);
  EXPECT_EQ(prompt, "New game name:");
}

// The list holds the five rating names in index order, and opens on the rating it is given: 3
// selects "Hard".
TEST_F(NameBoxTest, TheRatingIsOfferedFromTheFiveRatingNames) {
  std::string name = "Caves";
  int rating = 3;
  QStringList offered;
  int current = -1;
  WhenShown([&](QWidget* b) {
    auto* list = Child<QComboBox>(b, "xLevel");
    for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
    current = list->currentIndex();
    b->close();
  });
  box.AskGameName(name, rating);
  EXPECT_EQ(offered, (QStringList{"Not rated", "Easy", "Moderate", "Hard", "Tough"}));
  EXPECT_EQ(current, 3);
}

// Choosing a rating without changing the name answers false and keeps the rating. Cancelling also
// keeps it, even after typing a name and choosing a rating.
TEST_F(NameBoxTest, ARatingAloneIsNoChange) {
  std::string name = "Caves";
  int rating = 1;
  EXPECT_FALSE(Game(name, rating, {nullptr, false, 3}));
  EXPECT_EQ(rating, 1);
  EXPECT_FALSE(Game(name, rating, {"deep", false, 3, Qt::Key_Escape}));
  EXPECT_EQ(rating, 1);
}

// Rating 5 has no entry in the five-item list, yet a confirmed new name keeps it as it was. Only
// an explicit choice, here index 1, replaces it.
TEST_F(NameBoxTest, AnImpossibleRatingIsKeptUnlessAnotherIsChosen) {
  std::string name = "Caves";
  int rating = 5;
  EXPECT_TRUE(Game(name, rating, {"Hell"}));
  EXPECT_EQ(rating, 5);
  EXPECT_TRUE(Game(name, rating, {"Heaven", false, 1}));
  EXPECT_EQ(rating, 1);
}

// Set_Strings pulls its lines in order through the callback: exactly two, the game prompt first
// and then the level prompt. The rating names come from the global TTexts, and Cancel comes from
// env.
TEST_F(NameBoxTest, LanguageTextsInFileOrder) {
  const std::vector<std::string> lines = {"Neuer Spielname:", "Neuer Levelname:"};
  std::size_t next = 0;
  box.Set_Strings([&] { return lines.at(next++); });
  EXPECT_EQ(next, 2u);
  TTexts::Instance().Rating[1] = "Leicht";
  env.CancelCaption = "&Abbrechen";
  QString cancel, easy;
  std::string name = "a";
  int rating = 0;
  WhenShown([&](QWidget* b) {
    cancel = Child<QPushButton>(b, "xCancel")->text();
    easy = Child<QComboBox>(b, "xLevel")->itemText(1);
    prompt = Child<QLabel>(b, "xpName")->text();
    b->close();
  });
  box.AskGameName(name, rating);
  // Resets the global table straight away, so the German rating name does not reach other tests.
  TTexts::Instance().Reset();
  EXPECT_EQ(prompt, "Neuer Spielname:");
  EXPECT_EQ(cancel, "&Abbrechen");
  EXPECT_EQ(easy, "Leicht");
  name = "a";
  Level(name, {});
  EXPECT_EQ(prompt, "Neuer Levelname:");
}

// The log records each sound call as a pair of sound and flag; showing the box makes exactly one
// call, the input sound with its flag set to true.
TEST_F(NameBoxTest, ShowingPlaysTheInputSoundWithoutWaiting) {
  test::TSoundLog sounds;
  sounds.Attach(env);
  std::string name = "a";
  Level(name, {});
  EXPECT_EQ(sounds.Calls, (std::vector<std::pair<int, bool>>{{sndInp, true}}));
}

}  // namespace
}  // namespace qb
