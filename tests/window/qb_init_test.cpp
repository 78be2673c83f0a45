/*
 * Tests the start-up helpers: choosing the program and data folders, copying, moving and backing
 * up data files, offering shipped solutions, and mapping fonts. Each test works in its own TempDir
 * and checks the files left behind.
 */
#include "window/qb_init.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <filesystem>

#include "support/temp_dir.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

TEST(FoldersTest, AWritableProgramFolderHoldsTheData) {
  TempDir dir;
  bool fallback = true;
  // fallback starts true to show that the call resets it.
  EXPECT_EQ(Choose_Data_Folder(dir.Folder(), dir.Folder() + "fallback/", fallback), dir.Folder());
  EXPECT_FALSE(fallback);
  // The writability probe leaves no file behind, and no fallback folder is made when none is
  // needed.
  EXPECT_FALSE(fs::exists(dir.File("TEST.OUT")));
  EXPECT_FALSE(fs::exists(dir.File("fallback")));
}

TEST(FoldersTest, AnUnwritableProgramFolderFallsBack) {
  TempDir dir;
  WriteAll(dir.File("file"), "");
  // No folder can be made under an ordinary file, whoever runs the test.
  const std::string program = dir.Folder() + "file/program/";
  bool fallback = false;
  // The fallback folder is created as well as returned.
  EXPECT_EQ(Choose_Data_Folder(program, dir.Folder() + "xdg/Quimbo/", fallback),
            dir.Folder() + "xdg/Quimbo/");
  EXPECT_TRUE(fallback);
  EXPECT_TRUE(fs::is_directory(dir.File("xdg/Quimbo")));
  // When the fallback cannot be made either, the program folder comes back, yet fallback is still
  // set.
  EXPECT_EQ(Choose_Data_Folder(program, dir.Folder() + "file/xdg/", fallback), program);
  EXPECT_TRUE(fallback);
}

TEST(FoldersTest, TheProgramFolderIsTheExecutablesOrTheShareFolder) {
  TempDir dir;
  fs::create_directories(dir.File("bin"));
  // A folder without data subfolders is returned itself, with a trailing slash added.
  EXPECT_EQ(Find_Program_Folder(dir.Folder() + "bin"), dir.Folder() + "bin/");
  fs::create_directories(dir.File("share/quimbo/img"));
  // An img folder under share/quimbo beside bin makes that share folder the program folder.
  EXPECT_EQ(Find_Program_Folder(dir.Folder() + "bin/"), dir.Folder() + "share/quimbo/");
  fs::create_directories(dir.File("bin/WAV"));
  // A WAV folder inside bin makes bin win again over the share folder.
  EXPECT_EQ(Find_Program_Folder(dir.Folder() + "bin/"), dir.Folder() + "bin/");
}

TEST(HousekeepingTest, CopyTextFileWritesCrLfAndKeepsAnExistingTarget) {
  TempDir dir;
  // Mixed line endings, and a last line without an ending.
  WriteAll(dir.File("a.txt"), "one\ntwo\r\nthree");
  Copy_Text_File(dir.File("a.txt"), dir.File("b.txt"), false);
  // Every line ends in CR LF, the last one included.
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "one\r\ntwo\r\nthree\r\n");
  WriteAll(dir.File("a.txt"), "new\n");
  // With overwrite off, an existing target keeps its text.
  Copy_Text_File(dir.File("a.txt"), dir.File("b.txt"), false);
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "one\r\ntwo\r\nthree\r\n");
  Copy_Text_File(dir.File("a.txt"), dir.File("b.txt"), true);
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "new\r\n");
  // A missing source writes nothing and the call does not throw.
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
  // The loose file stays where it is, and the copy the target already holds is kept.
  EXPECT_EQ(ReadAll(dir.File("Twice.QBG")), "loose");
  EXPECT_EQ(ReadAll(dir.File("qbg/twice.qbg")), "kept");
  EXPECT_TRUE(fs::exists(dir.File("notes.txt")));
  // The target folder is created even though no file matches the pattern.
  Move_Files(dir.Folder(), "qb_*.wav", dir.Folder() + "wav/Classic/");
  EXPECT_TRUE(fs::is_directory(dir.File("wav/Classic")));
}

