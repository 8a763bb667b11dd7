#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/RunProgram.h"

namespace tests {

// Runs `arguments` as `runProgram` does, but with standard error on a pseudo-terminal, as when a
// person runs the program in a terminal while its output goes to a file; what it writes there is
// the run's standardError. Standard input is empty.
ProgramRun runWithErrorOnTerminal(
    const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::string>>& environment = {});

// The same with standard output on the terminal too, as when a person runs the program in a
// terminal; all it shows there is the run's standardError, and its standardOutput stays empty.
ProgramRun runOnTerminal(const std::vector<std::string>& arguments);

}  // namespace tests
