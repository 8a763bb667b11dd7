/*
 * Serves one render's images by name, loading each on first use and keeping surfaces in maps the
 * object owns. Measuring and drawing share decoded(), but only drawable() records missing or
 * refused names, so an image merely measured is not reported. The pointers handed out are borrowed
 * and last as long as the object.
 */
#include "host/render_engine/AssetImages.h"

#include <algorithm>

#include "host/render_engine/DecodedImages.h"

namespace host::render::engine {
namespace {

// An asset name comes from the extension's output: only a plain file name inside the bundle's
// folder may be read, never a path leading out of it.
bool isPlainName(const std::string& name) {
  // "icon" passes; "../icon", "a/b", ".icon" and the empty name do not. A NUL would end the path
  // early in C calls.
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

AssetImages::AssetImages(std::filesystem::path directory, const Color& tint)
    : directory_(std::move(directory)), tint_(tint) {}

cairo_surface_t* AssetImages::decoded(const std::string& name) {
  auto found = decoded_.find(name);
  if (found != decoded_.end()) return found->second.get();
  CairoSurfacePtr image;
  if (isPlainName(name)) {
    std::optional<PixelCount> refused;
    image = decodedPNG(directory_ / (name + ".png"), kLargestImageArea, &refused);
    if (refused) tooLarge_.emplace(name, RefusedImage{name, refused->width, refused->height});
  }
  // Failures are kept as null, so they are not tried again. Map entries do not move, so earlier
  // pointers survive later insertions.
  return decoded_.emplace(name, std::move(image)).first->second.get();
}

std::optional<Size> AssetImages::pixelSize(const std::string& name) {
  cairo_surface_t* image = decoded(name);
  if (image == nullptr) return std::nullopt;
  return Size{double(cairo_image_surface_get_width(image)),
              double(cairo_image_surface_get_height(image))};
}

cairo_surface_t* AssetImages::drawable(const std::string& name, Treatment treatment) {
  cairo_surface_t* image = decoded(name);
  if (image == nullptr) {
    if (auto refused = tooLarge_.find(name); refused != tooLarge_.end()) {
      if (std::ranges::find(refused_, refused->second) == refused_.end())
        refused_.push_back(refused->second);
    } else if (std::ranges::find(missing_, name) == missing_.end()) {
      missing_.push_back(name);
    }
    return nullptr;
  }
  if (treatment == Treatment::original) return image;
  auto& treated = treated_[{name, treatment}];
  // A copy that could not be made stays null and is tried again at the next call.
  if (!treated) treated.reset(treatedCopy(image, treatment, tint_));
  return treated.get();
}

}  // namespace host::render::engine
