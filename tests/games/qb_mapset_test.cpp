/*
 * Tests the TMapSet game file: writing and reading the three header lines (stars, name, author,
 * checksum, level count with flag letters, version), byte-exact save and load, and how damaged
 * files fail. It also covers where games are read from and saved to, and how deleting, swapping
 * and adding levels move boards and solutions together. MakeGame's third argument is the level
 * count and its fourth the star count, as the loaded results show.
 */
#include "games/qb_mapset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/d_crc.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "support/file_faults.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using test::MakeGame;

// The checksum is fixed at 1234, so only the header layout is compared.
std::string HeaderLines(const TMapSet& g) {
  TTextWriter out;
  g.WriteHeader(out, 1234);
  return out.Text();
}

TEST(GameFile, HeaderLines) {
  TMapSet g;
  g.NewGame("Plain", "Me", 0);
  g.SetFlag(flReadOnly, true);
  for (int i = 0; i < 3; ++i) g.NewMap("");
  // Read-only on top of the default flags shows as the letters OR after the level count.
  EXPECT_EQ(HeaderLines(g), "Plain\r\nMe\r\n1234 3OR V3.00\r\n");
  g.SetStars(4);
  g.SetFlag(flReadOnly, false);
  g.SetFlag(flR, false);
  // Four stars go before the name with one space between them; clearing both flags leaves no
  // letters.
  EXPECT_EQ(HeaderLines(g), "**** Plain\r\nMe\r\n1234 3 V3.00\r\n");
}

struct Header {
  int stars;
  std::string name;
  std::uint8_t flags;
  std::string version;
  bool newer;
  int levels;
};

Header ReadHeaderOf(const std::string& text) {
  TGamBase g;
  TTextReader in(text);
  Header h{};
  g.ReadHeader(in, h.newer, false);
  h.stars = g.Stars();
  h.name = g.GameName();
  h.flags = g.Flags();
  h.version = g.Version();
  h.levels = g.N_Lev();
  return h;
}

TEST(GameFile, ReadHeaderRules) {
  // Six stars are capped at four. Only the one space after the stars is removed, so the name keeps
  // its trailing spaces.
  Header h = ReadHeaderOf("****** Six  \r\nA\r\n1234 3 V3.00\r\n");
  EXPECT_EQ(h.stars, 4);
  EXPECT_EQ(h.name, "Six  ");
  EXPECT_EQ(h.flags, 0);
  EXPECT_EQ(h.levels, 3);
  EXPECT_TRUE(h.newer);
  // The letters OR read back as flags 3. The version is kept without its V, and 2.50 does not
  // count as newer.
  h = ReadHeaderOf("Old\r\nA\r\n1234 3OR V2.50\r\n");
  EXPECT_EQ(h.flags, 3);
  EXPECT_FALSE(h.newer);
  EXPECT_EQ(h.version, "2.50");
  EXPECT_TRUE(ReadHeaderOf("x\r\nA\r\n1 1 V2.51\r\n").newer);
  // 2.5 is no newer than 2.50, and a line with no version is not newer either.
  EXPECT_FALSE(ReadHeaderOf("x\r\nA\r\n1 1 V2.5\r\n").newer);
  EXPECT_FALSE(ReadHeaderOf("x\r\nA\r\n1 1\r\n").newer);
  // With no count after the checksum, or a letter in its place, the level count is 0.
  h = ReadHeaderOf("** \r\n\r\n7\r\n");  // stars and blanks only; no count digit
  EXPECT_EQ(h.stars, 2);
  EXPECT_EQ(h.name, "");
  EXPECT_EQ(h.levels, 0);
  EXPECT_EQ(ReadHeaderOf("x\r\n\r\n7 x\r\n").levels, 0);
}

