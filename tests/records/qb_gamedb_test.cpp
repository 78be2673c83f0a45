/*
 * Checks TGameDB, the catalogue that scans the player's game folder and an optional shipped folder
 * into one entry per game name, loads the solution file and any update files into one best
 * solution per level, and saves, exports, renames and deletes from there. Each test builds files
 * in the fixture's scratch folders, then constructs a TGameDB. The constructor does the whole scan
 * and load, reporting through the optional progress callback. The test then checks the entries,
 * the stored solutions and the bytes left on disk. Held and Names turn the catalogue into strings
 * so that it can be compared.
 */
#include "records/qb_gamedb.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <filesystem>
#include <string>
#include <vector>

#include "games/qb_mapset.h"
#include "model/qb_error.h"
#include "records_fixture.h"

namespace qb {
namespace {

using test::MakeSol;
using test::SolLine;

// What a level holds: "57 Ann", or "-" when it has no solution.
std::string Held(const TGameDB& db, const std::string& game, int level) {
  // Solution gives null for an unsolved level; otherwise Count() is the step count, so moves "3R"
  // read as 3.
  const TLevSol* s = db.Solution(game, level);
  return s == nullptr ? "-" : std::to_string(s->Count()) + " " + s->Name();
}

// Games are numbered from 1 to Count() inclusive. The list follows the catalogue's current order,
// which is sorted after a scan or a save but not after AddGame.
std::vector<std::string> Names(const TGameDB& db) {
  std::vector<std::string> names;
  for (int i = 1; i <= db.Count(); ++i) names.push_back(db.Game(i).GameName());
  return names;
}

// Each test gets fresh folders from the fixture; texts collects every message sent to the progress
// callback, so a test can check which phases a construction went through.
class GameDB : public test::RecordsFixture {
 protected:
  // Alpha (3 levels, 2 stars) and Beta (2 levels, 1 star).
  void TwoGames() {
    AddGameFile("Alpha", 3, 2);
    AddGameFile("Beta", 2, 1);
  }
  std::vector<std::string> texts;
  // Only constructions given this callback record messages; the others leave texts empty.
  TProgress progress = [this](const std::string& t) { texts.push_back(t); };
};

TEST_F(GameDB, ScanSortsByNameIgnoringCaseAndSkipsGamesWithoutLevels) {
  // Sorting ignores case, so "beta" falls between "Alpha" and "zeta". The game without levels and
  // the file that is not a .qbg stay out, and LevelTotal sums 1 + 2 + 3 = 6 over the listed games.
  AddGameFile("zeta", 1);
  AddGameFile("Alpha", 2);
  AddGameFile("beta", 3);
  TMapSet empty;
  // The level-less game is a well-formed game file, so only its lack of levels can keep it out.
  empty.NewGame("Empty", "Me", 1);
  test::WriteAll(folders.Games + "empty.qbg", empty.GameText());
  test::WriteAll(folders.Games + "notes.txt", "not a game");
  TGameDB db(folders, progress);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_EQ(db.LevelTotal(), 6);
  EXPECT_EQ(db.Find("Alpha")->N_Lev(), 2);
  EXPECT_EQ(db.Find("alpha"), nullptr);  // names are compared exactly
  EXPECT_EQ(texts, (std::vector<std::string>{"Building game DB...", "Loading solutions..."}));
}

TEST_F(GameDB, MisnamedGameFileIsRenamedAfterItsGame) {
  AddGameFile("My Game", 2, 2, "My Game.qbg");
  TGameDB db(folders);
  // The proper file name is the game name in lower case with blanks as underscores, "My Game"
  // giving "my_game.qbg". The old name is gone, so the file was renamed rather than copied.
  EXPECT_TRUE(GameFileExists("my_game.qbg"));
  EXPECT_FALSE(GameFileExists("My Game.qbg"));
  ASSERT_NE(db.Find("My Game"), nullptr);
}

TEST_F(GameDB, twoFilesOfOneGameNeverOverwriteEachOther) {
  AddGameFile("Alpha", 3, 2, "alpha.qbg");
  AddGameFile("Alpha", 5, 4, "copy.qbg");
  const std::string copy = test::ReadAll(folders.Games + "copy.qbg");
  TGameDB db(folders);
  // alpha.qbg already holds the name both files would need, so its 3-level game is the one listed;
  // the 5-level copy is neither listed nor moved over it.
  EXPECT_EQ(db.Count(), 1);
  EXPECT_EQ(db.Find("Alpha")->N_Lev(), 3);
  // The second file could not take its proper name, so it stays out, untouched.
  EXPECT_EQ(test::ReadAll(folders.Games + "copy.qbg"), copy);
}

TEST_F(GameDB, ShippedGamesAreListedBesideThePlayersOwnAndNeverTouched) {
  // Setting Shipped makes the scan read a second folder; games from both end up in one sorted
  // list.
  folders.Shipped = dir.Folder() + "shipped/";
  std::filesystem::create_directories(folders.Shipped);
  const auto ship = [&](const std::string& name, int levels, const std::string& file) {
    TMapSet g;
    test::MakeGame(g, name, levels, 1);
    test::WriteAll(folders.Shipped + file, g.GameText());
  };
  ship("Garden Gate", 3, "garden_gate.qbg");
  ship("Alpha", 5, "alpha.qbg");
  ship("Misnamed", 1, "Misnamed.qbg");
  AddGameFile("Alpha", 2);  // the player's own game of a shipped name wins
  AddGameFile("Zeta", 1);
  TGameDB db(folders);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Alpha", "Garden Gate", "Zeta"}));
  // The player's 2-level Alpha is listed, not the shipped 5-level one.
  EXPECT_EQ(db.Find("Alpha")->N_Lev(), 2);
  EXPECT_EQ(db.Find("Garden Gate")->N_Lev(), 3);
  // A shipped file is never renamed: a misnamed one stays out, where it is.
  EXPECT_TRUE(std::filesystem::exists(folders.Shipped + "Misnamed.qbg"));
  EXPECT_FALSE(std::filesystem::exists(folders.Shipped + "misnamed.qbg"));
}

TEST_F(GameDB, damagedGameHeaderHidesOnlyItsOwnGame) {
  AddGameFile("Alpha", 1);
  // The third header line should be a number; text there makes only this header unreadable, and
  // the scan still reaches Zeta.
  test::WriteAll(folders.Games + "broken.qbg", "Broken\r\nMe\r\nnot a number\r\n");
  AddGameFile("Zeta", 1);
  TGameDB db(folders);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Alpha", "Zeta"}));
}

TEST_F(GameDB, gameFilesThatAreNoGameFilesHideOnlyThemselves) {
  AddGameFile("Alpha", 1);
  // Gigabytes without a line end (sparse, so they take no room), a header line longer than any
  // header, a FIFO and a link to a device.
  const std::string huge = folders.Games + "huge.qbg";
  test::WriteAll(huge, "");
  // Extends the empty file to 3 << 30 bytes, 3 GiB, as a hole; a reader that looked for the first
  // line end with no limit would go through all of it.
  ASSERT_EQ(::truncate(huge.c_str(), 3LL << 30), 0);
  test::WriteAll(folders.Games + "long.qbg", std::string(kMaxGameHeaderBytes + 10, 'x'));
  // Opening a FIFO for reading waits for a writer, and /dev/zero never ends. The scan has to get
  // past both for the constructor to return.
  ASSERT_EQ(::mkfifo((folders.Games + "fifo.qbg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folders.Games + "zero.qbg");
  AddGameFile("Zeta", 1);
  TGameDB db(folders);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Alpha", "Zeta"}));
}

TEST_F(GameDB, theSolutionFileSurvivesLoadSaveLoadByteForByte) {
  AddGameFile("Alpha", 9, 4);
  AddGameFile("beta", 3, 0);
  AddGameFile("My Game", 2, 1);
  std::string moves;
  // 4096 one-letter moves, so the stored Count() is 4096; the index formula only mixes the
  // letters.
  for (int i = 0; i < 4096; ++i) moves += "UDLR"[(i * 7 / 3) % 4];
  TLevSol longest;
  // A holder name with a control byte, to show such bytes are written and read back unchanged.
  longest.SetName("Ann\x7f");
  longest.SetMovesText(moves);
  std::string text = "Version 3.00\r\n";
  TTextWriter out;
  // WriteSol writes the line for Alpha level 9 into out; that line follows the version line in the
  // file.
  longest.WriteSol(out, "Alpha", 9, 4);
  // The other holders cover a byte outside ASCII, a blank and a bar-free punctuation mark.
  text += out.Text() + SolLine(1, 0, "\xC9mile", "beta", "U") +
          SolLine(3, 0, "Bob Lee", "beta", "9999R") + SolLine(2, 1, "A!B", "My Game", "2RU");
  WriteData("quimbo.sol", text);
  TGameDB db(folders);
  ASSERT_EQ(db.Solution("Alpha", 9)->Count(), 4096);
  // The first save puts the file into the form the catalogue writes. Loading and saving that form
  // again must then give identical bytes.
  ASSERT_TRUE(db.SaveSolutions());
  const std::string first = ReadData("quimbo.sol");
  TGameDB back(folders);
  for (const auto& [game, level] :
       std::vector<std::pair<std::string, int>>{{"Alpha", 9}, {"beta", 1}, {"beta", 3}}) {
    EXPECT_EQ(back.Solution(game, level)->MovesText(), db.Solution(game, level)->MovesText());
    EXPECT_EQ(back.Solution(game, level)->Name(), db.Solution(game, level)->Name());
  }
  ASSERT_TRUE(back.SaveSolutions());
  EXPECT_EQ(ReadData("quimbo.sol"), first);
}

TEST_F(GameDB, MissingFoldersGiveAnEmptyCatalogue) {
  // Both folders point at paths that do not exist; the constructor must neither fail nor list
  // anything.
  folders.Games += "missing/";
  folders.Data += "missing/";
  TGameDB db(folders);
  EXPECT_EQ(db.Count(), 0);
  EXPECT_EQ(db.LevelTotal(), 0);
}

TEST_F(GameDB, ChecksumsAreVerifiedFromVersion253On) {
  std::string bad = SolLine(1, 2, "Ann", "Alpha", "3R");
  // Keeps everything up to the last blank and puts 1 in the checksum field, a checksum this line's
  // contents do not match.
  bad.replace(bad.rfind(' ') + 1, std::string::npos, "1\r\n");
  const std::string good = SolLine(2, 2, "Bob", "Alpha", "4L");
  struct Case {
    std::string head;
    bool badTaken;
  };
  const Case cases[] = {
      {"", true},                   // first line read as a solution line
      {"Version 2.52\r\n", true},   // older files carry no usable checksum
      {"Version 2.53\r\n", false},  // from here on a wrong checksum drops the line
      {"Version 3.00\r\n", false},
      {"Version x.yz\r\n", true},  // no version number
  };
  AddGameFile("Alpha", 3);
  // Each case writes the file afresh and builds a new catalogue, so nothing carries over between
  // headers. The good line must load in every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    WriteData("quimbo.sol", c.head + bad + good);
    TGameDB db(folders);
    EXPECT_EQ(Held(db, "Alpha", 1), c.badTaken ? "3 Ann" : "-");
    EXPECT_EQ(Held(db, "Alpha", 2), "4 Bob");
  }
}

TEST_F(GameDB, damagedSolutionLinesDropOnlyThemselves) {
  TwoGames();
  // A line reads level and B, step count, then holder|game|moves and a checksum. Under the 2.00
  // header checksums are not checked, so only the damage named beside each line can drop it.
  const std::string lines[] = {
      "1B 0 Zed|Alpha|R 0",         // no steps
      "1B 3 Zed|Alpha 3R 0",        // one bar missing
      "1B 3 ZedAlpha3R 0",          // both bars missing
      "1B 3 Zed|Alpha|3R",          // no blank and checksum after the moves
      "1B 3Zed|Alpha|3R 0",         // no blank after the step count
      "1B x Zed|Alpha|3R 0",        // step count not a number
      "1B 4096 Zed|Alpha|5000R 0",  // moves beyond what a solution holds
      "1B 5000 Zed|Alpha|5000R 0",  // step count beyond it
      "1B 10000 Zed|Alpha|R 0",     // never stored
      "1B 10005 Zed|Alpha|",        // withdrawal of nothing stored
      "1B 3 Zed|Gamma|3R 0",        // unknown game
      "4B 3 Zed|Alpha|3R 0",        // level outside the game
      "",                           // empty line
  };
  std::string text = "Version 2.00\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  // Both valid lines come after all the damaged ones and must still load.
  text += SolLine(2, 2, "Ann", "Alpha", "5U") + SolLine(1, 1, "Bob", "Beta", "2D");
  WriteData("quimbo.sol", text);
  TGameDB db(folders);
  EXPECT_EQ(Held(db, "Alpha", 1), "-");
  EXPECT_EQ(Held(db, "Alpha", 2), "5 Ann");
  EXPECT_EQ(Held(db, "Beta", 1), "2 Bob");
  // SolvedSet holds bit n for level n, so a solution on level 2 alone gives 1 << 2 = 4.
  EXPECT_EQ(db.SolvedSet("Alpha"), 1u << 2);
}

// A long file is read in pieces, possibly on two threads; its lines must still count in their
// order, whatever the line ends: ties go to the earlier line and a withdrawal only removes what
// the lines before it stored.
TEST_F(GameDB, LongSolutionFilesCountInTheirOrderWhateverTheLineEnds) {
  AddGameFile("Alpha", 9);
  std::vector<std::string> lines;
  // 60 rounds of 9 levels give 540 lines, each round a step shorter than the last. Every line
  // improves its level, and each level ends with P59 at 80 - 59 = 21 steps.
  for (int round = 0; round < 60; ++round) {
    for (int level = 1; level <= 9; ++level) {
      // Each round a step shorter: 80 down to 21 steps. (The holder is built by appending:
      // GCC 12 at -O3 takes "P" + std::to_string(...) for an overlapping copy, bug 105651.)
      const std::string holder = std::string("P").append(std::to_string(round));
      lines.push_back(SolLine(level, 2, holder, "Alpha", std::to_string(80 - round) + "R"));
    }
  }
  for (int level = 1; level <= 9; ++level) {
    lines.push_back(SolLine(level, 2, "Late", "Alpha", "21R"));  // a tie: the earlier stays
  }
  for (int level = 1; level <= 9; level += 2) {
    // 10021 is 10000 plus P59's 21 steps, so these withdraw P59's solution on odd levels only; the
    // even levels keep "21 P59".
    lines.push_back(std::to_string(level) + "B 10021 P59|Alpha|\r\n");  // withdrawn
  }
  // Each pass rewrites the whole file with one kind of line end and loads it into a new catalogue.
  for (const std::string ending : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(ending == "\r" ? "CR" : ending == "\n" ? "LF" : "CR LF");
    std::string text = "Version 3.00" + ending;
    // Every line here ends in CR LF; those two bytes are cut off and the ending under test is put
    // in their place.
    for (std::string line : lines) text += line.substr(0, line.size() - 2) + ending;
    text.resize(text.size() - ending.size());  // the last line without its end
    WriteData("quimbo.sol", text);
    TGameDB db(folders);
    for (int level = 1; level <= 9; ++level) {
      EXPECT_EQ(Held(db, "Alpha", level), level % 2 == 1 ? "-" : "21 P59") << "level " << level;
    }
  }
}

TEST_F(GameDB, MergeRule) {
  // Each case starts from a fresh catalogue. When stored is set, Ann's 57-step solution is merged
  // first without the master flag, so the case's merge meets it.
  struct Case {
    const char* what;
    std::string stored;  // holder and moves of the stored solution, or empty
    std::string holder, moves;
    bool master;
    bool taken;
    std::string after;
    bool improved;
  };
  // A step count of 10000 plus n withdraws the stored n-step solution of the same holder: 10057
  // against Ann's 57 removes it, while 10056 or another holder leave it. Counts of 10000 and above
  // are never stored.
  const Case cases[] = {
      {"first solution", "", "Ann", "57R", false, true, "57 Ann", false},
      {"shorter wins", "Ann 57R", "Bob", "56R", false, true, "56 Bob", true},
      {"equal stays", "Ann 57R", "Bob", "57L", false, false, "57 Ann", false},
      {"master wins a tie", "Ann 57R", "Bob", "57L", true, true, "57 Bob", true},
      {"master tie of the holder", "Ann 57R", "Ann", "57L", true, false, "57 Ann", false},
      {"master longer", "Ann 57R", "Bob", "58L", true, false, "57 Ann", false},
      {"withdrawal", "Ann 57R", "Ann", "10057R", false, true, "-", false},
      {"withdrawal by another", "Ann 57R", "Bob", "10057R", true, false, "57 Ann", false},
      {"withdrawal wrong count", "Ann 57R", "Ann", "10056R", false, false, "57 Ann", false},
      {"10000 never stored", "", "Ann", "10000R", true, false, "-", false},
      {"above 10000 never stored", "", "Ann", "10001R", true, false, "-", false},
      {"no steps", "", "Ann", "", false, false, "-", false},
  };
  AddGameFile("Alpha", 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGameDB db(folders);
    if (!c.stored.empty()) {
      const std::size_t blank = c.stored.find(' ');
      ASSERT_TRUE(db.MergeSolution(MakeSol(c.stored.substr(0, blank), c.stored.substr(blank + 1)),
                                   "Alpha", 2, false));
    }
    TLevSol sol(20000);  // room for the long step counts of the table
    sol.SetName(c.holder);
    sol.SetMovesText(c.moves);
    EXPECT_EQ(db.MergeSolution(sol, "Alpha", 2, c.master), c.taken);
    EXPECT_EQ(Held(db, "Alpha", 2), c.after);
    EXPECT_EQ(db.Improved(), c.improved);
    // Every stored solution in the table is Ann's 57 steps, so an improvement reports 57 and Ann
    // as what it replaced; any other outcome resets both.
    EXPECT_EQ(db.PrevSteps(), c.improved ? 57 : 0);
    EXPECT_EQ(db.PrevHolder(), c.improved ? "Ann" : "");
  }
}

TEST_F(GameDB, MergeRefusesUnknownGamesAndLevelsAndResetsTheLastReplacement) {
  TwoGames();
  TGameDB db(folders);
  ASSERT_TRUE(db.MergeSolution(MakeSol("Ann", "9R"), "Alpha", 1, false));
  ASSERT_TRUE(db.MergeSolution(MakeSol("Bob", "8R"), "Alpha", 1, false));
  EXPECT_TRUE(db.Improved());
  // A refused merge also clears Improved and PrevHolder left over from the previous successful
  // one.
  EXPECT_FALSE(db.MergeSolution(MakeSol("Bob", "8R"), "Gamma", 1, false));
  EXPECT_FALSE(db.Improved());
  EXPECT_EQ(db.PrevHolder(), "");
  // Levels run from 1 to the game's level count, so 0 and 4 fall outside Alpha's 3.
  EXPECT_FALSE(db.MergeSolution(MakeSol("Bob", "8R"), "Alpha", 0, false));
  EXPECT_FALSE(db.MergeSolution(MakeSol("Bob", "8R"), "Alpha", 4, false));
  // The stored copy is exactly the size of the solution and keeps the moves.
  const TLevSol* s = db.Solution("Alpha", 1);
  EXPECT_EQ(s->Capacity(), 8);
  EXPECT_EQ(s->MovesText(), "8R");
  EXPECT_EQ(db.Solution("Gamma", 1), nullptr);
  EXPECT_EQ(db.SolvedSet("Gamma"), 0);
}

TEST_F(GameDB, SaveWritesVersionLineAndSortedLinesAndReadsBack) {
  TwoGames();
  TGameDB db(folders);
  // The file appears only after construction, so the catalogue learns of aardvark through AddGame
  // alone.
  AddGameFile("aardvark", 1, 0);
  TMapSet extra;
  test::MakeGame(extra, "aardvark", 1, 0);
  db.AddGame(extra);  // appended at the end until the next save sorts
  db.MergeSolution(MakeSol("Ann", "2RU"), "Beta", 2, false);
  db.MergeSolution(MakeSol("Bob", "L"), "Alpha", 3, false);
  db.MergeSolution(MakeSol("Cy", "3D"), "Alpha", 1, false);
  db.MergeSolution(MakeSol("Di", "U"), "aardvark", 1, false);
  ASSERT_TRUE(db.SaveSolutions());
  EXPECT_EQ(Names(db), (std::vector<std::string>{"aardvark", "Alpha", "Beta"}));
  // Lines follow the sorted game order and, within a game, rising level: Alpha 1 comes before
  // Alpha 3.
  const std::string expected = "Version 3.00\r\n" + SolLine(1, 0, "Di", "aardvark", "U") +
                               SolLine(1, 2, "Cy", "Alpha", "3D") +
                               SolLine(3, 2, "Bob", "Alpha", "L") +
                               SolLine(2, 1, "Ann", "Beta", "2RU");
  EXPECT_EQ(ReadData("quimbo.sol"), expected);
  TGameDB again(folders);
  EXPECT_EQ(Held(again, "aardvark", 1), "1 Di");
  EXPECT_EQ(Held(again, "Alpha", 1), "3 Cy");
  EXPECT_EQ(Held(again, "Alpha", 3), "1 Bob");
  EXPECT_EQ(again.Solution("Beta", 2)->MovesText(), "2RU");
}

TEST_F(GameDB, failedSaveLeavesTheOldSolutionFile) {
  TwoGames();
  const std::string old = "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "9R");
  WriteData("quimbo.sol", old);
  TGameDB db(folders);
  ASSERT_TRUE(db.MergeSolution(MakeSol("Bob", "3R"), "Alpha", 1, false));
  // BlockRewrite makes replacing quimbo.sol fail; the save must report false and leave the old
  // bytes in place.
  BlockRewrite("quimbo.sol");
  EXPECT_FALSE(db.SaveSolutions());
  EXPECT_EQ(ReadData("quimbo.sol"), old);
}

TEST_F(GameDB, UpdateFilesAreMergedAndDeleted) {
  TwoGames();
  WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "57R") +
                              SolLine(2, 2, "Ann", "Alpha", "57R") +
                              SolLine(3, 2, "Ann", "Alpha", "57R"));
  // Ties by another holder: only the master update file wins them.
  WriteData("quimbo.sox", SolLine(1, 2, "Bob", "Alpha", "57L"));
  // The withdrawal line removes Ann's level 3 solution; the Beta line is a plain first solution.
  WriteData("other.sox", SolLine(2, 2, "Bob", "Alpha", "57L") + "3B 10057 Ann|Alpha|\r\n" +
                             SolLine(1, 1, "Cy", "Beta", "4D"));
  // 99 steps against 57 changes nothing, yet this file is deleted like the others.
  WriteData("useless.sox", SolLine(1, 2, "Eve", "Alpha", "99R"));
  TGameDB db(folders, progress);
  EXPECT_EQ(texts.back(), "Updating solutions...");
  EXPECT_EQ(Held(db, "Alpha", 1), "57 Bob");
  EXPECT_EQ(Held(db, "Alpha", 2), "57 Ann");
  EXPECT_EQ(Held(db, "Alpha", 3), "-");
  EXPECT_EQ(Held(db, "Beta", 1), "4 Cy");
  for (const char* f : {"quimbo.sox", "other.sox", "useless.sox"}) EXPECT_FALSE(DataExists(f));
  // A new catalogue reads the merged result from quimbo.sol alone, so the first construction saved
  // it.
  TGameDB again(folders);
  EXPECT_EQ(Held(again, "Alpha", 1), "57 Bob");
  EXPECT_EQ(Held(again, "Alpha", 3), "-");
  EXPECT_EQ(Held(again, "Beta", 1), "4 Cy");
}

TEST_F(GameDB, updateFileStaysWhenItsSolutionsCouldNotBeSaved) {
  TwoGames();
  WriteData("new.sox", SolLine(1, 2, "Bob", "Alpha", "5L"));
  // The block is set before the first construction, which therefore cannot save the merged
  // solutions.
  BlockRewrite("quimbo.sol");
  {
    TGameDB db(folders);
    // The catalogue holds what the file holds, and the update waits for the next start.
    EXPECT_EQ(Held(db, "Alpha", 1), "-");
  }
  EXPECT_TRUE(DataExists("new.sox"));
  // Once unblocked, the next construction merges new.sox, saves and deletes it.
  Unblock();
  { TGameDB db(folders); }
  EXPECT_FALSE(DataExists("new.sox"));
  EXPECT_EQ(Held(TGameDB(folders), "Alpha", 1), "5 Bob");
}

TEST_F(GameDB, DeleteSolution) {
  TwoGames();
  WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "R") +
                              SolLine(3, 2, "Bob", "Alpha", "L") +
                              SolLine(1, 1, "Cy", "Beta", "D"));
  TGameDB db(folders);
  // With no game named, Beta, whose only level is solved, ends up done, while Alpha, missing level
  // 2, does not.
  db.SetFinished(true, "", 0);
  EXPECT_FALSE(db.DeleteSolution("Gamma", 0));
  EXPECT_FALSE(db.DeleteSolution("Alpha", 2));  // nothing stored there
  EXPECT_FALSE(db.Find("Alpha")->Done());
  EXPECT_TRUE(db.Find("Beta")->Done());
  // Level 0 deletes all of a game's solutions, and each successful delete rewrites quimbo.sol at
  // once.
  EXPECT_TRUE(db.DeleteSolution("Alpha", 0));
  EXPECT_EQ(db.SolvedSet("Alpha"), 0);
  EXPECT_EQ(ReadData("quimbo.sol"), "Version 3.00\r\n" + SolLine(1, 1, "Cy", "Beta", "D"));
  EXPECT_TRUE(db.DeleteSolution("Beta", 1));
  EXPECT_EQ(ReadData("quimbo.sol"), "Version 3.00\r\n");
}

