// The main window's layout, sprite sets, sound, language and colour options, and the entries that
// only show something.

#include "control/qb_moretexts.h"
#include "window/main_fixture.h"

#include <cstdlib>

namespace qb {
namespace {

// ---- Layout ------------------------------------------------------------------------------------

TEST_F(MainTest, LevelButtonsAreSpacedEvenlyForThreeLevels) {
  StartWith("Three");
  ASSERT_TRUE(main->Big());
  // Panel 403 wide: step (403 - 1) div 3 = 134; button 37 wide.
  const std::vector<int> lefts = {134 - 67 - 18 + 3, 2 * 134 - 67 - 18 + 3, 3 * 134 - 67 - 18 + 3};
  // Buttons 4 to 9 are hidden for a three-level game. Only the first three have their positions
  // checked.
  for (int i = 1; i <= 9; ++i) {
    const QToolButton* b = Xb(i - 1);
    EXPECT_EQ(b->isHidden(), i > 3) << i;
    if (i <= 3) {
      // Each left edge is i times the step, less half the step and half the button, plus 3. For
      // button 1 this is 134 - 67 - 18 + 3 = 52.
      EXPECT_EQ(b->x(), lefts[i - 1]) << i;
    }
  }
  main->Set_Size(false);  // 279 wide: step 92; button 29 wide
  // With a step of 92 and a button 29 wide, the first left edge is 92 - 46 - 14 + 3 = 35.
  EXPECT_EQ(Xb(0)->x(), 92 - 46 - 14 + 3);
  // Neighbouring buttons are exactly one step apart.
  EXPECT_EQ(Xb(2)->x() - Xb(1)->x(), 92);
}

// Each row gives a named widget's expected geometry in the small and the big layout.
TEST_F(MainTest, SetSizeSwitchesBetweenTheTwoLayouts) {
  struct Row {
    std::string name;
    QRect small, big;
  };
  const std::vector<Row> rows = {
      {"xiPanel", {0, 0, 500, 292}, {0, 0, 748, 436}},
      {"xMap", {2, 2, 496, 288}, {2, 2, 744, 432}},
      {"xUnder", {1, 292, 498, 36}, {1, 436, 746, 44}},
      {"xPalette", {1, 292, 218, 36}, {1, 436, 342, 44}},
      {"xLoad", {1, 292, 218, 36}, {1, 436, 342, 44}},
      {"xButPan", {220, 292, 279, 36}, {344, 436, 403, 44}},
      {"xClock", {1, 0, 124, 36}, {1, 0, 186, 44}},
      {"xSteps", {125, 0, 93, 36}, {187, 0, 155, 44}},
  };
  ASSERT_TRUE(main->Big());  // an 800 x 600 screen starts big
  // Small is tried first, so the window ends the test in the big layout it started in.
  for (bool big : {false, true}) {
    main->Set_Size(big);
    // Both board images hold 31 x 18 cells: 744 / 24 = 31 and 432 / 24 = 18 in the big layout, 496
    // / 16 = 31 and 288 / 16 = 18 in the small one.
    EXPECT_EQ(main->Cell(), big ? 24 : 16);
    // The central height is the panel's height plus the strip's, plus one. Big: 436 + 44 + 1 =
    // 481. Small: 292 + 36 + 1 = 329.
    EXPECT_EQ(Part<QWidget>("xCentral")->size(), big ? QSize(748, 481) : QSize(500, 329));
    EXPECT_EQ(main->Board().Image().size(), big ? QSize(744, 432) : QSize(496, 288));
    EXPECT_EQ(Xb(0)->size(), big ? QSize(37, 36) : QSize(29, 28));
    EXPECT_EQ(Xo(0)->size(), big ? QSize(28, 28) : QSize(20, 20));
    for (const Row& r : rows) {
      const QWidget* w = main->findChild<QWidget*>(QString::fromStdString(r.name));
      // A missing object name stops the test here, before the null pointer is used.
      ASSERT_NE(w, nullptr) << r.name;
      EXPECT_EQ(w->geometry(), big ? r.big : r.small) << r.name << (big ? " big" : " small");
    }
  }
}

// Across sizes that include a very wide, short window, the board is drawn at the largest
// whole-number scale that fits. It is centred to within one pixel, and the strip below it keeps to
// the window's width.
TEST_F(MainTest, TheBoardIsScaledByAWholeNumberAndCentredAtAnySize) {
  main->show();
  StartWith("Open");
  const TBoardView& board = main->Board();
  for (const QSize size : {QSize(748, 502), QSize(900, 700), QSize(1500, 1000), QSize(1600, 500),
                           QSize(1920, 1080), QSize(2300, 1400)}) {
    main->resize(size);
    // The event pump delivers the resize and layout events before the board is measured.
    QCoreApplication::processEvents();
    const QSize shown = board.Board_Size() * board.Scale();
    const QSize room = board.size();
    EXPECT_GE(board.Scale(), 1) << size.width();
    EXPECT_LE(shown.width(), room.width()) << size.width();
    EXPECT_LE(shown.height(), room.height()) << size.width();
    // The next scale up would not fit.
    const QSize bigger = board.Board_Size() * (board.Scale() + 1);
    EXPECT_TRUE(bigger.width() > room.width() || bigger.height() > room.height()) << size.width();
    // Centred: the margins on either side differ by a pixel at most.
    const int left = board.Origin().x(), right = room.width() - shown.width() - left;
    const int top = board.Origin().y(), bottom = room.height() - shown.height() - top;
    EXPECT_LE(std::abs(left - right), 1) << size.width();
    EXPECT_LE(std::abs(top - bottom), 1) << size.width();
    // The strip spans the window under the board.
    EXPECT_EQ(Part<QFrame>("xUnder")->width(), Part<QWidget>("xCentral")->width() - 2);
    EXPECT_EQ(Part<QFrame>("xButPan")->geometry().right(), Part<QWidget>("xCentral")->width() - 2);
  }
}

TEST_F(MainTest, AClickOnAScaledBoardFindsItsCell) {
  main->show();
  StartWith("Open");  // the hero in row 4, column 5
  main->resize(1600, 1000);
  QCoreApplication::processEvents();
  TBoardView& board = main->Board();
  // A scale of at least 2 makes the click's mapping back to a cell undo a real scaling.
  ASSERT_GE(board.Scale(), 2);
  const int k = board.Scale(), cell = main->Cell();
  // The middle of cell (column 8, row 4) on the screen.
  const QPoint at = board.Origin() + QPoint((7 * cell + cell / 2) * k, (3 * cell + cell / 2) * k);
  QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, at);
  // A click in the hero's own row, three columns to his right, moves him to the clicked cell.
  EXPECT_EQ(ColOf(game->HeroPos()), 8);
  EXPECT_EQ(RowOf(game->HeroPos()), 4);
}

// Show_As_Kept takes the settings' size. F11 toggles full screen together with the menu check, and
// FormClose writes full screen to the ini file. A kept size smaller than the big board's least
// size is not applied.
TEST_F(MainTest, TheWindowComesBackAtItsKeptSizeAndF11GoesFullScreen) {
  StartWith("Open");
  settings.Width = 1200;
  settings.Height = 800;
  main->Show_As_Kept();
  QCoreApplication::processEvents();
  EXPECT_EQ(main->size(), QSize(1200, 800));
  Key(Qt::Key_F11);
  EXPECT_TRUE(main->isFullScreen());
  EXPECT_TRUE(main->Entry("mFullScreen")->isChecked());
  // FormClose is what writes the window settings to quimbo.ini.
  main->FormClose();
  const TIniFile ini = TIniFile::Load(dir.Folder() + "quimbo.ini");
  EXPECT_TRUE(ini.ReadBool("Window", "FullScreen", false));
  Key(Qt::Key_F11);
  EXPECT_FALSE(main->isFullScreen());
  // A kept size below the board's least size is not taken.
  settings.Width = 100;
  settings.Height = 100;
  // Hidden first, so Show_As_Kept shows the window anew with the kept size of 100 x 100.
  main->hide();
  main->Show_As_Kept();
  // 748 is the big layout's central width, the least the window is shown at.
  EXPECT_GE(Part<QWidget>("xCentral")->width(), 748);
}

TEST_F(MainTest, ReplaySpeedIsChosenInTheMenuAndKept) {
  StartWith("Open");
  main->Entry("mReplay2")->trigger();
  EXPECT_EQ(game->Replay_Speed, 2);
  EXPECT_TRUE(main->Entry("mReplay2")->isChecked());
  EXPECT_FALSE(main->Entry("mReplay1")->isChecked());
  main->FormClose();
  // The default 0 makes a missing key fail the check rather than pass by chance.
  EXPECT_EQ(TIniFile::Load(dir.Folder() + "quimbo.ini").ReadInteger("Window", "Replay", 0), 2);
}

TEST_F(MainTest, PaletteButtonsAreSpacedOverThePalette) {
  // 342 wide: step 341 div 8 = 42; button 28 wide.
  for (int i = 1; i <= 8; ++i) {
    // Each palette button's left edge is i * 42 - 21 - 14 + 1, so the first is at 8 and the rest
    // follow 42 apart.
    EXPECT_EQ(Xo(static_cast<std::size_t>(i - 1))->x(), i * 42 - 21 - 14 + 1) << i;
  }
}

// Show_Title_Picture takes the first picture that loads. A file with a picture's name but no
// picture in it is passed over. When no picture loads, the title stays null.
TEST_F(MainTest, TitlePictureIsTheFirstThatLoads) {
  fs::create_directories(dir.Folder() + "img");
  // The .bmp name alone does not make this load: its bytes are not an image.
  test::WriteAll(dir.Folder() + "img/QB_PIC.bmp", "not a picture");
  QImage splash(10, 10, QImage::Format_RGB32);
  splash.fill(Qt::green);
  ASSERT_TRUE(splash.save(QString::fromStdString(dir.Folder() + "img/qb_spl.bmp"), "BMP"));
  main->Show_Title_Picture();
  EXPECT_TRUE(main->Title_Shown());
  EXPECT_TRUE(main->Board().Stretched());
  EXPECT_EQ(main->Board().Title().toImage().pixel(5, 5), QColor(Qt::green).rgb());
  fs::remove(dir.Folder() + "img/qb_spl.bmp");
  main->Show_Title_Picture();  // nothing loads: the area stays empty
  EXPECT_TRUE(main->Board().Title().isNull());
}

// ---- Sprite sets -------------------------------------------------------------------------------

TEST_F(MainTest, AMissingPictureKeepsThePreviousSetsPicture) {
  // Both sets get pictures whose pixels are their base colour plus the sprite's index. Hamburgers
  // is written with Stone passed, and after loading it the Stone sprite still shows apples'
  // colour: that is the picture missing from the set.
  const std::string img = dir.Folder() + "img/";
  WriteSpriteSet(img + "big/apples/", 24, 0x100000);
  WriteSpriteSet(img + "big/hamburgers/", 24, 0x200000, Stone);
  main->Build_Graphics_Menu();
  main->Load_Sprites(5);
  // The loaded pixel is opaque: 0xFF in the alpha byte, plus the set's base and the sprite's
  // index.
  EXPECT_EQ(main->Sprite(true, Stone).pixel(3, 3), 0xFF100000u + Stone);
  main->Load_Sprites(6);
  EXPECT_EQ(main->Settings().Sprites, 6);
  // Set 6 is taken as the current set, while its missing Stone picture keeps the one set 5 loaded.
  EXPECT_EQ(main->Sprite(true, Stone).pixel(3, 3), 0xFF100000u + Stone);
  EXPECT_EQ(main->Sprite(true, Food).pixel(3, 3), 0xFF200000u + Food);
}

// No set 2 exists on disk, so loading it changes neither the current set number, nor any picture,
// nor the board size.
TEST_F(MainTest, AnUnavailableSetIsNotLoaded) {
  settings.RandomSprites = false;
  main->Build_Graphics_Menu();
  const QRgb before = main->Sprite(false, Wall).pixel(2, 2);
  main->Load_Sprites(2);
  EXPECT_EQ(main->Settings().Sprites, 1);
  EXPECT_EQ(main->Sprite(false, Wall).pixel(2, 2), before);
  EXPECT_TRUE(main->Big());
}

// Wall's picture starts like a bitmap but is cut short. The pictures before it (Grass among them)
// are taken, loading stops at the wall, and later ones such as Stone keep their old pixels, all
// without an error message.
TEST_F(MainTest, ABrokenPictureEndsLoadingQuietly) {
  const std::string img = dir.Folder() + "img/";
  WriteSpriteSet(img + "sml/carrots/", 16, 0x300000);
  test::WriteAll(img + "sml/carrots/2-wall.bmp", "BM broken");
  main->Build_Graphics_Menu();
  main->Load_Sprites(2);
  EXPECT_EQ(main->Sprite(false, Grass).pixel(1, 1), 0xFF300000u + Grass);  // before the fault
  EXPECT_NE(main->Sprite(false, Stone).pixel(1, 1), 0xFF300000u + Stone);  // after it
  // Loading a whole small set would switch to the small layout, as the next test shows. The broken
  // set does not.
  EXPECT_TRUE(main->Big());  // the size did not switch
  EXPECT_TRUE(errors.empty());
}

// Choosing a small set switches the window to the small layout. It checks the small size and that
// set in the menu, and turns random sprites off.
TEST_F(MainTest, LoadingASmallSetShrinksTheWindow) {
  WriteSpriteSet(dir.Folder() + "img/sml/pumpkins/", 16, 0x400000);
  main->Build_Graphics_Menu();
  main->Choose_Sprites(4);
  EXPECT_FALSE(main->Big());
  EXPECT_EQ(Part<QWidget>("xCentral")->size(), QSize(500, 329));
  EXPECT_TRUE(main->Entry("mSmall")->isChecked());
  EXPECT_FALSE(main->Entry("mBig")->isChecked());
  EXPECT_TRUE(main->Entry(SpriteName(4))->isChecked());
  EXPECT_FALSE(main->Settings().RandomSprites);
}

// Two big sets on disk make only the set numbers 8 and 9 available. With no small set at all, the
// small entry is hidden.
TEST_F(MainTest, GraphicsMenuOffersTheSetsOnDisk) {
  WriteSpriteSet(dir.Folder() + "img/big/mushrooms/", 24, 0x500000);
  WriteSpriteSet(dir.Folder() + "img/big/extra/", 24, 0x600000);
  settings.RandomSprites = true;
  settings.Sprites = 2;
  main->Build_Graphics_Menu();
  EXPECT_FALSE(main->Entry("mSmall")->isVisible());  // no small set at all
  EXPECT_TRUE(main->Entry("mBig")->isVisible());
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(main->Set_Available(n), n == 8 || n == 9) << n;
  EXPECT_TRUE(main->Entry("mBigRandom")->isChecked());
  // With random big sprites on, a current set of 2 is moved to 5, the first big set number.
  EXPECT_EQ(settings.Sprites, 5);  // random on the big board starts from the big sets
}

TEST_F(MainTest, RandomSpritesRetriesTenTimesThenTakesTheLastDraw) {
  WriteSpriteSet(dir.Folder() + "img/big/apples/", 24, 0x700000);
  main->Build_Graphics_Menu();
  main->Load_Sprites(5);
  StartWith("Corridors");
  // Reset after StartWith, so only the draws made by Random_Sprites are counted.
  draws = 0;
  // The fixture's random numbers: ten draws, each of set 5, the current set.
  script.assign(10, 5);
  main->Random_Sprites();
  EXPECT_EQ(draws, 10);
  // Ten draws that all repeat the current set stop the retrying, and the tenth draw, 5, is kept.
  EXPECT_EQ(main->Settings().Sprites, 5);
}

TEST_F(MainTest, RandomSpritesTakesTheFirstOtherAvailableSet) {
  WriteSpriteSet(dir.Folder() + "img/big/apples/", 24, 0x700000);
  WriteSpriteSet(dir.Folder() + "img/big/extra/", 24, 0x800000);
  main->Build_Graphics_Menu();
  main->Load_Sprites(5);
  StartWith("Corridors");
  // Draw 1 repeats the current set 5, draw 2 is set 7 (not on disk) and draw 3 is set 9 (extra),
  // which is taken. The last number is never drawn.
  script = {5, 7, 9, 6};
  draws = 0;
  main->Random_Sprites();
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(main->Settings().Sprites, 9);
  // The wall pixel carries extra's base 0x800000, so set 9's pictures were really loaded.
  EXPECT_EQ(main->Sprite(true, Wall).pixel(0, 0), 0xFF800000u + Wall);
}

TEST_F(MainTest, RandomBigSwitchesToTheBigBoardAtOnce) {
  main->Set_Size(false);
  // From the small layout, choosing random big sprites switches to the big board without waiting
  // for a draw.
  main->Choose_Random_Sprites(true);
  EXPECT_TRUE(main->Big());
  EXPECT_TRUE(main->Entry("mBigRandom")->isChecked());
  EXPECT_TRUE(main->Settings().RandomSprites);
  EXPECT_EQ(Part<QWidget>("xCentral")->size(), QSize(748, 481));
}

// ---- Sound, language, colour -------------------------------------------------------------------

TEST_F(MainTest, SoundMenuListsTheThemeFolders) {
  // Four folders are made, one of them starting with a dot, next to a loose file. Only three
  // themes are counted. They are shown title-cased and sorted, so "chip tune" becomes "Chip Tune"
  // and comes first.
  for (const char* theme : {"classic", "Soft", "chip tune", ".hidden"}) {
    fs::create_directories(dir.Folder() + "wav/" + theme);
  }
  test::WriteAll(dir.Folder() + "wav/loose.wav", "");
  settings.RandomSound = false;
  // "Classic" is theme 2 in the sorted list, so its entry starts checked.
  settings.Waves = "Classic";
  main->Build_Sound_Menu();
  ASSERT_EQ(main->Theme_Count(), 3);
  EXPECT_EQ(main->Theme_Name(1), "Chip Tune");
  EXPECT_EQ(main->Theme_Name(2), "Classic");
  EXPECT_EQ(main->Theme_Name(3), "Soft");
  EXPECT_TRUE(main->Entry(SoundName(2))->isChecked());
  // Theme 4 has no folder, so its entry is hidden.
  EXPECT_FALSE(main->Entry(SoundName(4))->isVisible());
  EXPECT_TRUE(main->Entry("mSound")->isChecked());
  // Theme 0 is the off entry. Choosing it turns sound off, stores "Off" and unchecks the sound
  // toggle.
  main->Choose_Sound(0);
  EXPECT_FALSE(sound.SoundOn);
  EXPECT_EQ(settings.Waves, "Off");
  EXPECT_FALSE(main->Entry("mSound")->isChecked());
  EXPECT_TRUE(main->Entry(SoundName(0))->isChecked());
  EXPECT_FALSE(main->Entry(SoundName(2))->isChecked());
  main->Choose_Sound(3);
  EXPECT_TRUE(sound.SoundOn);
  EXPECT_EQ(sound.SoundFolder, dir.Folder() + "wav/Soft/");
  main->Choose_Random_Sound();
  EXPECT_TRUE(settings.RandomSound);
  EXPECT_TRUE(main->Entry("mRanSound")->isChecked());
  // Random sound takes the check away from the single theme chosen before.
  EXPECT_FALSE(main->Entry(SoundName(3))->isChecked());
}

TEST_F(MainTest, RandomSoundDrawsAnotherThemeWhenALevelIsEntered) {
  for (const char* theme : {"Alpha", "Beta", "Gamma"}) {
    fs::create_directories(dir.Folder() + "wav/" + theme);
  }
  main->Build_Sound_Menu();
  StartWith("Corridors");
  // Draws 1 and 2 repeat the current theme, and draw 3 picks Gamma, the third theme in sorted
  // order.
  script = {1, 1, 3};  // theme 1 is the one remembered at first
  draws = 0;
  main->Random_Sound();
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(settings.Waves, "Gamma");
  EXPECT_EQ(sound.SoundFolder, dir.Folder() + "wav/Gamma/");
  EXPECT_TRUE(sound.SoundOn);
}

// Thirty language files and an English one are written, but only 24 entries exist. English comes
// first, so entries 2 to 24 are lang00 to lang22, and choosing entry 24 loads "Lang22".
TEST_F(MainTest, LanguageMenuOffersAtMostTwentyFourFiles) {
  fs::create_directories(dir.Folder() + "qbx");
  for (int i = 0; i < 30; ++i) {
    // Numbers below 10 get a leading zero, so the names sort as lang00 to lang29.
    test::WriteAll(dir.Folder() + "qbx/lang" + (i < 10 ? "0" : "") + std::to_string(i) + ".qbx",
                   "2.37\r\n");
  }
  test::WriteAll(dir.Folder() + "qbx/ENGLISH.QBX", "2.37\r\n");
  std::vector<std::string> loaded;
  // The hook records each language name the menu asks to load, in place of loading it.
  main->OnLoadLanguage = [&](const std::string& name) { loaded.push_back(name); };
  main->Build_Language_Menu();
  int shown = 0;
  for (int i = 1; i <= 24; ++i) shown += main->Entry(LangName(i))->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 24);
  EXPECT_TRUE(main->Entry("mLanguage")->isVisible());
  EXPECT_EQ(main->Language_Name(1), "English");
  EXPECT_TRUE(main->Entry(LangName(1))->isChecked());
  main->Choose_Language(24);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Lang22"}));
  EXPECT_TRUE(main->Entry(LangName(24))->isChecked());
  EXPECT_FALSE(main->Entry(LangName(1))->isChecked());
}

