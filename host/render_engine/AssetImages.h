#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/geometry/Geometry.h"
#include "host/render/RenderRequest.h"
#include "host/render_engine/Accent.h"

namespace host::render::engine {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

// The bundle's images as one render reads them: each looked up once, on first use, in the
// images decoded for the whole process (DecodedImages.h); their treated copies go with the
// render. An image larger than the phone draws is refused before it is decoded, so it costs no
// memory.
class AssetImages {
 public:
  // Tinted pictures are drawn in `tint`.
  explicit AssetImages(std::filesystem::path directory, const Color& tint = kDefaultTint);

  // The image's size in pixels; none when the bundle has no readable image of that name.
  std::optional<Size> pixelSize(const std::string& name);

  // The image colored as `treatment` says, for drawing; none (and the name noted as missing)
  // when the bundle has no readable image of that name.
  cairo_surface_t* drawable(const std::string& name, Treatment treatment);

  // The names asked for in drawing and not found, in that order, each once.
  const std::vector<std::string>& missing() const { return missing_; }
  // The images asked for in drawing and refused for their size, in that order, each once.
  const std::vector<RefusedImage>& refused() const { return refused_; }

 private:
  cairo_surface_t* decoded(const std::string& name);

  std::filesystem::path directory_;
  Color tint_;
  std::map<std::string, CairoSurfacePtr> decoded_;  // null: not there
  std::map<std::pair<std::string, Treatment>, CairoSurfacePtr> treated_;
  std::vector<std::string> missing_;
  std::map<std::string, RefusedImage> tooLarge_;
  std::vector<RefusedImage> refused_;
};

}  // namespace host::render::engine
