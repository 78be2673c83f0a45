/*
 * Tests TIniFile, a settings-file reader and writer. Parse builds one from text and Load builds
 * one from a path, which reads as empty when the file is missing. The Read calls look up sections
 * and keys without regard to case and return the caller's default when nothing is found, while the
 * Write calls and EraseSection edit the text in place. Text always gives CRLF line ends whatever
 * the input used, and Save writes that text to the path. Many tests check that a second Parse of
 * Text, or a Load after Save, gives back exactly the same bytes.
 */
#include "control/d_ini.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/qb_error.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

TEST(IniFile, SectionsAndKeysAreFoundWhateverTheirCase) {
  // The file spells names in one case and the lookups use another, yet every value is found. A
  // missing key or a missing section both yield the caller's default.
  const TIniFile ini = TIniFile::Parse("[Language]\r\nFont=Tahoma\r\n[SOUND]\r\nwaves=Soft\r\n");
  EXPECT_EQ(ini.ReadString("language", "FONT", "Verdana"), "Tahoma");
  EXPECT_EQ(ini.ReadString("Sound", "Waves", "Classic"), "Soft");
  EXPECT_TRUE(ini.SectionExists("sound"));
  EXPECT_TRUE(ini.ValueExists("SOUND", "WAVES"));
  EXPECT_FALSE(ini.ValueExists("Sound", "Random"));
  EXPECT_EQ(ini.ReadString("Sound", "Random", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadString("Graphics", "Waves", "dflt"), "dflt");
}

TEST(IniFile, CaseBlindnessCoversWindows1252Letters) {
  // \xC9 and \xE9 are the upper- and lower-case forms of one Windows-1252 letter, so both the
  // section and the key match although every letter is in the other case.
  const TIniFile ini = TIniFile::Parse("[\xC9t\xE9]\nCl\xC9=1\n");
  EXPECT_EQ(ini.ReadInteger("\xE9T\xC9", "cl\xE9", 0), 1);
}

TEST(IniFile, ValuesAreBytesWithoutTheBlanksAroundThem) {
  // Spaces and tabs around keys and values are dropped, but the blank inside "Ren... B" stays.
  // Bytes above 0x7F are kept as they are, and only the first '=' splits the key from the value.
  // An empty value reads as "" rather than as the default.
  const TIniFile ini =
      TIniFile::Parse("[S]\n  Name  =  Ren\xE9\x80 B  \nEq=a=b\nEmpty=\n\tTab\t=\tx\t\n");
  EXPECT_EQ(ini.ReadString("S", "Name", ""), "Ren\xE9\x80 B");
  EXPECT_EQ(ini.ReadString("S", "Eq", ""), "a=b");
  EXPECT_EQ(ini.ReadString("S", "Empty", "dflt"), "");
  EXPECT_EQ(ini.ReadString("S", "Tab", ""), "x");
}

TEST(IniFile, EveryLineEndReadsTheSame) {
  // Covers CRLF, LF, a lone CR with no final line end, and a mix of LF and CRLF. Keys lists the
  // key names in file order.
  for (const char* text :
       {"[A]\r\nk=1\r\nj=2\r\n", "[A]\nk=1\nj=2\n", "[A]\rk=1\rj=2", "[A]\nk=1\r\nj=2"}) {
    const TIniFile ini = TIniFile::Parse(text);
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1) << text;
    EXPECT_EQ(ini.ReadInteger("A", "j", 0), 2) << text;
    EXPECT_EQ(ini.Keys("A"), (std::vector<std::string>{"k", "j"})) << text;
  }
}

TEST(IniFile, IntegersFallBackToTheDefault) {
  struct Case {
    const char* value;
    int expected;
  };
  // Only a whole decimal number in int range counts, with an optional sign and surrounding blanks.
  // Anything else falls back to -1: one past INT_MAX, hex, a fraction, or trailing text. INT_MIN
  // is written as -2147483647 - 1 so the literal stays an int.
  const Case cases[] = {
      {"42", 42},
      {" 7 ", 7},
      {"-3", -3},
      {"+5", 5},
      {"0", 0},
      {"abc", -1},
      {"", -1},
      {"12abc", -1},
      {"1 2", -1},
      {"-", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -1},
      {"99999999999999999999", -1},
      {"0x10", -1},
      {"3.5", -1},
  };
  for (const auto& c : cases) {
    const TIniFile ini = TIniFile::Parse(std::string("[G]\nN=") + c.value + "\n");
    EXPECT_EQ(ini.ReadInteger("G", "N", -1), c.expected) << '"' << c.value << '"';
  }
  // Empty text has no section at all, so the default comes back.
  EXPECT_EQ(TIniFile::Parse("").ReadInteger("G", "N", 10), 10);
}

