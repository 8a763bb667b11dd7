#pragma once

#include <string>

#include "cli/Options.h"
#include "tools/Context.h"

namespace tools {

// export GROUP FILE: the suite as an XML property list, into FILE or (for -) standard output.
struct ExportCommand {
  std::string group;
  std::string file;

  void declare(cli::Options& options);
  cli::ExitStatus run(Context& context) const;
};

}  // namespace tools
