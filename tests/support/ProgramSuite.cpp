/*
 * Puts the program and the `--groups` option with the test's own folder in front of the given
 * arguments, then hands the list to one of three runners, which differ in where the outputs go.
 */
#include "tests/support/ProgramSuite.h"

#include "tests/support/TerminalRun.h"

namespace tests {

ProgramRun ProgramSuite::defaults(std::vector<std::string> arguments,
                                  const std::string& input) const {
  // {"read", kGroup, key} becomes DEFAULTS --groups <folder> read <group> <key>.
  arguments.insert(arguments.begin(), {DEFAULTS, "--groups", groups_.string()});
  return runProgram(arguments, input);
}

ProgramRun ProgramSuite::host(std::vector<std::string> arguments,
                              const Environment& environment) const {
  arguments.insert(arguments.begin(), {WIDGETHOST, "--groups", groups_.string()});
  return runProgram(arguments, "", environment);
}

ProgramRun ProgramSuite::hostWithErrorOnTerminal(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {WIDGETHOST, "--groups", groups_.string()});
  return runWithErrorOnTerminal(arguments);
}

ProgramRun ProgramSuite::hostOnTerminal(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {WIDGETHOST, "--groups", groups_.string()});
  return runOnTerminal(arguments);
}

std::optional<std::string> ProgramSuite::readValue(const std::string& key) const {
  auto run = defaults({"read", kGroup, key});
  // An abnormal end counts as a failure too, its status being -1.
  if (run.exitStatus != 0) return std::nullopt;
  std::string value = run.standardOutput;
  // Takes off one line feed at most, so a stored "a\n", printed as "a\n\n", comes back whole.
  if (value.ends_with('\n')) value.pop_back();
  return value;
}

}  // namespace tests
