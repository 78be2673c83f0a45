#include "cli/cli.h"

#include <charconv>
#include <exception>
#include <ostream>

#include "games/qb_mapset.h"
#include "model/qb_error.h"
#include "model/qb_gamemap.h"

namespace qb {

namespace {

constexpr const char* kUsage =
    "Usage: quimbo-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  show GAME.qbg LEVEL         print the stored board of a level\n"
    "  check GAME.qbg...           load each game with verification and tell, level by level,\n"
    "                              whether it is playable\n"
    "  play GAME.qbg LEVEL MOVES   replay run-length MOVES (for example 3RUL) on a level and\n"
    "                              print the final board, status, steps, food left and moves\n"
    "  --help                      show this text\n"
    "\n"
    "Boards use one character per cell: blank empty, - grass, # wall, * stone, + food,\n"
    "1 2 = boxes with one, two and three hits left, ! bomb, H hero, X dead hero.\n"
    "Exit status: 0 success, 1 a file failed, 2 a usage error.\n";

char DumpLetter(TCell c) {
  static const char letters[] = " -#*+12=!HX";
  return c <= Loser ? letters[c] : '?';
}

void PrintBoard(const TMap& map, std::ostream& out) {
  for (int r = 1; r <= MapRows; ++r) {
    std::string row(MapCols, ' ');
    for (int c = 1; c <= MapCols; ++c) row[c - 1] = DumpLetter(map.Get(MakePos(r, c)));
    out << row << '\n';
  }
}

bool ParseLevel(const std::string& text, int& level) {
  const auto* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, level);
  return ec == std::errc() && p == end;
}

// A play session on one level of a game: entering gsReady restores the stored board.
class TLevelSession final : public TGameMap {
 public:
  explicit TLevelSession(const TMap& start) : FStart(start) {}
  bool SetStatus(int s, bool force) override {
    if (s == gsReady) Assign(FStart);
    return TGameMap::SetStatus(s, force);
  }

 private:
  const TMap& FStart;
};

// Loads a game as the game does: checksums tested when the file is newer than 2.50.
bool Load(TMapSet& game, const std::string& path, std::ostream& err) {
  try {
    game.LoadGameFile(path, true, false);
    return true;
  } catch (const Error& e) {
    err << path << ": " << e.what() << '\n';
  } catch (const IoError& e) {
    err << path << ": " << e.what() << '\n';
  }
  return false;
}

int Usage(std::ostream& err, const std::string& why) {
  err << "quimbo-cli: " << why << "\n\n" << kUsage;
  return 2;
}

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return Usage(err, "show needs GAME.qbg and LEVEL");
  int level = 0;
  if (!ParseLevel(args[2], level)) return Usage(err, "LEVEL must be a number");
  TMapSet game;
  if (!Load(game, args[1], err)) return 1;
  if (level < 1 || level > game.N_Lev()) return Usage(err, "no such level in " + args[1]);
  PrintBoard(*game.Map(level), out);
  return 0;
}

int CheckGames(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
  if (!moves.SetMovesText(args[3])) {
    err << "quimbo-cli: more than " << MaxMoves << " moves\n";
    return 1;
  }
  TLevelSession session(*game.Map(level));
  session.SetStatus(gsReady, true);
  try {
    session.Replay(&moves);
  } catch (const std::exception& e) {
    err << "quimbo-cli: " << e.what() << '\n';
    return 1;
  }
  PrintBoard(session, out);
  const char* status = session.IsWon() ? "won" : (session.IsDead() ? "dead" : "playing");
  out << "status: " << status << '\n';
  out << "steps: " << session.Steps() << '\n';
  out << "food: " << session.N_Food() << '\n';
  out << "moves: " << session.Sol().MovesText() << '\n';
  return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "show") return Show(args, out, err);
  if (command == "check") return CheckGames(args, out, err);
  if (command == "play") return Play(args, out, err);
  return Usage(err, "unknown command " + command);
}

}  // namespace qb
