#include "host/render/PictureComparison.h"

#include <algorithm>
#include <cstdlib>

namespace host::render {
namespace {

constexpr std::uint8_t kMarked[4] = {255, 0, 255, 255};

// A quarter of the pixel's lightness on a light grey, so the marks stand out on any picture.
void fade(const std::uint8_t* pixel, std::uint8_t* faded) {
  const int lightness = (pixel[0] * 3 + pixel[1] * 6 + pixel[2]) / 10 * pixel[3] / 255;
  const auto grey = std::uint8_t(192 + lightness / 4);
  faded[0] = faded[1] = faded[2] = grey;
  faded[3] = 255;
}

}  // namespace

Comparison compare(const Picture& expected, const Picture& actual, int perChannel) {
  Comparison comparison;
  comparison.sameSize = expected.width == actual.width && expected.height == actual.height;
  Picture& diff = comparison.diff;
  diff.width = std::max(expected.width, actual.width);
  diff.height = std::max(expected.height, actual.height);
  diff.rgba.assign(std::size_t(diff.width) * std::size_t(diff.height) * 4, 0);
  for (int y = 0; y < diff.height; ++y) {
    for (int x = 0; x < diff.width; ++x) {
      std::uint8_t* out =
          &diff.rgba[(std::size_t(y) * std::size_t(diff.width) + std::size_t(x)) * 4];
      const bool inExpected = x < expected.width && y < expected.height;
      const bool inActual = x < actual.width && y < actual.height;
      const std::uint8_t* was =
          inExpected
              ? &expected.rgba[(std::size_t(y) * std::size_t(expected.width) + std::size_t(x)) * 4]
              : nullptr;
      const std::uint8_t* is =
          inActual ? &actual.rgba[(std::size_t(y) * std::size_t(actual.width) + std::size_t(x)) * 4]
                   : nullptr;
      bool differs = !comparison.sameSize || !was || !is;
      if (was && is) {
        for (int channel = 0; channel < 4; ++channel) {
          const int difference = std::abs(int(was[channel]) - int(is[channel]));
          comparison.largestDifference = std::max(comparison.largestDifference, difference);
          if (difference > perChannel) differs = true;
        }
      }
      if (differs) {
        ++comparison.differingPixels;
        std::copy(kMarked, kMarked + 4, out);
      } else {
        fade(was, out);
      }
    }
  }
  return comparison;
}

}  // namespace host::render
