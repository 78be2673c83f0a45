#pragma once
// A large installation for the start-up benchmarks: games of nine levels, a solution for every
// level, and player records that the solutions support.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "records/qb_allgames.h"

namespace qb::bench {

namespace fs = std::filesystem;

constexpr int kPlayers = 2000;
constexpr int kHolders = 40;

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Games of nine levels, a solution for every level, player records that the solutions support
// (so that start-up reads them as any start after the first does).
class Installation {
 public:
  // In a fresh temporary folder, removed with the installation.
  Installation(int games, int records)
      : Installation(fs::temp_directory_path() / ("quimbo-startup-bench-" + std::to_string(games) +
                                                  "-" + std::to_string(::getpid())),
                     games, records, true) {}
  // In the given folder, left there when `removed` is false.
  Installation(const fs::path& folder, int games, int records, bool removed)
      : root(folder), FRemoved(removed) {
    fs::remove_all(root);
    fs::create_directories(root / "qbg");
    folders.Program = root.string() + "/";
    folders.Data = folders.Program;
    folders.Games = folders.Program + "qbg/";
    std::mt19937 rng(3);
    TTextWriter sols;
    sols.WriteLine("Version 3.00");
    std::vector<int> steps;  // of each game's levels, in turn
    for (int g = 0; g < games; ++g) {
      TMapSet game;
      game.NewGame("Game " + std::to_string(g), "Maker", g % 5);
      for (int l = 1; l <= MaxLev; ++l) {
        TMap m;
        m.SetName("Level " + std::to_string(l));
        for (int k = 0; k < 120; ++k) {
          m.Put(MakePos(1 + static_cast<int>(rng() % 18), 1 + static_cast<int>(rng() % 31)),
                static_cast<TCell>(1 + rng() % 4));
        }
        m.Put(MakePos(9, 9), Hero);
        game.AddLevelCopy(m);
        TLevSol s;
        s.SetName("Player " + std::to_string(rng() % kHolders));
        const int moves = 20 + static_cast<int>(rng() % 200);
        for (int i = 0; i < moves; ++i) s.AddMove(static_cast<int>(rng() % 4));
        s.WriteSol(sols, game.GameName(), l, game.Stars());
        steps.push_back(s.Count());
      }
      WriteFile(folders.Games + GameFileName(game.GameName(), ".qbg"), game.GameText());
    }
    WriteFile(folders.Data + "quimbo.sol", sols.Text());
    TTextWriter hof;
    for (int i = 0; i < records; ++i) {
      const int g = static_cast<int>(rng() % static_cast<unsigned>(games));
      const int l = 1 + static_cast<int>(rng() % MaxLev);
      hof.WriteLine(std::to_string(l) + " " + std::to_string(rng() % 900) + " " +
                    std::to_string(steps[static_cast<std::size_t>(g * MaxLev + l - 1)] +
                                   static_cast<int>(rng() % 50)) +
                    " Game " + std::to_string(g) + "|Player " + std::to_string(i % kPlayers));
    }
    WriteFile(folders.Data + "quimbo.hof", hof.Text());
    // The first start sorts out duplicate keys; the ones measured find nothing to change.
    TAllGames warm(folders);
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  ~Installation() {
    if (FRemoved) fs::remove_all(root);
  }

  fs::path root;
  TFolders folders;

 private:
  bool FRemoved;
};

}  // namespace qb::bench
