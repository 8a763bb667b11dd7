#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tests {

struct ProgramRun {
  int exitStatus = -1;  // -1 when the program did not exit normally
  std::string standardOutput;
  std::string standardError;
  std::chrono::milliseconds elapsed{0};
};

// Runs `arguments` (the program first) to its end with `input` on its standard input and
// `environment` added to the test's own; both outputs are captured.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& input = "",
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace tests
