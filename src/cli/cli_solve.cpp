/*
 * Runs the solve command. It reads GAME.qbg, LEVEL and the options into TSolveLimits, loads the
 * game as the game does, and runs Solve on that one level. It prints the solution either as moves
 * and steps or as a held solution line, then says whether it is optimal; when the solver stopped
 * at a limit it adds which limit. With --stats the search figures go to err, so out keeps only the
 * answer.
 */
#include "cli/cli_solve.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "cli/cli_common.h"
#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "solver/qb_solver.h"

namespace qb {

namespace {

constexpr std::size_t kDefaultMemoryMB = 1024;

// Only a number filling the whole text counts, so "12x", " 12" and "" all fail.
template <typename T>
bool ParseValue(const std::string& text, T& value) {
  const auto* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

struct TSolveOptions {
  TSolveLimits Limits;
  std::string Holder;  // empty: moves and steps; else a solution line held by this name
  bool Stats = false;
};

// Reads the options after GAME.qbg and LEVEL; an empty answer, else what is wrong.
std::string ReadOptions(const std::vector<std::string>& args, TSolveOptions& o) {
  // The default is set before the loop so that a later --max-memory replaces it.
  o.Limits.MaxMemoryMB = kDefaultMemoryMB;
  // --stats is the one option without a value; every other name takes the next argument through
  // ++i, so the loop may step by one or by two.
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--stats") {
      o.Stats = true;
      continue;
    }
    if (i + 1 >= args.size()) return name + " needs a value";
    const std::string& value = args[++i];
    if (name == "--max-states") {
      if (!ParseValue(value, o.Limits.MaxStates) || o.Limits.MaxStates == 0) {
        return "--max-states must be a positive number";
      }
    } else if (name == "--max-steps") {
      if (!ParseValue(value, o.Limits.MaxSteps) || o.Limits.MaxSteps < 1 ||
          o.Limits.MaxSteps > MaxMoves) {
        return "--max-steps must be 1 to " + std::to_string(MaxMoves);
      }
    } else if (name == "--max-memory") {
      if (!ParseValue(value, o.Limits.MaxMemoryMB) || o.Limits.MaxMemoryMB == 0 ||
          o.Limits.MaxMemoryMB > (std::size_t{1} << 20)) {
        return "--max-memory must be 1 to 1048576 (megabytes)";
      }
    } else if (name == "--max-seconds" || name == "--anytime") {
      double seconds = 0;
      if (!ParseValue(value, seconds) || !(seconds > 0) || seconds > 1e6) {
        return name + " must be a positive number of seconds";
      }
      o.Limits.MaxSeconds = seconds;
      o.Limits.Anytime = o.Limits.Anytime || name == "--anytime";
    } else if (name == "--holder") {
      if (value.empty() || value.find('|') != std::string::npos) {
        return "--holder needs a name without '|'";
      }
      o.Holder = value;
    } else {
      return "unknown option " + name;
    }
  }
  return "";
}

// %g keeps short numbers short: 0.2 prints as "0.2" and 10 as "10".
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

// "gave up: memory limit of 1024 MB reached; every solution has at least 37 steps"
void PrintGaveUp(const TSolveResult& r, const TSolveLimits& limits, std::ostream& out) {
  // The default case prints the step limit for any limit other than boards, memory and time.
  out << "gave up: " << LimitName(r.Limit) << " of ";
  switch (r.Limit) {
    case TSolveLimit::States:
      out << limits.MaxStates << " boards";
      break;
    case TSolveLimit::Memory:
      out << limits.MaxMemoryMB << " MB";
      break;
    case TSolveLimit::Time:
      out << Seconds(limits.MaxSeconds) << " seconds";
      break;
    default:
      out << limits.MaxSteps << " steps";
      break;
  }
  out << " reached";
  // A bound of 0 means none is known, so the clause is left out.
  if (r.LowerBound > 0) out << "; every solution has at least " << r.LowerBound << " steps";
  out << '\n';
}

// "boards stored: 1000 (120 layouts of 19 bytes), expanded: ..., peak memory: 1 MB (25 bytes a
// board), seconds: 0.2": the bytes a board are all the search's memory over its boards.
void PrintStats(const TSolveResult& r, std::ostream& err) {
  // Both ratios fall back to 0 when their divisor is 0, so an instant or empty search does not
  // divide by zero.
  const double perSecond = r.Seconds > 0 ? static_cast<double>(r.Expanded) / r.Seconds : 0;
  const double perBoard = r.States > 0 ? static_cast<double>(r.PeakBytes) / r.States : 0;
  char bytes[32];
  std::snprintf(bytes, sizeof bytes, "%.1f", perBoard);
  // Megabytes are rounded up: 1 byte shows as 1 MB, and 1048577 bytes as 2 MB.
  err << "boards stored: " << r.States << " (" << r.Layouts << " layouts of " << r.BoardBytes
      << " bytes), expanded: " << r.Expanded << " (" << static_cast<std::size_t>(perSecond)
      << " a second), peak memory: " << (r.PeakBytes + (1 << 20) - 1) / (1 << 20) << " MB ("
      << bytes << " bytes a board), seconds: " << Seconds(r.Seconds) << '\n';
}

}  // namespace

int SolveLevel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 3) return Usage(err, "solve needs GAME.qbg and LEVEL");
  int level = 0;
  // The level text is checked before the options, so a bad LEVEL is the error reported first.
  if (!ParseLevel(args[2], level)) return Usage(err, "LEVEL must be a number");
  TSolveOptions o;
  const std::string wrong = ReadOptions(args, o);
  if (!wrong.empty()) return Usage(err, wrong);
  TMapSet game;
  if (!Load(game, args[1], err)) return 1;
  // The range can only be tested after loading, because N_Lev comes from the game.
  if (level < 1 || level > game.N_Lev()) return Usage(err, "no such level in " + args[1]);

  TSolveResult r;
  try {
    r = Solve(*game.Map(level), o.Limits);
  } catch (const InternalError& e) {
    err << "quimbo-cli: internal error: " << e.what() << " (" << e.Unit() << ")\n";
    return 4;
  }
  if (o.Stats) PrintStats(r, err);
  if (r.Outcome == TSolveOutcome::Unsolvable) {
    out << "unsolvable\n";
    return 1;
  }
  if (r.Outcome == TSolveOutcome::Solved) {
    if (!o.Holder.empty()) {
      r.Solution.SetName(o.Holder);
      TTextWriter text;
      r.Solution.WriteSol(text, game.GameName(), level, game.Stars());
      // WriteSol writes one line; its last two characters are dropped and replaced by '\n'.
      out << text.Text().substr(0, text.Text().size() - 2) << '\n';  // the file's CR LF is ours
    } else {
      out << "moves: " << r.Solution.MovesText() << '\n';
      out << "steps: " << r.Solution.Count() << '\n';
    }
    out << (r.Optimal ? "optimal" : "not proven optimal") << '\n';
    // A solution that is not proven optimal falls through to PrintGaveUp and exit 3, after it has
    // been printed.
    if (r.Optimal) return 0;
  }
  PrintGaveUp(r, o.Limits, out);
  return 3;
}

}  // namespace qb
