#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"
#include "host/extension/WidgetSource.h"
#include "host/render/PictureComparison.h"

namespace host {

struct VerifyOptions {
  std::filesystem::path folder;
  render::Tolerance tolerance;
  // The set must be of this source; none: whichever its manifest says.
  std::optional<WidgetSource> source;
  // The pictures, by their files, to take as drawn now: "all" for every one that is not the
  // same.
  std::vector<std::string> accept;
  std::optional<std::filesystem::path> junit;  // where to write a JUnit XML report
  OutputForm form = OutputForm::text;
};

// `widgethost verify DIR`: draws the set the folder's manifest names again, as the manifest
// says, and compares it; writes the report (index.html) and, under differences/, the picture
// drawn now and a diff of each that differs. The pictures `accept` names then replace the
// recorded ones. False when any picture differs beyond the tolerance, is missing or damaged, or
// is new or gone, and was not accepted.
bool verify(const HostContext& context, const VerifyOptions& verify);

struct VerifyCommand {
  OutputOptions output;
  std::string folder;
  int tolerance = 0;
  std::int64_t maxDifferingPixels = 0;
  std::string colorDistance;
  std::string maxDifferingArea;
  std::string accept;
  std::optional<std::string> junit;
  bool previews = false;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
