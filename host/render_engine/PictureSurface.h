#pragma once

#include <cairo.h>

#include <cstdint>

#include "host/render/Picture.h"

namespace host::render::engine {

// One row of Cairo's premultiplied native-endian ARGB32 as red, green, blue, alpha bytes.
void unpremultiplyRow(const std::uint32_t* argb, int width, std::uint8_t* rgba);

// The picture of a Cairo ARGB32 image surface.
Picture pictureOf(cairo_surface_t* surface);

}  // namespace host::render::engine
