#pragma once

#include <string>

#include "cli/Options.h"
#include "tools/Context.h"

namespace tools {

// read-type GROUP KEY: the type of one key's value.
struct ReadTypeCommand {
  std::string group;
  std::string key;

  void declare(cli::Options& options);
  cli::ExitStatus run(Context& context) const;
};

}  // namespace tools