// Found by fuzzing: "   * Garden Gate" read as the name "* Garden Gate" without stars, which
// was written as "* Garden Gate" and read back as a rated game, failing its checksum.
TEST(GameFile, AHeaderReadIsWrittenAndReadBackTheSame) {
  const struct {
    const char* line;
    int stars;
    const char* name;
  } cases[] = {
      {"   * Garden Gate", 1, "Garden Gate"},
      {"  Plain", 0, "Plain"},
      {" ** *Odd", 2, "*Odd"},
      {"***** Five", 4, "Five"},
      {"\t* Tab", 0, "\t* Tab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Spaces before the stars are skipped, only the first run of stars counts and five are capped
    // at four. A tab is not skipped, so that case has no stars. Each header is then written by
    // TMapSet and read again, and must give the same stars and name.
    const Header h = ReadHeaderOf(std::string(c.line) + "\r\nA\r\n1234 1 V3.00\r\n");
    EXPECT_EQ(h.stars, c.stars);
    EXPECT_EQ(h.name, c.name);
    TMapSet g;
    g.NewGame(h.name, "A", h.stars);
    g.NewMap("");
    const Header back = ReadHeaderOf(HeaderLines(g));
    EXPECT_EQ(back.stars, h.stars);
    EXPECT_EQ(back.name, h.name);
  }
}

TEST(GameFile, HeaderChecksumThatIsNotANumberIsAnInputOutputFailure) {
  TGamBase g;
  TTextReader in("x\r\ny\r\nabc 3 V3.00\r\n");
  bool newer;
  // A checksum field that is not a number throws IoError, not a coded game error.
  EXPECT_THROW(g.ReadHeader(in, newer, false), IoError);
}

TEST(GameFile, SaveAndLoadAreByteExact) {
  test::TempDir dir;
  TMapSet g;
  g.SetFolder(dir.Folder());
  MakeGame(g, "My Game 2", 3, 3);
  g.SaveGame();
  const std::string path = dir.File("my_game_2.qbg");
  const std::string bytes = test::ReadAll(path);
  EXPECT_EQ(bytes.substr(0, 23), "*** My Game 2\r\nTester\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "END\r\n");

  TMapSet back;
  back.SetFolder(dir.Folder());
  back.LoadGame("My Game 2", true, false);
  EXPECT_EQ(back.N_Lev(), 3);
  EXPECT_EQ(back.Stars(), 3);
  EXPECT_EQ(back.Author(), "Tester");
  EXPECT_EQ(back.Version(), "3.00");
  EXPECT_EQ(back.Map(2)->Name(), "Level 2");
  EXPECT_EQ(back.Map(3)->N_Food(), 3);
  // LoadGame finds the file by game name. The reloaded text equals the saved bytes.
  EXPECT_EQ(back.GameChecksum(), g.GameChecksum());
  EXPECT_EQ(back.GameText(), bytes);
}

TEST(GameFile, aFullGameSurvivesLoadSaveLoadByteForByte) {
  test::TempDir dir;
  TMapSet g;
  g.SetFolder(dir.Folder());
  // Names carry bytes above 127, a control byte and the characters | * !. Level 1's name starts
  // with END, and the reader must not take it for the closing line.
  g.NewGame("Odd & Full (9)", "Auth\xE9r \x7F", 4);
  g.SetFlag(flReadOnly, true);
  const char* const rows[] = {"-#*+=!H", " * = ! ", "#######"};
  for (int i = 1; i <= MaxLev; ++i) {
    TMap m;
    m.SetName(i == 1 ? "END of it" : "Level " + std::to_string(i) + " \xE9*|!");
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 7; ++c) {
        const TCell cell = CellOfLetter(rows[r][c]);
        // Every level gets the same three rows, shifted by its number so the boards differ. Empty
        // cells are not put.
        if (cell != Empty) m.Put(MakePos(r + i, c + 2 * i), cell);
      }
    }
    g.AddLevelCopy(m);
  }
  g.SaveGame();
  const std::string path = dir.File(GameFileName("Odd & Full (9)", ".qbg"));
  const std::string first = test::ReadAll(path);
  TMapSet back;
  back.SetFolder(dir.Folder());
  back.LoadGameFile(path, true, false);
  back.SaveGame();
  const std::string second = test::ReadAll(path);
  TMapSet again;
  again.LoadGameFile(path, true, false);
  EXPECT_EQ(again.GameText(), second);
  EXPECT_EQ(again.GameName(), "Odd & Full (9)");
  EXPECT_TRUE(again.TestFlag(flReadOnly));
  EXPECT_EQ(again.Map(9)->Name(), "Level 9 \xE9*|!");
  // Saving what was loaded gives the same bytes as the first save.
  EXPECT_EQ(second, first);
}

