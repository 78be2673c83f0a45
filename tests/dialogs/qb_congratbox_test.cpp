/*
 * Tests the box of congratulations: a picture with up to four text lines stacked from its bottom
 * edge. The fixture writes two bitmaps into a temporary image folder. Settings passes a [Splash]
 * section through the settings reader into env.Splash, and each Prepare reads that to pick the
 * picture, the lines, their colours and bold type. Most tests call Prepare and inspect the labels.
 * The last ones use Run, which shows the box modally, plays the final sound and waits for a key or
 * click.
 */
#include "dialogs/qb_congratbox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <filesystem>

#include "control/d_ini.h"
#include "control/qb_settings.h"
#include "dialog_support.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using test::Child;
using test::WhenShown;

void SavePicture(const std::string& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  // The BMP format is passed explicitly, and the helper stops if the picture cannot be written.
  ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP")) << path;
}

class CongratBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.File("img"));
    // Ends in a slash; bare picture names are looked up in this folder.
    env.ImageFolder = dir.Folder() + "img/";
    SavePicture(dir.File("img/QB_FIN.bmp"), 300, 200);
    SavePicture(dir.File("img/mine.bmp"), 400, 250);
  }
  void Settings(const std::string& splash) {
    // Each call replaces the whole Splash setting, so lines or colours from an earlier call do not
    // survive. Lines end in "\r\n".
    env.Splash = Read_Settings_File(TIniFile::Parse("[Splash]\r\n" + splash)).Splash;
  }
  QLabel* Lab(int n) { return Child<QLabel>(&box, ("xLab" + std::to_string(n)).c_str()); }
  QLabel* Pic() { return Child<QLabel>(&box, "xPic"); }
  QColor Color(int n) { return Lab(n)->palette().color(QPalette::WindowText); }
  // isVisibleTo asks whether a label would show along with the box, so it works after Prepare
  // while the box itself is hidden.
  std::vector<int> Visible() {
    std::vector<int> v;
    for (int n = 1; n <= 4; ++n) {
      if (Lab(n)->isVisibleTo(&box)) v.push_back(n);
    }
    return v;
  }

  test::TempDir dir;
  TBoxEnv env;
  TCongratBox box{env};
};

TEST_F(CongratBoxTest, WithoutSettingsTheDefaultPictureShowsTheLanguageTexts) {
  box.Prepare();
  EXPECT_EQ(Pic()->pixmap().size(), QSize(300, 200));
  // The box is 10 pixels larger than the picture in each direction: 300x200 gives 310x210.
  EXPECT_EQ(box.size(), QSize(310, 210));
  EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Lab(1)->text(), "Congratulations!");
  EXPECT_EQ(Lab(4)->text(), "of Quimbo himself. Cherish the moment.");
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Color(n), QColor(Qt::yellow)) << n;
    EXPECT_FALSE(Lab(n)->font().bold()) << n;
  }
  // The first line is two points larger than the rest.
  EXPECT_EQ(Lab(1)->font().pointSize(), Lab(2)->font().pointSize() + 2);
}

TEST_F(CongratBoxTest, LinesStackFromTheBottomOfThePictureTwoPixelsApart) {
  box.Prepare();
  const QRect pic = Pic()->geometry();
  // QRect::bottom is top + height - 1, so bottom() - 2 leaves the picture's last two pixel rows
  // empty.
  EXPECT_EQ(Lab(4)->geometry().bottom(), pic.bottom() - 2);
  for (int n = 3; n >= 1; --n) {
    // In the same way, a bottom 3 above the next line's top leaves a two-pixel gap between the
    // lines.
    EXPECT_EQ(Lab(n)->geometry().bottom(), Lab(n + 1)->y() - 3) << n;
  }
  for (int n = 1; n <= 4; ++n) {
    const QRect g = Lab(n)->geometry();
    // Horizontally centred on the picture within one pixel, and wide enough for the whole text.
    EXPECT_LE(std::abs((g.left() - pic.left()) - (pic.right() - g.right())), 1) << n;
    EXPECT_GE(g.width(), Lab(n)->fontMetrics().horizontalAdvance(Lab(n)->text())) << n;
  }
}

