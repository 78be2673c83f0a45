#pragma once
// Where the game's files live. Handed to the objects that read and write them, so nothing depends
// on the process's own location and tests run in temporary folders.

#include <string>

namespace qb {

struct TFolders {
  std::string Program;  // the program's own content (qbg, qbx, img, wav); ends in "/"
  std::string Data;     // the player's files: results, settings, saved progress; ends in "/"
  std::string Games;    // game files; ends in "/"
  // The games that come with an installed program, read beside Games and never written; empty
  // when Games is the program's own folder. Ends in "/".
  std::string Shipped;
};

}  // namespace qb
