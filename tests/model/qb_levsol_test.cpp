/*
 * Checks TLevSol, a recorded list of moves with a player's name, and its one-line text form. A
 * line holds the level followed by a star letter, the step count, then the name, the game text and
 * the run-length moves separated by bars, then a checksum. The cases cover writing lines and
 * reading them back, the rules for decoding move text, the MaxMoves limit of 4096 moves, checksum
 * checking, and lines with bad numbers, missing bars or too many moves.
 */
#include "model/qb_levsol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/d_text.h"
#include "model/qb_error.h"
#include "model/qb_map.h"

namespace qb {
namespace {

// Returns s, so MovesText can be called on the result directly.
TLevSol& Fill(TLevSol& s, const std::string& name, std::initializer_list<int> moves) {
  s.SetName(name);
  for (int d : moves) s.AddMove(d);
  return s;
}

std::string Line(const TLevSol& s, const std::string& text, int level, int stars) {
  TTextWriter out;
  s.WriteSol(out, text, level, stars);
  return out.Text();
}

struct Read {
  bool ok;
  std::string text;
  int level, stars;
};

// verify decides whether ReadSol checks the line's checksum; by default it does.
Read ReadLine(TLevSol& s, const std::string& line, bool verify = true) {
  TTextReader in(line);
  Read r{};
  r.ok = s.ReadSol(in, verify, r.text, r.level, r.stars);
  return r;
}

TEST(LevSol, WorkedExampleLine) {
  TLevSol s;
  Fill(s, "Ann", {Right, Right, Up});
  // Level 2, 'B' for two stars, 3 moves, then the name, the game and the moves as 2RU, then the
  // checksum.
  EXPECT_EQ(Line(s, "Alpha", 2, 2), "2B 3 Ann|Alpha|2RU 37108\r\n");
}

TEST(LevSol, RunLengthText) {
  TLevSol a, b, c, d;
  EXPECT_EQ(Fill(a, "", {Right, Right, Right, Up, Left}).MovesText(), "3RUL");
  Fill(b, "", {});
  for (int i = 0; i < 12; ++i) b.AddMove(Left);
  EXPECT_EQ(b.MovesText(), "12L");
  EXPECT_EQ(Fill(c, "", {Down}).MovesText(), "D");
  EXPECT_EQ(Fill(d, "", {Up, Up, Down}).MovesText(), "2UD");
}

TEST(LevSol, ZeroStarsIsTheCharacterOfCode64) {
  TLevSol s;
  Fill(s, "P", {Left});
  const std::string line = Line(s, "G", 1, 0);
  // A star count is written as the character with code 64 plus the count, so 0 stars gives '@' and
  // 2 gives 'B'.
  EXPECT_EQ(line.substr(0, 3), "1@ ");
  TLevSol back;
  const Read r = ReadLine(back, line);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.stars, 0);
  EXPECT_EQ(r.level, 1);
}

TEST(LevSol, ReadsWhatItWrites) {
  TLevSol s;
  Fill(s, "Zoë Player", {Up, Down, Down, Left, Right, Right, Right});
  const std::string line = Line(s, "Some Game", 9, 4);
  TLevSol back;
  const Read r = ReadLine(back, line);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text, "Some Game");
  EXPECT_EQ(r.level, 9);
  EXPECT_EQ(r.stars, 4);
  EXPECT_EQ(back.Name(), "Zoë Player");
  // The moves come back in their run-length form, U2DL3R.
  EXPECT_EQ(back.MovesText(), "U2DL3R");
  EXPECT_EQ(back.Checksum(), s.Checksum());
}

TEST(LevSol, DecodingRules) {
  struct Case {
    const char* moves;
    const char* decoded;
  };
  const Case cases[] = {
      {"0UR", "R"},                    // a written 0 adds nothing
      {"10R", "10R"},  {"RxU", "RU"},  // other letters are ignored
      {"2R3", "2R"},                   // a trailing number adds nothing
      {"1x2R", "12R"},                 // an ignored letter does not end a number
      {"R 7", "R"},                    // the moves end at the first blank
  };
  for (const auto& c : cases) {
    TLevSol s;
    // The checksum 0 would not match, so checking is off.
    ASSERT_TRUE(ReadLine(s, std::string("1A 50 P|G|") + c.moves + " 0", false).ok) << c.moves;
    // The count says 50; only the decoded moves are compared.
    TLevSol expected;
    expected.SetMovesText(c.decoded);
    std::string got;
    for (int i = 1; i <= expected.Count(); ++i) got += MoveLetter(s.MoveAt(i));
    std::string want;
    for (int i = 1; i <= expected.Count(); ++i) want += MoveLetter(expected.MoveAt(i));
    EXPECT_EQ(got, want) << c.moves;
  }
}

