#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/RunProgram.h"

namespace tests {

// `arguments` (the program first) and the test's own environment with `environment` added, in
// the form exec and posix_spawn take them. Not copied, so that the pointers stay valid.
class ChildCommand {
 public:
  ChildCommand(std::vector<std::string> arguments,
               const std::vector<std::pair<std::string, std::string>>& environment);
  ChildCommand(const ChildCommand&) = delete;
  ChildCommand& operator=(const ChildCommand&) = delete;

  char* const* argv() const { return argv_.data(); }
  char* const* envp() const { return envp_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<std::string> environment_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

// Reads `output` and `error` to their ends into the run's two outputs, closing each, then waits
// for `pid` and records how it exited. A descriptor that fails to read counts as ended.
void collectChild(pid_t pid, int output, int error, ProgramRun& run);

}  // namespace tests
