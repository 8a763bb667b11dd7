#pragma once

#include <string>

#include "cli/Options.h"
#include "tools/Context.h"

namespace tools {

// import GROUP FILE: replaces the suite by a property list from FILE or (for -) standard input.
struct ImportCommand {
  std::string group;
  std::string file;

  void declare(cli::Options& options);
  cli::ExitStatus run(Context& context) const;
};

}  // namespace tools
