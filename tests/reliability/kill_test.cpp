// A program killed at any moment of its saves leaves every file as it was before the save or as
// the save made it, never a mixture or a part: a child saves every rewritten file in a loop and
// is killed (SIGKILL) at random moments, a few hundred times.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "model/d_files.h"
#include "write_world.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kGone = "(no file)";

// The program of one player on a copy of the folders.
struct TProgram {
  explicit TProgram(const TFolders& f) : Folders(f), All(f), Game(f) {
    Game.SetPlayer("Ann");
    Game.Load_Levels("Corridors", true);
    Game.Set_Level(3);
    Game.Move_Hero(Right, 1);
  }
  TFolders Folders;
  TAllGames All;
  TGame Game;
};

// The saves of round `i`, each file's save once, in turn; `after` is told after each save. Even
// and odd rounds undo each other, so the files go back and forth between few contents.
void SaveRound(TProgram& p, int i, const std::function<void()>& after) {
  const bool even = i % 2 == 0;
  if (even) {
    p.All.NewSolution(test::TWriteWorld::Line("Cy", "2R"), "Corridors", 1);
  } else {
    p.All.DeleteSolution("Corridors", 1);
  }
  after();
  if (even) {
    p.All.Add_Log(p.All.Find("Corridors"), "Dee", 2, 9, 4);
  } else {
    p.All.DeletePlayer("Dee");
  }
  after();
  p.All.ExportGameSolutions("Corridors");
  after();
  TMapSet g;
  g.SetFolder(p.Folders.Games);
  g.LoadGame("Extra", true, false);
  g.SetAuthor(even ? "Even" : "Odd");
  g.SaveGame();
  after();
  TLevSol moves;
  if (even) {
    p.Game.Save_Progress();
  } else {
    p.Game.Find_Saved(moves, 9);
  }
  after();
  TIniFile ini = TIniFile::Load(p.Folders.Data + "quimbo.ini");
  ini.WriteBool("Main", "Even", even);
  ini.Save();
  after();
  std::ostringstream out, err;
  RunCli({"improve", p.Folders.Data + "slow.sol", p.Folders.Games, "--output",
          p.Folders.Data + "better.sox", "--holder", even ? "Even" : "Odd"},
         out, err);
  after();
}

TFolders FoldersUnder(const std::string& root) {
  TFolders f;
  f.Program = root + "prog/";
  f.Data = root + "data/";
  f.Games = root + "games/";
  return f;
}

// Every content each file may have while the rounds run (kGone when it may be missing).
using TValid = std::map<std::string, std::set<std::string>>;

TValid ValidContents(const std::vector<std::map<std::string, std::string>>& snapshots) {
  TValid valid;
  for (const auto& now : snapshots) {
    for (const auto& [name, bytes] : now) valid[name].insert(bytes);
  }
  for (const auto& now : snapshots) {
    for (auto& [name, seen] : valid) {
      if (now.count(name) == 0) seen.insert(kGone);
    }
  }
  return valid;
}

// A folder of its own for the runs: in memory where the system has one, since a killed program
// (unlike a power cut) loses nothing the system has taken, and saves there take microseconds,
// so that the kills fall on every step of them.
fs::path RunsFolder(const std::string& beside) {
  std::random_device rd;
  const std::string name = "quimbo-kills-" + std::to_string(rd());
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) return fs::path("/dev/shm") / name;
  return fs::path(beside).parent_path().string() + "-" + name;
}

TEST(KilledWhileSaving, everyFileIsTheOldOrTheNewOne) {
  test::TWriteWorld start;
  // An improvable solution that no round rewrites, for the update file.
  test::WriteAll(start.Folders.Data + "slow.sol", test::ReadAll(start.Folders.Data + "quimbo.sol"));
  const fs::path base = RunsFolder(start.Root());
  fs::create_directories(base);

  // What the rounds make when nobody kills them, and how long one takes.
  std::vector<std::map<std::string, std::string>> states;
  const std::string model = (base / "model").string() + "/";
  fs::copy(start.Root(), model, fs::copy_options::recursive);
  states.push_back(test::Snapshot(model));
  Clock::duration round{};
  {
    TProgram p(FoldersUnder(model));
    states.push_back(test::Snapshot(model));
    for (int i = 0; i < 6; ++i) SaveRound(p, i, [&] { states.push_back(test::Snapshot(model)); });
    const auto began = Clock::now();
    for (int i = 6; i < 10; ++i) SaveRound(p, i, [] {});
    round = (Clock::now() - began) / 4;
  }
  const TValid valid = ValidContents(states);
  std::cout << "one round of saves: "
            << std::chrono::duration_cast<std::chrono::microseconds>(round).count() << " us\n";

  constexpr int kKills = 300;
  std::mt19937 rng(18);
  std::uniform_int_distribution<long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(3 * round).count());
  int changed = 0;  // kills after the first save
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const std::string root = (base / std::to_string(kill)).string() + "/";
    fs::copy(start.Root(), root, fs::copy_options::recursive);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      try {
        TProgram p(FoldersUnder(root));
        if (::write(ready[1], "r", 1) != 1) ::_exit(3);
        for (int i = 0;; ++i) SaveRound(p, i, [] {});
      } catch (...) {
        ::_exit(2);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program ended by itself: " << status;
    // What the killed program left beside the files goes at the next start.
    RemoveLeftoverTemporaries(FoldersUnder(root).Data);
    RemoveLeftoverTemporaries(FoldersUnder(root).Games);
    const auto now = test::Snapshot(root);
    if (now != states.front()) ++changed;
    for (const auto& [name, bytes] : now) {
      const auto known = valid.find(name);
      ASSERT_NE(known, valid.end()) << "left behind: " << name;
      EXPECT_EQ(known->second.count(bytes), 1u) << name << " is neither old nor new: " << bytes;
    }
    for (const auto& [name, seen] : valid) {
      if (now.count(name) == 0) {
        EXPECT_EQ(seen.count(kGone), 1u) << name << " is gone";
      }
    }
    fs::remove_all(root);
  }
  std::cout << changed << " of " << kKills << " kills came after a save\n";
  fs::remove_all(base);
}

}  // namespace
}  // namespace qb
