#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/commands/Commands.h"
#include "host/output/Say.h"
#include "host/render/Drawing.h"
#include "host/render/RenderRequest.h"
#include "host/rules/ReloadPacing.h"
#include "host/settings/PhoneSettings.h"
#include "host/support/FileTarget.h"

namespace host {

struct RenderOptions {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  EntryRequest request = EntryRequest::timeline;
  RenderMode mode = RenderMode::fullColor;
  std::filesystem::path out;
  // The accent color of the tinted home screen.
  Color tint = kWhite;
  bool json = false;
};

struct SimulateOptions {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  int hours = 0;
  std::optional<std::filesystem::path> out;
  PacingRules pacing;
};

// The commands that draw one picture and a stretch of simulated time (its reloads paced as the
// phone paces them, each entry in a PNG of its own). Each prints its progress as it goes, or
// with `form` json one object at the end.
void renderEntry(const GlobalOptions& options, const RenderOptions& render,
                 OutputForm form = OutputForm::text);
void simulate(const GlobalOptions& options, const SimulateOptions& simulation,
              OutputForm form = OutputForm::text);
// What render does once it has the entry of `widget` to draw (`printed`, what the extension
// printed while it answered): the warnings, the picture and the report of it.
void drawEntry(const GlobalOptions& options, const WidgetInfo& widget, const Entry& entry,
               const std::vector<std::string>& printed, const RenderOptions& render,
               OutputForm form);

// What every drawing command shares.
// The device profile of --device; a UsageError naming the profiles when there is none of it.
DeviceProfile deviceFor(const GlobalOptions& options);
render::RenderRequest renderRequestFor(const GlobalOptions& options, const WidgetInfo& widget,
                                       widgetkit::WidgetFamily family, const ui::Node& view,
                                       RenderMode mode);
// Draws into `file` (a symbolic link there followed or replaced as `links` says), or into
// memory; what the picture drew differently from its view goes to standard error, once each.
// A picture that cannot be drawn or written is a HostError.
render::RenderResult drawPNG(const render::RenderRequest& request,
                             const std::filesystem::path& file,
                             LinkPolicy links = LinkPolicy::follow);
render::Rendering drawPicture(const render::RenderRequest& request);
// What the picture drew differently from what its view asked for, one text each.
std::vector<std::string> drawingWarnings(const render::RenderResult& result);
// The rule warnings of the entry a picture of a set is drawn from, printed on standard error
// with the widget, family and OS they are of, and returned as warningsFor gives them.
std::vector<std::string> entryWarnings(const Entry& entry, const std::string& kind,
                                       widgetkit::WidgetFamily family,
                                       foundation::OperatingSystemVersion os);
std::vector<RenderMode> modesOn(foundation::OperatingSystemVersion os);
void makeFolder(const std::filesystem::path& folder);
// The settings a picture drawn with `options` is made with; `tint` counts in accented mode only.
PhoneSettings settingsOf(const GlobalOptions& options, std::string kind,
                         widgetkit::WidgetFamily family, EntryRequest request, RenderMode mode,
                         Color tint = kWhite);

}  // namespace host
