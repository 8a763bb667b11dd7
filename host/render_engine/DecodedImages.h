#pragma once

#include <filesystem>
#include <limits>
#include <optional>

#include "host/render_engine/AssetImages.h"

namespace host::render::engine {

// PNG files decoded once for the whole process: the pictures of one run (a gallery, a
// simulation, a recorded set) share the bundle's images instead of decoding each again; and
// once for the machine, as the decoded pixels are kept between runs (PixelCache.h). A file is
// read afresh once its size or modification time changes. Callable from several threads
// at once; each call hands out a surface of its own over the shared pixels, which are only ever
// read.
//
// A surface over the decoded image; null when the file is not a readable PNG (not kept, so
// a file that appears later is read). A file whose header gives more than `largestArea` pixels
// is never decoded: null, and its width and height in `refused`. The header is read only when
// no decoded copy stands in the cache, so a run reads each image's file once.
struct PixelCount {
  long long width = 0;
  long long height = 0;
};
CairoSurfacePtr decodedPNG(const std::filesystem::path& file,
                           long long largestArea = std::numeric_limits<long long>::max(),
                           std::optional<PixelCount>* refused = nullptr);

}  // namespace host::render::engine
