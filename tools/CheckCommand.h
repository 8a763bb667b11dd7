#pragma once

#include <string>

#include "cli/Options.h"
#include "tools/Context.h"

namespace tools {

// check GROUP: reads the technique list as the widget does.
struct CheckCommand {
  std::string group;

  void declare(cli::Options& options);
  cli::ExitStatus run(Context& context) const;
};

}  // namespace tools
