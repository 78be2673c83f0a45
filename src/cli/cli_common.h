#pragma once
// What the commands of quimbo-cli share: reading a level number, loading a game as the game
// does, and reporting a usage error.

#include <iosfwd>
#include <string>

namespace qb {

class TMapSet;

bool ParseLevel(const std::string& text, int& level);
// Loads a game with its checksums tested; false after telling why on err.
bool Load(TMapSet& game, const std::string& path, std::ostream& err);
// Tells why and shows the usage; returns the exit code of a usage error.
int Usage(std::ostream& err, const std::string& why);
// The version number of a solution file's version line ("Version 2.53" gives 253).
int SolutionFileVersion(const std::string& line);

}  // namespace qb