TEST_F(CongratBoxTest, ACustomPictureWithOneShortLineShowsItInRedAtTheBottom) {
  Settings("Image=mine.bmp\r\nLine1=Well played\r\n");
  box.Prepare();
  EXPECT_EQ(Pic()->pixmap().size(), QSize(400, 250));
  EXPECT_EQ(box.size(), QSize(410, 260));
  EXPECT_EQ(Visible(), (std::vector<int>{1}));
  EXPECT_EQ(Lab(1)->text(), "Well played");
  // With a custom picture and no colour set, lines are red.
  EXPECT_EQ(Color(1), QColor(Qt::red));
  EXPECT_EQ(Lab(1)->geometry().bottom(), Pic()->geometry().bottom() - 2);
}

TEST_F(CongratBoxTest, AGapInTheLinesIsClosedUp) {
  Settings("Image=mine.bmp\r\nLine1=top\r\nLine3=bottom\r\n");
  box.Prepare();
  EXPECT_EQ(Visible(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Lab(3)->geometry().bottom(), Pic()->geometry().bottom() - 2);
  EXPECT_EQ(Lab(1)->geometry().bottom(), Lab(3)->y() - 3);
}

TEST_F(CongratBoxTest, ALineWithoutAColourTakesThePreviousLinesColour) {
  Settings(
      "Image=mine.bmp\r\nLine1=a\r\nLine2=b\r\nColor2=Blue\r\nLine3=c\r\nLine4=d\r\n"
      "Color4=white\r\n");
  box.Prepare();
  EXPECT_EQ(Color(1), QColor(Qt::red));
  EXPECT_EQ(Color(2), QColor(Qt::blue));
  EXPECT_EQ(Color(3), QColor(Qt::blue));
  EXPECT_EQ(Color(4), QColor(Qt::white));
}

TEST_F(CongratBoxTest, AnUnknownColourKeepsTheFormsYellowAndPassesOn) {
  Settings("Image=mine.bmp\r\nLine1=a\r\nColor1=Sunset\r\nLine2=b\r\nBold=1\r\n");
  box.Prepare();
  EXPECT_EQ(Color(1), QColor(Qt::yellow));
  EXPECT_EQ(Color(2), QColor(Qt::yellow));
  // Nor do they take the bold type, which comes with a colour.
  EXPECT_FALSE(Lab(1)->font().bold());
  EXPECT_FALSE(Lab(2)->font().bold());
}

TEST_F(CongratBoxTest, BoldComesWithTheColour) {
  Settings("Image=mine.bmp\r\nBold=1\r\nLine1=a\r\nLine2=b\r\nColor2=Lime\r\n");
  box.Prepare();
  EXPECT_TRUE(Lab(1)->font().bold());
  EXPECT_TRUE(Lab(2)->font().bold());
  // Lime is pure green, 0,255,0.
  EXPECT_EQ(Color(2), QColor(0, 255, 0));
}

TEST_F(CongratBoxTest, WithTheDefaultPictureTheLineSettingsAreIgnored) {
  Settings("Line1=ignored\r\nColor1=Blue\r\nBold=1\r\n");
  box.Prepare();
  // The default picture always shows its own texts in yellow, unbold.
  EXPECT_EQ(Lab(1)->text(), "Congratulations!");
  EXPECT_EQ(Color(1), QColor(Qt::yellow));
  EXPECT_FALSE(Lab(1)->font().bold());
}

TEST_F(CongratBoxTest, EveryShowingStartsAfresh) {
  Settings("Image=mine.bmp\r\nBold=1\r\nLine2=mine\r\nColor2=Aqua\r\n");
  box.Prepare();
  Settings("");
  box.Prepare();
  // The second Prepare, with empty settings, brings back the default picture, all four texts,
  // yellow and unbold.
  EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Lab(2)->text(), "You've completed all levels of this game.");
  EXPECT_EQ(Color(2), QColor(Qt::yellow));
  EXPECT_FALSE(Lab(2)->font().bold());
  EXPECT_EQ(box.size(), QSize(310, 210));
}

