#pragma once
// The designer's text form of a game: a header, then each level as rows of level letters between
// bars. The levels are centred on the board, so a source holds only the part that matters.
//
//   Game: Garden Path
//   Author: Designer
//   Stars: 1
//   ; a comment
//   Level: First Bite
//   |#####|
//   |#H +#|
//   |#####|
//
// Letters as in game files: blank empty, - grass, # wall, * stone, + food, = box, ! bomb, H hero.

#include <string>

#include "games/qb_mapset.h"

namespace qb {

// Fills the game from the source text. False with a message naming the line when the text is
// not a well-formed source or a level is not playable; the game then holds what was read.
bool ReadLevelSource(const std::string& text, TMapSet& game, std::string& error);

// The source of a game: every level as its whole board, so that reading it back places each cell
// where it was. Lines end in CR LF. The level source's fuzz target writes what it read with it.
std::string WriteLevelSource(const TMapSet& game);

}  // namespace qb
