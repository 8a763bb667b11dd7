#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

#include "assets/generator/Geometry.h"

namespace tovel::assets {

// An ARGB picture in memory with a Cairo context drawing on it.
class Canvas {
 public:
  Canvas(int width, int height);

  cairo_t* context() const { return context_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  Box bounds() const { return {0, 0, double(width_), double(height_)}; }

  // Writes the picture as PNG beside `path` first and renames it into place, so an interrupted
  // run never leaves a truncated picture under the asset's name. Throws std::runtime_error.
  void writePng(const std::filesystem::path& path) const;

 private:
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
  };

  int width_;
  int height_;
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface_;
  std::unique_ptr<cairo_t, ContextRelease> context_;
};

}  // namespace tovel::assets