TEST(HousekeepingTest, CopyDataFilesBacksUpOnceAndTidiesLooseFiles) {
  TempDir dir;
  TFolders folders{dir.Folder(), dir.Folder(), dir.Folder() + "qbg/", ""};
  // The theme folder already exists in lower case, and the loose wave is moved into it.
  fs::create_directories(dir.File("wav/classic"));
  WriteAll(dir.File("quimbo.sol"), "first\n");
  WriteAll(dir.File("quimbo.hof"), "hall\n");
  WriteAll(dir.File("qb_box.wav"), "RIFF");
  WriteAll(dir.File("German.qbx"), "2.37\r\n");
  WriteAll(dir.File("qb_pic.bmp"), "BM");
  std::vector<std::string> shown;
  Copy_Data_Files(folders, [&](const std::string& t) { shown.push_back(t); });
  // The progress callback gets the message and then an empty text that clears it.
  EXPECT_EQ(shown, (std::vector<std::string>{"Copying data files...", ""}));
  // Backups are written with CR LF endings, as Copy_Text_File writes them.
  EXPECT_EQ(ReadAll(dir.File("backup/quimbo.sol")), "first\r\n");
  EXPECT_EQ(ReadAll(dir.File("backup/quimbo.hof")), "hall\r\n");
  EXPECT_TRUE(fs::exists(dir.File("wav/classic/qb_box.wav")));  // the theme folder as spelt
  EXPECT_TRUE(fs::exists(dir.File("qbx/German.qbx")));
  EXPECT_TRUE(fs::exists(dir.File("img/qb_pic.bmp")));
  EXPECT_TRUE(fs::is_directory(dir.File("qbg")));
  WriteAll(dir.File("quimbo.sol"), "second\n");
  // An empty callback is accepted. The second run leaves the first backup unchanged.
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
  // A fresh data folder receives the program folder's solution file.
  EXPECT_EQ(test::ReadAll(dir.File("data/qb_start.sox")), "Version 3.00\r\n");
  // Once the data folder has solutions of its own, nothing is offered again.
  fs::remove(dir.File("data/qb_start.sox"));
  test::WriteAll(dir.File("data/quimbo.sol"), "Version 3.00\r\n");
  // Once quimbo.sol is present in the data folder, the shipped file is not copied.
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
  // The data path is given without a trailing slash; it comes back with one, and the games folder
  // under it is created.
  Use_Installed_Folders(folders, dir.File("home/.local/share/Quimbo"));
  EXPECT_EQ(folders.Data, dir.File("home/.local/share/Quimbo") + "/");
  // The editor's games go to the player's folder; the shipped ones are read beside them.
  EXPECT_EQ(folders.Games, folders.Data + "qbg/");
  EXPECT_TRUE(fs::is_directory(folders.Games));
  EXPECT_EQ(folders.Shipped, folders.Program + "qbg/");
}

TEST(FontsTest, FirstFontTakesTheFirstInstalledNameWhateverItsCase) {
  // Relies on the offscreen platform reporting at least one installed family.
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  // The name is lowered to show that the match ignores case, and it is returned as it was passed.
  const std::string known = families.first().toLower().toStdString();
  EXPECT_EQ(First_Font({"No Such Face 1", known, "No Such Face 2"}), known);
  // No match, or an empty list, gives an empty name.
  EXPECT_EQ(First_Font({"No Such Face 1", "No Such Face 2"}), "");
  EXPECT_EQ(First_Font({}), "");
}

TEST(FontsTest, TheProgramsFacesAreMappedForTheRun) {
  TempDir dir;
  TFontSet fonts;
  fonts.Install_Fonts(dir.Folder());
  // Skips the test where the seven-segment face cannot be installed.
  if (fonts.Family("D24").empty()) GTEST_SKIP() << "the seven-segment face (fonts-dseg) is missing";
  // A type asked for by the game's name is drawn with the mapped face.
  EXPECT_EQ(QFontInfo(QFont("D24")).family().toStdString(), fonts.Family("D24"));
  fonts.Remove_Fonts();
  EXPECT_EQ(fonts.Family("D24"), "");
  // Removing the fonts also drops the substitution for the name.
  EXPECT_EQ(QFont::substitute("D24"), "D24");
}

}  // namespace
}  // namespace qb
