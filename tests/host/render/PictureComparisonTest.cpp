#include "host/render/PictureComparison.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using host::render::compare;
using host::render::Picture;
using host::render::Tolerance;

Picture filled(int width, int height, std::uint8_t value) {
  return Picture{width, height,
                 std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, value)};
}

void setChannel(Picture& picture, int x, int y, int channel, std::uint8_t value) {
  picture.rgba[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4 +
               std::size_t(channel)] = value;
}

TEST(PictureComparison, CountsPixelsBeyondThePerChannelToleranceAndMarksThem) {
  const Picture expected = filled(4, 3, 100);
  Picture actual = expected;
  setChannel(actual, 1, 0, 0, 103);  // within a tolerance of 3
  setChannel(actual, 2, 1, 3, 96);   // alpha counts, and 4 is beyond 3
  setChannel(actual, 3, 2, 1, 0);

  auto comparison = compare(expected, actual, 3);
  EXPECT_TRUE(comparison.sameSize);
  EXPECT_EQ(comparison.differingPixels, 2);
  EXPECT_EQ(comparison.largestDifference, 100);
  EXPECT_EQ(comparison.diff.width, 4);
  EXPECT_EQ(comparison.diff.pixel(2, 1), 0xFF00FFFFu);
  EXPECT_EQ(comparison.diff.pixel(3, 2), 0xFF00FFFFu);
  EXPECT_NE(comparison.diff.pixel(1, 0), 0xFF00FFFFu);

  EXPECT_TRUE(comparison.within(Tolerance{3, 2}));
  EXPECT_FALSE(comparison.within(Tolerance{3, 1}));
  EXPECT_EQ(compare(expected, actual, 0).differingPixels, 3);
  EXPECT_EQ(compare(expected, expected, 0).differingPixels, 0);
}

TEST(PictureComparison, PicturesOfOtherSizesNeverMatch) {
  const Picture expected = filled(4, 3, 0);
  const Picture actual = filled(3, 4, 0);
  auto comparison = compare(expected, actual, 255);
  EXPECT_FALSE(comparison.sameSize);
  EXPECT_EQ(comparison.diff.width, 4);
  EXPECT_EQ(comparison.diff.height, 4);
  EXPECT_EQ(comparison.differingPixels, 16);
  EXPECT_FALSE(comparison.within(Tolerance{255, 1'000'000}));
  EXPECT_FALSE(compare(Picture{}, filled(1, 1, 0), 0).within(Tolerance{}));
}

}  // namespace
}  // namespace tests
