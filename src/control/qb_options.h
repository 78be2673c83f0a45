#pragma once
// The game's command line: its own options, and the parameters it hands to a running instance.

#include <string>
#include <vector>

namespace qb {

struct TOptions {
  bool Help = false;      // --help, -h: print the usage and end
  bool Version = false;   // --version, -v: print the version and end
  bool NoSplash = false;  // --no-splash: the splash box does not wait its minimum time
  // Everything else, in order: the parameters handed to a running instance.
  std::vector<std::string> Params;
};

// Reads the arguments after the program's name.
TOptions Parse_Options(const std::vector<std::string>& args);
// What --help prints.
std::string Usage_Text(const std::string& program);

}  // namespace qb
