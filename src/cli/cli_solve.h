#pragma once
// quimbo-cli solve and improve: the solver's commands.

#include <iosfwd>
#include <string>
#include <vector>

namespace qb {

// Exit codes: 0 an optimal solution, 1 unsolvable or a file failed, 2 a usage error, 3 gave up
// at a limit (a solution found by then is printed first), 4 an internal error.
int SolveLevel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// quimbo-cli improve: shorter solutions for the levels of a solution file, as an update file.
// Exit codes: 0 done (improved or not), 1 a file failed, 2 a usage error, 4 an internal error.
int ImproveSolutions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qb
