// The saved-progress file ("quimbo.sav"). Taking a player's progress out rewrites the file with
// the other players' records, which read back as they were written; progress put back and taken
// out again returns the same level and moves and leaves the file as it was.

#include <string>

#include "fuzz_support.h"
#include "games/qb_game.h"
#include "model/d_text.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

constexpr const char* kPlayer = "Fuzz Player";

// A game with no levels loaded whose progress of one level is set by hand.
class TProgressGame final : public TGame {
 public:
  using TGame::TGame;
  void Park(const TLevSol& moves, int level) {
    FSol.Assign(moves, true);
    FSol.SetName(Player());
    FLevel = static_cast<std::uint8_t>(level);
  }
};

struct TFile {
  bool Exists = false;
  std::string Bytes;
  bool operator==(const TFile&) const = default;
};

TFile Current(const TGame& game) {
  TFile f;
  f.Bytes = fuzz::FileBytes(game.SavedProgressPath(), f.Exists);
  return f;
}

// Every line of a rewritten file is a record the game can take back.
void RequireReadable(const TFile& file) {
  if (!file.Exists) return;
  TTextReader in(file.Bytes);
  std::string line;
  while (in.ReadLine(line)) {
    TLevSol record(MaxMoves);
    std::string name;
    int level = 0, stars = 0;
    Require(record.ReadSolLine(line, false, name, level, stars), "a kept record reads back");
    Require(level >= 1 && level <= MaxLev, "a kept record has a level of 1 to 9");
  }
  Require(file.Bytes.empty() || file.Bytes.ends_with("\r\n"), "a kept record ends in CR LF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TFolders folders = fuzz::ScratchFolders();
  fuzz::CleanScratch();
  TProgressGame game(folders);
  game.SetPlayer(kPlayer);
  fuzz::WriteBytes(game.SavedProgressPath(), fuzz::AsText(data, size));

  TLevSol taken(MaxMoves);
  const int level = game.Find_Saved(taken, MaxLev);
  Require(level >= 0 && level <= MaxLev, "progress is of a level 0 to 9");
  const TFile kept = Current(game);
  RequireReadable(kept);

  TLevSol none(MaxMoves);
  Require(game.Find_Saved(none, MaxLev) == 0, "progress taken out is gone");
  Require(Current(game) == kept, "a file without this player's progress stays as it was");
  if (level == 0) return 0;

  game.Park(taken, level);
  game.Save_Progress();
  TLevSol back(MaxMoves);
  Require(game.Find_Saved(back, MaxLev) == level, "progress put back returns its level");
  Require(fuzz::SameMoves(back, taken), "progress put back returns its moves");
  Require(Current(game) == kept, "progress put back and taken out leaves the file as it was");
  return 0;
}
