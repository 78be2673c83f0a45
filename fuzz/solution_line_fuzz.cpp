// One solution line, as the solution files and the saved progress hold them. A line that reads is
// written and read again with verification: holder, game, level, rating and moves stay.

#include <string>

#include "fuzz_support.h"
#include "games/qb_gambase.h"
#include "model/d_text.h"
#include "model/qb_levsol.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

struct TRead {
  bool Ok = false;
  std::string Game;
  int Level = 0;
  int Stars = 0;
};

TRead Read(TLevSol& sol, std::string_view line, bool verify) {
  TRead r;
  r.Ok = sol.ReadSolLine(line, verify, r.Game, r.Level, r.Stars);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::AsText(data, size);
  const std::string_view line = fuzz::FirstLine(text);
  for (const bool verify : {false, true}) {
    TLevSol sol;
    const TRead first = Read(sol, line, verify);
    if (!first.Ok) continue;
    Require(sol.Count() > 0 && sol.Count() <= MaxMoves, "a solution read has 1 to 4096 moves");
    // Every reader of solution files refuses other level digits before it keeps a line.
    if (first.Level < 1 || first.Level > MaxLev) continue;
    TTextWriter out;
    sol.WriteSol(out, first.Game, first.Level, first.Stars);
    const std::string& written = out.Text();
    Require(written.size() >= 2 && written.compare(written.size() - 2, 2, "\r\n") == 0,
            "a solution line ends in CR LF");
    const std::string_view back = fuzz::FirstLine(written);
    Require(back.size() + 2 == written.size(), "a solution is written as one line");
    TLevSol again;
    const TRead second = Read(again, back, true);
    Require(second.Ok, "a written solution line reads back with verification");
    Require(second.Game == first.Game, "the game name reads back");
    Require(second.Level == first.Level, "the level reads back");
    Require(second.Stars == first.Stars, "the rating reads back");
    Require(again.Name() == sol.Name(), "the holder reads back");
    Require(fuzz::SameMoves(again, sol), "the moves read back");
    TTextWriter twice;
    again.WriteSol(twice, second.Game, second.Level, second.Stars);
    Require(twice.Text() == written, "a line read back is written the same");
  }
  return 0;
}
