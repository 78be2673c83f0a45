#include "window/qb_init.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <filesystem>

#include "support/temp_dir.h"
#include "control/d_ini.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

TEST(SettingsTest, AMissingFileGivesEveryDefault) {
  const TSettings s = Read_Settings_File(TIniFile::Parse(""));
  EXPECT_EQ(s.Font, "Verdana");
  EXPECT_EQ(s.Charset, 0);
  EXPECT_EQ(s.Language, "");
  EXPECT_EQ(s.Fontsize, 10);
  EXPECT_EQ(s.Waves, "Classic");
  EXPECT_TRUE(s.RandomSound);
  EXPECT_EQ(s.Sprites, 1);
  EXPECT_TRUE(s.RandomSprites);
  EXPECT_TRUE(s.High);
  EXPECT_FALSE(s.Slow);
  EXPECT_EQ(s.Player, "");
  EXPECT_EQ(s.Game, "");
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
  EXPECT_EQ(s.Sprites, 1);
  EXPECT_TRUE(s.High);
  EXPECT_EQ(s.Fontsize, 10);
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

TEST(FoldersTest, AWritableProgramFolderHoldsTheData) {
  TempDir dir;
  bool fallback = true;
  EXPECT_EQ(Choose_Data_Folder(dir.Folder(), dir.Folder() + "fallback/", fallback), dir.Folder());
  EXPECT_FALSE(fallback);
  EXPECT_FALSE(fs::exists(dir.File("TEST.OUT")));
  EXPECT_FALSE(fs::exists(dir.File("fallback")));
}

TEST(FoldersTest, AnUnwritableProgramFolderFallsBack) {
  TempDir dir;
  WriteAll(dir.File("file"), "");
  // No folder can be made under an ordinary file, whoever runs the test.
  const std::string program = dir.Folder() + "file/program/";
  bool fallback = false;
  EXPECT_EQ(Choose_Data_Folder(program, dir.Folder() + "xdg/Quimbo/", fallback),
            dir.Folder() + "xdg/Quimbo/");
  EXPECT_TRUE(fallback);
  EXPECT_TRUE(fs::is_directory(dir.File("xdg/Quimbo")));
  EXPECT_EQ(Choose_Data_Folder(program, dir.Folder() + "file/xdg/", fallback), program);
  EXPECT_TRUE(fallback);
}

TEST(FoldersTest, TheProgramFolderIsTheExecutablesOrTheShareFolder) {
  TempDir dir;
  fs::create_directories(dir.File("bin"));
  EXPECT_EQ(Find_Program_Folder(dir.Folder() + "bin"), dir.Folder() + "bin/");
  fs::create_directories(dir.File("share/quimbo/img"));
  EXPECT_EQ(Find_Program_Folder(dir.Folder() + "bin/"), dir.Folder() + "share/quimbo/");
  fs::create_directories(dir.File("bin/WAV"));
  EXPECT_EQ(Find_Program_Folder(dir.Folder() + "bin/"), dir.Folder() + "bin/");
}

TEST(HousekeepingTest, CopyTextFileWritesCrLfAndKeepsAnExistingTarget) {
  TempDir dir;
  WriteAll(dir.File("a.txt"), "one\ntwo\r\nthree");
  Copy_Text_File(dir.File("a.txt"), dir.File("b.txt"), false);
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "one\r\ntwo\r\nthree\r\n");
  WriteAll(dir.File("a.txt"), "new\n");
  Copy_Text_File(dir.File("a.txt"), dir.File("b.txt"), false);
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "one\r\ntwo\r\nthree\r\n");
  Copy_Text_File(dir.File("a.txt"), dir.File("b.txt"), true);
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "new\r\n");
  Copy_Text_File(dir.File("missing.txt"), dir.File("c.txt"), true);
  EXPECT_FALSE(fs::exists(dir.File("c.txt")));
}

TEST(HousekeepingTest, MoveFilesMovesMatchesAndLeavesNamesTheTargetHolds) {
  TempDir dir;
  fs::create_directories(dir.File("qbg"));
  WriteAll(dir.File("new.qbg"), "new");
  WriteAll(dir.File("Twice.QBG"), "loose");
  WriteAll(dir.File("qbg/twice.qbg"), "kept");
  WriteAll(dir.File("notes.txt"), "");
  Move_Files(dir.Folder(), "*.qbg", dir.Folder() + "qbg/");
  EXPECT_EQ(ReadAll(dir.File("qbg/new.qbg")), "new");
  EXPECT_FALSE(fs::exists(dir.File("new.qbg")));
  EXPECT_EQ(ReadAll(dir.File("Twice.QBG")), "loose");
  EXPECT_EQ(ReadAll(dir.File("qbg/twice.qbg")), "kept");
  EXPECT_TRUE(fs::exists(dir.File("notes.txt")));
  Move_Files(dir.Folder(), "qb_*.wav", dir.Folder() + "wav/Classic/");
  EXPECT_TRUE(fs::is_directory(dir.File("wav/Classic")));
}

