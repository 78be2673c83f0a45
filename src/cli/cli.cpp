/*
 * Runs the quimbo-cli commands. RunCli wraps RunCommand so that any exception ends as a message on
 * err and status 1. RunCommand sends the first argument to one of Show, CheckGames, Play,
 * VerifySolutions and BuildGame, or to SolveLevel and ImproveSolutions. Each handler checks its
 * argument count first, and loads game files through Load, which prints the reason a load failed.
 * Handlers return 0 on success, 1 when a file fails and 2, by way of Usage, for a usage error.
 * VerifySolutions reads a solution file one line at a time and fetches each named game once
 * through a TGameShelf.
 */
#include "cli/cli.h"

#include <charconv>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <ostream>

#include "cli/cli_common.h"
#include "cli/cli_solve.h"
#include "cli/level_source.h"
#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "model/qb_levelsession.h"

namespace qb {

namespace {

// Usage prints this text after its reason, and RunCommand prints it alone for --help.
constexpr const char* kUsage =
    "Usage: quimbo-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  show GAME.qbg LEVEL         print the stored board of a level\n"
    "  check GAME.qbg...           load each game with verification and tell, level by level,\n"
    "                              whether it is playable\n"
    "  play GAME.qbg LEVEL MOVES   replay run-length MOVES (for example 3RUL) on a level and\n"
    "                              print the final board, status, steps, food left and moves\n"
    "  solve GAME.qbg LEVEL [--max-memory MB] [--max-states N] [--max-steps N]\n"
    "        [--max-seconds S] [--anytime S] [--holder NAME] [--stats]\n"
    "                              search the level's shortest solution and print its moves,\n"
    "                              steps and \"optimal\" (with --holder: a solution line held by\n"
    "                              NAME, then \"optimal\"); \"unsolvable\" when no board the hero\n"
    "                              can reach is won; \"gave up\" and the limit reached (memory,\n"
    "                              default 1024 MB; boards; steps, default 4096; seconds). With\n"
    "                              --anytime a first solution comes fast and shorter ones follow\n"
    "                              for S seconds; the last is marked \"optimal\" when proven,\n"
    "                              else \"not proven optimal\"\n"
    "  improve SOLUTIONS GAMEFOLDER [--seconds S] [--output FILE] [--holder NAME]\n"
    "                              try to beat every solution of a solution file on its level of\n"
    "                              the game file in GAMEFOLDER, S seconds a level (default 10),\n"
    "                              and write the shorter ones held by NAME (default Solver) to\n"
    "                              the update file FILE (default improved.sox)\n"
    "  verify SOLUTIONS GAMEFOLDER replay every solution of a solution file (quimbo.sol, *.sox)\n"
    "                              on its level of the game file in GAMEFOLDER and print one\n"
    "                              line each: game, level, steps, won or NOT WON; fails when\n"
    "                              any does not win, is damaged or has no game or level\n"
    "  build SOURCE GAMEFOLDER     write the game file of a level source (tools/levels) into\n"
    "                              GAMEFOLDER; fails when a level is not playable\n"
    "  --help                      show this text\n"
    "\n"
    "Boards use one character per cell: blank empty, - grass, # wall, * stone, + food,\n"
    "1 2 = boxes with one, two and three hits left, ! bomb, H hero, X dead hero.\n"
    "Exit status: 0 success, 1 a file failed (solve: unsolvable), 2 a usage error, 3 solve gave\n"
    "up before it was sure, 4 an internal error.\n";

// The cell value is the index into letters, so cell 0 prints as a blank and cell 2 as '#'. Any
// value above Loser prints as '?' instead of reading past the table.
char DumpLetter(TCell c) {
  static const char letters[] = " -#*+12=!HX";
  return c <= Loser ? letters[c] : '?';
}

void PrintBoard(const TMap& map, std::ostream& out) {
  // Rows and columns count from 1, so column c is written to row[c - 1].
  for (int r = 1; r <= MapRows; ++r) {
    std::string row(MapCols, ' ');
    for (int c = 1; c <= MapCols; ++c) row[c - 1] = DumpLetter(map.Get(MakePos(r, c)));
    out << row << '\n';
  }
}

// Accepts only text that is a number from its first character to its last. from_chars must succeed
// and must stop at the end, so "3x", " 3" and "" all fail. A leading '-' parses, so "-1" gives -1
// and is left to the caller's range check.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  const auto* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

}  // namespace

// Only the number form is checked here. Callers compare the level against the loaded game's level
// count.
bool ParseLevel(const std::string& text, int& level) {
  return ParseNumber(text, level);
}

// Loads a game as the game does: checksums tested when the file is newer than 2.50.
bool Load(TMapSet& game, const std::string& path, std::ostream& err) {
  // An Error is printed as its code's text from the message table, and an IoError by its own
  // what(). Both print false.
  try {
    game.LoadGameFile(path, true, false);
    return true;
  } catch (const Error& e) {
    // The path is said already; the message alone follows it.
    err << path << ": " << TMessageTable::Instance().Text(e.Code()) << '\n';
  } catch (const IoError& e) {
    err << path << ": " << e.what() << '\n';
  }
  return false;
}

// Status 2 is the usage-error exit status listed in kUsage.
int Usage(std::ostream& err, const std::string& why) {
  err << "quimbo-cli: " << why << "\n\n" << kUsage;
  return 2;
}

namespace {

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return Usage(err, "show needs GAME.qbg and LEVEL");
  int level = 0;
  if (!ParseLevel(args[2], level)) return Usage(err, "LEVEL must be a number");
  TMapSet game;
  if (!Load(game, args[1], err)) return 1;
  // The range is tested only after loading, because the level count comes from the file. A level
  // that is out of range is a usage error (2), not a file failure (1).
  if (level < 1 || level > game.N_Lev()) return Usage(err, "no such level in " + args[1]);
  PrintBoard(*game.Map(level), out);
  return 0;
}

int CheckGames(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A file that fails to load sets the result to 1, but the files after it are still checked and
  // listed.
  if (args.size() < 2) return Usage(err, "check needs at least one GAME.qbg");
  int result = 0;
  for (std::size_t i = 1; i < args.size(); ++i) {
    TMapSet game;
    if (!Load(game, args[i], err)) {
      result = 1;
      continue;
    }
    out << args[i] << ": " << game.GameName() << " (" << StarsName(game.Stars()) << ", "
        << game.N_Lev() << " levels)\n";
    for (int l = 1; l <= game.N_Lev(); ++l) {
      const TMap& map = *game.Map(l);
      out << "  " << l << "  " << (map.IsPlayable() ? "playable  " : "UNPLAYABLE") << "  "
          << map.Name() << '\n';
    }
  }
  return result;
}

int Play(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 4) return Usage(err, "play needs GAME.qbg, LEVEL and MOVES");
  int level = 0;
  if (!ParseLevel(args[2], level)) return Usage(err, "LEVEL must be a number");
  TMapSet game;
  if (!Load(game, args[1], err)) return 1;
  if (level < 1 || level > game.N_Lev()) return Usage(err, "no such level in " + args[1]);
  TLevSol moves(MaxMoves);
  // SetMovesText refuses a text that spells out more than MaxMoves moves.
  if (!moves.SetMovesText(args[3])) {
    err << "quimbo-cli: more than " << MaxMoves << " moves\n";
    return 1;
  }
  TLevelSession session(*game.Map(level));
  // The session is set to ready before Replay, as VerifySolutions and the replay fuzz target also
  // do.
  session.SetStatus(gsReady, true);
  try {
    session.Replay(&moves);
  } catch (const std::exception& e) {
    // An exception from the replay becomes status 1 with its message, and no board is printed.
    err << "quimbo-cli: " << Message_With_Cause(e) << '\n';
    return 1;
  }
  PrintBoard(session, out);
  // Won is tested before dead, so a session that is both reports "won".
  const char* status = session.IsWon() ? "won" : (session.IsDead() ? "dead" : "playing");
  out << "status: " << status << '\n';
  out << "steps: " << session.Steps() << '\n';
  out << "food: " << session.N_Food() << '\n';
  out << "moves: " << session.Sol().MovesText() << '\n';
  return 0;
}

}  // namespace