TEST_F(GameDB, RenameGame) {
  TwoGames();
  WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(1, 1, "Cy", "Beta", "D"));
  TGameDB db(folders);
  // The last argument is the star count. Renaming Alpha to itself with its own 2 stars changes
  // nothing and returns false; with 3 it changes the stars.
  EXPECT_FALSE(db.RenameGame("Gamma", "Delta", 1));
  EXPECT_FALSE(db.RenameGame("Alpha", "Alpha", 2));
  EXPECT_TRUE(db.RenameGame("Alpha", "Alpha", 3));
  EXPECT_TRUE(db.RenameGame("Alpha", "Omega", 3));
  EXPECT_EQ(db.Find("Alpha"), nullptr);
  EXPECT_EQ(db.Find("Omega")->Stars(), 3);
  // Taking the name of another game replaces that game: one entry per name, and its solutions
  // do not come back under the name.
  EXPECT_TRUE(db.RenameGame("Omega", "Beta", 1));
  // Beta's own entry is gone, and quimbo.sol was rewritten without Cy's Beta line.
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Beta"}));
  EXPECT_EQ(db.Find("Beta")->N_Lev(), 3);
  EXPECT_EQ(ReadData("quimbo.sol"), "Version 3.00\r\n");
}

TEST_F(GameDB, AddGameInsertsOrReplacesTheEntry) {
  TwoGames();
  TGameDB db(folders);
  db.MergeSolution(MakeSol("Ann", "R"), "Alpha", 1, false);
  TMapSet edited;
  test::MakeGame(edited, "Alpha", 2, 4);
  const TLevSol bob = MakeSol("Bob", "2L");
  // AddGame takes the edited game's levels, stars and solutions, so Bob's level 2 comes in and
  // Ann's earlier level 1 merge is dropped.
  edited.Put_Sol(&bob, 2);
  db.AddGame(edited);
  EXPECT_EQ(db.Count(), 2);
  EXPECT_EQ(db.Find("Alpha")->N_Lev(), 2);
  EXPECT_EQ(db.Find("Alpha")->Stars(), 4);
  EXPECT_EQ(Held(db, "Alpha", 1), "-");
  EXPECT_EQ(Held(db, "Alpha", 2), "2 Bob");
  TMapSet fresh;
  test::MakeGame(fresh, "Gamma", 1);
  db.AddGame(fresh);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(GameDB, ManyGamesAddedOneByOneAreAllFoundByTheirNames) {
  TGameDB db(folders);
  // Games come one at a time, so the name index must grow at each step; level counts cycle through
  // 1..9 by i % 9.
  for (int i = 0; i < 150; ++i) {
    TMapSet game;
    test::MakeGame(game, "Game " + std::to_string(i), 1 + i % 9);
    db.AddGame(game);
    ASSERT_NE(db.Find("Game 0"), nullptr) << "after " << i;  // the index grows as games come
  }
  ASSERT_EQ(db.Count(), 150);
  for (int i = 0; i < 150; ++i) {
    const std::string name = "Game " + std::to_string(i);
    ASSERT_NE(db.Find(name), nullptr) << name;
    EXPECT_EQ(db.Find(name)->GameName(), name);
    EXPECT_EQ(db.Find(name)->N_Lev(), 1 + i % 9);
    EXPECT_EQ(db.Find(" *" + name + "\t"), db.Find(name));  // looked up as it would be stored
  }
  EXPECT_EQ(db.Find("Game 150"), nullptr);
  // Case still counts in look-ups: "game 1" finds nothing.
  EXPECT_EQ(db.Find("game 1"), nullptr);
  EXPECT_EQ(db.Find(""), nullptr);
}

// The names index is kept as games are renamed, replaced and sorted: every look-up must find
// what a scan of the entries finds.
TEST_F(GameDB, nameLookupsAgreeWithAScanAfterRenamesAndReplacements) {
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) AddGameFile(name, 2);
  WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(1, 2, "Cy", "Delta", "D"));
  TGameDB db(folders);
  // A linear search over the const entries, used as the reference the index must match.
  const auto scanned = [&db](const std::string& name) -> const TGamInfo* {
    for (int i = 1; i <= db.Count(); ++i) {
      if (std::as_const(db).Game(i).GameName() == name) return &std::as_const(db).Game(i);
    }
    return nullptr;
  };
  const std::vector<std::string> names = {"Alpha", "Beta", "Gamma", "Delta", "Omega", "Zeta"};
  const auto agree = [&](const char* after) {
    for (const std::string& name : names) {
      // Both the const and the non-const Find are compared with the scan.
      EXPECT_EQ(std::as_const(db).Find(name), scanned(name)) << name << " after " << after;
      EXPECT_EQ(db.Find(name), scanned(name)) << name << " after " << after;
    }
  };
  agree("the scan");
  db.RenameGame("Alpha", "Omega", 2);
  agree("a rename");
  db.RenameGame("Omega", "Beta", 2);  // takes Beta's place
  agree("a rename onto another game");
  db.RenameGame("Gamma", "Delta", 2);  // takes the place of a game with solutions: saved
  agree("a rename onto a game with solutions");
  db.Game(1).SetDone(true);  // an entry changed through its position keeps its name
  TMapSet fresh;
  test::MakeGame(fresh, "Zeta", 1);
  db.AddGame(fresh);
  ASSERT_TRUE(db.SaveSolutions());  // sorts the entries
  agree("an added game and a sort");
  // Alpha became Omega and then Beta, Gamma became Delta, and Zeta was added, which leaves three
  // entries.
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Beta", "Delta", "Zeta"}));
}

