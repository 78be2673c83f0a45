// The game's program: everything happens in the window's start-up and event loop.

#include "window/qb_init.h"

int main(int argc, char** argv) {
  return qb::Run_Program(argc, argv);
}