// With no language folder at all, the whole language menu is hidden.
TEST_F(MainTest, LanguageMenuHidesWithoutFiles) {
  main->Build_Language_Menu();
  EXPECT_FALSE(main->Entry("mLanguage")->isVisible());
}

// Turning colour effects off clears High, unchecks the menu entry and hides all six textures.
// Turning them on again shows them.
TEST_F(MainTest, ColourEffectsShowTheTextures) {
  settings.High = true;
  main->Toggle_Colors();
  EXPECT_FALSE(settings.High);
  EXPECT_FALSE(main->Entry("mColor")->isChecked());
  for (int i = 0; i < 6; ++i) {
    const TTexture* t = Ximg(i);
    EXPECT_TRUE(t->isHidden());
  }
  main->Toggle_Colors();
  for (int i = 0; i < 6; ++i) {
    const TTexture* t = Ximg(i);
    EXPECT_FALSE(t->isHidden());
  }
}

// Line numbers up to PlayMode are walked. Within the caption range, lines that hold no menu entry
// are skipped. Every other line must have an entry whose caption is the built-in English.
TEST_F(MainTest, TheBuiltInCaptionsAreTheLanguagesEnglish) {
  for (int line = 1; line <= static_cast<int>(TMenuEntry::PlayMode); ++line) {
    if (line <= kMenuCaptionLines && !IsMenuEntryLine(line)) continue;
    const auto entry = static_cast<TMenuEntry>(line);
    ASSERT_NE(main->Menu_Entry(entry), nullptr) << line;
    EXPECT_EQ(main->Menu_Entry(entry)->text().toStdString(), BuiltInCaption(entry)) << line;
  }
  EXPECT_EQ(main->No_Game_Text(), kBuiltInNoGameText);
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->toolTip().toStdString(), kBuiltInClockHint);
  EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->toolTip().toStdString(), kBuiltInStepsHint);
}