// The version number of a solution file's version line ("Version 2.53" gives 253): the word and
// its blank go, then the point, and the first three characters left are the number.
int SolutionFileVersion(const std::string& line) {
  // Trace for "Version 2.53": substr(8) gives "2.53", erase(1, 1) drops the point to give "253",
  // and the first three characters give 253. Reading stops at the first non-digit, and a line of 8
  // characters or fewer gives 0.
  std::string digits = line.size() > 8 ? line.substr(8) : "";
  if (digits.size() >= 2) digits.erase(1, 1);
  digits = digits.substr(0, 3);
  int version = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    version = version * 10 + (c - '0');
  }
  return version;
}

namespace {

// The step count of a solution line, read past its level digit and rating letter; 0 when the
// line has none. A count too large for any number reads as the largest.
std::uint64_t AnnouncedSteps(const std::string& line) {
  // The two ReadChar calls step past the level digit and the rating letter. Their results are not
  // checked, and a failed ReadUnsigned yields 0.
  TTextReader in(line);
  char c;
  in.ReadChar(c);
  in.ReadChar(c);
  std::uint64_t count = 0;
  return in.ReadUnsigned(count) ? count : 0;
}

// A withdrawal line: a step count above 10000 that a solution file can hold (16 bits).
bool IsWithdrawal(std::uint64_t steps) {
  // For example, 10057 is a withdrawal of the 57-step solution, since VerifySolutions prints
  // announced - 10000. Counts of 10000 or less are ordinary step counts.
  return steps > 10000 && steps <= 0xFFFF;
}

// The games a solution file names, each loaded once from the game folder; none when its file
// is missing or damaged.
class TGameShelf final {
 public:
  TGameShelf(const std::string& folder, std::ostream& err) : FFolder(folder), FErr(err) {}
  // A game is looked up by its name. The first lookup loads it, and a failed load is stored as
  // null. Later lookups of that name return the same result without loading again, so a load error
  // is printed once per game.
  const TMapSet* Find(const std::string& name) {
    auto it = FGames.find(name);
    if (it == FGames.end()) {
      auto game = std::make_unique<TMapSet>();
      std::string path = FFolder;
      // A slash is added only when the folder is not empty and does not already end in one.
      if (!path.empty() && path.back() != '/') path += '/';
      path += GameFileName(name, ".qbg");
      if (!Load(*game, path, FErr)) game.reset();
      it = FGames.emplace(name, std::move(game)).first;
    }
    return it->second.get();
  }

