#include "control/qb_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "control/d_ini.h"
#include "model/qb_error.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// A file as a player may have it: every section the game knows, a comment, one it does not.
const char* const kEverySection =
    "; kept by hand\r\n"
    "[Language]\r\nFont=Tahoma\r\nCharset=238\r\nLanguage=German\r\nFontsize=12\r\n"
    "[Level]\r\nLast=3\r\n"
    "[Sound]\r\nWaves=Soft\r\nRandom=0\r\n"
    "[Graphics]\r\nSprites=7\r\nRandom=0\r\nHigh=0\r\n"
    "[Game]\r\nSlow=1\r\nPlayer=Ann\r\nGame=Pebble Path\r\n"
    "[Window]\r\nWidth=1024\r\nHeight=700\r\nMaximized=1\r\nFullScreen=0\r\nReplay=2\r\n"
    "[Help]\r\nHomePage=https://example.org/quimbo\r\n"
    "[Splash]\r\nImage=mine.bmp\r\nBold=1\r\nLine1=Well played\r\nColor2=Lime\r\n"
    "[Elsewhere]\r\nkey=value\r\n";

// What the close makes of it: the player's and the game's keys replaced in place, "Level" and
// "Game" gone, "Game" and "Sound" written anew at the end, everything else as it was.
const char* const kEverySectionSaved =
    "; kept by hand\r\n"
    "[Language]\r\nFont=Tahoma\r\nCharset=238\r\nLanguage=French\r\nFontsize=12\r\n"
    "[Graphics]\r\nSprites=7\r\nRandom=0\r\nHigh=0\r\n"
    "[Window]\r\nWidth=1024\r\nHeight=700\r\nMaximized=1\r\nFullScreen=0\r\nReplay=2\r\n"
    "[Help]\r\nHomePage=https://example.org/quimbo\r\n"
    "[Splash]\r\nImage=mine.bmp\r\nBold=1\r\nLine1=Well played\r\nColor2=Lime\r\n"
    "[Elsewhere]\r\nkey=value\r\n"
    "[Game]\r\nPlayer=Bob\r\nGame=Garden Gate\r\n"
    "[Sound]\r\nWaves=Soft\r\nRandom=0\r\n";

TEST(SettingsFile, EverySectionRoundTripsByteForByte) {
  TempDir dir;
  WriteAll(dir.File(kSettingsFile), kEverySection);
  const TSettings s = Load_Settings(dir.Folder());
  Save_Settings(dir.Folder(), s, "French", "Bob", "Garden Gate");
  EXPECT_EQ(ReadAll(dir.File(kSettingsFile)), kEverySectionSaved);
  // What was written reads back as it was kept, and a second close changes no byte.
  const TSettings back = Load_Settings(dir.Folder());
  EXPECT_EQ(back.Language, "French");
  EXPECT_EQ(back.Player, "Bob");
  EXPECT_EQ(back.Game, "Garden Gate");
  EXPECT_FALSE(back.Slow);
  EXPECT_EQ(back.Width, 1024);
  EXPECT_TRUE(back.Maximized);
  EXPECT_EQ(back.Replay, 2);
  EXPECT_EQ(back.HomePage, "https://example.org/quimbo");
  Save_Settings(dir.Folder(), back, "French", "Bob", "Garden Gate");
  EXPECT_EQ(ReadAll(dir.File(kSettingsFile)), kEverySectionSaved);
}

TEST(SettingsFile, LineFeedsAloneReadAsCarriageReturnLineFeeds) {
  std::string unix = kEverySection;
  for (std::size_t at; (at = unix.find("\r\n")) != std::string::npos;) unix.erase(at, 1);
  TempDir a, b;
  WriteAll(a.File(kSettingsFile), kEverySection);
  WriteAll(b.File(kSettingsFile), unix);
  Save_Settings(a.Folder(), Load_Settings(a.Folder()), "French", "Bob", "Garden Gate");
  Save_Settings(b.Folder(), Load_Settings(b.Folder()), "French", "Bob", "Garden Gate");
  EXPECT_EQ(ReadAll(b.File(kSettingsFile)), ReadAll(a.File(kSettingsFile)));
}

TEST(SettingsFile, TheCongratulationLinesTakeTheColourOfTheLineBefore) {
  struct Case {
    const char* splash;
    std::array<std::string, 4> colors;
  };
  const Case cases[] = {
      {"", {"Red", "Red", "Red", "Red"}},
      {"Color2=Lime\r\n", {"Red", "Lime", "Lime", "Lime"}},
      {"Color1=Sunset\r\nColor3=Blue\r\n", {"Sunset", "Sunset", "Blue", "Blue"}},
      {"Color4=White\r\n", {"Red", "Red", "Red", "White"}},
  };
  for (const auto& c : cases) {
    const TSplashSettings s =
        Read_Settings_File(TIniFile::Parse(std::string("[Splash]\r\n") + c.splash)).Splash;
    EXPECT_EQ(s.Colors, c.colors) << c.splash;
  }
  const TSplashSettings s = Read_Settings_File(TIniFile::Parse(kEverySection)).Splash;
  EXPECT_EQ(s.Image, "mine.bmp");
  EXPECT_TRUE(s.Bold);
  EXPECT_EQ(s.Lines, (std::array<std::string, 4>{"Well played", "", "", ""}));
}

TEST(SettingsFile, AnUnreadableFileGivesTheDefaultsButCannotBeSaved) {
  TempDir dir;
  std::filesystem::create_directory(dir.File(kSettingsFile));  // there, but no file to read
  const TSettings s = Load_Settings(dir.Folder());
  EXPECT_EQ(s.Waves, "Classic");
  EXPECT_EQ(s.Sprites, 1);
  EXPECT_THROW(Save_Settings(dir.Folder(), s, "", "Ann", ""), IoError);
}

}  // namespace
}  // namespace qb
