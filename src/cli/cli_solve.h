#pragma once
// quimbo-cli solve: the shortest solution of one level of a game file.

#include <iosfwd>
#include <string>
#include <vector>

namespace qb {

// Exit codes: 0 an optimal solution, 1 unsolvable or a file failed, 2 a usage error, 3 gave up
// at a limit (a solution found by then is printed first), 4 an internal error.
int SolveLevel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qb