TEST(IniFile, BooleansAreNumbers) {
  struct Case {
    const char* value;
    bool def;
    bool expected;
  };
  // Any nonzero integer reads as true and 0 as false. Text that is not a number, such as "yes",
  // "true" or an empty value, gives back def, so "yes" is true only when def is true.
  const Case cases[] = {
      {"1", false, true},  {"0", true, false},    {"2", false, true},     {"-1", false, true},
      {"yes", true, true}, {"yes", false, false}, {"true", false, false}, {"", true, true},
  };
  for (const auto& c : cases) {
    const TIniFile ini = TIniFile::Parse(std::string("[G]\nB=") + c.value + "\n");
    EXPECT_EQ(ini.ReadBool("G", "B", c.def), c.expected) << '"' << c.value << '"' << c.def;
  }
  EXPECT_TRUE(TIniFile::Parse("").ReadBool("G", "B", true));
  EXPECT_FALSE(TIniFile::Parse("").ReadBool("G", "B", false));
}

TEST(IniFile, TheFirstOfTwoEqualKeysOrSectionsCounts) {
  // K duplicates k and [a] duplicates [A] when case is ignored. Only the first of each is used, so
  // k reads 1 and j under [a] is not found.
  const TIniFile ini = TIniFile::Parse("[A]\nk=1\nK=2\n[a]\nk=3\nj=4\n");
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
  EXPECT_FALSE(ini.ValueExists("A", "j"));
}

TEST(IniFile, WritingReplacesInPlaceAndAppendsNewKeysAndSections) {
  // The existing key line is rewritten where it stands and keeps the file's spelling "[Language]".
  // A new key goes to the end of its section, and a new section goes to the end of the text with
  // its keys in writing order. Booleans are written as 0 and 1.
  TIniFile ini = TIniFile::Parse("[Language]\r\nFont=Tahoma\r\nLanguage=German\r\n");
  ini.WriteString("LANGUAGE", "language", "French");
  ini.WriteInteger("Language", "Fontsize", 12);
  ini.WriteBool("Graphics", "High", false);
  ini.WriteBool("Graphics", "Random", true);
  EXPECT_EQ(ini.Text(),
            "[Language]\r\nFont=Tahoma\r\nLanguage=French\r\nFontsize=12\r\n"
            "[Graphics]\r\nHigh=0\r\nRandom=1\r\n");
}

TEST(IniFile, NewKeysGoAboveTheBlankLinesThatEndTheirSection) {
  // The blank line closing [A] stays between the new key n and [B]. The LF line ends become CRLF.
  TIniFile ini = TIniFile::Parse("[A]\nk=1\n\n[B]\nj=2\n");
  ini.WriteString("A", "n", "x");
  EXPECT_EQ(ini.Text(), "[A]\r\nk=1\r\nn=x\r\n\r\n[B]\r\nj=2\r\n");
}

TEST(IniFile, aSettingsFileSurvivesLoadSaveLoadByteForByte) {
  // The values deliberately contain '=', ';', brackets, an empty string and a negative number.
  // Save, Load and Save again must yield identical bytes, and the ';' in a value is not taken as a
  // comment.
  test::TempDir dir;
  const std::string path = dir.File("quimbo.ini");
  TIniFile ini(path);
  ini.WriteString("Game", "Player", "\xC9mile Lee");
  ini.WriteString("Game", "Game", "Odd = Name ; not a comment");
  ini.WriteInteger("Level", "Last", -7);
  ini.WriteBool("Sound", "Random", true);
  ini.WriteString("Language", "Font", "");
  ini.WriteString("Graphics", "k[1]", "[v]=]");
  ini.Save();
  const std::string first = test::ReadAll(path);
  TIniFile back = TIniFile::Load(path);
  EXPECT_EQ(back.ReadString("Game", "Player", ""), "\xC9mile Lee");
  EXPECT_EQ(back.ReadString("Game", "Game", ""), "Odd = Name ; not a comment");
  EXPECT_EQ(back.ReadInteger("Level", "Last", 0), -7);
  EXPECT_TRUE(back.ReadBool("Sound", "Random", false));
  back.Save();
  EXPECT_EQ(test::ReadAll(path), first);
  EXPECT_EQ(TIniFile::Load(path).Text(), first);
}

