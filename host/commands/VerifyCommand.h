#pragma once

#include <filesystem>

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"
#include "host/extension/WidgetSource.h"
#include "host/render/PictureComparison.h"

namespace host {

struct VerifyOptions {
  std::filesystem::path folder;
  render::Tolerance tolerance;
  WidgetSource source = WidgetSource::widgets;  // the manifest's, or verify refuses the set
};

// `widgethost verify DIR`: draws the set the folder's manifest names again and compares it;
// writes the report (index.html) and, under differences/, the picture drawn now and a diff of
// each that differs. False when any picture differs beyond the tolerance, is missing, or is new
// or gone.
bool verify(const Invocation& invocation, const VerifyOptions& verify);

struct VerifyCommand {
  OutputOptions output;
  std::string folder;
  int tolerance = 0;
  std::int64_t maxDifferingPixels = 0;
  bool previews = false;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
