// Any bytes given to the readers give a result or one of the program's errors: never a crash,
// a hang or undefined behaviour (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <random>

#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "support/games.h"
#include "support/mutate.h"

namespace qb {
namespace {

// Returns true when the reader ended with a result or one of the program's own errors.
template <typename Read>
bool Survives(Read read) {
  try {
    read();
  } catch (const Error&) {
  } catch (const IoError&) {
  } catch (const Abort&) {
  }
  return true;
}

std::string Mutate(const std::string& s, std::mt19937& rng) {
  return test::Mutate(s, rng, 8, 40, "\r\n|*+ 0123456789END");
}

TEST(Robustness, DamagedGameFiles) {
  TMapSet g;
  test::MakeGame(g, "Seed", 4);
  const std::string good = g.GameText();
  std::mt19937 rng(12345);
  int loaded = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = Mutate(good, rng);
    for (bool verify : {false, true}) {
      TTextReader in(text);
      TMapSet back;
      bool ok = false;
      EXPECT_TRUE(Survives([&] {
        back.LoadGameText(in, verify, false);
        ok = true;
      }));
      if (ok) {
        ++loaded;
        EXPECT_LE(back.N_Lev(), MaxLev);
        // Whatever loaded can be written again.
        EXPECT_FALSE(back.GameText().empty());
      }
    }
  }
  EXPECT_GT(loaded, 0);
}

TEST(Robustness, RandomBytes) {
  std::mt19937 rng(99);
  for (int i = 0; i < 2000; ++i) {
    std::string text(rng() % 300, '\0');
    for (char& c : text) c = static_cast<char>(rng() % 256);
    TTextReader game_in(text);
    TMapSet g;
    EXPECT_TRUE(Survives([&] { g.LoadGameText(game_in, true, false); }));
    TTextReader level_in(text);
    TMap m;
    EXPECT_TRUE(Survives([&] { m.ReadLevel(level_in, true); }));
    TTextReader sol_in(text);
    TLevSol s;
    std::string name;
    int level = 0, stars = 0;
    EXPECT_TRUE(Survives([&] {
      while (!sol_in.Eof()) s.ReadSol(sol_in, true, name, level, stars);
    }));
    EXPECT_LE(s.Count(), s.Capacity());
  }
}

TEST(Robustness, DamagedSolutionLines) {
  const std::string good = "2B 3 Ann|Alpha|2RU 37108\r\n9D 12 Bo|Beta|12L 0\r\n";
  std::mt19937 rng(7);
  for (int i = 0; i < 5000; ++i) {
    TTextReader in(Mutate(good, rng));
    TLevSol s;
    std::string text;
    int level = 0, stars = 0;
    EXPECT_TRUE(Survives([&] {
      while (!in.Eof()) s.ReadSol(in, true, text, level, stars);
    }));
    EXPECT_LE(s.Count(), s.Capacity());
  }
}

}  // namespace
}  // namespace qb
