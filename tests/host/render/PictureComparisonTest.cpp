/*
 * Checks how two pictures are compared pixel by pixel and how the outcome is judged against a
 * tolerance. Small flat pictures are made, a few channels or pixels are changed, and compare
 * returns the count of differing pixels and a picture marking them. The tolerance acts twice: its
 * channel and color limits decide inside compare which pixels differ, while its pixel count and
 * area share decide in within how many may.
 */
#include "host/render/PictureComparison.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using host::render::compare;
using host::render::Picture;
using host::render::Tolerance;

// Gives all four channels the same value, alpha included, so filled with 0 is fully transparent
// and not opaque black.
Picture filled(int width, int height, std::uint8_t value) {
  return Picture{width, height,
                 std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, value)};
}

// Pixels lie row by row, four bytes each in the order red, green, blue, alpha. In a picture 4
// wide, channel 1 of pixel (3, 2) is byte (2 * 4 + 3) * 4 + 1 = 45. The position is not checked,
// so it must lie inside the picture.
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

  // The three changed pixels are off by 3, 4 and 100. A limit of 3 includes 3 itself, so two
  // pixels remain.
  auto comparison = compare(expected, actual, Tolerance{3});
  EXPECT_TRUE(comparison.sameSize);
  EXPECT_EQ(comparison.differingPixels, 2);
  EXPECT_EQ(comparison.largestDifference, 100);
  EXPECT_EQ(comparison.diff.width, 4);
  // Differing pixels are marked in opaque magenta; the one within the tolerance must not be.
  EXPECT_EQ(comparison.diff.pixel(2, 1), 0xFF00FFFFu);
  EXPECT_EQ(comparison.diff.pixel(3, 2), 0xFF00FFFFu);
  EXPECT_NE(comparison.diff.pixel(1, 0), 0xFF00FFFFu);

  // The second number is how many differing pixels are accepted: there are two, so 2 passes and 1
  // does not.
  EXPECT_TRUE(comparison.within(Tolerance{3, 2}));
  EXPECT_FALSE(comparison.within(Tolerance{3, 1}));
  EXPECT_EQ(compare(expected, actual, Tolerance{}).differingPixels, 3);
  EXPECT_EQ(compare(expected, expected, Tolerance{}).differingPixels, 0);
}

TEST(PictureComparison, PicturesOfOtherSizesNeverMatch) {
  const Picture expected = filled(4, 3, 0);
  const Picture actual = filled(3, 4, 0);
  auto comparison = compare(expected, actual, Tolerance{255});
  EXPECT_FALSE(comparison.sameSize);
  // The diff spans the larger width and the larger height, 4 by 4, and all 16 of its pixels count
  // as differing, even where both pictures have one.
  EXPECT_EQ(comparison.diff.width, 4);
  EXPECT_EQ(comparison.diff.height, 4);
  EXPECT_EQ(comparison.differingPixels, 16);
  // A channel limit of 255 and a million allowed pixels would accept anything of equal size, so
  // the refusal can only come from the sizes.
  EXPECT_FALSE(comparison.within(Tolerance{255, 1'000'000}));
  EXPECT_FALSE(compare(Picture{}, filled(1, 1, 0), Tolerance{}).within(Tolerance{}));
}

struct Perceived {
  const char* name;
  std::uint32_t was;  // 0xRRGGBBAA
  std::uint32_t is;
  bool same;  // within a CIEDE2000 distance of 1
};

// Takes the bytes from the top down: 0x2060A080 sets red 0x20, green 0x60, blue 0xA0 and alpha
// 0x80.
void setPixel(Picture& picture, int x, int y, std::uint32_t rgba) {
  for (int channel = 0; channel < 4; ++channel)
    setChannel(picture, x, y, channel, std::uint8_t(rgba >> (24 - 8 * channel)));
}

TEST(PictureComparison, AColorDistanceLetsThroughWhatTheEyeCannotTellApart) {
  const Perceived cases[] = {
      {"a mid grey one step redder", 0x808080FF, 0x818080FF, true},
      {"a mid grey ten steps redder", 0x808080FF, 0x8A8080FF, false},
      {"a dark blue one step bluer", 0x10104AFF, 0x10104BFF, true},
      {"two colors nowhere shown, fully transparent", 0xFF0000'00, 0x00FF00'00, true},
      {"the same color half transparent", 0x2060A0FF, 0x2060A080, false},
  };
  for (const Perceived& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pixel stays equal in both, so a count of 1 always means the second.
    Picture expected = filled(2, 1, 0);
    Picture actual = expected;
    setPixel(expected, 1, 0, c.was);
    setPixel(actual, 1, 0, c.is);
    // Without a tolerance every case differs, so a count of 0 below is owed to the color distance
    // alone, the channel limit still being 0.
    EXPECT_EQ(compare(expected, actual, Tolerance{}).differingPixels, 1);
    const auto perceived = compare(expected, actual, Tolerance{0, 0, 1.0});
    EXPECT_EQ(perceived.differingPixels, c.same ? 0 : 1);
    EXPECT_EQ(perceived.diff.pixel(1, 0) == 0xFF00FFFFu, !c.same);
  }
}

TEST(PictureComparison, ADifferingAreaAllowsAShareOfThePicture) {
  const Picture expected = filled(10, 10, 0);
  Picture actual = expected;
  for (int x = 0; x < 5; ++x) setChannel(actual, x, 0, 0, 200);
  const auto comparison = compare(expected, actual, Tolerance{});
  EXPECT_EQ(comparison.differingPixels, 5);
  // Five of 100 pixels are a share of 0.05, which just passes; 0.04 allows only four. In the last
  // line the share allows one pixel but the count allows five, and the larger holds.
  EXPECT_TRUE(comparison.within(Tolerance{0, 0, 0, 0.05}));
  EXPECT_FALSE(comparison.within(Tolerance{0, 0, 0, 0.04}));
  EXPECT_TRUE(comparison.within(Tolerance{0, 5, 0, 0.01}));  // whichever allows more
}

}  // namespace
}  // namespace tests