TEST_F(MainTest, LanguageTextsReachTheirEntriesAndLabels) {
  struct Row {
    TMenuEntry entry;
    QAction* action;
  };
  const std::vector<Row> rows = {
      {TMenuEntry::File, main->Entry("mFile")},
      {TMenuEntry::Load, main->Entry("mLoad")},
      {TMenuEntry::MRight, main->Entry(MoveName(Right))},
      {TMenuEntry::SoundOff, main->Entry(SoundName(0))},
      {TMenuEntry::Spr7, main->Entry(SpriteName(7))},
      {TMenuEntry::HelpMenu, main->Entry("xHelp")},
      {TMenuEntry::PlayMode, main->Entry("mPlayMode")},
      {TMenuEntry::About, main->Entry("mAbout")},
  };
  for (const Row& r : rows) {
    // The literal is split because "\xDFe" would be read as one longer hex escape. The single-byte
    // characters are taken as Latin-1, giving "&Grüße".
    main->Set_Menu_Caption(r.entry,
                           "&Gr\xFC\xDF"
                           "e");
    EXPECT_EQ(r.action->text(), QString::fromUtf8("&Grüße")) << static_cast<int>(r.entry);
  }
  // Every entry a language names has its place in the menus.
  for (int line = 1; line <= static_cast<int>(TMenuEntry::PlayMode); ++line) {
    if (line <= kMenuCaptionLines && !IsMenuEntryLine(line)) continue;
    EXPECT_NE(main->Menu_Entry(static_cast<TMenuEntry>(line)), nullptr) << line;
  }
  main->Set_No_Game_Text("Klick hier");
  // The no-game text goes straight to the strip's label, and the getter returns the same text.
  EXPECT_EQ(Part<QLabel>("xUnderLab")->text(), "Klick hier");
  EXPECT_EQ(main->No_Game_Text(), "Klick hier");
  main->Set_Clock_Hint("Zeit");
  main->Set_Steps_Hint("Schritte");
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->toolTip(), "Zeit");
  EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->toolTip(), "Schritte");
}

