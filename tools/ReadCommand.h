#pragma once

#include <optional>
#include <string>

#include "cli/Options.h"
#include "tools/Context.h"

namespace tools {

// read GROUP [KEY] [--json]: one key's value, or every key and value.
struct ReadCommand {
  std::string group;
  std::optional<std::string> key;
  bool json = false;

  void declare(cli::Options& options);
  cli::ExitStatus run(Context& context) const;
};

}  // namespace tools
