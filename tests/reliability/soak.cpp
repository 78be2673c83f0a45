// A long run in one process: every shipped solution replayed on its level, and the catalogue
// started and saved, round after round. Memory must not grow and no file may change but those
// the saves write (and those with the same bytes).
//   quimbo-soak SHIPPEDGAMES SHIPPEDSOLUTIONS [ROUNDS]
// ROUNDS defaults to QUIMBO_SOAK_ROUNDS, else 100. Exit 0 when all holds, 1 otherwise.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "games/qb_mapset.h"
#include "model/d_files.h"
#include "model/d_text.h"
#include "model/qb_levelsession.h"
#include "records/qb_allgames.h"

#if defined(__SANITIZE_ADDRESS__)
// A small quarantine: freed memory is handed back soon, so growth is growth.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=1";
}
#endif

namespace {

namespace fs = std::filesystem;

// The program's resident memory now, from /proc/self/statm.
long ResidentKb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file() || e.path().filename() == qb::kLockFile) continue;
    files[fs::relative(e.path(), folder).string()] =
        qb::ReadWholeFile(e.path().string(), 64u << 20);
  }
  return files;
}

struct TShipped {
  std::string Game;
  int Level = 0;
  std::string Line;
};

std::vector<TShipped> ShippedSolutions(const std::string& path) {
  std::vector<TShipped> out;
  qb::TTextReader in = qb::TTextReader::FromFile(path, qb::kMaxSolutionFileBytes);
  std::string line;
  while (in.ReadLine(line)) {
    qb::TLevSol sol(qb::MaxMoves);
    TShipped s;
    int stars = 0;
    if (sol.ReadSolLine(line, true, s.Game, s.Level, stars)) {
      s.Line = line;
      out.push_back(s);
    }
  }
  return out;
}

// Loads each game and replays every shipped solution on its level; the number that won.
int ReplayAll(const std::string& games, const std::vector<TShipped>& solutions) {
  std::map<std::string, std::unique_ptr<qb::TMapSet>> loaded;
  int won = 0;
  for (const TShipped& s : solutions) {
    auto& game = loaded[s.Game];
    if (!game) {
      game = std::make_unique<qb::TMapSet>();
      game->LoadGameFile(games + qb::GameFileName(s.Game, ".qbg"), true, false);
    }
    qb::TLevSol sol(qb::MaxMoves);
    std::string name;
    int level = 0, stars = 0;
    sol.ReadSolLine(s.Line, true, name, level, stars);
    qb::TLevelSession session(*game->Map(level));
    session.SetStatus(qb::gsReady, true);
    session.Replay(&sol);
    if (session.IsWon() && session.Steps() == sol.Count()) ++won;
  }
  return won;
}

// Starts the catalogue and saves what it holds: the solution file, the hall of fame and an
// export of the first game's solutions.
void LoadAndSave(const qb::TFolders& folders) {
  qb::TAllGames all(folders);
  all.ChangeSolutions([] { return true; });
  all.DeletePlayer("Nobody");
  if (all.Count() > 0) all.ExportGameSolutions(all.Game(1).GameName());
}

int Run(const std::string& shipped, const std::string& solutionsPath, int rounds) {
  const std::vector<TShipped> solutions = ShippedSolutions(solutionsPath);
  if (solutions.empty()) {
    std::cerr << "no shipped solutions in " << solutionsPath << '\n';
    return 1;
  }
  std::random_device rd;
  const fs::path root = fs::temp_directory_path() / ("quimbo-soak-" + std::to_string(rd()));
  qb::TFolders folders;
  folders.Data = (root / "data").string() + "/";
  folders.Games = (root / "games").string() + "/";
  folders.Program = folders.Data;
  folders.Shipped = shipped;
  fs::create_directories(folders.Data);
  fs::create_directories(folders.Games);
  // The player's files at the first start: the shipped solutions as an update file, and a record
  // of each solution.
  fs::copy_file(solutionsPath, folders.Data + "qb_start.sox");
  qb::TTextWriter hof;
  for (const TShipped& s : solutions) {
    hof.WriteLine(std::to_string(s.Level) + " 60 " + s.Line.substr(3, s.Line.find(' ', 3) - 3) +
                  " " + s.Game + "|Soak");
  }
  qb::ReplaceFile(folders.Data + "quimbo.hof", hof.Text());
  const auto shippedBefore = Snapshot(shipped);

  std::vector<long> resident;
  std::map<std::string, std::string> firstFiles;
  int failures = 0;
  for (int round = 0; round < rounds; ++round) {
    const int won = ReplayAll(shipped, solutions);
    if (won != static_cast<int>(solutions.size())) {
      std::cerr << "round " << round << ": " << won << " of " << solutions.size() << " won\n";
      ++failures;
    }
    LoadAndSave(folders);
    if (round == 0) {
      firstFiles = Snapshot(folders.Data);
    } else if (round == rounds - 1 && Snapshot(folders.Data) != firstFiles) {
      std::cerr << "the data folder changed after the first round\n";
      ++failures;
    }
    resident.push_back(ResidentKb());
  }
  if (Snapshot(shipped) != shippedBefore) {
    std::cerr << "the shipped games changed\n";
    ++failures;
  }
  if (Snapshot(folders.Games).size() != 0) {
    std::cerr << "files appeared in the player's game folder\n";
    ++failures;
  }
  fs::remove_all(root);

  // The peaks of the first and the last hundred rounds (a tenth of a shorter run).
  const std::size_t window =
      std::max<std::size_t>(1, std::min<std::size_t>(100, resident.size() / 10));
  const long first = *std::max_element(resident.begin(), resident.begin() + window);
  const long last = *std::max_element(resident.end() - window, resident.end());
  const double growth = 100.0 * (last - first) / first;
  std::cout << rounds << " rounds of " << solutions.size() << " replays and a catalogue saved: "
            << "peak resident " << first << " kB in the first " << window << ", " << last
            << " kB in the last " << window << " (" << growth << " %)\n";
  if (growth > 5.0) {
    std::cerr << "memory grew by " << growth << " %\n";
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: quimbo-soak SHIPPEDGAMES SHIPPEDSOLUTIONS [ROUNDS]\n";
    return 2;
  }
  const char* env = std::getenv("QUIMBO_SOAK_ROUNDS");
  const int rounds = argc == 4 ? std::atoi(argv[3]) : (env != nullptr ? std::atoi(env) : 100);
  if (rounds < 1) {
    std::cerr << "ROUNDS must be a positive number\n";
    return 2;
  }
  std::string shipped = argv[1];
  if (shipped.back() != '/') shipped += '/';
  try {
    return Run(shipped, argv[2], rounds);
  } catch (const std::exception& e) {
    std::cerr << "quimbo-soak: " << e.what() << '\n';
    return 1;
  }
}
