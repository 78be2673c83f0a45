/*
 * Checks TLogDB, the hall-of-fame list kept in quimbo.hof as lines of level, seconds, steps and
 * game|player. Load reads the file into records numbered from 1 and keeps one record per game,
 * level and player, the one with the fewest steps. Merge changes only the list, Add also rewrites
 * the file when its record is taken, DeleteGame and RenameGame rewrite it when they change
 * something, and Save writes the list as CR LF lines. Tests write the file through the fixture,
 * load it, change the list and compare both records and file bytes. Two tests check that Players
 * agrees with a plain scan after every change.
 */
#include "records/qb_logdb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "model/qb_error.h"
#include "records_fixture.h"

namespace qb {
namespace {

// A record as a line of text: "level seconds steps game|player".
std::string Show(const TLog& r) {
  // Joins game and player with a bar, as the file does, so expected lists read like file lines
  // without their ends.
  return std::to_string(r.Level) + " " + std::to_string(r.Seconds) + " " + std::to_string(r.Steps) +
         " " + r.GameName + "|" + r.Player;
}

std::vector<std::string> All(const TLogDB& db) {
  std::vector<std::string> out;
  for (int i = 1; i <= db.Count(); ++i) out.push_back(Show(db.Log(i)));
  return out;
}

TLog Record(const std::string& player, const std::string& game, int level, int seconds, int steps) {
  TLog r;
  r.Player = player;
  r.GameName = game;
  // Level is 8-bit, and Seconds and Steps are 16-bit, so every call here keeps to levels 1..9 and
  // counts up to 65535.
  r.Level = static_cast<std::uint8_t>(level);
  r.Seconds = static_cast<std::uint16_t>(seconds);
  r.Steps = static_cast<std::uint16_t>(steps);
  return r;
}

class LogDB : public test::RecordsFixture {
 protected:
  // Loads the hall-of-fame file of the given text.
  TLogDB Loaded(const std::string& text) {
    // The text becomes the whole file before a new list reads it; the loaded list is returned by
    // value.
    WriteData("quimbo.hof", text);
    TLogDB db(folders);
    db.Load();
    return db;
  }
};

TEST_F(LogDB, MissingFileGivesAnEmptyList) {
  TLogDB db(folders);
  db.Load();
  EXPECT_EQ(db.Count(), 0);
}

TEST_F(LogDB, DuplicateKeysLoadAsTheShorterRecordWhateverTheOrder) {
  const std::string a = "2 100 40 Alpha|Ann\r\n", b = "2 90 35 Alpha|Ann\r\n";
  // Whichever line comes first, the 35-step record must be the one kept.
  for (const std::string& text : {a + b, b + a}) {
    EXPECT_EQ(All(Loaded(text)), (std::vector<std::string>{"2 90 35 Alpha|Ann"}));
  }
}

TEST_F(LogDB, LineFormsThatLoad) {
  struct Case {
    std::string line;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"1 2 3 Alpha|Ann", {"1 2 3 Alpha|Ann"}},
      {"  1   2  3  Alpha|Ann", {"1 2 3 Alpha|Ann"}},
      {"1 2 3 ** Alpha|Ann", {"1 2 3 Alpha|Ann"}},           // rating mark removed
      {"1 2 3 Alpha|Ann Lee|X", {"1 2 3 Alpha|Ann Lee!X"}},  // the player runs to the line end
      {"1 2 3 |Ann\r\n1 2 4 Alpha|", {}},                    // no game, no player: dropped
      {"\r\n   \r\n1 2 3 Alpha|Ann\r\n\r\n", {"1 2 3 Alpha|Ann"}},  // blank lines skipped
      // A line that cannot be read drops only itself: the records after it stay.
      {"1 2 3 Alpha|Ann\r\n1 2 3 Alpha Ann\r\n1 2 3 Beta|Bob",
       {"1 2 3 Alpha|Ann", "1 2 3 Beta|Bob"}},
      {"1 2 3\r\n1 2 3 Beta|Bob", {"1 2 3 Beta|Bob"}},
      {"1 x 3 Alpha|Bob\r\n1 2 3 Beta|Bob", {"1 2 3 Beta|Bob"}},
      // Numbers a record cannot hold are damage, not the numbers they would wrap to.
      {"0 2 3 Alpha|Ann\r\n10 2 3 Alpha|Ann\r\n-1 2 3 Alpha|Ann", {}},
      {"1 65536 3 Alpha|Ann\r\n1 2 65537 Alpha|Ann\r\n1 2 99999999999 Alpha|Ann", {}},
      {"9 65535 65535 Alpha|Ann", {"9 65535 65535 Alpha|Ann"}},
      {"1 2 3 Alpha|Ann\n2 2 3 Alpha|Ann\r3 2 3 Alpha|Ann",
       {"1 2 3 Alpha|Ann", "2 2 3 Alpha|Ann", "3 2 3 Alpha|Ann"}},
  };
  // Each case's text is the whole file. Line ends may be CR LF, LF or CR, as the last case shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(All(Loaded(c.line)), c.records);
  }
}

