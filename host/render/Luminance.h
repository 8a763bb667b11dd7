#pragma once

#include <cstdint>

#include "host/settings/Color.h"

namespace host::render {

// A color's relative luminance as WCAG 2.x defines it for sRGB: from 0 for black to 1 for white,
// each channel made linear before the channels are weighed by how bright the eye sees them.
double relativeLuminance(const Color& color);
// The same of a pixel's channel bytes; from a table, as a picture has many pixels.
double relativeLuminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace host::render
