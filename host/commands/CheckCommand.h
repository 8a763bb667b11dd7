#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/commands/HostCommand.h"

namespace host {

// `widgethost check`: every widget and preview drawn across the matrix with the suite's texts
// and the hard ones, each picture and answer held to the phone's rules (host/check), the
// findings grouped by widget, family and rule; or, with --merge, the JSON reports of the
// shards of one check joined. Exit status 1 when a finding reaches --fail-on.
struct CheckCommand {
  bool json = false;
  std::optional<std::string> html;
  std::optional<std::string> junit;
  std::optional<std::string> shard;
  std::string failOn = "error";
  std::optional<std::string> data;
  std::optional<std::string> only;
  bool merge = false;
  std::vector<std::string> reports;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
