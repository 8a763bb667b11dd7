#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "host/render_engine/Typography.h"

namespace host::render::engine {

// The name the bundle's views ask their font by; the bundle ships a free font in its place.
inline constexpr const char* kBundleFontName = "EuclidCircularB-Medium";

// The bundle's font file in its assets folder: the first .otf or .ttf by name; none without.
std::optional<std::filesystem::path> bundleFontFile(const std::filesystem::path& assetsDirectory);

// The typography that resolves kBundleFontName to that file.
std::shared_ptr<const Typography> bundleTypography(const std::filesystem::path& assetsDirectory);
// Makes what every thread's typography of that file shares, ahead of the first picture.
void prepareBundleTypography(const std::filesystem::path& assetsDirectory);

}  // namespace host::render::engine
