#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/render/Picture.h"
#include "host/render/RenderRequest.h"
#include "host/render/Rendering.h"
#include "host/support/FileTarget.h"

namespace host::render::engine {

// Lays out and draws the request's view at the device's size and scale: the widget's rounded
// shape, transparent outside it. Throws RenderError when the request cannot be drawn.
Rendering render(const RenderRequest& request);

// The same, written to `file` as a PNG (see writePNG).
RenderResult renderPNG(const RenderRequest& request, const std::filesystem::path& file,
                       LinkPolicy links = LinkPolicy::follow);

// The tap URL a view attached with widgetURL: the outermost one's; none when there is none.
std::optional<std::string> tapURL(const ui::Node& view);

}  // namespace host::render::engine