 private:
  std::string FFolder;
  std::ostream& FErr;
  std::map<std::string, std::unique_ptr<TMapSet>> FGames;
};

int VerifySolutions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return Usage(err, "verify needs SOLUTIONS and GAMEFOLDER");
  std::unique_ptr<TTextReader> lines;
  try {
    // The size cap is passed to FromFile. An IoError from opening or reading ends the command with
    // status 1 before any line is read.
    lines = std::make_unique<TTextReader>(TTextReader::FromFile(args[1], kMaxSolutionFileBytes));
  } catch (const IoError& e) {
    err << "quimbo-cli: " << e.what() << '\n';
    return 1;
  }
  std::string line;
  int number = 0;
  bool verifyChecksums = false;
  TGameShelf shelf(args[2], err);
  int solutions = 0, won = 0, failed = 0;
  while (lines->ReadLine(line)) {
    ++number;
    // Checksums are tested from version 2.53 on; a file without a version line starts with a
    // solution.
    if (number == 1 && line.compare(0, 7, "Version") == 0) {
      verifyChecksums = SolutionFileVersion(line) >= 253;
      continue;
    }
    // Blank lines are skipped before any counting. number has already advanced, so the line
    // numbers reported still match the file.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // Each line is read on its own, so a damaged one cannot take the next with it.
    TLevSol sol(MaxMoves);
    std::string gameName;
    int level = 0, stars = 0;
    const bool readable = sol.ReadSolLine(line, verifyChecksums, gameName, level, stars);
    // The step count is read from the raw line whether or not ReadSolLine accepted it. A
    // withdrawal is therefore recognised, and left out of the totals, even when the line does not
    // read as a solution.
    const std::uint64_t announced = AnnouncedSteps(line);
    if (IsWithdrawal(announced)) {
      out << gameName << ", " << level << ", withdraws the solution of " << announced - 10000
          << " steps (nothing to replay)\n";
      continue;
    }
    // Withdrawals are not counted. Every other line counts as a solution, and a damaged one counts
    // as failed.
    ++solutions;
    if (!readable) {
      ++failed;
      out << "line " << number << ": damaged solution line\n";
      continue;
    }
    out << gameName << ", " << level << ", " << sol.Count() << " steps, ";
    const TMapSet* game = shelf.Find(gameName);
    if (game == nullptr) {
      ++failed;
      out << "NOT WON (no game file " << GameFileName(gameName, ".qbg") << ")\n";
      continue;
    }
    if (level < 1 || level > game->N_Lev()) {
      ++failed;
      out << "NOT WON (the game has no level " << level << ")\n";
      continue;
    }
    TLevelSession session(*game->Map(level));
    session.SetStatus(gsReady, true);
    try {
      session.Replay(&sol);
    } catch (const std::exception& e) {
      ++failed;
      out << "NOT WON (" << e.what() << ")\n";
      continue;
    }
    // A win counts only when the session's step count equals the number of moves. Moves left over
    // after the win make it fail as "won in N steps".
    if (session.IsWon() && session.Steps() == sol.Count()) {
      ++won;
      out << "won\n";
      continue;
    }
    ++failed;
    if (session.IsWon()) {
      out << "NOT WON (won in " << session.Steps() << " steps, not " << sol.Count() << ")\n";
    } else if (session.IsDead()) {
      out << "NOT WON (dead after " << session.Steps() << " steps)\n";
    } else {
      out << "NOT WON (" << session.N_Food() << " food left after " << session.Steps()
          << " steps)\n";
    }
  }
  out << solutions << " solutions: " << won << " won, " << failed << " failed\n";
  // Any failure gives status 1. A file that holds no solutions prints 0 solutions and returns 0.
  return failed == 0 ? 0 : 1;
}

int BuildGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return Usage(err, "build needs SOURCE and GAMEFOLDER");
  TMapSet game;
  std::string why;
  try {
    TTextReader in = TTextReader::FromFile(args[1], kMaxLevelSourceBytes);
    std::string text, line;
    while (in.ReadLine(line)) text += line + '\n';
    if (!ReadLevelSource(text, game, why)) {
      err << args[1] << ": " << why << '\n';
      return 1;
    }
    std::string folder = args[2];
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // The folder gets a trailing slash, and SaveGame writes the game file into it.
    game.SetFolder(folder);
    game.SaveGame();
  } catch (const IoError& e) {
    err << "quimbo-cli: " << e.what() << '\n';
    return 1;
  } catch (const Error& e) {
    // An Error raised while building or saving is reported against the game folder.
    err << args[2] << ": " << e.what() << '\n';
    return 1;
  }
  // The summary line is printed only after SaveGame has returned without throwing.
  out << game.FilePath(game.GameName()) << ": " << game.GameName() << " ("
      << StarsName(game.Stars()) << ", " << game.N_Lev() << " levels)\n";
  return 0;
}

// Declared here so that RunCli can call it before its definition further down.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Whatever goes wrong ends in a message and a failure, never in an abort.
  try {
    // std::bad_alloc is caught before std::exception, from which it derives, so running out of
    // memory gets its own message. Every case returns 1.
    return RunCommand(args, out, err);
  } catch (const std::bad_alloc&) {
    err << "quimbo-cli: out of memory\n";
  } catch (const std::exception& e) {
    err << "quimbo-cli: " << e.what() << '\n';
  } catch (...) {
    err << "quimbo-cli: unexpected failure\n";
  }
  return 1;
}

namespace {

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "no command given");
  const std::string& command = args[0];
  // Help goes to out with status 0, while the usage errors below go to err with status 2.
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "show") return Show(args, out, err);
  if (command == "check") return CheckGames(args, out, err);
  if (command == "play") return Play(args, out, err);
  if (command == "solve") return SolveLevel(args, out, err);
  if (command == "improve") return ImproveSolutions(args, out, err);
  if (command == "verify") return VerifySolutions(args, out, err);
  if (command == "build") return BuildGame(args, out, err);
  return Usage(err, "unknown command " + command);
}

}  // namespace

}  // namespace qb
