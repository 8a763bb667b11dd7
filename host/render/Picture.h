#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace host::render {

// A drawn picture: rows of red, green, blue and alpha bytes, alpha not premultiplied.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The pixel at (x, y) as 0xRRGGBBAA.
  std::uint32_t pixel(int x, int y) const;

  friend bool operator==(const Picture&, const Picture&) = default;
};

// One row of Cairo's premultiplied native-endian ARGB32 as red, green, blue, alpha bytes.
void unpremultiplyRow(const std::uint32_t* argb, int width, std::uint8_t* rgba);

// The picture of a Cairo ARGB32 image surface.
Picture pictureOf(cairo_surface_t* surface);

}  // namespace host::render
