// The results files when saves fail and when several programs share one data folder: no record
// that was reported as saved is ever lost, and a save that fails says so.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "records_fixture.h"

namespace qb {
namespace {

using test::MakeSol;
using test::SolLine;

// Alpha: 4 levels with a best solution of 25 steps by Ann on level 1; Beta: 2 levels.
class SharedFolder : public test::RecordsFixture {
 protected:
  SharedFolder() {
    AddGameFile("Alpha", 4, 2);
    AddGameFile("Beta", 2, 1);
    WriteData("quimbo.sol", "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "25R"));
  }
  std::string Held(const TGameDB& db, const std::string& game, int level) const {
    const TLevSol* s = db.Solution(game, level);
    return s == nullptr ? "-" : std::to_string(s->Count()) + " " + s->Name();
  }
  static void ExpectWriteError(const std::function<void()>& act) {
    try {
      act();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), errWriteGame);
    }
  }
};

TEST_F(SharedFolder, aNewSolutionThatCannotBeSavedIsAnErrorAndNotKept) {
  TAllGames all(folders);
  const std::string before = ReadData("quimbo.sol");
  BlockRewrite("quimbo.sol");
  ExpectWriteError([&] { all.NewSolution(MakeSol("Bob", "20R"), "Alpha", 1); });
  EXPECT_EQ(ReadData("quimbo.sol"), before);
  EXPECT_EQ(Held(all, "Alpha", 1), "25 Ann");  // as the file holds it
  EXPECT_FALSE(all.Improved());
  Unblock();
  EXPECT_TRUE(all.NewSolution(MakeSol("Bob", "20R"), "Alpha", 1));
  EXPECT_EQ(Held(TGameDB(folders), "Alpha", 1), "20 Bob");
}

TEST_F(SharedFolder, aDeletionThatCannotBeSavedIsAnErrorAndDeletesNothing) {
  WriteData("quimbo.hof", "1 9 25 Alpha|Ann\r\n");
  TAllGames all(folders);
  BlockRewrite("quimbo.sol");
  ExpectWriteError([&] { all.DeleteSolution("Alpha", 1); });
  EXPECT_EQ(Held(all, "Alpha", 1), "25 Ann");
  EXPECT_EQ(all.Logs().Count(), 1);
  EXPECT_EQ(ReadData("quimbo.hof"), "1 9 25 Alpha|Ann\r\n");
  Unblock();
  EXPECT_TRUE(all.DeleteSolution("Alpha", 1));
  EXPECT_EQ(Held(TGameDB(folders), "Alpha", 1), "-");
  EXPECT_EQ(all.Logs().Count(), 0);
}

TEST_F(SharedFolder, aSolutionFileThatCannotBeReadIsNeverWrittenOver) {
  TAllGames all(folders);
  // Grown past any solution file, for instance by a disk fault: not read, so not rewritten.
  const std::string huge = folders.Data + "quimbo.sol";
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxSolutionFileBytes) + 1), 0);
  try {
    all.NewSolution(MakeSol("Bob", "20R"), "Alpha", 1);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errReadGame);
  }
  EXPECT_EQ(std::filesystem::file_size(huge), kMaxSolutionFileBytes + 1);
}

TEST_F(SharedFolder, twoProgramsStartedTogetherKeepEachOthersResults) {
  // Both read the files at start; each then saves what it found.
  TAllGames first(folders), second(folders);
  first.Add_Log(first.Find("Alpha"), "Ann", 1, 30, 25);
  second.Add_Log(second.Find("Alpha"), "Bob", 1, 40, 26);
  EXPECT_TRUE(first.NewSolution(MakeSol("Ann", "7R"), "Alpha", 2));
  EXPECT_TRUE(second.NewSolution(MakeSol("Bob", "8R"), "Beta", 1));
  // A deletion by one program does not come back with the other's next save.
  first.DeleteSolution("Alpha", 1);
  EXPECT_TRUE(second.NewSolution(MakeSol("Bob", "9R"), "Beta", 2));
  const TAllGames later(folders);
  EXPECT_EQ(Held(later, "Alpha", 1), "-");
  EXPECT_EQ(Held(later, "Alpha", 2), "7 Ann");
  EXPECT_EQ(Held(later, "Beta", 1), "8 Bob");
  EXPECT_EQ(Held(later, "Beta", 2), "9 Bob");
  EXPECT_EQ(Held(second, "Alpha", 1), "-");  // what the other saved is read with the next save
  TLogDB logs(folders);
  logs.Load();
  EXPECT_EQ(logs.Count(), 0);  // the deletion took the level's records along
  second.Add_Log(second.Find("Beta"), "Bob", 1, 10, 8);
  first.Add_Log(first.Find("Alpha"), "Ann", 2, 10, 7);
  logs.Load();
  EXPECT_EQ(logs.Count(), 2);
}

TEST_F(SharedFolder, programsSavingAtTheSameTimeLoseNoRecord) {
  constexpr int kPrograms = 3, kRecords = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int failures = 0;
      TLogDB logs(folders);
      logs.Load();
      for (int i = 0; i < kRecords; ++i) {
        TLog r;
        r.Player = "Player " + std::to_string(p);
        r.GameName = "Game " + std::to_string(i);
        r.Level = 1;
        r.Steps = 10;
        try {
          logs.Add(r);
        } catch (...) {
          ++failures;
        }
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  TLogDB logs(folders);
  logs.Load();
  EXPECT_EQ(logs.Count(), kPrograms * kRecords);
}

}  // namespace
}  // namespace qb
