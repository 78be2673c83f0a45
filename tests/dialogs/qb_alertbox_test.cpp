/*
 * Tests the alert box that shows up to four lines with one, two or three buttons. It checks how
 * lines are filtered and shown, the result of each key and button, captions that come from the
 * language lines, the caption of a one-button box, the layout and width of the box, the input
 * sound and the background picture. A CenteredPosition test checks where a box is placed against
 * the window and the screen. Each run sets a watcher before the blocking Run call; the watcher
 * takes a Seen snapshot of the box and then closes it.
 */
#include "dialogs/qb_alertbox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialog_support.h"
#include "sound/qb_sound.h"

namespace qb {
namespace {

using test::Child;
using test::WhenShown;

// Feeds the language lines in order.
TNextLine Lines(std::vector<std::string> lines) {
  // Each call returns the next line, and at() throws once the list has run out.
  return [lines = std::move(lines), i = std::size_t{0}]() mutable { return lines.at(i++); };
}

QWidget* KeyTarget(QWidget* box) {
  // Keys go to whichever control has the focus, as a real key press would, or to the box itself
  // when nothing has the focus.
  return box->focusWidget() ? box->focusWidget() : box;
}

// A snapshot of the shown box: the visible text labels in label order with their tops, how many of
// the four labels are hidden, and the three buttons' captions and visibility.
struct Seen {
  std::vector<QString> texts;  // the visible lines, top to bottom
  std::vector<int> tops;
  int hiddenLabels = 0;
  QString yes, no, cancel;
  bool noShown = false, cancelShown = false;
  QString title;
};

Seen Look(QWidget* box) {
  Seen s;
  // Only visible labels are collected, so a skipped or unused line counts as a hidden label and
  // not as empty text.
  for (const char* name : {"xText1", "xText2", "xText3", "xText4"}) {
    auto* l = Child<QLabel>(box, name);
    if (l->isVisible()) {
      s.texts.push_back(l->text());
      s.tops.push_back(l->y());
    } else {
      ++s.hiddenLabels;
    }
  }
  s.yes = Child<QPushButton>(box, "xYes")->text();
  s.no = Child<QPushButton>(box, "xNo")->text();
  s.cancel = Child<QPushButton>(box, "xCancel")->text();
  s.noShown = Child<QPushButton>(box, "xNo")->isVisible();
  s.cancelShown = Child<QPushButton>(box, "xCancel")->isVisible();
  s.title = box->windowTitle();
  return s;
}

class AlertBoxTest : public ::testing::Test {
 protected:
  // Runs the box, looks at it once shown, then closes it with `close`.
  int Run(
      const std::vector<std::string>& lines, int buttons,
      std::function<void(QWidget*)> close = [](QWidget* b) {
        QTest::keyClick(b, Qt::Key_Escape);
      }) {
    // The watcher is set before box.Run, which blocks until the box closes and then gives the
    // result that is returned.
    WhenShown([this, close](QWidget* b) {
      seen = Look(b);
      close(b);
    });
    return box.Run(lines, buttons);
  }
  TBoxEnv env;
  TAlertBox box{env};
  Seen seen;
};

TEST_F(AlertBoxTest, EmptyLinesAreSkippedAndTheRestFillTheLabelsFromTheTop) {
  // One of the three lines is empty, so two texts are shown and two of the four labels stay
  // hidden: one for the skipped line and one unused.
  Run({"first", "", "third"}, 1);
  EXPECT_EQ(seen.texts, (std::vector<QString>{"first", "third"}));
  EXPECT_EQ(seen.hiddenLabels, 2);
  ASSERT_EQ(seen.tops.size(), 2u);
  EXPECT_LT(seen.tops[0], seen.tops[1]);
}

TEST_F(AlertBoxTest, FourLinesAtMost) {
  // The fifth line is dropped.
  Run({"1", "2", "3", "4", "5"}, 1);
  EXPECT_EQ(seen.texts, (std::vector<QString>{"1", "2", "3", "4"}));
}

TEST_F(AlertBoxTest, AmpersandsShowAsThemselvesAndBarsAsAmpersands) {
  struct Case {
    const char* line;
    const char* shown;
  };
  const Case cases[] = {
      {"Tom & Jerry", "Tom & Jerry"}, {"A|B", "A&B"}, {"&&", "&&"},
      {"<b>bold</b>", "<b>bold</b>"}, {"|&|", "&&&"},
  };
  // Each '|' becomes '&' and each '&' stays as it is, so "|&|" shows as "&&&".
  for (const auto& c : cases) {
    Run({c.line}, 1);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0], QString::fromLatin1(c.shown)) << c.line;
  }
  // No shortcut underline and no markup: the labels show their text as it is.
  auto* label = Child<QLabel>(&box, "xText1");
  // Plain text format and no buddy mean that neither markup nor '&' shortcut handling changes what
  // is shown.
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->buddy(), nullptr);
}

