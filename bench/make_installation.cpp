// Writes a large installation into a folder, for timing the game's start-up as a whole program:
// quimbo-make-installation FOLDER GAMES RECORDS
#include <cstdio>
#include <cstdlib>

#include "installation.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FOLDER GAMES RECORDS\n", argv[0]);
    return 2;
  }
  const qb::bench::Installation made(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), false);
  return 0;
}