TEST_F(GameDB, SetFinished) {
  TwoGames();
  TGameDB db(folders);
  db.SetFinished(true, "Alpha", 2);  // not the last level
  EXPECT_FALSE(db.Find("Alpha")->Done());
  db.SetFinished(true, "Alpha", 3);
  EXPECT_TRUE(db.Find("Alpha")->Done());
  // Level 0 also marks Beta done, though it is not Beta's last level.
  db.SetFinished(true, "Beta", 0);
  EXPECT_TRUE(db.Find("Beta")->Done());
  // false with no game named clears the flag on both games.
  db.SetFinished(false, "", 0);
  EXPECT_FALSE(db.Find("Alpha")->Done());
  EXPECT_FALSE(db.Find("Beta")->Done());
}

TEST_F(GameDB, Exports) {
  TwoGames();
  AddGameFile("My Game", 2, 3);
  const std::string sols = "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "R") +
                           SolLine(3, 2, "Bob", "Alpha", "L") +
                           SolLine(1, 3, "Ann", "My Game", "2D");
  WriteData("quimbo.sol", sols);
  TGameDB db(folders);
  // Returns the number of lines written into a file named after the game in lower case.
  EXPECT_EQ(db.ExportGameSolutions("Alpha"), 2);
  EXPECT_EQ(ReadData("alpha.sol"),
            SolLine(1, 2, "Ann", "Alpha", "R") + SolLine(3, 2, "Bob", "Alpha", "L"));
  // A known game with no solutions still gets an empty file; an unknown game gets none.
  EXPECT_EQ(db.ExportGameSolutions("Beta"), 0);
  EXPECT_TRUE(DataExists("beta.sol"));
  EXPECT_EQ(ReadData("beta.sol"), "");
  EXPECT_EQ(db.ExportGameSolutions("Gamma"), 0);
  EXPECT_FALSE(DataExists("gamma.sol"));
  // Collects one holder's lines across games, in catalogue order; blanks in the player name become
  // underscores in the file name.
  EXPECT_EQ(db.ExportPlayerSolutions("Ann"), 2);
  EXPECT_EQ(ReadData("ann.sol"),
            SolLine(1, 2, "Ann", "Alpha", "R") + SolLine(1, 3, "Ann", "My Game", "2D"));
  EXPECT_EQ(db.ExportPlayerSolutions("Nobody Yet"), 0);
  EXPECT_TRUE(DataExists("nobody_yet.sol"));
  EXPECT_EQ(ReadData("nobody_yet.sol"), "");
  BlockRewrite("alpha.sol");
  // With the write blocked the export reports 0, though Alpha holds 2 solutions.
  EXPECT_EQ(db.ExportGameSolutions("Alpha"), 0);
}

