// Any bytes in the solution file, an update file or the hall-of-fame file give a working
// catalogue: never a crash, a hang or an exception out of start-up, and whatever was taken in
// is consistent and reads back the same once written (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "records/qb_allgames.h"
#include "records_fixture.h"
#include "support/mutate.h"

namespace qb {
namespace {

using test::SolLine;

std::string Mutate(const std::string& s, std::mt19937& rng) {
  return test::Mutate(s, rng, 6, 30, "\r\n| *0123456789UDLRV");
}

bool CleanText(const std::string& name) {
  return name.find_first_of("|\r\n") == std::string::npos;
}

// Every stored solution and record as text, for comparing two start-ups.
std::vector<std::string> Contents(const TAllGames& all) {
  std::vector<std::string> out;
  for (int i = 1; i <= all.Count(); ++i) {
    const TGamInfo& g = all.Game(i);
    for (int level = 1; level <= MaxLev; ++level) {
      if (const TLevSol* s = g.Sol(level)) {
        out.push_back(g.GameName() + " " + std::to_string(level) + " " + s->Name() + " " +
                      std::to_string(s->Count()) + " " + s->MovesText());
      }
    }
  }
  for (int i = 1; i <= all.Logs().Count(); ++i) {
    const TLog& r = all.Logs().Log(i);
    out.push_back(std::to_string(r.Level) + " " + std::to_string(r.Seconds) + " " +
                  std::to_string(r.Steps) + " " + r.GameName + "|" + r.Player);
  }
  return out;
}

// The rules start-up promises: stored solutions are usable and every record stands on one.
void ExpectConsistent(const TAllGames& all) {
  for (int i = 1; i <= all.Count(); ++i) {
    const TGamInfo& g = all.Game(i);
    for (int level = 1; level <= MaxLev; ++level) {
      const TLevSol* s = g.Sol(level);
      if (s == nullptr) continue;
      EXPECT_LE(level, g.N_Lev());
      EXPECT_GE(s->Count(), 1);
      EXPECT_LE(s->Count(), MaxMoves);
      EXPECT_TRUE(CleanText(s->Name())) << s->Name();
    }
  }
  for (int i = 1; i <= all.Logs().Count(); ++i) {
    const TLog& r = all.Logs().Log(i);
    const TLevSol* best = all.Solution(r.GameName, r.Level);
    ASSERT_NE(best, nullptr) << r.GameName << " " << int{r.Level};
    EXPECT_GE(r.Steps, best->Count());
    EXPECT_TRUE(CleanText(r.Player) && CleanText(r.GameName));
  }
}

class Robustness : public test::RecordsFixture {
 protected:
  Robustness() {
    AddGameFile("Alpha", 3, 2);
    AddGameFile("Beta", 2, 1);
  }

  // Starts with these files, checks the result, writes it and starts again.
  void StartWith(const std::string& sol, const std::string& sox, const std::string& hof) {
    std::filesystem::remove_all(folders.Data);
    std::filesystem::create_directories(folders.Data);
    WriteData("quimbo.sol", sol);
    WriteData("quimbo.sox", sox);
    WriteData("quimbo.hof", hof);
    std::unique_ptr<TAllGames> first;
    ASSERT_NO_THROW(first = std::make_unique<TAllGames>(folders));
    ExpectConsistent(*first);
    ASSERT_TRUE(first->SaveSolutions());
    TAllGames second(folders);
    EXPECT_EQ(Contents(second), Contents(*first));
  }
};

TEST_F(Robustness, DamagedResultFiles) {
  const std::string sol = "Version 3.00\r\n" + SolLine(1, 2, "Ann", "Alpha", "3RU2L") +
                          SolLine(2, 2, "Bob", "Alpha", "12D") + SolLine(1, 1, "Cy", "Beta", "R") +
                          "1B 10006 Ann|Alpha|\r\n";
  const std::string sox = "Version 2.53\r\n" + SolLine(3, 2, "Di", "Alpha", "4U") +
                          SolLine(2, 2, "Eve", "Alpha", "12L") + SolLine(2, 1, "Di", "Beta", "2R");
  const std::string hof =
      "1 30 6 Alpha|Ann\r\n2 10 12 Alpha|Bob\r\n1 5 1 Beta|Cy\r\n"
      "3 1 4 ** Alpha|Di\r\n2 1 2 Beta|Di\r\n";
  std::mt19937 rng(2024);
  for (int i = 0; i < 400; ++i) {
    const int which = static_cast<int>(rng() % 4);
    StartWith(which == 0 || which == 3 ? Mutate(sol, rng) : sol,
              which == 1 || which == 3 ? Mutate(sox, rng) : sox,
              which == 2 || which == 3 ? Mutate(hof, rng) : hof);
    if (HasFatalFailure() || HasFailure()) break;
  }
}

TEST_F(Robustness, RandomBytes) {
  std::mt19937 rng(77);
  auto random = [&rng] {
    std::string text(rng() % 200, '\0');
    for (char& c : text) c = static_cast<char>(rng() % 256);
    return text;
  };
  for (int i = 0; i < 200; ++i) {
    StartWith(random(), random(), random());
    if (HasFatalFailure() || HasFailure()) break;
  }
}

}  // namespace
}  // namespace qb
