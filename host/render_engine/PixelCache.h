#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "host/render_engine/AssetImages.h"

namespace host::render::engine {

// The SHA-256 of an asset file's bytes: what its decoded pixels are kept under.
using AssetHash = std::array<std::uint8_t, 32>;
AssetHash assetHash(std::string_view bytes);

// The bundle's images decoded once for every run on this machine: the pixels Cairo decoded, kept
// as raw image files in the user's cache folder, which later runs map instead of decoding the
// PNG again. A file is taken only when it is a regular file this user owns, no link, that holds
// exactly the header this cache writes with the asset's hash; anything else is passed over
// and written afresh.
class PixelCache {
 public:
  // The folder under $XDG_CACHE_HOME (an absolute path), else under ~/.cache; none when neither
  // names a place, or the folder cannot be made as this user's own.
  static std::optional<PixelCache> open();
  explicit PixelCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The pixels kept for `hash`, mapped; null when none are kept (or what is there is not ours).
  CairoSurfacePtr find(const AssetHash& hash) const;
  // Keeps a decoded image for `hash`; a file that cannot be written is left out silently, as
  // the next run decodes again.
  void keep(const AssetHash& hash, cairo_surface_t* decoded) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path fileFor(const AssetHash& hash) const;

  std::filesystem::path folder_;
};

}  // namespace host::render::engine
