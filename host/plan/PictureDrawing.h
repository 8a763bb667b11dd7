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
// What the picture drew differently from what its view asked for, one text each: the images
// and fonts it lacks, the texts it cut short, the characters no font has, and the fonts that
// stood in for the ones asked for.
std::vector<std::string> drawingWarnings(const render::RenderResult& result);
// What a line that reports the picture adds to it, as a person would want to know before
// opening it: the texts it cut short and the characters no font has.
std::vector<std::string> pictureNotes(const render::RenderResult& result);

// Draws the request in memory, or into `file` (a symbolic link there followed or replaced as
// `links` says); what the picture drew differently from its view goes to standard error, once
// each for the whole run, the fonts that stood in to the run's footer, and its cut texts
// nowhere: they are the picture's own, for its line or card. A picture that cannot be drawn or
// written is a HostError.
render::Rendering drawPicture(const render::RenderRequest& request);
render::RenderResult drawPNG(const render::RenderRequest& request,
                             const std::filesystem::path& file,
                             LinkPolicy links = LinkPolicy::follow);
// Writes a drawn picture as a PNG file; a HostError when it cannot be written.
void writePicture(const render::Picture& picture, const std::filesystem::path& file,
                  LinkPolicy links = LinkPolicy::replace);

}  // namespace host