TEST_F(GameDB, exportNamedLikeTheSolutionFileNeverReplacesIt) {
  AddGameFile("Quimbo", 1);
  const std::string sols = "Version 3.00\r\n" + SolLine(1, 2, "QUIMBO", "Quimbo", "R");
  WriteData("quimbo.sol", sols);
  TGameDB db(folders);
  // Both exports would be named quimbo.sol, the solution file itself, so both return 0 and write
  // nothing.
  EXPECT_EQ(db.ExportGameSolutions("Quimbo"), 0);
  EXPECT_EQ(db.ExportPlayerSolutions("QUIMBO"), 0);
  EXPECT_EQ(ReadData("quimbo.sol"), sols);
}

TEST_F(GameDB, namesWithBarsAreStoredSoThatTheyReadBack) {
  AddGameFile("Bar|Game", 2, 1);
  TGameDB db(folders);
  // Bars separate fields in solution lines, so a bar in a name is stored as "!", both in the entry
  // name and in the file name.
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Bar!Game"}));
  EXPECT_TRUE(GameFileExists("bar!game.qbg"));
  // Look-ups and merges accept the name with its bar and find the stored entry.
  ASSERT_NE(db.Find("Bar|Game"), nullptr);
  ASSERT_TRUE(db.MergeSolution(MakeSol("A|n", "3R"), "Bar|Game", 1, false));
  TMapSet edited;
  test::MakeGame(edited, "Bar|Game", 2, 1);
  // The edited game carries the stored level 1 solution and a new one for level 2; AddGame
  // replaces the single entry instead of adding a second.
  edited.Put_Sol(db.Solution("Bar!Game", 1), 1);
  const TLevSol bob = MakeSol("B|ob", "4U");
  edited.Put_Sol(&bob, 2);
  db.AddGame(edited);
  EXPECT_EQ(db.Count(), 1);
  ASSERT_TRUE(db.SaveSolutions());
  TGameDB again(folders);
  EXPECT_EQ(Held(again, "Bar!Game", 1), "3 A!n");
  EXPECT_EQ(Held(again, "Bar!Game", 2), "4 B!ob");
  EXPECT_EQ(again.ExportPlayerSolutions("A|n"), 1);
}

TEST_F(GameDB, BadIndexIsAnInternalError) {
  TwoGames();
  const TGameDB db(folders);
  // Game counts from 1 to Count(), here 2; 0 and 3 throw InternalError.
  EXPECT_THROW(db.Game(0), InternalError);
  EXPECT_THROW(db.Game(3), InternalError);
}

}  // namespace
}  // namespace qb