TEST(IniFile, CommentsAndStrayLinesAreKept) {
  // Lines starting with ';' or '#', and a line without '=', are kept word for word. They are not
  // listed as keys.
  const std::string text =
      "; written by hand\r\n[Game]\r\n# the last player\r\nPlayer=Ann\r\nnot a key\r\n";
  TIniFile ini = TIniFile::Parse(text);
  EXPECT_EQ(ini.Text(), text);
  ini.WriteString("Game", "Player", "Bob");
  EXPECT_EQ(ini.Text(),
            "; written by hand\r\n[Game]\r\n# the last player\r\nPlayer=Bob\r\nnot a key\r\n");
  EXPECT_EQ(ini.Keys("Game"), (std::vector<std::string>{"Player"}));
}

TEST(IniFile, ErasedSectionsComeBackWithTheKeysInTheOrderWritten) {
  // What closing the game does: erase "Level", "Sound" and "Game", then write the keys again,
  // so a key added by hand to "Game" lasts one run while "Language" keeps the user's own keys.
  TIniFile ini = TIniFile::Parse(
      "[Language]\nFont=Tahoma\nCharset=0\n[Level]\nLast=3\n[Sound]\nRandom=0\nWaves=Soft\n"
      "[Game]\nSlow=1\nGame=Old\nPlayer=Ann\n[Graphics]\nSprites=2\n");
  // EraseSection ignores case and removes the whole section with its keys. A later write
  // re-creates the section at the end, so [Game] comes before [Sound] because it is written first.
  // [Graphics] keeps its place, Sprites is replaced and Random is appended.
  for (const char* s : {"Level", "sound", "GAME"}) ini.EraseSection(s);
  ini.WriteString("Language", "Language", "");
  ini.WriteInteger("Graphics", "Sprites", 5);
  ini.WriteBool("Graphics", "Random", true);
  ini.WriteString("Game", "Player", "Bob");
  ini.WriteString("Sound", "Waves", "Classic");
  ini.WriteBool("Sound", "Random", true);
  EXPECT_EQ(ini.Text(),
            "[Language]\r\nFont=Tahoma\r\nCharset=0\r\nLanguage=\r\n"
            "[Graphics]\r\nSprites=5\r\nRandom=1\r\n"
            "[Game]\r\nPlayer=Bob\r\n"
            "[Sound]\r\nWaves=Classic\r\nRandom=1\r\n");
  EXPECT_FALSE(ini.ValueExists("Game", "Slow"));
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Language", "Graphics", "Game", "Sound"}));
}

TEST(IniFile, LineBreaksInAValueCannotSplitTheLine) {
  TIniFile ini;
  // CR and LF inside a value read back as spaces, so "Ann\r\n" becomes "Ann" followed by two
  // spaces. The value stays on one line and no [Evil] section appears.
  ini.WriteString("Game", "Player", "Ann\r\n[Evil]\nx=1");
  const TIniFile back = TIniFile::Parse(ini.Text());
  EXPECT_EQ(back.Sections(), (std::vector<std::string>{"Game"}));
  EXPECT_EQ(back.ReadString("Game", "Player", ""), "Ann  [Evil] x=1");
}

TEST(IniFile, AByteOrderMarkIsNotPartOfTheFirstSection) {
  // A UTF-8 byte order mark at the start of the text is skipped, so the first section is still
  // named "Sound".
  const TIniFile ini = TIniFile::Parse("\xEF\xBB\xBF[Sound]\nWaves=Soft\n");
  EXPECT_EQ(ini.ReadString("Sound", "Waves", ""), "Soft");
}

