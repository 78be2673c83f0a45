// quimbo-cli improve: every level of a solution file searched again for a shorter solution; the
// shorter ones go to an update file, which the game merges at its next start (a strictly shorter
// solution always wins there).

#include <charconv>
#include <map>
#include <memory>
#include <ostream>
#include <utility>

#include "cli/cli_common.h"
#include "cli/cli_solve.h"
#include "games/qb_gaminfo.h"
#include "games/qb_mapset.h"
#include "model/d_files.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "solver/qb_solver.h"

namespace qb {

namespace {

// Defaults for the improve command: 10 seconds for each level, output to improved.sox, solutions
// held by "Solver". Each option replaces one of them.
struct TImproveOptions {
  double Seconds = 10;
  std::string Output = "improved.sox";
  std::string Holder = "Solver";
};

// Options are read as name and value pairs starting at args[3]. The answer is empty when all are
// good, else the message for Usage. A name left without a value fails, and a repeated option keeps
// its last value.
std::string ReadImproveOptions(const std::vector<std::string>& args, TImproveOptions& o) {
  for (std::size_t i = 3; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return args[i] + " needs a value";
    const std::string& value = args[i + 1];
    if (args[i] == "--seconds") {
      const auto* end = value.data() + value.size();
      const auto [p, ec] = std::from_chars(value.data(), end, o.Seconds);
      // The !(Seconds > 0) form also refuses NaN, which fails every comparison.
      if (ec != std::errc() || p != end || !(o.Seconds > 0) || o.Seconds > 1e6) {
        return "--seconds must be a positive number";
      }
    } else if (args[i] == "--output") {
      if (value.empty()) return "--output needs a file name";
      o.Output = value;
    } else if (args[i] == "--holder") {
      if (value.empty() || value.find('|') != std::string::npos) {
        return "--holder needs a name without '|'";
      }
      o.Holder = value;
    } else {
      return "unknown option " + args[i];
    }
  }
  return "";
}

// The shortest solution of each level the file holds, by game name and level.
using TBest = std::map<std::pair<std::string, int>, TLevSol>;

// Reads the whole solution file and keeps, for each game and level, the solution with the fewest
// steps; on a tie the one read first stays. Only an IoError is caught: it is reported and the
// answer is false.
bool ReadBest(const std::string& path, TBest& best, std::ostream& err) {
  try {
    TTextReader lines = TTextReader::FromFile(path, kMaxSolutionFileBytes);
    std::string line;
    bool verify = false;
    // Lines are numbered from 1, so only the very first line can be taken as the version line.
    for (int number = 1; lines.ReadLine(line); ++number) {
      if (number == 1 && line.compare(0, 7, "Version") == 0) {
        // Lines are read with verify only when the file's version is 2.53 or later.
        verify = SolutionFileVersion(line) >= 253;
        continue;
      }
      TLevSol sol(MaxMoves);
      std::string game;
      int level = 0, stars = 0;
      // Damaged lines and withdrawals have nothing to improve on.
      if (!sol.ReadSolLine(line, verify, game, level, stars) || sol.Count() == 0) continue;
      const auto key = std::make_pair(game, level);
      const auto it = best.find(key);
      if (it == best.end()) {
        best.emplace(key, std::move(sol));
      } else if (sol.Count() < it->second.Count()) {
        it->second = std::move(sol);
      }
    }
  } catch (const IoError& e) {
    err << "quimbo-cli: " << e.what() << '\n';
    return false;
  }
  return true;
}

}  // namespace

int ImproveSolutions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 3) return Usage(err, "improve needs SOLUTIONS and GAMEFOLDER");
  TImproveOptions o;
  const std::string wrong = ReadImproveOptions(args, o);
  if (!wrong.empty()) return Usage(err, wrong);
  TBest best;
  if (!ReadBest(args[1], best, err)) return 1;
  std::string folder = args[2];
  // The folder is joined directly to the game file name, so a '/' is added unless the folder is
  // empty or already ends in one.
  if (!folder.empty() && folder.back() != '/') folder += '/';

  // Every level is searched with the same limits: o.Seconds each and 1024 MB.
  TSolveLimits limits;
  limits.Anytime = true;
  limits.MaxSeconds = o.Seconds;
  limits.MaxMemoryMB = 1024;
  TTextWriter update;
  update.WriteLine(std::string("Version ") + kGameVersion);
  int improved = 0;
  // Keys sort by game name first, so the levels of one game come together. Each game is loaded
  // only once, and a failed load is stored as null so that it is not tried again.
  std::map<std::string, std::unique_ptr<TMapSet>> games;  // none for a game that failed to load
  for (const auto& [key, stored] : best) {
    const auto& [name, level] = key;
    if (games.find(name) == games.end()) {
      auto game = std::make_unique<TMapSet>();
      if (!Load(*game, folder + GameFileName(name, ".qbg"), err)) game.reset();
      games[name] = std::move(game);
    }
    const TMapSet* game = games[name].get();
    // The start of the report line is written before the outcome, so each level gets one line.
    out << name << ", " << level << ", " << stored.Count() << " steps: ";
    if (game == nullptr) {
      out << "no game file\n";
      continue;
    }
    if (level < 1 || level > game->N_Lev()) {
      out << "no such level in the game folder\n";
      continue;
    }
    TSolveResult r;
    try {
      r = Solve(*game->Map(level), limits);
    } catch (const InternalError& e) {
      // The half-written report line is ended before the command stops with 4, and no update file
      // is written.
      out << '\n';
      err << "quimbo-cli: internal error: " << e.what() << " (" << e.Unit() << ")\n";
      return 4;
    }
    // An equal length does not count; only a solved result with strictly fewer steps goes to the
    // update file.
    const bool shorter = r.Outcome == TSolveOutcome::Solved && r.Solution.Count() < stored.Count();
    if (shorter) {
      ++improved;
      r.Solution.SetName(o.Holder);
      r.Solution.WriteSol(update, name, level, game->Stars());
      out << "improved to " << r.Solution.Count() << (r.Optimal ? ", optimal\n" : "\n");
    } else if (r.Optimal) {
      out << "already the shortest\n";
    } else if (r.Outcome == TSolveOutcome::Unsolvable) {
      out << "the level is unsolvable, the stored solution does not win\n";
    } else {
      out << "no shorter solution found in " << o.Seconds << " s\n";
    }
  }
  // With nothing improved no file is written, and an existing output file is left as it was.
  if (improved > 0) {
    try {
      ReplaceFile(o.Output, update.Text());
    } catch (const IoError& e) {
      err << "quimbo-cli: " << e.what() << '\n';
      return 1;
    }
  }
  // For example: "2 of 5 solutions improved, written to improved.sox".
  out << improved << " of " << best.size() << " solutions improved";
  out << (improved > 0 ? ", written to " + o.Output : std::string()) << '\n';
  return 0;
}

}  // namespace qb
