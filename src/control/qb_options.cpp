/*
 * Splits the command line into the game's own flags and the parameters handed to a running
 * instance, and builds the text that --help prints.
 */
#include "control/qb_options.h"

namespace qb {

TOptions Parse_Options(const std::vector<std::string>& args) {
  TOptions o;
  bool optionsEnd = false;
  for (const std::string& a : args) {
    // After "--", every argument, even "--help", goes to Params, and the "--" itself is dropped.
    // Any unknown option such as "-x" also goes to Params, and a repeated flag just stays set.
    if (!optionsEnd && a == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && (a == "--help" || a == "-h")) {
      o.Help = true;
    } else if (!optionsEnd && (a == "--version" || a == "-v")) {
      o.Version = true;
    } else if (!optionsEnd && a == "--no-splash") {
      o.NoSplash = true;
    } else {
      o.Params.push_back(a);
    }
  }
  return o;
}

std::string Usage_Text(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "Quimbo, a puzzle game with a level editor.\n"
         "\n"
         "  --no-splash   start without the title box and its three seconds\n"
         "  -h, --help    show this help and end\n"
         "  -v, --version show the version and end\n"
         "\n"
         "Only one Quimbo runs for each user: a second start brings the running window to the\n"
         "front and ends.\n";
}

}  // namespace qb
