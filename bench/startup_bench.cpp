// Start-up on a large installation, up to the player list (catalogue, clean-up of the records,
// ranking, players), side by side with merely reading the bytes that start-up reads: the same
// files and the same ranges. Each iteration times both, in turns, so that a busy machine slows
// both alike; the figures are the medians of the iterations and the median of their ratios.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "installation.h"
#include "model/d_files.h"
#include "model/d_text.h"
#include "records/d_background.h"
#include "records/qb_allgames.h"

namespace {

using namespace qb;
namespace fs = std::filesystem;
using qb::bench::Installation;

Installation& Files(int games, int records) {
  static std::unique_ptr<Installation> installation;
  static int made = -1;
  if (made != games) {
    installation.reset();
    installation = std::make_unique<Installation>(games, records);
    made = games;
  }
  return *installation;
}

// What start-up reads, read and nothing more: both folders listed, the first block of every game
// file (until its third line ends), the solution and the hall-of-fame files whole.
std::size_t ReadStartUpBytes(const TFolders& folders) {
  std::size_t total = 0;
  char block[1024];
  for (const std::string& folder : {folders.Data, folders.Games}) {
    for (const auto& e : fs::directory_iterator(folder)) total += e.path().native().size();
  }
  for (const auto& e : fs::directory_iterator(folders.Games)) {
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    for (int ends = 0; ends < 3;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n <= 0) break;
      total += static_cast<std::size_t>(n);
      for (const char* p = block; ends < 3; ++p, ++ends) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(block + n - p)));
        if (p == nullptr) break;
      }
    }
    ::close(fd);
  }
  for (const char* name : {"quimbo.sol", "quimbo.hof"}) {
    const int fd = ::open((folders.Data + name).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    for (ssize_t n; (n = ::read(fd, text.data() + got, text.size() - got)) > 0;) {
      got += static_cast<std::size_t>(n);
    }
    total += got;
    ::close(fd);
  }
  return total;
}

// Start-up up to the player list; what it built is handed back, to be freed after the clock
// stopped (the program frees it only when it ends).
std::unique_ptr<TAllGames> StartUp(const TFolders& folders, bool secondThread) {
  BackgroundThreads() = secondThread;
  auto all = std::make_unique<TAllGames>(folders);
  std::vector<std::string> players;
  all->ListPlayers(players);
  benchmark::DoNotOptimize(players.data());
  BackgroundThreads() = true;
  return all;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Arguments: games (nine levels each, one solution a level) and player records. Each iteration
// reads the bytes, starts up with two threads and with one, in an order that turns.
void BM_StartUp(benchmark::State& state) {
  const int games = static_cast<int>(state.range(0));
  Installation& files = Files(games, static_cast<int>(state.range(1)));
  std::vector<double> read, two, one, ratio, ratioOne;
  int first = 0;
  for (auto _ : state) {
    double took[3] = {0, 0, 0};
    for (int turn = 0; turn < 3; ++turn) {
      const int what = (first + turn) % 3;
      const auto from = std::chrono::steady_clock::now();
      std::unique_ptr<TAllGames> built;
      if (what == 0) {
        benchmark::DoNotOptimize(ReadStartUpBytes(files.folders));
      } else {
        built = StartUp(files.folders, what == 1);
      }
      took[what] = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    }
    first = (first + 1) % 3;
    read.push_back(took[0]);
    two.push_back(took[1]);
    one.push_back(took[2]);
    ratio.push_back(took[1] / took[0]);
    ratioOne.push_back(took[2] / took[0]);
    state.SetIterationTime(took[1]);
  }
  state.counters["read_ms"] = Median(read) * 1e3;
  state.counters["startup_ms"] = Median(two) * 1e3;
  state.counters["ratio"] = Median(ratio);
  state.counters["1thread_ms"] = Median(one) * 1e3;
  state.counters["1thread_ratio"] = Median(ratioOne);
  state.counters["us_per_game"] = Median(two) * 1e6 / games;
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// Wall-clock time on all sides: start-up reads with a second thread.
BENCHMARK(BM_StartUp)
    ->Args({500, 20000})
    ->Args({5000, 200000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
