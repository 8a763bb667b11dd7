#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "host/extension/HostOptions.h"
#include "host/extension/WidgetSource.h"
#include "host/render/Drawing.h"
#include "host/settings/PhoneSettings.h"
#include "host/support/FileTarget.h"

namespace host {

// The picture of `view`, an entry of `widget`, as the phone shows it under `settings`: a
// widget's placeholder redacted, as the phone shows a widget still loading.
render::RenderRequest renderRequestFor(const HostOptions& host, const WidgetInfo& widget,
                                       const PhoneSettings& settings, const ui::Node& view,
                                       WidgetSource source = WidgetSource::widgets);
// What the picture drew differently from what its view asked for, one text each.
std::vector<std::string> drawingWarnings(const render::RenderResult& result);

// Draws the request in memory, or into `file` (a symbolic link there followed or replaced as
// `links` says); what the picture drew differently from its view goes to standard error, once
// each for the whole run. A picture that cannot be drawn or written is a HostError.
render::Rendering drawPicture(const render::RenderRequest& request);
render::RenderResult drawPNG(const render::RenderRequest& request,
                             const std::filesystem::path& file,
                             LinkPolicy links = LinkPolicy::follow);
// Writes a drawn picture as a PNG file; a HostError when it cannot be written.
void writePicture(const render::Picture& picture, const std::filesystem::path& file,
                  LinkPolicy links = LinkPolicy::replace);

}  // namespace host