TEST_F(AlertBoxTest, TextsAreWindows1252) {
  // The line's bytes above 0x7F are read as Windows-1252 and must match the same characters
  // written in UTF-8.
  Run({"Caf\xE9 \x80"}, 1);
  ASSERT_EQ(seen.texts.size(), 1u);
  EXPECT_EQ(seen.texts[0], QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
}

TEST_F(AlertBoxTest, KeysAndButtonsGiveTheirResults) {
  const auto key = [](Qt::Key k) { return [k](QWidget* b) { QTest::keyClick(KeyTarget(b), k); }; };
  const auto click = [](const char* name) {
    return [name](QWidget* b) { QTest::mouseClick(Child<QPushButton>(b, name), Qt::LeftButton); };
  };
  struct Case {
    const char* what;
    int buttons;
    std::function<void(QWidget*)> act;
    int result;
  };
  // Escape gives the last button's number (1, 2 or 3 for that many buttons) and Enter gives 1. A
  // clicked button gives its place, and closing the window gives 3 whatever the number of buttons.
  const Case cases[] = {
      {"Escape, one button", 1, key(Qt::Key_Escape), 1},
      {"Escape, two buttons", 2, key(Qt::Key_Escape), 2},
      {"Escape, three buttons", 3, key(Qt::Key_Escape), 3},
      {"Enter, two buttons", 2, key(Qt::Key_Return), 1},
      {"keypad Enter, three buttons", 3, key(Qt::Key_Enter), 1},
      {"Yes", 3, click("xYes"), 1},
      {"No", 3, click("xNo"), 2},
      {"Cancel", 3, click("xCancel"), 3},
      {"No of two", 2, click("xNo"), 2},
      {"OK", 1, click("xYes"), 1},
      {"closed, one button", 1, [](QWidget* b) { b->close(); }, 3},
      {"closed, two buttons", 2, [](QWidget* b) { b->close(); }, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(Run({"Question?"}, c.buttons, c.act), c.result) << c.what;
}

TEST_F(AlertBoxTest, EnterMeansTheFirstButtonWhicheverHasTheFocus) {
  // The No button has the focus and Return is pressed on it, and the result is still 1, the first
  // button.
  const int result = Run({"Sure?"}, 3, [](QWidget* b) {
    auto* no = Child<QPushButton>(b, "xNo");
    no->setFocus();
    QTest::keyClick(no, Qt::Key_Return);
  });
  EXPECT_EQ(result, 1);
}

TEST_F(AlertBoxTest, OneButtonReadsOkInEveryLanguage) {
  // The three lines set the Yes, No and Cancel captions, in that order.
  box.Set_Strings(Lines({"&Ja", "&Nein", "&Abbrechen"}));
  EXPECT_EQ(box.YesCaption(), "&Ja");
  Run({"Notice"}, 1);
  // A one-button box shows "&OK" whatever Yes caption was set, and it hides No and Cancel.
  EXPECT_EQ(seen.yes, "&OK");
  EXPECT_FALSE(seen.noShown);
  EXPECT_FALSE(seen.cancelShown);
  Run({"Question"}, 2);
  EXPECT_EQ(seen.yes, "&Ja");
  EXPECT_EQ(seen.no, "&Nein");
  EXPECT_TRUE(seen.noShown);
  EXPECT_FALSE(seen.cancelShown);
  Run({"Question"}, 3);
  EXPECT_EQ(seen.cancel, "&Abbrechen");
  EXPECT_TRUE(seen.cancelShown);
}

TEST_F(AlertBoxTest, TheCancelCaptionIsSharedWithTheOtherBoxes) {
  box.Set_Strings(Lines({"&Oui", "&Non", "&Annuler"}));
  // Set_Strings also writes the third line into the shared env, where the other boxes read it.
  EXPECT_EQ(env.CancelCaption, "&Annuler");
}

TEST_F(AlertBoxTest, TheCaptionIsABlankAndTheTitle) {
  env.Title = "Quimbo";
  Run({"x"}, 1);
  // A title of "Quimbo" shows as " Quimbo".
  EXPECT_EQ(seen.title, " Quimbo");
}

TEST_F(AlertBoxTest, ButtonsStandCentredInARowUnderTheLastLine) {
  for (int buttons = 1; buttons <= 3; ++buttons) {
    Run({"a line", "a second line"}, buttons, [&](QWidget* b) {
      std::vector<QPushButton*> row;
      for (const char* name : {"xYes", "xNo", "xCancel"}) {
        auto* button = Child<QPushButton>(b, name);
        if (button->isVisible()) row.push_back(button);
      }
      ASSERT_EQ(static_cast<int>(row.size()), buttons);
      const auto* last = Child<QLabel>(b, "xText2");
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Every visible button sits below the last label's bottom edge, all on the same row, left
        // to right without overlapping.
        EXPECT_GT(row[i]->y(), last->geometry().bottom());
        EXPECT_EQ(row[i]->y(), row[0]->y());
        if (i > 0) {
          EXPECT_GT(row[i]->x(), row[i - 1]->geometry().right());
        }
      }
      const int left = row.front()->x();
      // geometry().right() is x + width - 1, hence the width - 1 here. The two margins may differ
      // by one pixel when centring leaves an odd pixel over.
      const int right = b->width() - 1 - row.back()->geometry().right();
      EXPECT_LE(std::abs(left - right), 1) << buttons;
      EXPECT_LE(row.back()->geometry().bottom(), b->height());
      QTest::keyClick(b, Qt::Key_Escape);
    });
  }
}

TEST_F(AlertBoxTest, TheBoxIsAsWideAsItsLongestLineOrItsButtons) {
  int narrow = 0, wide = 0;
  Run({"x"}, 3, [&](QWidget* b) {
    narrow = b->width();
    int need = 0;
    for (const char* name : {"xYes", "xNo", "xCancel"}) {
      // The narrow box must still hold every button plus 6 pixels for each.
      need += Child<QPushButton>(b, name)->width() + 6;
    }
    EXPECT_GE(narrow, need);
    b->close();
  });
  const std::string longLine(120, 'W');
  // A second line of 120 'W's widens the box past its three-button width; the label must be at
  // least as wide as its text and still end inside the box.
  Run({"x", longLine}, 3, [&](QWidget* b) {
    wide = b->width();
    const auto* l = Child<QLabel>(b, "xText2");
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
    EXPECT_LE(l->geometry().right(), wide);
    b->close();
  });
  EXPECT_GT(wide, narrow);
}

TEST_F(AlertBoxTest, ShowingPlaysTheInputSoundWithoutWaiting) {
  test::TSoundLog sounds;
  sounds.Attach(env);
  Run({"x"}, 1);
  // There is one call, with sndInp and asynchronous set, so showing the box does not wait for the
  // sound.
  EXPECT_EQ(sounds.Calls, (std::vector<std::pair<int, bool>>{{sndInp, true}}));
}

TEST_F(AlertBoxTest, TheBackgroundPictureShowsOnlyWithColourEffects) {
  QPixmap picture(8, 8);
  picture.fill(Qt::green);
  struct Case {
    bool high;
    bool picture;
    bool shown;
  };
  // The picture shows only when High is set and the picture is not null, and it then covers the
  // whole box.
  for (const Case c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    env.High = c.high;
    env.Picture = c.picture ? picture : QPixmap();
    // Starts at the opposite of the expected value, so a box that never shows fails the check.
    bool shown = !c.shown;
    QSize covered;
    Run({"x"}, 1, [&](QWidget* b) {
      auto* pic = Child<QLabel>(b, "xPic");
      shown = pic->isVisible();
      covered = pic->size();
      if (shown) {
        EXPECT_EQ(covered, b->size());
      }
      b->close();
    });
    EXPECT_EQ(shown, c.shown) << c.high << c.picture;
  }
}

TEST(CenterBox, CentresOnTheWindowAndKeepsFourPixelsFromTheScreenEdges) {
  const QRect screen(0, 0, 1000, 800);
  struct Case {
    const char* what;
    QSize box;
    QRect frame, client;
    QPoint at;
  };
  // Middle: the client area's centre is (108 + 292, 130 + 181) = (400, 311), and subtracting half
  // of the 200 by 100 box gives (300, 261). The edge cases are clamped to 4 pixels from the
  // screen, for example 1000 - 4 - 200 = 796, and a box larger than the screen goes to (4, 4).
  const Case cases[] = {
      {"middle", {200, 100}, {100, 100, 600, 400}, {108, 130, 584, 362}, {300, 261}},
      {"left edge", {200, 100}, {-300, 100, 200, 200}, {-300, 100, 200, 200}, {4, 150}},
      {"top edge", {200, 100}, {100, -200, 200, 100}, {100, -200, 200, 100}, {100, 4}},
      {"right edge", {200, 100}, {900, 100, 200, 200}, {900, 100, 200, 200}, {796, 150}},
      {"bottom edge", {200, 100}, {100, 760, 200, 200}, {100, 760, 200, 200}, {100, 696}},
      {"larger than the screen", {1200, 900}, {0, 0, 1000, 800}, {0, 0, 1000, 800}, {4, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CenteredPosition(c.box, c.frame, c.client, screen), c.at) << c.what;
  }
  // Moved down first, then kept on the screen.
  EXPECT_EQ(CenteredPosition({200, 100}, screen, screen, screen, 32), QPoint(400, 382));
  EXPECT_EQ(CenteredPosition({200, 760}, screen, screen, screen, 32), QPoint(400, 36));
}

}  // namespace
}  // namespace qb
