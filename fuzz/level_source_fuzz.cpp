// A level source, the designer's text form of a game. A source that reads is written, and read
// again it gives the same game file, written as the same source.

#include <string>

#include "cli/level_source.h"
#include "fuzz_support.h"
#include "games/qb_mapset.h"

using namespace qb;
using qb::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::AsText(data, size);
  TMapSet game;
  std::string error;
  if (!ReadLevelSource(text, game, error)) {
    Require(!error.empty(), "a refused source says why");
    return 0;
  }
  Require(game.N_Lev() >= 1 && game.N_Lev() <= MaxLev, "a source holds 1 to 9 levels");
  Require(game.CountUnplayable() == 0, "every level of a source that reads can be played");
  const std::string source = WriteLevelSource(game);
  TMapSet again;
  error.clear();
  Require(ReadLevelSource(source, again, error), "a written source reads back");
  Require(again.GameText() == game.GameText(), "a written source reads back as the same game");
  Require(WriteLevelSource(again) == source, "a source read back is written the same");
  return 0;
}
