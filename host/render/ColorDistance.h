#pragma once

#include <cstdint>
#include <span>

namespace host::render {

// A color in CIE L*a*b* (D50, as color management's profile connection space has it).
struct Lab {
  double lightness = 0;
  double a = 0;
  double b = 0;
};

// The CIEDE2000 color difference (weights 1, 1, 1): about 1 where people begin to see one.
double ciede2000(const Lab& first, const Lab& second);

// sRGB pixels, each red, green, blue and alpha (not premultiplied), as L*a*b* colors: each
// pixel twice, laid over black and then over white, so that a difference in alpha shows as the
// phone's wallpaper would show it. `labs` holds twice as many as `rgba` has pixels.
void labsOverBlackAndWhite(std::span<const std::uint8_t> rgba, std::span<Lab> labs);

}  // namespace host::render