// The extra texts are passed as Latin-1 bytes, as the expected UTF-8 results show. Both
// random-sprite entries take the same text, and the middle title line keeps "Quimbo".
TEST_F(MainTest, OptionalLanguageTextsReachTheCountAndRandomEntriesAndTheTitle) {
  Set_Extra_Text(xtCount, "Spiele z&\xE4hlen...");
  Set_Extra_Text(xtGames, "Spiele:");
  Set_Extra_Text(xtLevels, "Level:");
  Set_Extra_Text(xtRandomSound, "Zuf\xE4llig");
  Set_Extra_Text(xtRandomSprites, "&Zuf\xE4llig");
  Set_Extra_Text(xtWelcome, "Willkommen bei");
  Set_Extra_Text(xtWelcomeLine, "R\xE4tsel");
  main->Extra_Texts_Changed();
  // The texts are reset after Extra_Texts_Changed, so the checks below show that the window copied
  // them.
  Reset_Extra_Texts();  // what the window shows stays until the next language
  EXPECT_EQ(main->Entry("mCount")->text(), QString::fromUtf8("Spiele z&ählen..."));
  EXPECT_EQ(main->Entry("mRanSound")->text(), QString::fromUtf8("Zufällig"));
  EXPECT_EQ(main->Entry("mSmallRandom")->text(), QString::fromUtf8("&Zufällig"));
  EXPECT_EQ(main->Entry("mBigRandom")->text(), QString::fromUtf8("&Zufällig"));
  EXPECT_EQ(Part<TShadowLabel>("xTit1")->text(), "Willkommen bei");
  EXPECT_EQ(Part<TShadowLabel>("xTit2")->text(), "Quimbo");
  EXPECT_EQ(Part<TShadowLabel>("xTit3")->text(), QString::fromUtf8("Rätsel"));
}

