/*
 * Computes relative luminance by making each channel linear and then adding the channels by
 * weight. Colors take the formula directly, pixel bytes a table of its 256 possible results.
 */
#include "host/render/Luminance.h"

#include <array>
#include <cmath>

namespace host::render {
namespace {

// Expects 0 to 1. Bytes up to 10 (10 / 255 is about 0.0392) fall on the straight part, larger ones
// on the curve.
double linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1.
double weighed(double red, double green, double blue) {
  return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
}

const std::array<double, 256>& linearBytes() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> values{};
    for (std::size_t byte = 0; byte < values.size(); ++byte)
      values[byte] = linear(double(byte) / 255.0);
    return values;
  }();
  return table;
}

}  // namespace

double relativeLuminance(const Color& color) {
  return weighed(linear(color.red), linear(color.green), linear(color.blue));
}

double relativeLuminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const auto& table = linearBytes();
  return weighed(table[red], table[green], table[blue]);
}

}  // namespace host::render
