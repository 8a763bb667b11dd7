#pragma once

#include <cstdint>

namespace tovel::assets {

// A colour in sRGB, each channel from 0 to 1.
struct Colour {
  double red = 0;
  double green = 0;
  double blue = 0;

  static constexpr Colour hex(std::uint32_t rgb) {
    return {double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
            double(rgb & 0xFF) / 255.0};
  }

  // The colour a fraction `amount` of the way from this one to `other`.
  constexpr Colour mixedWith(Colour other, double amount) const {
    return {red + (other.red - red) * amount, green + (other.green - green) * amount,
            blue + (other.blue - blue) * amount};
  }
};

inline constexpr Colour white = Colour::hex(0xFFFFFF);
inline constexpr Colour black = Colour::hex(0x000000);

}  // namespace tovel::assets
