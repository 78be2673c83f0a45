// Speed of the engine: one step with all it sets off, a long replay, loading a full game.

#include <benchmark/benchmark.h>

#include <random>

#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "model/qb_levelsession.h"

namespace {

using namespace qb;

// A dense random board: a third objects, the rest grass, food and space, walls around.
void RandomBoard(TMap& m, std::mt19937& rng) {
  static const TCell kinds[] = {Empty, Empty, Grass, Grass, Food,  Stone,
                                Stone, Box3,  Bomb,  Wall,  Empty, Grass};
  m.Clear();
  for (int r = 1; r <= MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) {
      const bool edge = r == 1 || r == MapRows || c == 1 || c == MapCols;
      m.Put(MakePos(r, c), edge ? Wall : kinds[rng() % std::size(kinds)]);
    }
  }
  m.Put(MakePos(9, 16), Hero);
  m.Put(MakePos(17, 30), Food);
}

// Accepted steps only: refused ones cost nothing worth measuring.
void BM_Step(benchmark::State& state) {
  std::mt19937 rng(1);
  TActiveMap board;
  std::int64_t accepted = 0;
  RandomBoard(board, rng);
  for (auto _ : state) {
    if (!board.Step(static_cast<int>(rng() % 4))) continue;
    ++accepted;
    if (board.Get(board.HeroPos()) == Loser || board.N_Food() == 0) {
      state.PauseTiming();
      RandomBoard(board, rng);
      state.ResumeTiming();
    }
  }
  state.counters["accepted"] = static_cast<double>(accepted);
}
BENCHMARK(BM_Step);

void BM_Replay4096(benchmark::State& state) {
  TLevelSession s;
  s.Start().Put(MakePos(1, 1), Hero);
  s.Start().Put(MakePos(18, 31), Food);
  TLevSol sol;
  for (int i = 0; i < MaxMoves; ++i) sol.AddMove(i % 60 < 30 ? Right : Left);
  for (auto _ : state) {
    s.Replay(&sol);
    benchmark::DoNotOptimize(s.Steps());
  }
}
BENCHMARK(BM_Replay4096)->Unit(benchmark::kMicrosecond);

void BM_LoadNineLevelGame(benchmark::State& state) {
  std::mt19937 rng(2);
  TMapSet g;
  g.NewGame("Bench", "Nobody", 3);
  for (int i = 0; i < MaxLev; ++i) {
    TMap m;
    RandomBoard(m, rng);
    g.AddLevelCopy(m);
  }
  const std::string text = g.GameText();
  for (auto _ : state) {
    TTextReader in(text);
    TMapSet back;
    back.LoadGameText(in, true, false);
    benchmark::DoNotOptimize(back.N_Lev());
  }
}
BENCHMARK(BM_LoadNineLevelGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