TEST_F(LogDB, aDamagedLineNeverCostsTheRecordsAfterItTheirPlaceInTheFile) {
  WriteData("quimbo.hof", "1 2 3 Alpha|Ann\r\n1 x 3 Alpha|Bob\r\n1 2 3 Alpha|Cy\r\n");
  TLogDB db(folders);
  db.Load();
  // Load skips the line with x and keeps Ann and Cy in file order.
  EXPECT_EQ(All(db), (std::vector<std::string>{"1 2 3 Alpha|Ann", "1 2 3 Alpha|Cy"}));
  // The next rewrite keeps every record that could be read.
  db.Add(Record("Di", "Alpha", 2, 1, 1));
  // Add saves the whole list, so the damaged line leaves the file while both readable records stay
  // ahead of Di's.
  EXPECT_EQ(ReadData("quimbo.hof"), "1 2 3 Alpha|Ann\r\n1 2 3 Alpha|Cy\r\n2 1 1 Alpha|Di\r\n");
}

TEST_F(LogDB, aFileThatCannotBeReadIsAnErrorAndLeavesTheList) {
  TLogDB db = Loaded("1 2 3 Alpha|Ann\r\n");
  // A directory in place of the file cannot be read, so Load throws; the records from the first
  // load must stay.
  std::filesystem::remove(folders.Data + "quimbo.hof");
  std::filesystem::create_directory(folders.Data + "quimbo.hof");
  try {
    db.Load();
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Error in TLogDB.Load()");
  }
  EXPECT_EQ(All(db), (std::vector<std::string>{"1 2 3 Alpha|Ann"}));
}

TEST_F(LogDB, MergeKeepsTheFewestSteps) {
  TLogDB db(folders);
  // Only steps decide, so equal steps with fewer seconds are refused; game and player names are
  // compared with case.
  EXPECT_TRUE(db.Merge(Record("Ann", "Alpha", 2, 100, 40)));
  EXPECT_FALSE(db.Merge(Record("Ann", "Alpha", 2, 10, 40)));  // fewer seconds do not count
  EXPECT_FALSE(db.Merge(Record("Ann", "Alpha", 2, 10, 41)));
  EXPECT_TRUE(db.Merge(Record("Ann", "alpha", 2, 10, 41)));  // another game
  EXPECT_TRUE(db.Merge(Record("Ann", "Alpha", 3, 10, 41)));
  EXPECT_TRUE(db.Merge(Record("ann", "Alpha", 2, 10, 41)));
  // 39 steps beat 40, and the new record takes the old one's place, so it stays first in the list.
  EXPECT_TRUE(db.Merge(Record("Ann", "Alpha", 2, 50, 39)));
  EXPECT_EQ(All(db), (std::vector<std::string>{"2 50 39 Alpha|Ann", "2 10 41 alpha|Ann",
                                               "3 10 41 Alpha|Ann", "2 10 41 Alpha|ann"}));
  EXPECT_FALSE(DataExists("quimbo.hof"));  // Merge does not save
}

TEST_F(LogDB, AddSavesOnlyWhenTheRecordIsTaken) {
  TLogDB db(folders);
  db.Add(Record("Ann", "Alpha", 1, 5, 20));
  EXPECT_EQ(ReadData("quimbo.hof"), "1 5 20 Alpha|Ann\r\n");
  WriteData("quimbo.hof", "1  5  20 Alpha|Ann\n");  // the same record, as no save writes it
  // Not taken, so the file keeps its odd spacing and LF end; the next record that is taken
  // rewrites it in standard form.
  db.Add(Record("Ann", "Alpha", 1, 5, 20));
  EXPECT_EQ(ReadData("quimbo.hof"), "1  5  20 Alpha|Ann\n");
  db.Add(Record("Ann", "Alpha", 1, 5, 19));
  EXPECT_EQ(ReadData("quimbo.hof"), "1 5 19 Alpha|Ann\r\n");
  try {
    // An empty player name throws instead of being stored.
    db.Add(Record("", "Alpha", 1, 5, 1));
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "No player name in TLogDB.Add()");
  }
}

