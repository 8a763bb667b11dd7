#pragma once

#include <filesystem>
#include <optional>

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"
#include "host/rules/ReloadPacing.h"

namespace host {

struct SimulateOptions {
  int hours = 0;
  std::optional<std::filesystem::path> out;  // a folder for a PNG of every entry
  PacingRules pacing;
};

// `widgethost simulate KIND`: the widget's reloads over a stretch of virtual time from the
// settings' clock, paced as the phone paces them, a line for each (and a PNG of each entry), or
// with --json one object at the end.
void simulate(const Invocation& invocation, const SimulateOptions& simulation);

struct SimulateCommand {
  SettingOptions settings;
  OutputOptions output;
  int hours = 0;
  std::optional<std::string> out;
  int minimumInterval = int(PacingRules{}.minimumInterval.count());
  int dailyBudget = PacingRules{}.dailyBudget;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
