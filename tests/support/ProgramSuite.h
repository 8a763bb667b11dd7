#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TemporarySuite.h"

namespace tests {

// The temporary suite with this build's real `defaults` and `widgethost` pointed at its groups
// folder.
class ProgramSuite : public TemporarySuite {
 protected:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  ProgramRun defaults(std::vector<std::string> arguments, const std::string& input = "") const;
  ProgramRun host(std::vector<std::string> arguments, const Environment& environment = {}) const;
  // The same, with the host's standard error on a pseudo-terminal.
  ProgramRun hostWithErrorOnTerminal(std::vector<std::string> arguments) const;
  // The same, with both its outputs on the terminal: what it shows is the run's standardError.
  ProgramRun hostOnTerminal(std::vector<std::string> arguments) const;
  // What `defaults read` prints for a key, without its line feed; none when it fails.
  std::optional<std::string> readValue(const std::string& key) const;
};

}  // namespace tests
