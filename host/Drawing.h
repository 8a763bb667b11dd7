#pragma once

#include <filesystem>
#include <string>

#include "host/Commands.h"
#include "host/render/RenderRequest.h"

namespace host {

using RenderMode = render::Mode;

struct RenderOptions {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  EntryRequest request = EntryRequest::timeline;
  RenderMode mode = RenderMode::fullColor;
  std::filesystem::path out;
  // The accent color of the tinted home screen.
  render::Color tint = render::kWhite;
  bool json = false;
};

struct SimulateOptions {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  int hours = 0;
  std::optional<std::filesystem::path> out;
};

// The commands that draw: one picture, a stretch of simulated time, and the gallery of every
// widget in every family, OS and mode. Each prints its progress as it goes.
void renderEntry(const GlobalOptions& options, const RenderOptions& render);
void simulate(const GlobalOptions& options, const SimulateOptions& simulation);
void gallery(const GlobalOptions& options, const std::filesystem::path& out);

}  // namespace host
