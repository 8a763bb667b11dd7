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

}  // namespace tests