// Found by fuzzing: a first line that began with the bytes of a byte order mark (after blanks,
// or behind a mark of the file's own) was written at the start of the file and read back as a
// mark, so the line lost them and a saved file read differently.
TEST(IniFile, AFirstLineStartingLikeAByteOrderMarkReadsBackWhole) {
  // Each case must be stable: parsing Text again gives the same Text and the same sections.
  for (const char* text :
       {"\xEF\xBB\xBF\xEF\xBB\xBF",
        "  \xEF\xBB\xBF"
        "C; my s=hnna=n   ",
        "\xEF\xBB\xBF\xEF\xBB\xBF[Sound]\nWaves=Soft\n", "\xEF\xBB\xBF[Sound]\nWaves=Soft\n"}) {
    SCOPED_TRACE(text);
    const TIniFile ini = TIniFile::Parse(text);
    const TIniFile back = TIniFile::Parse(ini.Text());
    EXPECT_EQ(back.Text(), ini.Text());
    EXPECT_EQ(back.Sections(), ini.Sections());
  }
  // The line keeps its bytes behind a mark of its own.
  const TIniFile key = TIniFile::Parse(
      "  \xEF\xBB\xBF"
      "C=1\r\n");
  // The leading blanks are trimmed, and the line's own mark bytes are written behind a fresh mark.
  // Reading back then strips only that fresh mark and leaves "C=1" with its bytes.
  EXPECT_EQ(key.Text(),
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "C=1\r\n");
  // A file that starts with its mark is written without it, as before.
  EXPECT_EQ(TIniFile::Parse("\xEF\xBB\xBF[Sound]\nWaves=Soft\n").Text(),
            "[Sound]\r\nWaves=Soft\r\n");
}

TEST(IniFile, AMissingFileReadsAsEmptyAndIsCreatedBySave) {
  test::TempDir dir;
  const std::string path = dir.File("quimbo.ini");
  // A missing file has no sections and gives defaults. Save then creates it with CRLF line ends.
  TIniFile ini = TIniFile::Load(path);
  EXPECT_TRUE(ini.Sections().empty());
  EXPECT_EQ(ini.ReadInteger("Graphics", "Sprites", 1), 1);
  ini.WriteString("Sound", "Waves", "Off");
  ini.Save();
  EXPECT_EQ(test::ReadAll(path), "[Sound]\r\nWaves=Off\r\n");
  EXPECT_EQ(TIniFile::Load(path).ReadString("Sound", "Waves", ""), "Off");
}

TEST(IniFile, AFileSpeltInOtherLettersIsReadAndWrittenBack) {
  test::TempDir dir;
  test::WriteAll(dir.File("QUIMBO.INI"), "[Game]\nPlayer=Ann\n");
  // Loading by the lower-case name finds QUIMBO.INI. Save writes back into that same file instead
  // of creating a second one.
  TIniFile ini = TIniFile::Load(dir.File("quimbo.ini"));
  EXPECT_EQ(ini.ReadString("Game", "Player", ""), "Ann");
  ini.WriteString("Game", "Player", "Bob");
  ini.Save();
  EXPECT_EQ(test::ReadAll(dir.File("QUIMBO.INI")), "[Game]\r\nPlayer=Bob\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("quimbo.ini")));
}

TEST(IniFile, AFailedSaveRaisesAndLeavesNoFile) {
  test::TempDir dir;
  // The parent folder does not exist, so Save throws IoError and creates no folder.
  TIniFile ini(dir.File("missing-folder/quimbo.ini"));
  ini.WriteString("A", "k", "v");
  EXPECT_THROW(ini.Save(), IoError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing-folder")));
}

TEST(IniFile, SavingReplacesTheOldFileWhole) {
  test::TempDir dir;
  const std::string path = dir.File("quimbo.ini");
  // The old content is much longer than the new one, so a file written over in place would keep a
  // tail. The exact match below shows the file was replaced whole.
  test::WriteAll(path, "[Old]\nlong=" + std::string(500, 'x') + "\n");
  TIniFile ini = TIniFile::Load(path);
  ini.EraseSection("Old");
  ini.WriteString("New", "k", "1");
  ini.Save();
  EXPECT_EQ(test::ReadAll(path), "[New]\r\nk=1\r\n");
  // Nothing of the temporary file is left beside it.
  int files = 0;
  // The folder must hold only the saved file.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Folder())) ++files;
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace qb
