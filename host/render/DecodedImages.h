#pragma once

#include <filesystem>

#include "host/render/AssetImages.h"

namespace host::render {

// PNG files decoded once for the whole process: the pictures of one run (a gallery, a
// simulation, a recorded set) share the bundle's images instead of decoding each again. A file
// is decoded afresh once its size or modification time changes. Callable from several threads
// at once; the surfaces handed out are shared, so they are only ever read.
//
// A new reference to the decoded image; null when the file is not a readable PNG (not kept, so
// a file that appears later is read).
CairoSurfacePtr decodedPNG(const std::filesystem::path& file);

}  // namespace host::render
