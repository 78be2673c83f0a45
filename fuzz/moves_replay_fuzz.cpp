// A move text ("3RUL2D") replayed on a shipped level. The text of the moves read is read back
// as the same moves; the moves the board accepted, replayed again, end the same way.

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "games/qb_mapset.h"
#include "model/qb_levelsession.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

// Every level of every shipped game.
const std::vector<std::unique_ptr<TMap>>& Levels() {
  // Built once per process on first use. The files are sorted, so a given first byte always picks
  // the same level on every run.
  static const std::vector<std::unique_ptr<TMap>> levels = [] {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::ShippedData() + "qbg")) {
      files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::unique_ptr<TMap>> out;
    for (const std::string& file : files) {
      TMapSet game;
      game.LoadGameFile(file, true, false);
      for (int i = 1; i <= game.N_Lev(); ++i) {
        out.push_back(std::make_unique<TMap>());
        // Each level is copied into its own TMap because game is destroyed at the end of each loop
        // pass.
        out.back()->Assign(*game.Map(i));
      }
    }
    Require(!out.empty(), "the shipped games have levels");
    return out;
  }();
  return levels;
}

// The end of a replay: board cells, status, step count and food left. The defaulted == compares
// all four.
struct TEnd {
  std::array<std::uint8_t, MapCells> Cells;
  TGameStatus Status;
  std::uint16_t Steps;
  std::uint16_t Food;
  bool operator==(const TEnd&) const = default;
};

TEnd Replay(TLevelSession& session, const TLevSol& moves) {
  session.SetStatus(gsReady, true);
  session.Replay(&moves);
  return {session.Cells(), session.Status(), session.Steps(), session.N_Food()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses the level, so an empty input has nothing to replay.
  if (size == 0) return 0;
  const auto& levels = Levels();
  // For example, with 20 levels a first byte of 45 picks the level at index 5.
  const TMap& level = *levels[data[0] % levels.size()];
  const std::string text = fuzz::AsText(data + 1, size - 1);

  TLevSol moves(MaxMoves);
  // A text holding more than MaxMoves moves is refused, and nothing further is checked.
  if (!moves.SetMovesText(text)) return 0;
  TLevSol again(MaxMoves);
  Require(again.SetMovesText(moves.MovesText()), "the text of moves read fits again");
  Require(fuzz::SameMoves(again, moves), "the text of moves read reads as the same moves");

  TLevelSession session(level);
  const TEnd end = Replay(session, moves);
  // The moves the session recorded must match its step count, and there can never be more of them
  // than were given.
  Require(end.Steps == session.Sol().Count(), "every step counted is a move recorded");
  Require(end.Steps <= moves.Count(), "no more steps than moves");
  Require(end.Status == gsPlay || end.Status == gsOver, "a replay ends playing or over");
  TLevSol accepted(MaxMoves);
  // Copies only the moves the session recorded. Replayed on a fresh session of the same level,
  // they must give the same TEnd and all be recorded again.
  accepted.Assign(session.Sol(), true);
  TLevelSession fresh(level);
  Require(Replay(fresh, accepted) == end, "the moves accepted replay to the same end");
  Require(fuzz::SameMoves(fresh.Sol(), accepted), "the moves accepted are all accepted again");
  return 0;
}
