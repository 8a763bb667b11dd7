#pragma once

#include <string>
#include <vector>

#include "cli/Options.h"
#include "tools/Context.h"

namespace tools {

// write GROUP KEY -TYPE VALUE...: stores one value, making the suite when there is none.
struct WriteCommand {
  std::string group;
  std::string key;
  std::vector<std::string> value;  // the type flag and what follows it

  void declare(cli::Options& options);
  cli::ExitStatus run(Context& context) const;
};

}  // namespace tools
