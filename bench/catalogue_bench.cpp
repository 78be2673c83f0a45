// Start-up of the games catalogue on a large installation, side by side with merely reading the
// bytes of the same files: the catalogue should cost a small multiple of the reading.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "records/qb_allgames.h"

namespace {

using namespace qb;

// kPlayers bounds only the solution holder names; record lines name their players by i % 2000
// instead.
constexpr int kGames = 500;
constexpr int kPlayers = 40;
constexpr int kRecords = 20000;

// 500 games of nine levels, a solution for every level, 20000 player records.
class Installation {
 public:
  // Any folder left by an earlier run is removed first, so every game file is freshly written.
  Installation() {
    root = std::filesystem::temp_directory_path() / "quimbo-catalogue-bench";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "qbg");
    folders.Program = root.string() + "/";
    folders.Data = folders.Program;
    folders.Games = folders.Program + "qbg/";
    // A fixed seed writes the same files on every run, so timings from different runs compare the
    // same data.
    std::mt19937 rng(3);
    TTextWriter sols;
    sols.WriteLine("Version 3.00");
    for (int g = 0; g < kGames; ++g) {
      TMapSet game;
      game.SetFolder(folders.Games);
      game.NewGame("Game " + std::to_string(g), "Maker", g % 5);
      for (int l = 1; l <= MaxLev; ++l) {
        TMap m;
        m.SetName("Level " + std::to_string(l));
        // 120 random cells go in rows 1 to 18 and columns 1 to 31; a later put can land on an
        // earlier one.
        for (int k = 0; k < 120; ++k) {
          m.Put(MakePos(1 + static_cast<int>(rng() % 18), 1 + static_cast<int>(rng() % 31)),
                static_cast<TCell>(1 + rng() % 4));
        }
        // Put after the random fill, so the hero overwrites whatever landed at (9, 9).
        m.Put(MakePos(9, 9), Hero);
        game.AddLevelCopy(m);
        TLevSol s;
        s.SetName("Player " + std::to_string(rng() % kPlayers));
        // Solutions get between 20 and 219 moves.
        const int moves = 20 + static_cast<int>(rng() % 200);
        for (int i = 0; i < moves; ++i) s.AddMove(static_cast<int>(rng() % 4));
        s.WriteSol(sols, game.GameName(), l, game.Stars());
      }
      // The game is saved only after all MaxLev levels have been added.
      game.SaveGame();
    }
    ReplaceFile(folders.Data + "quimbo.sol", sols.Text());
    TTextWriter hof;
    for (int i = 0; i < kRecords; ++i) {
      // Each line holds a level from 1 to 9, a value below 900, a value from 300 to 599, then the
      // game and, after a bar, the player; i % 2000 makes each of 2000 names recur 10 times over
      // 20000 lines.
      hof.WriteLine(std::to_string(1 + rng() % 9) + " " + std::to_string(rng() % 900) + " " +
                    std::to_string(300 + rng() % 300) + " Game " + std::to_string(rng() % kGames) +
                    "|Player " + std::to_string(i % 2000));
    }
    ReplaceFile(folders.Data + "quimbo.hof", hof.Text());
  }
  ~Installation() { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  TFolders folders;
};

// The files are written on the first call, before any timing loop starts, so neither benchmark
// times the set-up; the static removes them at exit.
Installation& Files() {
  static Installation installation;
  return installation;
}

void BM_ReadBytesOnly(benchmark::State& state) {
  Installation& files = Files();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(files.root / "qbg")) {
      // Each file is read fully; the count of readers not at their end feeds DoNotOptimize so the
      // reads are not dropped.
      total += TTextReader::FromFile(e.path().string(), kMaxGameFileBytes).Eof() ? 0 : 1;
    }
    total += TTextReader::FromFile(files.folders.Data + "quimbo.sol", kMaxSolutionFileBytes).Eof()
                 ? 0
                 : 1;
    total += TTextReader::FromFile(files.folders.Data + "quimbo.hof", kMaxRecordsFileBytes).Eof()
                 ? 0
                 : 1;
    benchmark::DoNotOptimize(total);
  }
}
// Wall-clock time on both sides: the catalogue reads with a second thread.
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogueStartUp(benchmark::State& state) {
  Installation& files = Files();
  for (auto _ : state) {
    // The whole catalogue start-up runs in this constructor, once per iteration; Count keeps its
    // result in use.
    TAllGames all(files.folders);
    benchmark::DoNotOptimize(all.Count());
  }
}
BENCHMARK(BM_CatalogueStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