TEST_F(LogDB, SaveAndLoadGiveTheSameList) {
  TLogDB db(folders);
  // 65535 seconds is the most a record holds; Save writes records in list order.
  db.Merge(Record("Ann", "Alpha", 1, 65535, 12));
  db.Merge(Record("Bob Lee", "My Game", 9, 0, 4096));
  db.Merge(Record("Ann", "Beta", 3, 7, 1));
  db.Save();
  EXPECT_EQ(ReadData("quimbo.hof"),
            "1 65535 12 Alpha|Ann\r\n9 0 4096 My Game|Bob Lee\r\n3 7 1 Beta|Ann\r\n");
  TLogDB again(folders);
  again.Load();
  EXPECT_EQ(All(again), All(db));
}

TEST_F(LogDB, recordsWithAnyNamesSurviveSaveLoadSaveByteForByte) {
  TLogDB db(folders);
  // Names as typed: each must come back as the one stored, and two must never become one.
  const char* const players[] = {"Ann",
                                 "Ann\x7f",
                                 "\x7f"
                                 "Ann",
                                 " Ann ",
                                 "A|nn",
                                 "A\tnn",
                                 "*Ann",
                                 "Ann*",
                                 "\xC9mile",
                                 "A  B"};
  const char* const games[] = {"Alpha", "** Alpha", "Al|pha", "Alpha\x7f", "Gamma *"};
  int level = 1;
  for (const char* p : players) {
    for (const char* g : games) {
      // Fifty merges, 10 player names by 5 game names. The level runs 1..9 and round again, and
      // seconds count down from 65534.
      db.Merge(Record(p, g, level, 65535 - level, level * 7));
      level = level % 9 + 1;
    }
  }
  db.Save();
  const std::string first = ReadData("quimbo.hof");
  TLogDB back(folders);
  back.Load();
  EXPECT_EQ(All(back), All(db));
  back.Save();
  EXPECT_EQ(ReadData("quimbo.hof"), first);
  // "Ann" and "Ann\x7f" are one player, as are "Ann" and " Ann ".
  EXPECT_EQ(back.StepsOf("Alpha", 1, "Ann\x7f"), back.StepsOf("Alpha", 1, "Ann"));
}

TEST_F(LogDB, failedSaveIsAnErrorAndLeavesFileAndList) {
  WriteData("quimbo.hof", "1 2 3 Alpha|Ann\r\n");
  TLogDB db(folders);
  db.Load();
  BlockRewrite("quimbo.hof");
  db.Merge(Record("Bob", "Alpha", 1, 2, 3));
  try {
    db.Save();
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Error in TLogDB.Save()");
  }
  // Merge added Bob before the save failed: the file keeps Ann only, the list keeps both.
  EXPECT_EQ(ReadData("quimbo.hof"), "1 2 3 Alpha|Ann\r\n");
  EXPECT_EQ(db.Count(), 2);
}

TEST_F(LogDB, BestAndStepsOf) {
  TLogDB db = Loaded(
      "1 0 31 Alpha|Ann\r\n1 0 30 Alpha|Bob\r\n1 0 30 Alpha|Cy\r\n2 0 5 Alpha|Ann\r\n"
      "1 0 2 Beta|Di\r\n");
  std::string holder = "unchanged";
  // Alpha level 1 holds 31, 30 and 30 steps, and Best gives the fewest, 30.
  EXPECT_EQ(db.Best("Alpha", 1, holder), 30);
  EXPECT_EQ(holder, "Bob");  // the earlier of two equal records
  holder = "unchanged";
  // With no record for level 3, Best returns 0 and leaves holder as it was.
  EXPECT_EQ(db.Best("Alpha", 3, holder), 0);
  EXPECT_EQ(holder, "unchanged");
  EXPECT_EQ(db.StepsOf("Alpha", 1, "Ann"), 31);
  // StepsOf gives 0 when the player has no record for that game and level.
  EXPECT_EQ(db.StepsOf("Alpha", 2, "Bob"), 0);
  EXPECT_EQ(db.StepsOf("Beta", 1, "Di"), 2);
}

