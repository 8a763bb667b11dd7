/*
 * Compares two pictures and draws where they part. Pictures of one size go row by row: a cheap
 * channel test picks candidate pixels, and the costlier color distance, when asked for, may clear
 * some of them. Pictures of different sizes are marked as differing throughout. The count gathered
 * here is what within() later judges.
 */
#include "host/render/PictureComparison.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/render/ColorDistance.h"

namespace host::render {
namespace {

constexpr std::uint8_t kMarked[4] = {255, 0, 255, 255};

// A quarter of the pixel's lightness on a light grey, so the marks stand out on any picture.
void fade(const std::uint8_t* pixel, std::uint8_t* faded) {
  // The weights add up to 10, so lightness stays within 0 to 255 and a quarter of it is at most
  // 63: the grey runs from 192 to 255 and fits its byte. Opaque 200, 100, 50 gives 125, and so
  // 223.
  const int lightness = (pixel[0] * 3 + pixel[1] * 6 + pixel[2]) / 10 * pixel[3] / 255;
  const auto grey = std::uint8_t(192 + lightness / 4);
  faded[0] = faded[1] = faded[2] = grey;
  faded[3] = 255;
}

std::size_t offsetOf(const Picture& picture, int x, int y) {
  // Widened before multiplying, so that a large picture does not overflow int.
  return (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4;
}
const std::uint8_t* pixelAt(const Picture& picture, int x, int y) {
  return &picture.rgba[offsetOf(picture, x, y)];
}
std::uint8_t* pixelAt(Picture& picture, int x, int y) {
  return &picture.rgba[offsetOf(picture, x, y)];
}

// The largest difference of the pixel's channels, which `comparison` keeps the largest of.
int channelDifference(const std::uint8_t* was, const std::uint8_t* is, Comparison& comparison) {
  int largest = 0;
  for (int channel = 0; channel < 4; ++channel)
    largest = std::max(largest, std::abs(int(was[channel]) - int(is[channel])));
  comparison.largestDifference = std::max(comparison.largestDifference, largest);
  return largest;
}

// Of the row's pixels at `columns`, those whose colors part further than `distance`; each
// row's colors go to color management at once.
std::vector<int> beyondColorDistance(const Picture& expected, const Picture& actual, int y,
                                     const std::vector<int>& columns, double distance) {
  std::vector<std::uint8_t> pixels;
  for (const Picture* picture : {&expected, &actual})
    for (int x : columns)
      pixels.insert(pixels.end(), pixelAt(*picture, x, y), pixelAt(*picture, x, y) + 4);
  std::vector<Lab> labs(pixels.size() / 2);
  labsOverBlackAndWhite(pixels, labs);
  // Each pixel yields two colors, black first, and all expected pixels come before the actual
  // ones. With 3 columns there are 12 colors, and the actual ones begin at 6.
  const std::size_t half = columns.size() * 2;
  std::vector<int> beyond;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const double overBlack = ciede2000(labs[i * 2], labs[half + i * 2]);
    const double overWhite = ciede2000(labs[i * 2 + 1], labs[half + i * 2 + 1]);
    if (std::max(overBlack, overWhite) > distance) beyond.push_back(columns[i]);
  }
  return beyond;
}

void compareRow(const Picture& expected, const Picture& actual, int y, const Tolerance& tolerance,
                Comparison& comparison) {
  std::vector<int> differing;
  for (int x = 0; x < expected.width; ++x) {
    const std::uint8_t* was = pixelAt(expected, x, y);
    fade(was, pixelAt(comparison.diff, x, y));
    // The difference is recorded before it is judged, so largestDifference also counts pixels
    // within the tolerance.
    if (channelDifference(was, pixelAt(actual, x, y), comparison) > tolerance.perChannel)
      differing.push_back(x);
  }
  if (tolerance.colorDistance > 0 && !differing.empty())
    differing = beyondColorDistance(expected, actual, y, differing, tolerance.colorDistance);
  for (int x : differing) std::copy(kMarked, kMarked + 4, pixelAt(comparison.diff, x, y));
  comparison.differingPixels += std::int64_t(differing.size());
}

// Pictures of other sizes differ everywhere; the largest difference is still told of the part
// both have.
void compareSizes(const Picture& expected, const Picture& actual, Comparison& comparison) {
  for (int y = 0; y < std::min(expected.height, actual.height); ++y)
    for (int x = 0; x < std::min(expected.width, actual.width); ++x)
      channelDifference(pixelAt(expected, x, y), pixelAt(actual, x, y), comparison);
  for (std::size_t i = 0; i < comparison.diff.rgba.size(); i += 4)
    std::copy(kMarked, kMarked + 4, comparison.diff.rgba.begin() + std::ptrdiff_t(i));
  comparison.differingPixels = std::int64_t(comparison.diff.width) * comparison.diff.height;
}

}  // namespace

// Either limit is enough: with differingArea 0.01, a diff of 100 by 50 allows 50 pixels even if
// differingPixels is 0. The per-channel and color limits were already applied by compare(), so
// changing them here has no effect.
bool Comparison::within(const Tolerance& tolerance) const {
  const double area = double(diff.width) * double(diff.height);
  return sameSize && (differingPixels <= tolerance.differingPixels ||
                      double(differingPixels) <= tolerance.differingArea * area);
}

Comparison compare(const Picture& expected, const Picture& actual, const Tolerance& tolerance) {
  Comparison comparison;
  comparison.sameSize = expected.width == actual.width && expected.height == actual.height;
  Picture& diff = comparison.diff;
  diff.width = std::max(expected.width, actual.width);
  diff.height = std::max(expected.height, actual.height);
  diff.rgba.assign(std::size_t(diff.width) * std::size_t(diff.height) * 4, 0);
  // Rows are read from both pictures at the same coordinates, so other sizes must leave before
  // that loop.
  if (!comparison.sameSize) {
    compareSizes(expected, actual, comparison);
    return comparison;
  }
  for (int y = 0; y < diff.height; ++y) compareRow(expected, actual, y, tolerance, comparison);
  return comparison;
}

}  // namespace host::render
