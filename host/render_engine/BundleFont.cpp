/*
 * Picks the font file in an assets folder and hands it to Typography under the fixed bundle name.
 */
#include "host/render_engine/BundleFont.h"

#include <algorithm>
#include <vector>

namespace host::render::engine {

std::optional<std::filesystem::path> bundleFontFile(const std::filesystem::path& assetsDirectory) {
  std::error_code error;
  std::vector<std::filesystem::path> fonts;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetsDirectory, error)) {
    const auto extension = entry.path().extension();
    if ((extension == ".otf" || extension == ".ttf") && entry.is_regular_file(error))
      fonts.push_back(std::filesystem::absolute(entry.path(), error));
  }
  if (fonts.empty()) return std::nullopt;
  // Directory order is unspecified, so taking the smallest path makes the choice repeatable: a.ttf
  // wins over b.otf.
  return *std::ranges::min_element(fonts);
}

std::shared_ptr<const Typography> bundleTypography(const std::filesystem::path& assetsDirectory) {
  return Typography::forBundleFont(kBundleFontName, bundleFontFile(assetsDirectory));
}

void prepareBundleTypography(const std::filesystem::path& assetsDirectory) {
  Typography::prepare(kBundleFontName, bundleFontFile(assetsDirectory));
}

}  // namespace host::render::engine
