#pragma once
// quimbo-cli: the level designer's and tester's tool, as a function the tests can call.

#include <iosfwd>
#include <string>
#include <vector>

namespace qb {

// Exit codes: 0 success, 1 a file failed, 2 a usage error.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qb