TEST_F(MainTest, TheLastPictureSetsAndTheHelpButtonsHintSpeakTheLanguage) {
  Set_Extra_Text(xtMushrooms, "P&ilze");
  Set_Extra_Text(xtExtraSprites, "&Spezial");
  Set_Extra_Text(xtUserSprites, "&Eigene");
  Set_Extra_Text(xtHelpButton, "Hilfe");
  main->Extra_Texts_Changed();
  Reset_Extra_Texts();
  EXPECT_EQ(main->Entry("mSpr8")->text(), "P&ilze");
  EXPECT_EQ(main->Entry("mSpr9")->text(), "&Spezial");
  // "mspr10" is the tenth set entry's object name as it stands, lower case.
  EXPECT_EQ(main->Entry("mspr10")->text(), "&Eigene");
  EXPECT_EQ(Part<QToolButton>("xWidget")->toolTip(), "Hilfe");
  // Before any language the window shows the tables' English.
  TSettings fresh;
  TGameSound quiet{wave};
  // A window built from fresh settings, before any language is loaded, shows the built-in English.
  TMain english(fresh, folders, quiet);
  EXPECT_EQ(english.Entry("mSpr8")->text(), "&Mushrooms");
  EXPECT_EQ(english.Entry("mspr10")->text(), "&User");
  EXPECT_EQ(english.Entry("mReplay3")->text(), "&Instant");
}