TEST_F(LogDB, DeleteGameByLevelOrWhole) {
  const std::string text =
      "1 0 1 Alpha|Ann\r\n3 0 1 Alpha|Ann\r\n3 0 1 Alpha|Bob\r\n2 0 1 Beta|Ann\r\n";
  {
    TLogDB db = Loaded(text);
    // Both Alpha level 3 records go and the file is saved; a second call finds nothing and returns
    // false.
    EXPECT_TRUE(db.DeleteGame("Alpha", 3));
    EXPECT_EQ(All(db), (std::vector<std::string>{"1 0 1 Alpha|Ann", "2 0 1 Beta|Ann"}));
    EXPECT_EQ(ReadData("quimbo.hof"), "1 0 1 Alpha|Ann\r\n2 0 1 Beta|Ann\r\n");
    EXPECT_FALSE(db.DeleteGame("Alpha", 3));
  }
  TLogDB db = Loaded(text);
  // Level 0 removes every Alpha record.
  EXPECT_TRUE(db.DeleteGame("Alpha", 0));
  EXPECT_EQ(All(db), (std::vector<std::string>{"2 0 1 Beta|Ann"}));
  EXPECT_EQ(ReadData("quimbo.hof"), "2 0 1 Beta|Ann\r\n");
}

TEST_F(LogDB, DeleteAndDeletePlayer) {
  const std::string text = "1 0 1 Alpha|Ann\r\n1 0 1 Alpha|Bob\r\n2 0 1 Beta|Ann\r\n";
  TLogDB db = Loaded(text);
  db.DeletePlayer("Ann");
  EXPECT_EQ(All(db), (std::vector<std::string>{"1 0 1 Alpha|Bob"}));
  EXPECT_EQ(db.Count(), 1);
  EXPECT_EQ(ReadData("quimbo.hof"), text);  // not saved
  try {
    // After DeletePlayer one record is left, so index 2 is out of range.
    db.Delete(2);
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "Bad i in TLogDB.Delete()!");
  }
  db.Delete(1);
  EXPECT_EQ(db.Count(), 0);
}

TEST_F(LogDB, RenameGameMovesRecordsAndKeepsOneRecordPerKey) {
  // Line feeds alone, as no save writes them: the file shows whether it was rewritten.
  const std::string text =
      "1 0 9 Alpha|Ann\n2 0 9 Alpha|Ann\n1 0 5 Omega|Ann\n2 0 12 Omega|Ann\n1 0 3 Beta|Bob\n";
  TLogDB db = Loaded(text);
  // An unknown old name changes nothing, and the file keeps its LF ends.
  db.RenameGame("Gamma", "Delta");
  EXPECT_EQ(ReadData("quimbo.hof"), text);
  // Where keys meet, the fewer steps stay: level 1 keeps Omega's 5 over Alpha's 9, and level 2
  // keeps Alpha's 9 over Omega's 12. The file is rewritten with CR LF.
  db.RenameGame("Alpha", "Omega");
  EXPECT_EQ(All(db),
            (std::vector<std::string>{"1 0 5 Omega|Ann", "2 0 9 Omega|Ann", "1 0 3 Beta|Bob"}));
  EXPECT_EQ(ReadData("quimbo.hof"), "1 0 5 Omega|Ann\r\n2 0 9 Omega|Ann\r\n1 0 3 Beta|Bob\r\n");
}

TEST_F(LogDB, namesWithBarsAreStoredSoThatTheyReadBack) {
  TLogDB db(folders);
  // Add saves at once, so a second list loads the form with "!"; StepsOf with the bars still finds
  // the record.
  db.Add(Record("A|n", "Bar|Game", 1, 2, 3));
  TLogDB again(folders);
  again.Load();
  EXPECT_EQ(All(again), (std::vector<std::string>{"1 2 3 Bar!Game|A!n"}));
  EXPECT_EQ(again.StepsOf("Bar|Game", 1, "A|n"), 3);
}

// The players as a plain scan of the records finds them: each once, in record order.
std::vector<std::string> ScannedPlayers(const TLogDB& db) {
  // Keeps only each player's first appearance, in record order.
  std::vector<std::string> players;
  for (int i = 1; i <= db.Count(); ++i) {
    const std::string& p = db.Log(i).Player;
    if (std::find(players.begin(), players.end(), p) == players.end()) players.push_back(p);
  }
  return players;
}

