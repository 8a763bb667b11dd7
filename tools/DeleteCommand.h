#pragma once

#include <optional>
#include <string>

#include "cli/Options.h"
#include "tools/Context.h"

namespace tools {

// delete GROUP [KEY]: removes one key, or every key of the group.
struct DeleteCommand {
  std::string group;
  std::optional<std::string> key;

  void declare(cli::Options& options);
  cli::ExitStatus run(Context& context) const;
};

}  // namespace tools