// The decoding rules spelt out one character at a time: the letters of the moves, and whether
// they all fit in 4096.
std::string ReferenceMoves(const std::string& text, bool& fits) {
  std::string out;
  fits = true;
  // repeat is -1 until a digit starts a number. A move letter then adds repeat copies, or one copy
  // when no number came first, and a 0 adds none.
  long repeat = -1;  // no number yet
  for (char c : text) {
    if (c == ' ') break;
    if (c >= '0' && c <= '9') {
      // The cap of 1 << 20 stops a long run of digits from overflowing long. It is still far above
      // MaxMoves, so fits still comes out false.
      repeat = repeat < 0 ? c - '0' : std::min(repeat * 10 + (c - '0'), 1L << 20);
    } else if (c == 'U' || c == 'D' || c == 'L' || c == 'R') {
      for (long k = 0; k < (repeat < 0 ? 1 : repeat); ++k) {
        // Moves past MaxMoves are dropped, but they turn fits false.
        if (out.size() < MaxMoves) {
          out += c;
        } else {
          fits = false;
        }
      }
      repeat = -1;
    }
  }
  return out;
}

TEST(LevSol, DecodingAgreesWithTheRulesOnRandomTexts) {
  // A fixed seed gives the same 3000 texts on every run.
  std::mt19937 rng(5);
  const std::string alphabet = "UDLRUDLRUDLR0123456789x ";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Mostly the usual shape, letters after at most one digit; sometimes anything, and long
    // texts that come near the buffer's end.
    const int shape = static_cast<int>(rng() % 4);
    // Shape 3 makes 400 to 999 letters, each possibly after one digit, so the moves can pass
    // MaxMoves; the other shapes stay under 60 characters.
    const std::size_t length = shape == 3 ? 400 + rng() % 600 : rng() % 60;
    for (std::size_t i = 0; i < length; ++i) {
      if (shape == 0 || shape == 3) {
        if (rng() % 4 == 0) text += static_cast<char>('0' + rng() % 10);
        text += "UDLR"[rng() % 4];
      } else {
        text += alphabet[rng() % alphabet.size()];
      }
    }
    bool fits = true;
    const std::string want = ReferenceMoves(text, fits);
    TLevSol s;
    // SetMovesText returns false exactly when some moves did not fit.
    ASSERT_EQ(s.SetMovesText(text), fits) << text;
    std::string got;
    for (int i = 1; i <= s.Count(); ++i) got += MoveLetter(s.MoveAt(i));
    ASSERT_EQ(got, want) << text;
  }
}

TEST(LevSol, StarsFromAnyOtherCharacterAreZero) {
  TLevSol s;
  // 'D' carried 4 stars in ReadsWhatItWrites, but 'E', one code further, reads as 0.
  EXPECT_EQ(ReadLine(s, "3E 1 P|G|U 0", false).stars, 0);
  EXPECT_EQ(ReadLine(s, "3C 1 P|G|U 0", false).stars, 3);
}

TEST(LevSol, WrongChecksumFailsOnlyWithVerification) {
  TLevSol s;
  // 37109 is one more than the worked example's checksum, so the check fails.
  EXPECT_FALSE(ReadLine(s, "2B 3 Ann|Alpha|2RU 37109").ok);
  EXPECT_EQ(s.MovesText(), "2RU");  // the moves stay loaded
  EXPECT_TRUE(ReadLine(s, "2B 3 Ann|Alpha|2RU 37109", false).ok);
  // The checksum is compared modulo 65536.
  EXPECT_TRUE(ReadLine(s, "2B 3 Ann|Alpha|2RU 102644").ok);  // 37108 + 65536
}

TEST(LevSol, CountZeroIsAQuietAbort) {
  TLevSol s;
  // A step count of 0 throws Abort instead of returning false.
  EXPECT_THROW(ReadLine(s, "1A 0 P|G| 0"), Abort);
}

