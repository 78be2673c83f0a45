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

// The settings read from `text`, with the splash lines' colours left out (a missing colour takes
// the line before's, which a fresh start has no lines for; they are tested with the splash box).
TSettings Read(const std::string& text) {
  TSettings s = Read_Settings_File(TIniFile::Parse(text));
  s.Splash.Colors = {};
  return s;
}

TEST(SettingsTest, WhatTheFileDoesNotSayIsWhatAFreshStartUses) {
  const TSettings fresh;
  EXPECT_EQ(Read(""), fresh);
  // A key missing beside others takes the fresh start's value all the same.
  TSettings ann = fresh;
  ann.Player = "Ann";
  EXPECT_EQ(Read("[Game]\r\nPlayer=Ann\r\n[Graphics]\r\n"), ann);
  // What a fresh start writes at close reads back as a fresh start.
  TIniFile ini = TIniFile::Parse("");
  Write_Settings_File(ini, fresh, "", "", "");
  EXPECT_EQ(Read(ini.Text()), fresh);
}

TEST(SettingsTest, EveryKeyIsReadFromItsSection) {
  const TSettings s = Read_Settings_File(TIniFile::Parse(
      "[Language]\r\nFont=Tahoma\r\nCharset=238\r\nLanguage=German\r\nFontsize=12\r\n"
      "[Sound]\r\nWaves=Soft\r\nRandom=0\r\n"
      "[Graphics]\r\nSprites=7\r\nRandom=0\r\nHigh=0\r\n"
      "[Game]\r\nSlow=1\r\nPlayer=Ann\r\nGame=Pebble Path\r\n"));
  EXPECT_EQ(s.Font, "Tahoma");
  EXPECT_EQ(s.Charset, 238);
  EXPECT_EQ(s.Language, "German");
  EXPECT_EQ(s.Fontsize, 12);
  EXPECT_EQ(s.Waves, "Soft");
  EXPECT_FALSE(s.RandomSound);
  EXPECT_EQ(s.Sprites, 7);
  EXPECT_FALSE(s.RandomSprites);
  EXPECT_FALSE(s.High);
  EXPECT_TRUE(s.Slow);
  EXPECT_EQ(s.Player, "Ann");
  EXPECT_EQ(s.Game, "Pebble Path");
}

TEST(SettingsTest, ValuesThatAreNoNumbersGiveTheDefaults) {
  const TSettings s = Read_Settings_File(
      TIniFile::Parse("[Graphics]\r\nSprites=many\r\nHigh=yes\r\n[Language]\r\nFontsize=\r\n"));
  const TSettings fresh;
  EXPECT_EQ(s.Sprites, fresh.Sprites);
  EXPECT_EQ(s.High, fresh.High);
  EXPECT_EQ(s.Fontsize, fresh.Fontsize);
}

TEST(SettingsTest, RoundTripKeepsWhatIsWrittenAndDropsTheRest) {
  TIniFile ini = TIniFile::Parse(
      "[Language]\r\nFont=Tahoma\r\nCharset=1\r\nFontsize=9\r\n"
      "[Level]\r\nLast=3\r\n[Game]\r\nSlow=1\r\nGame=Old\r\n");
  TSettings s = Read_Settings_File(ini);
  s.Sprites = 9;
  s.RandomSprites = false;
  s.High = false;
  s.Waves = "Off";
  s.RandomSound = false;
  Write_Settings_File(ini, s, "French", "Bob", "Garden Gate");
  const TSettings back = Read_Settings_File(TIniFile::Parse(ini.Text()));
  EXPECT_EQ(back.Sprites, 9);
  EXPECT_FALSE(back.RandomSprites);
  EXPECT_FALSE(back.High);
  EXPECT_EQ(back.Waves, "Off");
  EXPECT_FALSE(back.RandomSound);
  EXPECT_EQ(back.Language, "French");
  EXPECT_EQ(back.Player, "Bob");
  EXPECT_EQ(back.Game, "Garden Gate");
  // Never written, so kept as the user put them.
  EXPECT_EQ(back.Font, "Tahoma");
  EXPECT_EQ(back.Charset, 1);
  EXPECT_EQ(back.Fontsize, 9);
  // One run only.
  EXPECT_FALSE(back.Slow);
  EXPECT_FALSE(ini.SectionExists("Level"));
}

TEST(SettingsTest, TheWindowKeepsItsSizeStateAndReplaySpeed) {
  TIniFile ini = TIniFile::Parse("[Graphics]\r\nSprites=5\r\n");
  TSettings s = Read_Settings_File(ini);
  EXPECT_EQ(s.Width, 0);  // the board's least size
  EXPECT_FALSE(s.Maximized);
  EXPECT_FALSE(s.FullScreen);
  EXPECT_EQ(s.Replay, 1);  // normal
  s.Width = 1500;
  s.Height = 900;
  s.FullScreen = true;
  s.Replay = 3;
  Write_Settings_File(ini, s, "English", "Ann", "");
  EXPECT_NE(ini.Text().find("[Window]\r\nWidth=1500\r\nHeight=900\r\nMaximized=0\r\n"
                            "FullScreen=1\r\nReplay=3\r\n"),
            std::string::npos);
  const TSettings back = Read_Settings_File(TIniFile::Parse(ini.Text()));
  EXPECT_EQ(back.Width, 1500);
  EXPECT_EQ(back.Height, 900);
  EXPECT_TRUE(back.FullScreen);
  EXPECT_EQ(back.Replay, 3);
  // A speed the menu does not offer is the nearest one.
  EXPECT_EQ(Read_Settings_File(TIniFile::Parse("[Window]\r\nReplay=9\r\n")).Replay, 3);
}

TEST(SettingsTest, EnglishIsWrittenEmptyAndNoGameLeavesTheKeyOut) {
  TIniFile ini = TIniFile::Parse("[Game]\r\nGame=Old\r\n");
  Write_Settings_File(ini, TSettings{}, "English", "Ann", "");
  EXPECT_TRUE(ini.ValueExists("Language", "Language"));
  EXPECT_EQ(ini.ReadString("Language", "Language", "?"), "");
  EXPECT_FALSE(ini.ValueExists("Game", "Game"));
  EXPECT_EQ(ini.ReadString("Game", "Player", ""), "Ann");
}

TEST(SettingsTest, FileRoundTrip) {
  TempDir dir;
  TIniFile ini(dir.File("quimbo.ini"));
  TSettings s;
  s.Player = "Zoë";
  s.Sprites = 3;
  Write_Settings_File(ini, s, "German", s.Player, "Pebble Path");
  ini.Save();
  const TSettings back = Read_Settings_File(TIniFile::Load(dir.File("quimbo.ini")));
  EXPECT_EQ(back.Player, "Zoë");
  EXPECT_EQ(back.Sprites, 3);
  EXPECT_EQ(back.Language, "German");
  EXPECT_EQ(back.Game, "Pebble Path");
  EXPECT_NE(ReadAll(dir.File("quimbo.ini")).find("\r\n"), std::string::npos);
}

// ---- Folders -----------------------------------------------------------------------------------

}  // namespace
}  // namespace qb
