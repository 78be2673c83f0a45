/*
 * Tests the board model in four parts: how cells off the board read, how Next steps, and how Put
 * checks positions. Put also keeps the hero position and the food count up to date. Copying,
 * comparing, the playability check with its problem report, shifting and the checksum come next.
 * The last tests cover the level text form that WriteLevel writes and ReadLevel reads back.
 * LevelText builds that text by hand, so ReadLevel can be fed damaged input and edge cases that
 * WriteLevel never makes.
 */
#include "model/qb_map.h"

#include <gtest/gtest.h>

#include "model/d_text.h"
#include "model/qb_error.h"
#include "support/boards.h"

namespace qb {
namespace {

// Counts the Put calls that reach the virtual slot.
class CountingMap final : public TMap {
 public:
  // Every call that reaches the virtual slot is counted, including the calls TMap makes on itself,
  // and then forwarded so the base bookkeeping still runs.
  void Put(TPos p, TCell c) override {
    ++puts;
    TMap::Put(p, c);
  }
  int puts = 0;
};

// Builds a name line, MapRows row lines and a checksum line, each ended by CRLF. Rows beyond the
// given ones become empty lines, so {"H+"} gives "H+" followed by blank lines up to MapRows.
std::string LevelText(const std::string& name, const std::vector<std::string>& rows,
                      const std::string& checksum) {
  std::string text = name + "\r\n";
  for (int r = 0; r < MapRows; ++r)
    text += (r < static_cast<int>(rows.size()) ? rows[r] : "") + "\r\n";
  return text + checksum + "\r\n";
}

// Row 0, row 19, column 0, column 32 and position 0 all read as Outside, while (18, 31) is a board
// cell. The board therefore spans rows 1 to 18 and columns 1 to 31.
TEST(Map, OffBoardReadsAsOutside) {
  TMap map;
  for (TPos p : {MakePos(0, 5), MakePos(19, 5), MakePos(5, 0), MakePos(5, 32), TPos{0}}) {
    EXPECT_EQ(map.Get(p), Outside) << p;
  }
  EXPECT_EQ(map.Get(MakePos(18, 31)), Empty);
}

// Next never goes past the Outside ring: a step outward from a border position returns that same
// position. A value that is no direction, such as 7, leaves the position unchanged.
TEST(Map, NextStopsOneStepOutside) {
  EXPECT_EQ(TMap::Next(MakePos(0, 4), Up), MakePos(0, 4));
  EXPECT_EQ(TMap::Next(MakePos(19, 4), Down), MakePos(19, 4));
  EXPECT_EQ(TMap::Next(MakePos(18, 4), Down), MakePos(19, 4));
  EXPECT_EQ(TMap::Next(MakePos(3, 0), Left), MakePos(3, 0));
  EXPECT_EQ(TMap::Next(MakePos(3, 32), Right), MakePos(3, 32));
  EXPECT_EQ(TMap::Next(MakePos(3, 31), Right), MakePos(3, 32));
  EXPECT_EQ(TMap::Next(MakePos(3, 3), 7), MakePos(3, 3));
}

TEST(Map, PutOffBoardFailsTheConsistencyCheck) {
  TMap map;
  try {
    // Row 19 is outside, so Put must throw. FAIL is only reached if it does not.
    map.Put(MakePos(19, 1), Stone);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Bad p in TMap_Put()!");
    EXPECT_EQ(e.Unit(), "qb_map");
  }
}

// A second hero makes TMap erase the first through the virtual Put, so one placement counts 2
// calls: the erase and the new hero.
TEST(Map, SecondHeroRemovesTheFirstThroughTheVirtualPut) {
  CountingMap map;
  map.Put(MakePos(2, 2), Hero);
  // Reset so that only the second placement is counted.
  map.puts = 0;
  map.Put(MakePos(5, 5), Hero);
  EXPECT_EQ(map.puts, 2);
  EXPECT_EQ(map.Get(MakePos(2, 2)), Empty);
  EXPECT_EQ(map.HeroPos(), MakePos(5, 5));
}

// Overwriting the hero with Loser keeps HeroPos, while overwriting it with Empty resets HeroPos to
// 0.
TEST(Map, HeroBookkeeping) {
  TMap map;
  map.Put(MakePos(2, 2), Hero);
  map.Put(MakePos(2, 2), Loser);
  EXPECT_EQ(map.HeroPos(), MakePos(2, 2));
  map.Put(MakePos(3, 3), Hero);
  map.Put(MakePos(3, 3), Empty);
  EXPECT_EQ(map.HeroPos(), 0);
}

// Food on a food cell is not counted twice, and overwriting food lowers the count. The count runs
// 1, then 2, then back to 1.
TEST(Map, FoodCount) {
  TMap map;
  map.Put(MakePos(1, 1), Food);
  map.Put(MakePos(1, 1), Food);
  EXPECT_EQ(map.N_Food(), 1);
  map.Put(MakePos(1, 2), Food);
  map.Put(MakePos(1, 1), Stone);
  EXPECT_EQ(map.N_Food(), 1);
}

TEST(Map, SetNameReportsAChange) {
  TMap map;
  // SetName returns true only when the name actually changes.
  EXPECT_TRUE(map.SetName("A"));
  EXPECT_FALSE(map.SetName("A"));
  EXPECT_EQ(map.Name(), "A");
}

// Assign copies the cells, name, hero position and food count. SameCells ignores the name but
// notices any cell that differs.
TEST(Map, AssignAndSameCells) {
  TMap a, b;
  a.SetName("x");
  test::Draw(a, {"H+*"});
  b.Assign(a);
  EXPECT_TRUE(b.SameCells(a));
  EXPECT_EQ(b.Name(), "x");
  EXPECT_EQ(b.HeroPos(), MakePos(1, 1));
  EXPECT_EQ(b.N_Food(), 1);
  b.SetName("other");
  EXPECT_TRUE(b.SameCells(a));
  b.Put(MakePos(9, 9), Wall);
  EXPECT_FALSE(b.SameCells(a));
}

TEST(Map, IsPlayable) {
  struct Case {
    std::vector<std::string> rows;
    bool playable;
  };
  std::vector<std::string> tall(18, "#");
  tall[0] = "H+";
  std::vector<std::string> row17(18, "");
  row17[0] = "H+";
  row17[16] = "   *";  // a stone in row 17 over an empty cell of row 18
  std::vector<std::string> row18(18, "");
  row18[0] = "H+";
  row18[17] = "   *";  // row 18 is never tested
  const Case cases[] = {
      {{"H "}, false},  // no food
      {{" +"}, false},  // no hero
      {{"H+", " *", " #"}, true},
      {{"H+*", "  *", "  #"}, true},
      {{"H+ ", "  *", "   "}, false},
      {{"H+!", "  -"}, true},
      {{"H+=", "  +"}, true},
      {row17, false},
      {row18, true},
  };
  // Each case is checked twice: a board is playable exactly when it has a hero and food and
  // Problems reports no falling stone.
  for (const auto& c : cases) {
    TMap map;
    test::Draw(map, c.rows);
    EXPECT_EQ(map.IsPlayable(), c.playable) << ::testing::PrintToString(c.rows);
    // The problems the editor explains say the same.
    const TMap::TProblems p = map.Problems();
    EXPECT_EQ(!p.NoHero && !p.NoFood && p.Falling == 0, c.playable)
        << ::testing::PrintToString(c.rows);
  }
}

// Falling holds the position of the stone above an empty cell, here the stone drawn at row 1,
// column 3. Heroes counts the heroes, and an empty board reports both NoHero and NoFood.
TEST(Map, ProblemsNameWhatIsWrongAndWhere) {
  TMap map;
  test::Draw(map, {"  *", "H+ "});
  const TMap::TProblems p = map.Problems();
  EXPECT_FALSE(p.NoHero);
  EXPECT_FALSE(p.NoFood);
  EXPECT_EQ(p.Falling, MakePos(1, 3));  // the stone over the empty cell
  EXPECT_EQ(p.Heroes, 1);
  TMap empty;
  EXPECT_TRUE(empty.Problems().NoHero);
  EXPECT_TRUE(empty.Problems().NoFood);
  EXPECT_EQ(empty.Problems().Heroes, 0);
}

// Every cell moves one column left, so the food in column 1 is lost and the hero moves from column
// 2 to column 1, with HeroPos following. Column 31 becomes empty, and the name is kept.
TEST(Map, ShiftLeftLosesColumnOne) {
  TMap map;
  map.SetName("s");
  map.Put(MakePos(1, 1), Food);
  map.Put(MakePos(1, 2), Hero);
  map.Put(MakePos(2, 31), Stone);
  map.Put(MakePos(3, 5), Loser);
  map.Shift(Left);
  EXPECT_EQ(map.Get(MakePos(1, 1)), Hero);
  EXPECT_EQ(map.HeroPos(), MakePos(1, 1));
  EXPECT_EQ(map.N_Food(), 0);
  EXPECT_EQ(map.Get(MakePos(2, 30)), Stone);
  EXPECT_EQ(map.Get(MakePos(2, 31)), Empty);
  EXPECT_EQ(map.Get(MakePos(3, 4)), Loser);
  EXPECT_EQ(map.Name(), "s");
}

// Row 18 falls off the bottom, taking its food with it, and row 1 becomes empty.
TEST(Map, ShiftDownLosesTheBottomRow) {
  TMap map;
  map.Put(MakePos(18, 3), Food);
  map.Put(MakePos(1, 3), Wall);
  map.Shift(Down);
  EXPECT_EQ(map.N_Food(), 0);
  EXPECT_EQ(map.Get(MakePos(2, 3)), Wall);
  EXPECT_EQ(map.Get(MakePos(1, 3)), Empty);
}

TEST(Map, ChecksumOfEmptyBoardIsZero) {
  TMap map;
  EXPECT_EQ(map.Checksum(), 0);
  map.Put(MakePos(1, 1), Wall);
  EXPECT_NE(map.Checksum(), 0);
}

// Each row is written padded to 31 characters, so "#-*+=!H" gets 24 spaces. The hit boxes and the
// dead hero in row 2 come out as a blank row, and the checksum is written in decimal.
TEST(Level, WritesTheTextForm) {
  TMap map;
  map.SetName("First");
  test::Draw(map, {"#-*+=!H", "12X"});
  TTextWriter out;
  map.WriteLevel(out);
  const std::string blank(31, ' ');
  std::string expected = "First\r\n#-*+=!H" + std::string(24, ' ') + "\r\n" + blank + "\r\n";
  for (int r = 3; r <= 18; ++r) expected += blank + "\r\n";
  expected += std::to_string(map.Checksum()) + "\r\n";
  EXPECT_EQ(out.Text(), expected);
}

TEST(Level, ReadsBackWhatItWrote) {
  TMap map;
  map.SetName("Round trip");
  test::Draw(map, {"##########", "#H  + *  #", "#---=!---#", "##########"});
  TTextWriter out;
  map.WriteLevel(out);
  // Reading must take the whole text, so the reader ends at Eof.
  TTextReader in(out.Text());
  TMap back;
  ASSERT_TRUE(back.ReadLevel(in, true));
  EXPECT_TRUE(back.SameCells(map));
  EXPECT_EQ(back.Name(), "Round trip");
  EXPECT_EQ(back.HeroPos(), map.HeroPos());
  EXPECT_EQ(back.N_Food(), 1);
  EXPECT_TRUE(in.Eof());
}

TEST(Level, ReadingRules) {
  // 40 characters: only 31 count; an empty line is 31 empty cells; unknown letters are empty.
  const std::string long_row = "+" + std::string(30, ' ') + "+++++++++";
  TMap probe;
  // The name is trimmed of spaces and tabs. Only the first 31 characters of a row count, so the
  // nine trailing '+' add no food. '?' reads as empty, and with verification off the checksum "0"
  // is accepted for a board that is not empty.
  TTextReader first(LevelText("  Name\t ", {long_row, "", "H?H"}, "0"));
  ASSERT_TRUE(probe.ReadLevel(first, false));
  EXPECT_EQ(probe.Name(), "Name");
  EXPECT_EQ(probe.N_Food(), 1);
  EXPECT_EQ(probe.Get(MakePos(3, 2)), Empty);
  // Several heroes: all stored, the last read is the hero position.
  EXPECT_EQ(probe.Get(MakePos(3, 1)), Hero);
  EXPECT_EQ(probe.HeroPos(), MakePos(3, 3));
  // A different name with the same checksum still verifies, so the name does not enter the
  // checksum.
  TTextReader second(LevelText("x", {long_row, "", "H?H"}, std::to_string(probe.Checksum())));
  TMap verified;
  EXPECT_TRUE(verified.ReadLevel(second, true));
}

// A line reading END, trimmed and with or without CRLF, ends the level list. ReadLevel returns
// false, sets the name to END and clears the board, so the wall placed beforehand is gone.
TEST(Level, EndLineEndsTheList) {
  for (const char* line : {"END\r\n", "  END \r\n", "END"}) {
    TTextReader in(line);
    TMap map;
    map.Put(MakePos(1, 1), Wall);
    EXPECT_FALSE(map.ReadLevel(in, true)) << line;
    EXPECT_EQ(map.Name(), "END");
    EXPECT_EQ(map.Get(MakePos(1, 1)), Empty);
  }
}

// A wrong checksum under verification gives errCorruptedGame. A checksum that does not parse and
// text that ends early give errReadGame whether or not verification is on.
TEST(Level, DamagedLevels) {
  struct Case {
    std::string text;
    bool verify;
    std::uint16_t code;
  };
  // The first "1\r\n" in full is the checksum line, so cutting there drops only the checksum.
  const std::string full = LevelText("L", {"H+"}, "1");
  const Case cases[] = {
      {LevelText("L", {"H+"}, "1"), true, errCorruptedGame},
      {LevelText("L", {"H+"}, "abc"), false, errReadGame},
      // A checksum line with more than a number is no checksum, not a wrong one.
      {LevelText("L", {"H+"}, "12ab"), true, errReadGame},
      {LevelText("L", {"H+"}, "12ab"), false, errReadGame},
      {LevelText("L", {"H+"}, "12 3"), true, errReadGame},
      {full.substr(0, full.find("1\r\n")), false, errReadGame},  // ends before the checksum
      {"L\r\nH+\r\n", false, errReadGame},                       // ends inside the rows
      {"", false, errReadGame},
  };
  for (const auto& c : cases) {
    TTextReader in(c.text);
    TMap map;
    try {
      map.ReadLevel(in, c.verify);
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), c.code) << c.text;
    }
  }
}