TEST(LevSol, NumbersThatAreNotNumbersAreInputOutputFailures) {
  TLevSol s;
  // A step count or a checksum that is not a number throws IoError.
  EXPECT_THROW(ReadLine(s, "1A x P|G|U 0"), IoError);
  EXPECT_THROW(ReadLine(s, "1A 1 P|G|U zz"), IoError);
}

TEST(LevSol, aStepCountBeyondSixteenBitsIsDamagedNotWrapped) {
  TLevSol s;
  // 65537 would wrap to a solution of one step, 65536 to the count 0.
  for (const char* line : {"1A 65536 P|G|U 0", "1A 65537 P|G|U 0", "1A 99999999999 P|G|U 0",
                           "1A 18446744073709551617 P|G|U 0", "1A -1 P|G|U 0"}) {
    // ReadSol throws on these counts, while ReadSolLine returns false for the same lines. 65536
    // and 65537 need more than 16 bits, the next two overflow wider types, and -1 is negative.
    EXPECT_THROW(ReadLine(s, line, false), IoError) << line;
    std::string game;
    int level = 0, stars = 0;
    EXPECT_FALSE(s.ReadSolLine(line, false, game, level, stars)) << line;
  }
}

TEST(LevSol, BarsMissingAtTheEndOfTheFileFail) {
  TLevSol s;
  // Without two bars, the name and game fields cannot be split off, and the read returns false.
  EXPECT_FALSE(ReadLine(s, "1A 1 P no bars").ok);
  EXPECT_FALSE(ReadLine(s, "1A 1 P|only one").ok);
}

TEST(LevSol, MovesBeyondTheBufferMakeTheLineUnusable) {
  TLevSol s;
  // More than MaxMoves, whether in the count or in the moves, makes the read fail.
  EXPECT_FALSE(ReadLine(s, "1A 4097 P|G|4097R 0", false).ok);
  EXPECT_FALSE(ReadLine(s, "1A 12000 P|G|R 0", false).ok);
  EXPECT_FALSE(ReadLine(s, "1A 5 P|G|5000R 0", false).ok);
  TLevSol full;
  for (int i = 0; i < MaxMoves; ++i) full.AddMove(Right);
  full.SetName("P");
  // Exactly MaxMoves moves still make a readable line.
  EXPECT_TRUE(ReadLine(s, Line(full, "G", 1, 1)).ok);
  EXPECT_EQ(s.Count(), MaxMoves);
}

TEST(LevSol, AddMoveStopsAt4096) {
  TLevSol s;
  for (int i = 0; i < MaxMoves; ++i) ASSERT_TRUE(s.AddMove(Down));
  EXPECT_FALSE(s.AddMove(Down));
  EXPECT_EQ(s.Count(), MaxMoves);
}

TEST(LevSol, TruncateOnlyShortens) {
  TLevSol s;
  Fill(s, "", {Up, Up, Up});
  // Truncating to a length above Count leaves the moves alone.
  s.Truncate(5);
  EXPECT_EQ(s.Count(), 3);
  s.Truncate(1);
  EXPECT_EQ(s.Count(), 1);
}

TEST(LevSol, ChecksumOfEmptySolutionIsZero) {
  TLevSol s;
  EXPECT_EQ(s.Checksum(), 0);
}

TEST(LevSol, AssignMakesExactOrGrowableCopies) {
  TLevSol s;
  Fill(s, "N", {Left, Right});
  // Both start with capacity 1. Assign with false sizes the copy to the source's moves, and with
  // true to MaxMoves.
  TLevSol exact(1), growable(1);
  exact.Assign(s, false);
  growable.Assign(s, true);
  EXPECT_EQ(exact.Capacity(), 2);
  EXPECT_EQ(growable.Capacity(), MaxMoves);
  EXPECT_EQ(exact.Name(), "N");
  EXPECT_EQ(exact.MovesText(), "LR");
  EXPECT_TRUE(growable.AddMove(Up));
  // Clear drops the moves and the capacity, so no move can be added afterwards.
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.Capacity(), 0);
  EXPECT_FALSE(s.AddMove(Up));
}

}  // namespace
}  // namespace qb