// The player index is kept as records come and go; after every change it must list what a scan
// of the records lists, in the same order.
TEST_F(LogDB, playerIndexAgreesWithAScanOfTheRecordsAfterEveryChange) {
  struct TCase {
    const char* Name;
    std::function<void(TLogDB&)> Change;
    std::vector<std::string> Expected;
  };
  // Cy's first record comes first, Ann's first is a duplicate key merged into its first line.
  const std::string text =
      "1 0 30 Alpha|Cy\r\n1 0 25 Alpha|Ann\r\n2 0 25 Alpha|Cy\r\n1 0 20 Alpha|Ann\r\n"
      "bad line\r\n1 0 3 Beta|Bob\r\n";
  // Each case starts from a fresh load: the bad line is skipped, and Ann's 20 steps sit at her
  // first line, second in the list. Deleting record 1 leaves Cy's level 2 after Ann, and record 4
  // is Bob's only one.
  const std::vector<TCase> cases = {
      {"as loaded", [](TLogDB&) {}, {"Cy", "Ann", "Bob"}},
      {"a new player merged",
       [](TLogDB& db) { db.Merge(Record("Di", "Beta", 2, 0, 9)); },
       {"Cy", "Ann", "Bob", "Di"}},
      {"a known player merged",
       [](TLogDB& db) { db.Merge(Record("Bob", "Alpha", 3, 0, 9)); },
       {"Cy", "Ann", "Bob"}},
      {"a shorter record of a key",
       [](TLogDB& db) { db.Merge(Record("Ann", "Alpha", 1, 0, 2)); },
       {"Cy", "Ann", "Bob"}},
      {"a player's first record deleted", [](TLogDB& db) { db.Delete(1); }, {"Ann", "Cy", "Bob"}},
      {"a player's only record deleted", [](TLogDB& db) { db.Delete(4); }, {"Cy", "Ann"}},
      {"a player deleted", [](TLogDB& db) { db.DeletePlayer("Cy"); }, {"Ann", "Bob"}},
      {"records removed by a test",
       [](TLogDB& db) { db.RemoveIf([](const TLog& r) { return r.GameName == "Alpha"; }); },
       {"Bob"}},
      {"a game deleted", [](TLogDB& db) { db.DeleteGame("Beta", 0); }, {"Cy", "Ann"}},
      {"a game renamed onto another",
       [](TLogDB& db) { db.RenameGame("Beta", "Alpha"); },
       {"Cy", "Ann", "Bob"}},
      {"loaded again after a change",
       [](TLogDB& db) {
         db.DeletePlayer("Ann");
         // Load replaces the changed list, index included, with what the file holds.
         db.Load();
       },
       {"Cy", "Ann", "Bob"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLogDB db = Loaded(text);
    c.Change(db);
    EXPECT_EQ(db.Players(), c.Expected);
    EXPECT_EQ(db.Players(), ScannedPlayers(db));
  }
}

// Many players over many records, changed at random: the index never parts from the scan.
TEST_F(LogDB, playerIndexAgreesWithAScanOverManyRandomChanges) {
  TLogDB db(folders);
  // Fixed seed, so every run makes the same 400 changes and a failing step can be replayed.
  std::mt19937 rng(7);
  for (int step = 0; step < 400; ++step) {
    // About 6 in 10 steps merge, 2 delete one record, 1 deletes a player and 1 removes records at
    // random. An empty list always merges, so Delete always gets a valid index.
    const unsigned pick = rng() % 10;
    const std::string player = "P" + std::to_string(rng() % 25);
    if (pick < 6 || db.Count() == 0) {
      db.Merge(Record(player, "G" + std::to_string(rng() % 4), 1 + static_cast<int>(rng() % 9), 0,
                      1 + static_cast<int>(rng() % 50)));
    } else if (pick < 8) {
      db.Delete(1 + static_cast<int>(rng() % static_cast<unsigned>(db.Count())));
    } else if (pick < 9) {
      db.DeletePlayer(player);
    } else {
      // Each record has a 1 in 8 chance of going, so one call may remove several records or none.
      db.RemoveIf([&rng](const TLog&) { return rng() % 8 == 0; });
    }
    ASSERT_EQ(db.Players(), ScannedPlayers(db)) << "after step " << step;
  }
}

}  // namespace
}  // namespace qb
