#pragma once

#include <filesystem>

#include "host/render/Picture.h"
#include "host/render_engine/PictureSurface.h"
#include "host/support/FileTarget.h"

namespace host::render::engine {

// Writes `picture` as a PNG file, tuned for speed over size (fastest compression, the SUB
// filter, run-length matching), to the target FileTarget makes of `file`: a file appears whole
// or not at all. Throws RenderError when it cannot be written.
void writePNG(const Picture& picture, const std::filesystem::path& file,
              LinkPolicy links = LinkPolicy::follow);
// The same for a Cairo ARGB32 image surface, read row by row.
void writePNG(cairo_surface_t* surface, const std::filesystem::path& file,
              LinkPolicy links = LinkPolicy::follow);

// Reads a PNG file of any color type as a picture; throws RenderError when it is no PNG.
Picture readPNG(const std::filesystem::path& file);

}  // namespace host::render::engine