TEST_F(MainTest, AWebPageThatCannotBeOpenedIsReportedInTheLanguage) {
  StartWith("Corridors");
  // getenv's pointer may be overwritten by setenv, so the old value is copied into kept first.
  const char* old = std::getenv("BROWSER");
  const std::string kept = old ? old : "";
  ::setenv("BROWSER", "/nonexistent/quimbo-browser %s", 1);
  Set_Extra_Text(xtBrowserError, "Fehler beim Starten des Webbrowsers");
  main->Entry("mBrowse")->trigger();
  Reset_Extra_Texts();
  // The environment is put back before the checks, so a failing ASSERT cannot leave it changed.
  if (old) {
    ::setenv("BROWSER", kept.c_str(), 1);
  } else {
    ::unsetenv("BROWSER");
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Fehler beim Starten des Webbrowsers");
}

TEST_F(MainTest, GameCountSpeaksTheLanguage) {
  StartWith("Corridors");
  Set_Extra_Text(xtGames, "Spiele:");
  Set_Extra_Text(xtLevels, "Level:");
  main->Entry("mCount")->trigger();
  Reset_Extra_Texts();
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  // The fixture's games add up to 5 games and 16 levels. The labels come from the extra texts.
  EXPECT_EQ(dialogs.alerts[0].lines, (std::vector<std::string>{"Spiele: 5  Level: 16"}));
}

// ---- Menu commands -----------------------------------------------------------------------------

TEST_F(MainTest, GameCountTellsGamesAndLevels) {
  StartWith("Corridors");
  main->Entry("mCount")->trigger();
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].lines, (std::vector<std::string>{"Games: 5  Levels: 16"}));
  // One button: the count only tells and asks nothing.
  EXPECT_EQ(dialogs.alerts[0].buttons, 1);
}