TEST_F(CongratBoxTest, LongLinesShrinkOnePointAtATimeUntilTheyFit) {
  box.Set_Font("DejaVu Sans", 0, 14);
  // A picture just too narrow for the longest line at 14 points, wide enough at 12.
  QFont f = Lab(2)->font();
  f.setPointSize(12);
  const int at12 = QFontMetrics(f).horizontalAdvance(Lab(2)->text());
  f.setPointSize(13);
  const int at13 = QFontMetrics(f).horizontalAdvance(Lab(2)->text());
  ASSERT_LT(at12, at13);
  SavePicture(dir.File("img/narrow.bmp"), at12 + 4, 200);
  Settings("Image=narrow.bmp\r\nLine1=Hi\r\nLine2=You've completed all levels of this game.\r\n");
  box.Prepare();
  EXPECT_EQ(Lab(2)->font().pointSize(), 12);
  // The first line shrank along with the others and kept its two extra points: 16 became 14.
  EXPECT_EQ(Lab(1)->font().pointSize(), 14);
  EXPECT_LE(Lab(2)->fontMetrics().horizontalAdvance(Lab(2)->text()), Pic()->width() - 4);
}

TEST_F(CongratBoxTest, ShrinkingStopsOnceALineHasDroppedBelowNinePoints) {
  box.Set_Font("DejaVu Sans", 0, 12);
  SavePicture(dir.File("img/tiny.bmp"), 30, 100);
  Settings(
      "Image=tiny.bmp\r\nLine1=Congratulations on a fine game\r\nLine2=Far too long a line\r\n");
  box.Prepare();
  // Lines 2 to 4 went 12, 11, 10, 9, 8 and stopped there, still too wide; line 1 stays 2 larger.
  EXPECT_EQ(Lab(2)->font().pointSize(), TCongratBox::kSmallestType - 1);
  EXPECT_EQ(Lab(4)->font().pointSize(), TCongratBox::kSmallestType - 1);
  EXPECT_EQ(Lab(1)->font().pointSize(), TCongratBox::kSmallestType + 1);
  EXPECT_GT(Lab(2)->fontMetrics().horizontalAdvance(Lab(2)->text()), 26);
}

TEST_F(CongratBoxTest, TypeAlreadyBelowNineIsNotShrunk) {
  box.Set_Font("DejaVu Sans", 0, 7);
  SavePicture(dir.File("img/tiny.bmp"), 30, 100);
  Settings("Image=tiny.bmp\r\nLine2=Far too long a line\r\n");
  box.Prepare();
  EXPECT_EQ(Lab(2)->font().pointSize(), 7);
  EXPECT_EQ(Lab(1)->font().pointSize(), 9);
}

TEST_F(CongratBoxTest, APathWithADriveLetterIsTakenAsItIsABareNameFromTheImageFolder) {
  // Such a path names its own place; here "Q:" is a folder under the current one.
  std::filesystem::create_directories(dir.File("Q:"));
  SavePicture(dir.File("Q:/far.bmp"), 120, 80);
  SavePicture(dir.File("img/far.bmp"), 60, 40);
  // The drive-style path is resolved against the current directory here. The sizes are collected
  // first and the directory is restored before any check.
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Folder());
  Settings("Image=Q:/far.bmp\r\n");
  box.Prepare();
  const QSize driveSize = Pic()->pixmap().size();
  Settings("Image=far.bmp\r\n");
  box.Prepare();
  const QSize bareSize = Pic()->pixmap().size();
  Settings("Image=" + dir.File("Q:/far.bmp") + "\r\n");
  box.Prepare();
  const QSize absoluteSize = Pic()->pixmap().size();
  std::filesystem::current_path(before);
  EXPECT_EQ(driveSize, QSize(120, 80));
  EXPECT_EQ(bareSize, QSize(60, 40));
  EXPECT_EQ(absoluteSize, QSize(120, 80));
}

TEST_F(CongratBoxTest, APictureThatCannotBeLoadedIsAnError) {
  for (const char* image : {"Image=missing.bmp\r\n", "Image=broken.bmp\r\n"}) {
    // Written each time, so the first case has a broken file present and still names a missing
    // one.
    test::WriteAll(dir.File("img/broken.bmp"), "not a picture");
    Settings(image);
    // Run fails in the same way, before anything is shown.
    EXPECT_THROW(box.Prepare(), IoError) << image;
    EXPECT_THROW(box.Run(), IoError) << image;
  }
  // Without its default picture the box cannot be prepared either.
  std::filesystem::remove(dir.File("img/QB_FIN.bmp"));
  Settings("");
  EXPECT_THROW(box.Prepare(), IoError);
}

