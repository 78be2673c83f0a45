/*
 * Tests the path helpers: case-blind name comparison, wildcard matching with '*' and '?', and
 * FindPath. FindPath resolves each component of a path against the disk regardless of case and
 * returns the spelling found there. It also tests the case-blind existence checks and the sorted
 * file and folder listings. The PathTree fixture builds a temporary tree with mixed-case names, a
 * hidden folder and folders whose names look like files, so each listing has something to leave
 * out.
 */
#include "control/d_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "games/qb_names.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(Paths, NamesCompareWithoutCaseIncludingWindows1252Letters) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Comparison is byte by byte with Windows-1252 case folding, so \x8A and \x9A count as one
  // letter. A difference in length, or '_' against '-', makes names differ.
  const Case cases[] = {
      {"qb_pan.bmp", "QB_PAN.BMP", true},
      {"Classic", "classic", true},
      {"\xC9t\xE9", "\xE9T\xC9", true},
      {"\x8A", "\x9A", true},
      {"abc", "abd", false},
      {"abc", "abcd", false},
      {"a_b", "a-b", false},
      {"", "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(Paths, Patterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // The whole name must match, without regard to case. '*' takes any run including an empty one,
  // and '?' takes exactly one character. "*." matches only names without a dot. "*abd" on "abcabd"
  // needs the star to move past the first "ab".
  const Case cases[] = {
      {"German.qbx", "*.qbx", true},
      {"GERMAN.QBX", "*.qbx", true},
      {"German.qbx.bak", "*.qbx", false},
      {"qbx", "*.qbx", false},
      {".qbx", "*.qbx", true},
      {"qb_inp.wav", "qb_*.wav", true},
      {"QB_.WAV", "qb_*.wav", true},
      {"qbinp.wav", "qb_*.wav", false},
      {"qb_fin.bmp", "qb_*.bmp", true},
      {"a", "?", true},
      {"ab", "?", false},
      {"", "*", true},
      {"anything", "*", true},
      {"Classic", "*.", true},
      {"old.bak", "*.", false},
      {"abcabd", "*abd", true},
      {"aXbXc", "a*b*c", true},
      {"aXbXd", "a*b*c", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

class PathTree : public ::testing::Test {
 protected:
  // The folders ".hidden", "old.bak" and "sub.qbx" exist so that the listings can be checked for
  // leaving out hidden folders, dotted names and folders among files.
  void SetUp() override {
    fs::create_directories(dir.File("Wav/Classic"));
    fs::create_directories(dir.File("Wav/soft"));
    fs::create_directories(dir.File("Wav/.hidden"));
    fs::create_directories(dir.File("Wav/old.bak"));
    fs::create_directories(dir.File("qbx/sub.qbx"));
    test::WriteAll(dir.File("Wav/Classic/QB_Inp.WAV"), "x");
    test::WriteAll(dir.File("Wav/readme.txt"), "x");
    test::WriteAll(dir.File("qbx/german.qbx"), "x");
    test::WriteAll(dir.File("qbx/French.QBX"), "x");
    test::WriteAll(dir.File("qbx/notes.txt"), "x");
    test::WriteAll(dir.File("qbx/b.qbx"), "x");
  }
  test::TempDir dir;
};

TEST_F(PathTree, FindsEveryComponentWhateverItsCase) {
  // Every component comes back in its on-disk spelling. The existence checks tell files from
  // folders: a folder is not a file, and a file is not a folder.
  EXPECT_EQ(FindPath(dir.Folder() + "wav/CLASSIC/qb_inp.wav"),
            dir.Folder() + "Wav/Classic/QB_Inp.WAV");
  EXPECT_TRUE(FileExistsAnyCase(dir.Folder() + "WAV/classic/Qb_Inp.wav"));
  EXPECT_TRUE(FolderExistsAnyCase(dir.Folder() + "wav/SOFT"));
  EXPECT_FALSE(FileExistsAnyCase(dir.Folder() + "wav/soft"));
  EXPECT_FALSE(FolderExistsAnyCase(dir.Folder() + "wav/classic/qb_inp.wav"));
}

TEST_F(PathTree, AFolderKeepsItsClosingSeparator) {
  // A trailing '/' in the input is kept in the result.
  EXPECT_EQ(FindPath(dir.Folder() + "WAV/classic/"), dir.Folder() + "Wav/Classic/");
}

TEST_F(PathTree, WhatMatchesNothingComesBackUnchanged) {
  // A missing file, a missing folder, a path that continues below a file, and the empty string all
  // come back as given.
  for (const std::string& p :
       {dir.Folder() + "wav/classic/qb_none.wav", dir.Folder() + "nowhere/classic/qb_inp.wav",
        dir.Folder() + "Wav/Classic/QB_Inp.WAV/deeper", std::string()}) {
    EXPECT_EQ(FindPath(p), p) << p;
  }
}

TEST_F(PathTree, AnExactNameIsPreferredToOneInOtherLetters) {
  // Both Img and img exist. An exact spelling is taken first, and only otherwise a case-blind
  // match, so QB_PAN.BMP is found in Img.
  fs::create_directories(dir.File("Img"));
  fs::create_directories(dir.File("img"));
  test::WriteAll(dir.File("img/qb_box.bmp"), "x");
  test::WriteAll(dir.File("Img/qb_pan.bmp"), "x");
  EXPECT_EQ(FindPath(dir.Folder() + "img/qb_box.bmp"), dir.Folder() + "img/qb_box.bmp");
  EXPECT_EQ(FindPath(dir.Folder() + "Img/QB_PAN.BMP"), dir.Folder() + "Img/qb_pan.bmp");
}

TEST_F(PathTree, ANameThatWentThroughProperCaseStillFindsItsFile) {
  // A language file listed from disk is named by ProperCase of its file name, which treats the
  // bytes as Windows-1252 letters; the name must lead back to the file.
  const std::string onDisk =
      "fran\xC3\xA7"
      "ais.qbx";
  test::WriteAll(dir.File("qbx/" + onDisk), "x");
  const std::string built = ProperCase(
                                "fran\xC3\xA7"
                                "ais") +
                            ".qbx";
  // Confirms that ProperCase changed the name, so the lookup below can succeed only through
  // case-blind matching of those bytes.
  ASSERT_NE(built, onDisk);
  EXPECT_EQ(FindPath(dir.Folder() + "qbx/" + built), dir.Folder() + "qbx/" + onDisk);
}

TEST_F(PathTree, RelativePathsAreLookedUpFromTheCurrentFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(dir.Folder());
  const std::string found = FindPath("WAV/classic/qb_inp.wav");
  // The current folder is restored before the check so later tests run from where they started.
  // The result stays relative.
  fs::current_path(before);
  EXPECT_EQ(found, "Wav/Classic/QB_Inp.WAV");
}

TEST_F(PathTree, ListsFilesByPatternSortedWithoutCase) {
  // The folder name is matched without regard to case, and results are sorted case-blind: b,
  // French, german. The folder sub.qbx is not listed as a file, and a missing folder yields an
  // empty list.
  EXPECT_EQ(ListFiles(dir.Folder() + "QBX", "*.qbx"),
            (std::vector<std::string>{"b.qbx", "French.QBX", "german.qbx"}));
  EXPECT_EQ(ListFiles(dir.Folder() + "qbx/", "*"),
            (std::vector<std::string>{"b.qbx", "French.QBX", "german.qbx", "notes.txt"}));
  EXPECT_TRUE(ListFiles(dir.Folder() + "missing", "*").empty());
}

TEST_F(PathTree, ListsSubFoldersWithoutHiddenOnes) {
  // .hidden is left out, "*." also drops old.bak, and a folder holding only files lists nothing.
  EXPECT_EQ(ListFolders(dir.Folder() + "wav"),
            (std::vector<std::string>{"Classic", "old.bak", "soft"}));
  EXPECT_EQ(ListFolders(dir.Folder() + "wav", "*."), (std::vector<std::string>{"Classic", "soft"}));
  EXPECT_TRUE(ListFolders(dir.Folder() + "wav/classic").empty());
}

TEST_F(PathTree, LinksCountAsWhatTheyPointTo) {
  // A link to a folder is listed as a folder and a link to a file as a file.
  fs::create_directory_symlink(dir.File("Wav/Classic"), dir.File("Wav/Linked"));
  fs::create_symlink(dir.File("qbx/b.qbx"), dir.File("qbx/c.qbx"));
  EXPECT_EQ(ListFolders(dir.Folder() + "wav", "*."),
            (std::vector<std::string>{"Classic", "Linked", "soft"}));
  EXPECT_EQ(ListFiles(dir.Folder() + "qbx", "?.qbx"), (std::vector<std::string>{"b.qbx", "c.qbx"}));
}

}  // namespace
}  // namespace qb