TEST(GameFile, ReadsLineFeedOnlyFiles) {
  TMapSet g;
  MakeGame(g, "Lf", 2);
  std::string text = g.GameText();
  std::string lf;
  for (char c : text) {
    // Every CR is dropped; GameText writes CR LF again, so the result equals the original.
    if (c != '\r') lf += c;
  }
  TTextReader in(lf);
  TMapSet back;
  back.LoadGameText(in, true, false);
  EXPECT_EQ(back.GameText(), text);
}

TEST(GameFile, LevelCountComesFromTheLevelsNotTheHeader) {
  TMapSet g;
  MakeGame(g, "Short", 3);
  std::string text = g.GameText();
  // Only the header count changes. Without the checksum test, the load keeps the three levels
  // actually present.
  text.replace(text.find(" 3R V"), 5, " 5R V");
  TTextReader in(text);
  TMapSet back;
  back.LoadGameText(in, false, false);
  EXPECT_EQ(back.N_Lev(), 3);
}

TEST(GameFile, ElevenLevelsLoadNineAndFailTheChecksum) {
  // Written by hand: eleven levels, and the checksum another program would give them.
  TMapSet g;
  MakeGame(g, "Long", 9);
  // The checksum is built as the program builds it: a CRC of flags, level count and stars, then
  // the author and the name, then each level's own checksum with the low byte first.
  const std::uint8_t head[3] = {g.Flags(), 11, static_cast<std::uint8_t>(g.Stars())};
  std::uint16_t sum = Crc16(Crc16(Crc16(0, head, 3), g.Author()), g.GameName());
  TTextWriter levels;
  for (int i = 1; i <= 11; ++i) {
    // Levels 10 and 11 repeat boards 1 and 2.
    const TMap& m = *g.Map(i <= 9 ? i : i - 9);
    m.WriteLevel(levels);
    const std::uint16_t c = m.Checksum();
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(c & 0xFF),
                                   static_cast<std::uint8_t>(c >> 8)};
    sum = Crc16(sum, bytes, 2);
  }
  const std::string text =
      "** Long\r\nTester\r\n" + std::to_string(sum) + " 9R V3.00\r\n" + levels.Text() + "END\r\n";
  {
    TTextReader in(text);
    TMapSet back;
    back.LoadGameText(in, false, false);
    // Reading keeps only nine levels.
    EXPECT_EQ(back.N_Lev(), 9);
  }
  TTextReader in(text);
  TMapSet back;
  try {
    // With verification, the checksum taken over eleven levels no longer matches the nine that
    // were read.
    back.LoadGameText(in, true, false);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errCorruptedGame);
  }
}

TEST(GameFile, DamagedFiles) {
  TMapSet g;
  MakeGame(g, "Damaged", 2);
  const std::string good = g.GameText();
  struct Case {
    const char* what;
    std::string text;
    bool verify;
    std::uint16_t code;
  };
  std::string wrong_cell = good;
  wrong_cell[wrong_cell.find("#H +")] = '-';  // a level's own checksum no longer matches
  std::string wrong_game = good;
  wrong_game.replace(wrong_game.find("Tester"), 6, "Faker!");  // only the header checksum
  // Cutting the last five bytes removes exactly the END line and its CR LF.
  std::string no_end = good.substr(0, good.size() - 5);
  Case cases[] = {
      {"changed cell", wrong_cell, true, errCorruptedGame},
      {"changed author", wrong_game, true, errCorruptedGame},
      {"no END line", no_end, false, errReadGame},
      {"cut inside a level", good.substr(0, good.size() / 2), false, errReadGame},
  };
  for (const auto& c : cases) {
    TTextReader in(c.text);
    TMapSet back;
    try {
      // Broken structure fails as errReadGame even without verification; checksum damage shows
      // only with verification.
      back.LoadGameText(in, c.verify, false);
      ADD_FAILURE() << c.what;
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), c.code) << c.what;
    }
  }
  // Files of version 2.50 and older are read without any checksum test.
  std::string old = wrong_cell;
  old.replace(old.find("V3.00"), 5, "V2.50");
  TTextReader in(old);
  TMapSet back;
  EXPECT_NO_THROW(back.LoadGameText(in, true, false));
}