TEST(HousekeepingTest, CopyDataFilesBacksUpOnceAndTidiesLooseFiles) {
  TempDir dir;
  TFolders folders{dir.Folder(), dir.Folder(), dir.Folder() + "qbg/", ""};
  fs::create_directories(dir.File("wav/classic"));
  WriteAll(dir.File("quimbo.sol"), "first\n");
  WriteAll(dir.File("quimbo.hof"), "hall\n");
  WriteAll(dir.File("qb_box.wav"), "RIFF");
  WriteAll(dir.File("German.qbx"), "2.37\r\n");
  WriteAll(dir.File("qb_pic.bmp"), "BM");
  std::vector<std::string> shown;
  Copy_Data_Files(folders, [&](const std::string& t) { shown.push_back(t); });
  EXPECT_EQ(shown, (std::vector<std::string>{"Copying data files...", ""}));
  EXPECT_EQ(ReadAll(dir.File("backup/quimbo.sol")), "first\r\n");
  EXPECT_EQ(ReadAll(dir.File("backup/quimbo.hof")), "hall\r\n");
  EXPECT_TRUE(fs::exists(dir.File("wav/classic/qb_box.wav")));  // the theme folder as spelt
  EXPECT_TRUE(fs::exists(dir.File("qbx/German.qbx")));
  EXPECT_TRUE(fs::exists(dir.File("img/qb_pic.bmp")));
  EXPECT_TRUE(fs::is_directory(dir.File("qbg")));
  WriteAll(dir.File("quimbo.sol"), "second\n");
  Copy_Data_Files(folders, {});
  EXPECT_EQ(ReadAll(dir.File("backup/quimbo.sol")), "first\r\n");
}

// ---- Fonts -------------------------------------------------------------------------------------

TEST(HousekeepingTest, AFreshDataFolderOfItsOwnGetsTheShippedSolutions) {
  test::TempDir dir;
  fs::create_directories(dir.File("program"));
  fs::create_directories(dir.File("data"));
  test::WriteAll(dir.File("program/qb_start.sox"), "Version 3.00\r\n");
  TFolders folders;
  folders.Program = dir.File("program") + "/";
  folders.Data = dir.File("data") + "/";
  Offer_Shipped_Solutions(folders);
  EXPECT_EQ(test::ReadAll(dir.File("data/qb_start.sox")), "Version 3.00\r\n");
  // Once the data folder has solutions of its own, nothing is offered again.
  fs::remove(dir.File("data/qb_start.sox"));
  test::WriteAll(dir.File("data/quimbo.sol"), "Version 3.00\r\n");
  Offer_Shipped_Solutions(folders);
  EXPECT_FALSE(fs::exists(dir.File("data/qb_start.sox")));
  // In the program folder itself the update is merged from where it lies.
  folders.Data = folders.Program;
  Offer_Shipped_Solutions(folders);
  EXPECT_TRUE(fs::exists(dir.File("program/qb_start.sox")));
}

TEST(HousekeepingTest, AnInstalledGameKeepsThePlayersFilesInTheDataFolder) {
  test::TempDir dir;
  TFolders folders;
  folders.Program = dir.File("usr/share/quimbo") + "/";
  Use_Installed_Folders(folders, dir.File("home/.local/share/Quimbo"));
  EXPECT_EQ(folders.Data, dir.File("home/.local/share/Quimbo") + "/");
  // The editor's games go to the player's folder; the shipped ones are read beside them.
  EXPECT_EQ(folders.Games, folders.Data + "qbg/");
  EXPECT_TRUE(fs::is_directory(folders.Games));
  EXPECT_EQ(folders.Shipped, folders.Program + "qbg/");
}

TEST(FontsTest, FirstFontTakesTheFirstInstalledNameWhateverItsCase) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  const std::string known = families.first().toLower().toStdString();
  EXPECT_EQ(First_Font({"No Such Face 1", known, "No Such Face 2"}), known);
  EXPECT_EQ(First_Font({"No Such Face 1", "No Such Face 2"}), "");
  EXPECT_EQ(First_Font({}), "");
}

TEST(FontsTest, TheProgramsFacesAreMappedForTheRun) {
  TempDir dir;
  TFontSet fonts;
  fonts.Install_Fonts(dir.Folder());
  if (fonts.Family("D24").empty()) GTEST_SKIP() << "the seven-segment face (fonts-dseg) is missing";
  // A type asked for by the game's name is drawn with the mapped face.
  EXPECT_EQ(QFontInfo(QFont("D24")).family().toStdString(), fonts.Family("D24"));
  fonts.Remove_Fonts();
  EXPECT_EQ(fonts.Family("D24"), "");
  EXPECT_EQ(QFont::substitute("D24"), "D24");
}

}  // namespace
}  // namespace qb
