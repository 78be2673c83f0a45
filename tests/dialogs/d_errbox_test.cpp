/*
 * Tests the error box: a message is cut after its first exclamation mark, the box is sized to its
 * text, any key or click closes it, an exception's message is shown with its whole cause below it,
 * a silent abort shows no box but resets the cursor, and opening plays the error sound and waits
 * for it while the box is visible. The box is modal, so each test sets up a watcher before showing
 * it, and the watcher reads the box and then closes it.
 */
#include "dialogs/d_errbox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "dialog_support.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"

namespace qb {
namespace {

using test::Child;
using test::WhenShown;

// Cut keeps the text up to and including the first '!', so "Wow!! twice" becomes "Wow!"; text with
// no '!', and the empty string, come back whole.
TEST(ErrBox, AMessageIsCutAfterItsFirstExclamationMark) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Bad i in TLogDB.Delete()! in unit qb_logdb", "Bad i in TLogDB.Delete()!"},
      {"Impossible happened!", "Impossible happened!"},
      {"Corrupted game data", "Corrupted game data"},
      {"Wow!! twice", "Wow!"},
      {"!", "!"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TErrBox::Cut(c.message), c.shown) << c.message;
}

class ErrBoxTest : public ::testing::Test {
 protected:
  // Shows through `show`, notes the text and closes the box with `close`.
  void Expect(
      const std::function<void()>& show,
      std::function<void(QWidget*)> close = [](QWidget* b) { QTest::keyClick(b, Qt::Key_Space); }) {
    shown = false;
    text.clear();
    // The watcher must be set before show(), because showing the modal box blocks until the box is
    // closed.
    WhenShown([this, close](QWidget* b) {
      shown = true;
      text = Child<QLabel>(b, "Txt")->text();
      const auto* causeLine = Child<QLabel>(b, "xCause");
      // A hidden cause line is recorded as empty text, so a stale cause from an earlier box cannot
      // pass a check.
      cause = causeLine->isVisible() ? causeLine->text() : QString();
      // This holds only when the whole cause line lies within the box, which means the box grew to
      // make room for it.
      causeInside = b->rect().contains(causeLine->geometry());
      close(b);
    });
    show();
  }
  TBoxEnv env;
  TErrBox box{env};
  bool shown = false;
  QString text;
  QString cause;  // the cause line's text while it is shown
  bool causeInside = false;
};

TEST_F(ErrBoxTest, ShowsTheCutMessage) {
  Expect([&] { box.Show_Text("Bad i in TLogDB.Delete()! in unit qb_logdb"); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(text, "Bad i in TLogDB.Delete()!");
}

TEST_F(ErrBoxTest, TheBoxIsAsWideAsTheTextAndEighteenPixels) {
  Expect([&] { box.Show_Text("Error writing game to disk"); },
         [](QWidget* b) {
           const auto* t = Child<QLabel>(b, "Txt");
           // With the label at x and the text's advance w, the box must be exactly x + w + 18
           // pixels wide.
           EXPECT_EQ(b->width(), t->x() + t->fontMetrics().horizontalAdvance(t->text()) + 18);
           b->close();
         });
}

TEST_F(ErrBoxTest, AnyKeyOrClickOnTheBoxOrItsTextClosesIt) {
  const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways = {
      {"a letter", [](QWidget* b) { QTest::keyClick(b, Qt::Key_A); }},
      {"Escape", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Escape); }},
      {"Enter", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Return); }},
      {"a click on the text",
       [](QWidget* b) { QTest::mouseClick(Child<QLabel>(b, "Txt"), Qt::LeftButton); }},
      {"a right click on the panel",
       [](QWidget* b) { QTest::mouseClick(b->findChild<QWidget*>("xBevel"), Qt::RightButton); }},
      {"a click on the icon",
       [](QWidget* b) { QTest::mouseClick(Child<QLabel>(b, "xIcon"), Qt::LeftButton); }},
  };
  // Each way of closing is tried on a freshly shown box, and the box must be hidden afterwards.
  for (const auto& [what, way] : ways) {
    Expect([&] { box.Show_Text("Unexpected error"); }, way);
    EXPECT_TRUE(shown) << what;
    EXPECT_FALSE(box.isVisible()) << what;
  }
}

TEST_F(ErrBoxTest, DisplayShowsTheMessageOfAnException) {
  Expect([&] { box.Display(Error(errReadGame)); });
  EXPECT_EQ(text, "Error reading game from disk");
  // An internal error's message is cut like a plain one, and its unit name does not appear in the
  // shown text.
  Expect([&] { box.Display(InternalError("Bad p in TMap_Put()! more", "qb_map")); });
  EXPECT_EQ(text, "Bad p in TMap_Put()!");
}

TEST_F(ErrBoxTest, TheCauseOfAnErrorIsShownWholeBelowItsMessage) {
  Expect([&] {
    box.Display(InternalError("Error in TWinGame.Sound()! more", "qb_wingame",
                              "the sound device has gone away! really"));
  });
  EXPECT_EQ(text, "Error in TWinGame.Sound()!");
  // Unlike the message, the cause is not cut, so its text after the first '!' stays.
  EXPECT_EQ(cause, "the sound device has gone away! really");
  EXPECT_TRUE(causeInside);
  // The next error without a cause shows no stale line.
  Expect([&] { box.Display(Error(errReadGame)); });
  // The cause is empty here because the xCause line is hidden, not merely blank.
  EXPECT_EQ(cause, "");
}

TEST_F(ErrBoxTest, TheSilentAbortShowsNothingButTheCursorIsReset) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Two override cursors are pushed, so a null cursor afterwards means the abort popped both of
  // them.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  bool appeared = false;
  // Should a box appear, close it so that the test ends and fails.
  QPointer<QTimer> watcher = WhenShown([&](QWidget* b) {
    appeared = true;
    b->close();
  });
  box.Display(Abort());
  // Gives a box that might appear 20 ms to show, so the watcher would have seen it.
  QTest::qWait(20);
  EXPECT_FALSE(appeared);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Stops the watcher from polling any further; the QPointer is null if the watcher has already
  // deleted itself.
  delete watcher;
}

TEST_F(ErrBoxTest, OpeningPlaysTheErrorSoundAndWaitsForIt) {
  std::vector<std::pair<int, bool>> calls;
  bool visibleDuringSound = false;
  // No watcher is used here: the fake Play sees the modal box, notes whether it is visible and
  // closes it with Space, so that Show_Text can return.
  env.Play = [&](int id, bool asynchronous) {
    calls.emplace_back(id, asynchronous);
    QWidget* b = QApplication::activeModalWidget();
    visibleDuringSound = b && b->isVisible();
    if (b) QTest::keyClick(b, Qt::Key_Space);
  };
  box.Show_Text("Unexpected error");
  // There is exactly one call, with sndError and asynchronous set to false, so the box waits for
  // the error sound.
  EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{sndError, false}}));
  EXPECT_TRUE(visibleDuringSound);
}

TEST_F(ErrBoxTest, TheFontIsAlwaysBold) {
  // Size 0 is passed in, and the box and its text label still come out bold in the given family.
  box.Set_Font("DejaVu Sans", 0);
  EXPECT_TRUE(box.font().bold());
  EXPECT_EQ(box.font().family(), "DejaVu Sans");
  Expect([&] { box.Show_Text("x"); });
  EXPECT_TRUE(Child<QLabel>(&box, "Txt")->font().bold());
}

}  // namespace
}  // namespace qb