TEST_F(CongratBoxTest, LanguageTextsAndFont) {
  const std::vector<std::string> lines = {"Bravo!", "Alle Level geschafft.", "Du darfst",
                                          "Quimbo sehen."};
  std::size_t next = 0;
  // The four texts are read at once, when Set_Strings is called.
  box.Set_Strings([&] { return lines.at(next++); });
  EXPECT_EQ(next, 4u);
  box.Set_Font("DejaVu Serif", 0, 11);
  box.Set_Font("", 0, 0);  // size 0 keeps the size, no name keeps the name
  box.Prepare();
  EXPECT_EQ(Lab(1)->text(), "Bravo!");
  EXPECT_EQ(Lab(4)->text(), "Quimbo sehen.");
  EXPECT_EQ(Lab(2)->font().family(), "DejaVu Serif");
  EXPECT_EQ(Lab(2)->font().pointSize(), 11);
  EXPECT_EQ(Lab(1)->font().pointSize(), 13);
}

TEST(CongratColors, NamesWithoutTheirPrefix) {
  struct Case {
    const char* name;
    bool known;
    QRgb rgb;
  };
  // Names match without regard to case and without any prefix. A leading space, a hex code or an
  // unlisted name is refused.
  const Case cases[] = {
      {"Red", true, 0xFF0000},  {"red", true, 0xFF0000},     {"Yellow", true, 0xFFFF00},
      {"Navy", true, 0x000080}, {"SkyBlue", true, 0xA6CAF0}, {"Fuchsia", true, 0xFF00FF},
      {"clRed", false, 0},      {"Orange", false, 0},        {"", false, 0},
      {" Red", false, 0},       {"#FF0000", false, 0},
  };
  for (const auto& c : cases) {
    // Preset to a colour outside the table, to show that a refused name leaves the colour
    // untouched.
    QColor color(1, 2, 3);
    EXPECT_EQ(TCongratBox::ColorFromName(c.name, color), c.known) << c.name;
    // The mask drops the alpha byte from both sides.
    EXPECT_EQ(color.rgb() & 0xFFFFFF, c.known ? c.rgb : QColor(1, 2, 3).rgb() & 0xFFFFFF) << c.name;
  }
}

TEST_F(CongratBoxTest, ShowingPlaysTheFinalSoundAndWaits) {
  std::vector<std::pair<int, bool>> calls;
  bool visibleDuringSound = false;
  // The sound is played while the box is the visible modal widget. The synchronous call blocks, so
  // a key pressed from inside it is what lets Run return.
  env.Play = [&](int id, bool asynchronous) {
    calls.emplace_back(id, asynchronous);
    QWidget* b = QApplication::activeModalWidget();
    visibleDuringSound = b == &box && b->isVisible();
    if (b) QTest::keyClick(b, Qt::Key_Space);
  };
  box.Run();
  EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{sndAll, false}}));
  EXPECT_TRUE(visibleDuringSound);
}

TEST_F(CongratBoxTest, KeysAndClicksCloseIt) {
  const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways = {
      {"Enter", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Return); }},
      {"Escape", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Escape); }},
      {"Space", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Space); }},
      {"picture", [](QWidget* b) { QTest::mouseClick(Child<QLabel>(b, "xPic"), Qt::LeftButton); }},
      {"line", [](QWidget* b) { QTest::mouseClick(Child<QLabel>(b, "xLab3"), Qt::LeftButton); }},
  };
  for (const auto& [what, way] : ways) {
    bool shown = false;
    WhenShown([&, way = way](QWidget* b) {
      shown = true;
      way(b);
    });
    box.Run();
    EXPECT_TRUE(shown) << what;
    EXPECT_FALSE(box.isVisible()) << what;
  }
}

TEST_F(CongratBoxTest, OtherKeysLeaveItOpen) {
  bool stillOpen = false;
  WhenShown([&](QWidget* b) {
    // A letter key does not close the box, so the watcher closes it directly.
    QTest::keyClick(b, Qt::Key_A);
    stillOpen = b->isVisible();
    b->close();
  });
  box.Run();
  EXPECT_TRUE(stillOpen);
}

}  // namespace
}  // namespace qb