TEST(Level, BlanksAfterTheChecksumAreNoDamage) {
  TMap map;
  map.Put(MakePos(1, 1), Food);
  // Blanks and a tab around the number are skipped before the comparison.
  TTextReader in(LevelText("L", {"+"}, " " + std::to_string(map.Checksum()) + " \t"));
  TMap back;
  EXPECT_TRUE(back.ReadLevel(in, true));
}

// The checksum plus 65536 still verifies, so only the low 16 bits are compared.
TEST(Level, ChecksumComparedInSixteenBits) {
  TMap map;
  map.Put(MakePos(1, 1), Food);
  const std::string wrapped = std::to_string(map.Checksum() + 65536);
  TTextReader in(LevelText("L", {"+"}, wrapped));
  TMap back;
  EXPECT_TRUE(back.ReadLevel(in, true));
}

TEST(Level, HitBoxesAndTheDeadHeroAreWrittenAsBlanks) {
  TMap map;
  test::Draw(map, {"12X"});
  TTextWriter out;
  map.WriteLevel(out);
  TTextReader in(out.Text());
  TMap back;
  // The stored checksum is of the board as it was, so it cannot be verified.
  back.ReadLevel(in, false);
  EXPECT_EQ(back.Get(MakePos(1, 1)), Empty);
  EXPECT_EQ(back.Get(MakePos(1, 2)), Empty);
  EXPECT_EQ(back.Get(MakePos(1, 3)), Empty);
}

}  // namespace
}  // namespace qb
