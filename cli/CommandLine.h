#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"

namespace cli {

// A program's command line: its global options, then one command and the command's own options.
// Global options are taken before the command and after it.
class CommandLine {
 public:
  // `version` is what --version prints, "defaults 1.1.0".
  CommandLine(std::string program, const std::string& description, const std::string& version);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;
  ~CommandLine();

  const std::string& program() const { return program_; }
  Options& global();
  // Adds a command; its options are declared on what this returns.
  Options& command(const std::string& name, const std::string& help);

  // Which command the arguments chose, in the order the commands were added; none when the
  // parse ends the program, with `status` its exit status: 0 after --help or --version, 1 when
  // standard output could not take them, 2 after the one line that says why the command line
  // is refused.
  struct Parsed {
    std::optional<std::size_t> command;
    int status = 0;
  };
  Parsed parse(int argc, const char* const* argv);

 private:
  std::string program_;
  std::unique_ptr<CLI::App> app_;
  std::vector<std::unique_ptr<CommandShape>> shapes_;  // [0] the program's own
  std::vector<std::unique_ptr<Options>> options_;      // likewise
};

}  // namespace cli
