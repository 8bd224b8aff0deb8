#pragma once
// The `longshot` program: command line, run modes and the tools.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Runs the program with these arguments (argv[0] included); output and
// diagnostics go to the given streams. Returns the exit status: 0 success,
// 2 bad usage, 1 failure.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
