/*
 * Checks TPlayerBox, which asks for a player name in the editable combo "xUser". It answers with
 * the name in proper case, or with an empty name when cancelled. The box keeps a list of known
 * players sorted without regard to case, and changes it only through SetPlayers, AddPlayer and
 * RemovePlayer. Until a first name is confirmed, the box opens lower on the screen. Ask sets a
 * WhenShown handler before the blocking AskPlayer call; the handler records the position and
 * texts, then types and presses the closing key.
 */
#include "dialogs/qb_playerbox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "dialog_support.h"
#include "sound/qb_sound.h"

namespace qb {
namespace {

using test::Child;
using test::WhenShown;

// The text field is the combo's own line edit.
QLineEdit* Edit(QWidget* b) {
  return Child<QComboBox>(b, "xUser")->lineEdit();
}

class PlayerBoxTest : public ::testing::Test {
 protected:
  // Shows the box with `current`; once shown, replaces the text by typing `typed` (unless null),
  // clicking the hero picture first when asked, then ends with `key`.
  std::string Ask(const std::string& current, const char* typed, bool hero = false,
                  Qt::Key key = Qt::Key_Return) {
    // typedText is read after typing, so it shows what the field itself accepted;
    // ANameIsCutAtTwentyCharacters relies on this.
    WhenShown([=, this](QWidget* b) {
      shownAt = b->pos();
      shownText = Edit(b)->text();
      if (hero) QTest::mouseClick(Child<QToolButton>(b, "xHero"), Qt::LeftButton);
      if (typed) {
        Edit(b)->clear();
        test::Type(Edit(b), typed);
      }
      typedText = Edit(b)->text();
      QTest::keyClick(Edit(b), key);
    });
    return box.AskPlayer(current);
  }
  TBoxEnv env;
  TPlayerBox box{env};
  QPoint shownAt;
  QString shownText, typedText;
};

TEST_F(PlayerBoxTest, TheNameComesBackInProperCase) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // Blanks are trimmed and collapsed, and a letter after a hyphen or a dot is capitalised. The
  // single-byte accented lower-case letter in the third case is raised to its capital as well.
  const Case cases[] = {
      {"  john   SMITH ", "John Smith"},
      {"mary-jane o.neil", "Mary-Jane O.Neil"},
      {"\xE9milie", "\xC9milie"},
      {"ann", "Ann"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ask("", c.typed), c.name) << c.typed;
}

// The hero click keeps the typed case only for that one showing; the next Ask proper-cases the
// name again.
TEST_F(PlayerBoxTest, ClickingTheHeroKeepsTheNameAsTypedForOneShowing) {
  EXPECT_EQ(Ask("", "McGregor", true), "McGregor");
  EXPECT_EQ(Ask("", "McGregor"), "Mcgregor");
}

// The current name is given in single bytes: it is shown as a Unicode string (é as UTF-8) and
// handed back in the same bytes.
TEST_F(PlayerBoxTest, TheCurrentNameIsOfferedAndReturnedWhenConfirmed) {
  EXPECT_EQ(Ask("Ann Lee", nullptr), "Ann Lee");
  EXPECT_EQ(shownText, "Ann Lee");
  EXPECT_EQ(Ask("Ren\xE9", nullptr), "Ren\xE9");
  EXPECT_EQ(shownText, QString::fromUtf8("Ren\xC3\xA9"));
}

// Escape answers "" and also empties the combo's text. The last Ask shows that OK on an unchanged
// "ann" still proper-cases the name to "Ann".
TEST_F(PlayerBoxTest, CancellingGivesTheEmptyNameAndEmptiesTheField) {
  EXPECT_EQ(Ask("Ann", "Bob", false, Qt::Key_Escape), "");
  EXPECT_EQ(Child<QComboBox>(&box, "xUser")->currentText(), "");
  // The Cancel button and closing the box do the same.
  WhenShown(
      [](QWidget* b) { QTest::mouseClick(Child<QPushButton>(b, "xCancel"), Qt::LeftButton); });
  EXPECT_EQ(box.AskPlayer("Ann"), "");
  WhenShown([](QWidget* b) { b->close(); });
  EXPECT_EQ(box.AskPlayer("Ann"), "");
  WhenShown([](QWidget* b) { QTest::mouseClick(Child<QPushButton>(b, "xOK"), Qt::LeftButton); });
  EXPECT_EQ(box.AskPlayer("ann"), "Ann");
}

// A cancel, or a confirmed name that is only blanks, leaves FirstShowing true and the box at the
// same place. After "Ann" is confirmed, the box opens kFirstShowingDrop pixels higher: a first
// showing at y = 300 gives 268 later on.
TEST_F(PlayerBoxTest, TheBoxShowsLowerUntilTheFirstNameIsConfirmed) {
  ASSERT_TRUE(box.FirstShowing());
  Ask("", "Ann", false, Qt::Key_Escape);  // cancelled: still the first showing
  const QPoint first = shownAt;
  EXPECT_TRUE(box.FirstShowing());
  Ask("", "   ");  // an empty name confirmed does not count
  EXPECT_EQ(shownAt, first);
  EXPECT_TRUE(box.FirstShowing());
  EXPECT_EQ(Ask("", "ann"), "Ann");
  EXPECT_FALSE(box.FirstShowing());
  Ask("Ann", nullptr);
  EXPECT_EQ(shownAt, first - QPoint(0, TPlayerBox::kFirstShowingDrop));
  EXPECT_EQ(TPlayerBox::kFirstShowingDrop, 32);
}

// The field accepts at most 20 characters, and a longer current name passed in is also returned
// cut to 20.
TEST_F(PlayerBoxTest, ANameIsCutAtTwentyCharacters) {
  EXPECT_EQ(Ask("", "abcdefghijklmnopqrstuvwxyz"), "Abcdefghijklmnopqrst");
  EXPECT_EQ(typedText.size(), 20);
  EXPECT_EQ(Ask("abcdefghijklmnopqrstuvwxyz", nullptr), "Abcdefghijklmnopqrst");
}

// "anna" sorts before "Bob" because case is ignored. AddPlayer inserts in sorted place, the combo
// shows the same order, and at most 12 items are visible at once.
TEST_F(PlayerBoxTest, KnownPlayersAreOfferedSortedWithoutCase) {
  box.SetPlayers({"zoe", "Bob", "anna", "Carl"});
  EXPECT_EQ(box.Players(), (std::vector<std::string>{"anna", "Bob", "Carl", "zoe"}));
  box.AddPlayer("Dave");
  box.AddPlayer("aaron");
  EXPECT_EQ(box.Players(),
            (std::vector<std::string>{"aaron", "anna", "Bob", "Carl", "Dave", "zoe"}));
  auto* list = Child<QComboBox>(&box, "xUser");
  ASSERT_EQ(list->count(), 6);
  EXPECT_EQ(list->itemText(0), "aaron");
  EXPECT_EQ(list->itemText(5), "zoe");
  EXPECT_EQ(list->maxVisibleItems(), 12);
}

// RemovePlayer matches case exactly, so "bob" does not remove "Bob". The answer tells whether
// something was removed, and the combo shrinks with the list.
TEST_F(PlayerBoxTest, RemovingAPlayerTellsWhetherItWasThere) {
  box.SetPlayers({"Ann", "Bob"});
  EXPECT_TRUE(box.RemovePlayer("Ann"));
  EXPECT_FALSE(box.RemovePlayer("Ann"));
  EXPECT_FALSE(box.RemovePlayer("bob"));
  EXPECT_EQ(box.Players(), (std::vector<std::string>{"Bob"}));
  EXPECT_EQ(Child<QComboBox>(&box, "xUser")->count(), 1);
}

// Choosing index 1 answers "Bob". A newly typed name is returned but is not added to the known
// players.
TEST_F(PlayerBoxTest, ChoosingFromTheListAnswersThatName) {
  box.SetPlayers({"Ann", "Bob"});
  WhenShown([](QWidget* b) {
    Child<QComboBox>(b, "xUser")->setCurrentIndex(1);
    QTest::keyClick(b, Qt::Key_Return);
  });
  EXPECT_EQ(box.AskPlayer("Ann"), "Bob");
  // Typing a new name leaves the list as it was: the caller decides who is known.
  EXPECT_EQ(Ask("", "Carol"), "Carol");
  EXPECT_EQ(box.Players(), (std::vector<std::string>{"Ann", "Bob"}));
}

// env supplies the picture and the Cancel caption. Set_Strings takes one line for the label, whose
// byte A0 is shown as U+00A0. The title carries a leading blank.
TEST_F(PlayerBoxTest, TextsCaptionsSoundAndPicture) {
  test::TSoundLog sounds;
  sounds.Attach(env);
  QPixmap picture(4, 4);
  picture.fill(Qt::red);
  env.Picture = picture;
  env.CancelCaption = "&Abbrechen";
  box.Set_Strings([] { return std::string("Dein\xA0Name:"); });
  QString label, cancel, title;
  bool pictureShown = false;
  WhenShown([&](QWidget* b) {
    label = Child<QLabel>(b, "xpUser")->text();
    cancel = Child<QPushButton>(b, "xCancel")->text();
    title = b->windowTitle();
    pictureShown = Child<QLabel>(b, "xPic")->isVisible();
    QTest::keyClick(b, Qt::Key_Escape);
  });
  box.AskPlayer("");
  EXPECT_EQ(label, QString::fromUtf8("Dein\xC2\xA0Name:"));
  EXPECT_EQ(cancel, "&Abbrechen");
  EXPECT_EQ(title, " Quimbo");
  EXPECT_TRUE(pictureShown);
  EXPECT_EQ(sounds.Calls, (std::vector<std::pair<int, bool>>{{sndInp, true}}));
}

// Without any language loaded, the label's words are joined by U+00A0, so the caption cannot break
// between them.
TEST(PlayerBoxTexts, TheBuiltInCaptionJoinsItsWordsWithANonBreakingSpace) {
  TBoxEnv env;
  TPlayerBox box(env);
  EXPECT_EQ(box.findChild<QLabel*>("xpUser")->text(), QString::fromUtf8("Your\xC2\xA0name:"));
}

}  // namespace
}  // namespace qb
