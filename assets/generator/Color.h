#pragma once

#include <cstdint>

namespace tovel::assets {

// A color in sRGB, each channel from 0 to 1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;

  static constexpr Color hex(std::uint32_t code) {
    return {double((code >> 16) & 0xFF) / 255.0, double((code >> 8) & 0xFF) / 255.0,
            double(code & 0xFF) / 255.0};
  }

  // The color a fraction `amount` of the way from this one to `other`.
  constexpr Color mixedWith(Color other, double amount) const {
    return {red + (other.red - red) * amount, green + (other.green - green) * amount,
            blue + (other.blue - blue) * amount};
  }
};

inline constexpr Color kWhite = Color::hex(0xFFFFFF);
inline constexpr Color kBlack = Color::hex(0x000000);

}  // namespace tovel::assets
