#pragma once

#include <filesystem>
#include <string>

#include "host/Commands.h"
#include "host/ReloadPacing.h"
#include "host/render/RenderRequest.h"

namespace host {

using RenderMode = render::Mode;

struct RenderOptions {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  EntryRequest request = EntryRequest::timeline;
  RenderMode mode = RenderMode::fullColor;
  std::filesystem::path out;
};

struct SimulateOptions {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  int hours = 0;
  std::optional<std::filesystem::path> out;
  PacingRules pacing;
};

// The commands that draw: one picture, a stretch of simulated time (its reloads paced as the
// phone paces them, each entry in a PNG of its own), and the gallery of every
// widget in every family, OS and mode. Each prints its progress as it goes.
void renderEntry(const GlobalOptions& options, const RenderOptions& render);
void simulate(const GlobalOptions& options, const SimulateOptions& simulation);
void gallery(const GlobalOptions& options, const std::filesystem::path& out);

}  // namespace host