// In the editor, neither the step-back entry nor Backspace moves the hero or leaves the editor.
TEST_F(MainTest, StepBackIsNotOfferedInTheEditor) {
  StartWith("Corridors", true);
  game->Open_Editor();
  const TPos hero = game->HeroPos();
  main->Entry("mStepBack")->trigger();
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(game->Editing());
  EXPECT_EQ(game->HeroPos(), hero);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainTest, TheClockNeverRunsInTheEditor) {
  StartWith("Open", true);
  Key(Qt::Key_Down);
  ASSERT_TRUE(Part<QTimer>("xTim")->isActive());
  Key(Qt::Key_Escape);
  main->onMessageTimer();
  main->Entry("mEditMode")->trigger();
  ASSERT_TRUE(game->Editing());
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  // The timer is started by hand and the tick is delivered, so onClockTick itself has to stop it
  // again.
  Part<QTimer>("xTim")->start();  // a tick that was already on its way
  main->onClockTick();
  EXPECT_FALSE(Part<QTimer>("xTim")->isActive());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainTest, ClockTicksCountPlayTime) {
  StartWith("Open");
  Key(Qt::Key_Right);
  main->onClockTick();
  main->onClockTick();
  // Two ticks show as minutes and seconds, "00:02", while the step count stays at the single step
  // made.
  EXPECT_EQ(Part<TShadowLabel>("xClockLab")->text(), "00:02");
  EXPECT_EQ(Part<TShadowLabel>("xStepsLab")->text(), "1");
}