TEST(GameFile, ADamagedFileIsNamedInTheLanguagesWords) {
  test::TempDir dir;
  TMapSet g;
  g.SetFolder(dir.Folder());
  MakeGame(g, "Garden Gate", 2);
  g.SaveGame();
  std::string text = test::ReadAll(dir.File("garden_gate.qbg"));
  text.replace(text.find("Tester"), 6, "Faker!");
  test::WriteAll(dir.File("garden_gate.qbg"), text);
  // The message table is a shared singleton, so this text would stay in effect for later tests
  // without the Reset below.
  TMessageTable::Instance().SetText(errCorruptedGame,
                                    "Besch\xE4"
                                    "digte Spieldaten");
  try {
    TMapSet back;
    back.SetFolder(dir.Folder());
    back.LoadGame("Garden Gate", true, false);
    ADD_FAILURE() << "the damage was not found";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errCorruptedGame);
    // The message is the table's text, a colon and the bare file name, not the full path.
    EXPECT_STREQ(e.what(),
                 "Besch\xE4"
                 "digte Spieldaten: garden_gate.qbg");
  }
  TMessageTable::Instance().Reset();
}

TEST(GameFile, AShippedGameIsReadFromItsFolderAndSavedIntoThePlayersOwn) {
  test::TempDir dir;
  const std::string own = dir.Folder() + "own/", shipped = dir.Folder() + "shipped/";
  std::filesystem::create_directories(own);
  std::filesystem::create_directories(shipped);
  TMapSet original;
  original.SetFolder(shipped);
  MakeGame(original, "Garden Gate", 3);
  original.SaveGame();
  const std::string before = test::ReadAll(shipped + "garden_gate.qbg");
  TMapSet g;
  g.SetFolder(own);
  g.SetShippedFolder(shipped);
  // The game is not in the own folder, so it is read from the shipped one. SaveGame then writes
  // into the own folder and leaves the shipped file unchanged.
  g.LoadGame("Garden Gate", true, false);
  EXPECT_EQ(g.N_Lev(), 3);
  g.NewMap("mine");
  g.SaveGame();
  EXPECT_EQ(test::ReadAll(shipped + "garden_gate.qbg"), before);
  // From now on the player's own copy is the one read.
  TMapSet again;
  again.SetFolder(own);
  again.SetShippedFolder(shipped);
  again.LoadGame("Garden Gate", true, false);
  EXPECT_EQ(again.N_Lev(), 4);
  // Without a shipped folder a missing game stays missing.
  TMapSet alone;
  alone.SetFolder(dir.Folder());
  EXPECT_THROW(alone.LoadGame("Garden Gate", true, false), IoError);
}

TEST(GameFile, LevelsOnlyAppendsToTheCurrentGame) {
  test::TempDir dir;
  TMapSet other;
  other.SetFolder(dir.Folder());
  MakeGame(other, "Other", 2);
  other.SaveGame();
  TMapSet g;
  g.SetFolder(dir.Folder());
  MakeGame(g, "Mine", 8, 1);
  // True as the third argument appends the other game's levels and keeps this game's name. Eight
  // plus two levels stops at nine.
  g.LoadGame("Other", true, true);
  EXPECT_EQ(g.GameName(), "Mine");
  EXPECT_EQ(g.N_Lev(), 9);  // the second imported level finds no room
  EXPECT_EQ(g.Map(9)->Name(), "Level 1");
}

