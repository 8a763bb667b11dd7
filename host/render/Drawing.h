#pragma once

#include <filesystem>

#include "host/render/Picture.h"
#include "host/render/RenderRequest.h"
#include "host/render/Rendering.h"
#include "host/support/FileTarget.h"

namespace host::render {

// The drawing as the host calls it. It lives in a module of its own (DrawingModule.h), loaded
// from beside the host on the first call, so that the commands that only ask and print start
// without Cairo, Pango and the libraries under them. Each throws RenderError when the request
// cannot be drawn, or the module cannot be loaded.

// Loads the module now, if it is not loaded yet, and readies the fonts of the bundle's assets,
// so that the first drawing need not wait for either; a module that cannot be loaded is reported
// by the first drawing.
void loadDrawing(const std::filesystem::path& assetsDirectory);

// Lays out and draws the request's view at the device's size and scale: the widget's rounded
// shape, transparent outside it.
Rendering render(const RenderRequest& request);
// The same, written to `file` as a PNG (see writePNG).
RenderResult renderPNG(const RenderRequest& request, const std::filesystem::path& file,
                       LinkPolicy links = LinkPolicy::follow);
// Writes `picture` as a PNG file to the target FileTarget makes of `file`: a file appears whole
// or not at all.
void writePNG(const Picture& picture, const std::filesystem::path& file,
              LinkPolicy links = LinkPolicy::follow);
// Reads a PNG file of any color type as a picture.
Picture readPNG(const std::filesystem::path& file);

}  // namespace host::render