// One step right solves Single and records its solution. The kill-solution entry works only after
// Ctrl+Alt+Shift+X. It then removes both the stored solution and Tester's step count.
TEST_F(MainTest, KillLevelSolutionRemovesTheStoredSolution) {
  StartWith("Single");
  game->Move_Hero(Right, 1);
  main->onMessageTimer();
  ASSERT_NE(game->Catalogue().Solution("Single", 1), nullptr);
  ASSERT_EQ(game->Catalogue().StepsOf("Single", 1, "Tester"), 1);
  main->Entry("mKillSol")->trigger();  // the hidden menu is not there outside cheat mode
  EXPECT_NE(game->Catalogue().Solution("Single", 1), nullptr);
  Key(Qt::Key_X, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  main->Entry("mKillSol")->trigger();
  EXPECT_EQ(game->Catalogue().Solution("Single", 1), nullptr);
  EXPECT_EQ(game->Catalogue().StepsOf("Single", 1, "Tester"), 0);
}

TEST_F(MainTest, ErrorsOfCommandsReachTheErrorBox) {
  StartWith("Corridors");
  // Guard catches an Error and an Abort and passes each to the error box, so two messages arrive.
  // Only the Error's text is checked.
  main->Guard([] { throw Error(errWriteGame); });
  main->Guard([] { throw Abort(); });
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Error writing game to disk");
}

TEST_F(MainTest, ALaterStartBringsTheWindowForwardOnceTheRunningCommandHasEnded) {
  StartWith("Corridors");
  main->show();
  main->showMinimized();
  ASSERT_TRUE(main->isMinimized());
  bool minimisedInside = false;
  game->Run(TCommand::GameInfo, [&] {
    // The request is made inside a running command, and it takes effect only once Run has
    // returned.
    main->Activate_Requested();
    minimisedInside = main->isMinimized();  // nothing runs inside the command
  });
  EXPECT_TRUE(minimisedInside);
  EXPECT_FALSE(main->isMinimized());
  // Hidden in the notification area, it comes back as well.
  main->hide();
  // A hidden window is shown again by the same request.
  main->Activate_Requested();
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(errors.empty());
}

// The help button asks for the topic of the moment: "Welcome" before a game, the game window once
// one is loaded, and the editor's topic while editing. F1, even in the editor, asks for "Welcome".
TEST_F(MainTest, HelpButtonOpensTheTopicOfTheMoment) {
  std::vector<std::string> topics;
  main->OnHelp = [&](const std::string& t) { topics.push_back(t); };
  dialogs.playerNames.push_back("Tester");
  game->Start();
  main->onHelpButton();
  dialogs.games.push_back("Corridors");
  dialogs.editChoice = true;
  game->Load_Game();
  main->onHelpButton();
  game->Open_Editor();
  main->onHelpButton();
  Key(Qt::Key_F1);
  EXPECT_EQ(topics,
            (std::vector<std::string>{"Welcome", "The_game_window", "Game_editor", "Welcome"}));
}

}  // namespace
}  // namespace qb