TEST(GameFile, MissingFileIsAnInputOutputFailure) {
  test::TempDir dir;
  TMapSet g;
  g.SetFolder(dir.Folder());
  EXPECT_THROW(g.LoadGame("Nothing Here", true, false), IoError);
}

TEST(GameFile, FailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  TMapSet g;
  g.SetFolder(dir.Folder() + "missing/");
  MakeGame(g, "Lost", 1);
  try {
    g.SaveGame();
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errWriteGame);
    // A folder that does not exist fails as errWriteGame, naming only the file.
    EXPECT_STREQ(e.what(), "Error writing game to disk: lost.qbg");
    EXPECT_EQ(e.File(), "lost.qbg");
  }
  g.SetFolder(dir.Folder());
  g.SaveGame();
  const std::string before = test::ReadAll(dir.File("lost.qbg"));
  test::FileFaults faults;
  faults.FillDiskAfter(100);  // the disk fills in the middle of the game file
  g.NewMap("more");
  EXPECT_THROW(g.SaveGame(), Error);
  // The failed save leaves the earlier file's bytes untouched.
  EXPECT_EQ(test::ReadAll(dir.File("lost.qbg")), before);
}

TEST(MapSet, DeleteMovesLaterLevelsDown) {
  TMapSet g;
  MakeGame(g, "D", 4);
  TLevSol s3, s4;
  s3.SetName("three");
  s4.SetName("four");
  s3.AddMove(Right);
  s4.AddMove(Right);
  g.Put_Sol(&s3, 3);
  g.Put_Sol(&s4, 4);
  g.Delete(2);
  EXPECT_EQ(g.N_Lev(), 3);
  EXPECT_EQ(g.Map(2)->Name(), "Level 3");
  EXPECT_EQ(g.Map(3)->Name(), "Level 4");
  EXPECT_EQ(g.Map(4), nullptr);
  EXPECT_EQ(g.Sol(2)->Name(), "three");
  EXPECT_EQ(g.Sol(3)->Name(), "four");
  // Levels 3 and 4 were solved; after deleting level 2 they become levels 2 and 3, which gives 4 |
  // 8.
  EXPECT_EQ(g.Solved(), (1u << 2) | (1u << 3));
  // Level 4 no longer exists. Deleting level 0 removes every level.
  EXPECT_THROW(g.Delete(4), InternalError);
  g.Delete(0);
  EXPECT_EQ(g.N_Lev(), 0);
}

TEST(MapSet, SwapLevelsSwapsBoardsAndSolutions) {
  TMapSet g;
  MakeGame(g, "S", 3);
  TLevSol s;
  s.SetName("one");
  s.AddMove(Up);
  g.Put_Sol(&s, 1);
  g.SwapLevels(1, 3);
  EXPECT_EQ(g.Map(1)->Name(), "Level 3");
  EXPECT_EQ(g.Map(3)->Name(), "Level 1");
  EXPECT_EQ(g.Sol(3)->Name(), "one");
  // The solution moves with its board, so only bit 3 stays set.
  EXPECT_EQ(g.Solved(), 1u << 3);
}

TEST(MapSet, NewMapAndCopiesStopAtNine) {
  TMapSet g;
  MakeGame(g, "Full", 9);
  g.NewMap("tenth");
  TMap m;
  g.AddLevelCopy(m);
  // NewMap and AddLevelCopy do nothing once nine levels exist.
  EXPECT_EQ(g.N_Lev(), 9);
  EXPECT_EQ(g.CountUnplayable(), 0);
  g.Map(4)->Put(MakePos(2, 2), Empty);  // no hero
  EXPECT_EQ(g.CountUnplayable(), 1);
}

TEST(MapSet, GameChecksumCoversHeaderAndBoardsButNotLevelNames) {
  TMapSet g;
  MakeGame(g, "C", 2);
  const std::uint16_t c = g.GameChecksum();
  g.Map(1)->SetName("renamed");
  EXPECT_EQ(g.GameChecksum(), c);
  g.SetAuthor("Someone");
  EXPECT_NE(g.GameChecksum(), c);
}

}  // namespace
}  // namespace qb
