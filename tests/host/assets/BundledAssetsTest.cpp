/*
 * Examines the bundled pictures, font and licence as files on disk. The names come from
 * expectedAssets(); a picture's header is read by hand and compared with what cairo decodes, then
 * its area and proportions are checked. The technique backgrounds are also read pixel by pixel to
 * find how much contrast white text keeps. Font and licence must equal their sources byte for
 * byte.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "tests/host/assets/AssetNames.h"
#include "tests/support/FileBytes.h"

namespace tests {
namespace {

const std::filesystem::path kBundle = TOVEL_ASSETS_DIR;

// The largest picture, in pixels, that the widget host accepts.
constexpr long kAreaLimit = 718080;
// The medium widget's proportions (364 by 170 points).
constexpr double kMediumRatio = 364.0 / 170.0;

using Picture = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo reports a failed load through a surface in an error state, not a null pointer, so callers
// check cairo_surface_status() before they read sizes or pixels.
Picture load(const std::filesystem::path& path) {
  return {cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy};
}

// The size the file's header announces; cairo checks the rest by decoding the whole file.
struct HeaderSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Going through uint8_t first matters where char is signed: a byte of 0x80 or more would otherwise
// fill the higher bits with ones. The bytes 00 00 02 D8 give 2 * 256 + 216 = 728. The caller must
// make sure that four bytes follow `at`.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  return std::uint32_t(std::uint8_t(bytes[at])) << 24 |
         std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 |
         std::uint32_t(std::uint8_t(bytes[at + 3]));
}

std::optional<HeaderSize> pngHeader(const std::string& bytes) {
  static const std::string kPngSignature = "\x89PNG\r\n\x1a\n";
  // The signature takes 8 bytes and the chunk length 4, so the type stands at 12, the width at 16
  // and the height at 20. 24 bytes are the least that hold them, and checking the size first keeps
  // the later reads in bounds.
  if (bytes.size() < 24 || bytes.compare(0, 8, kPngSignature) != 0 || bytes.compare(12, 4, "IHDR"))
    return std::nullopt;
  return HeaderSize{bigEndian(bytes, 16), bigEndian(bytes, 20)};
}

TEST(BundledAssets, EveryNameTheViewsAskForIsAPngOfItsProportions) {
  for (const ExpectedAsset& asset : expectedAssets()) {
    SCOPED_TRACE(asset.name);
    const auto path = kBundle / (asset.name + ".png");
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const auto header = pngHeader(fileBytes(path));
    ASSERT_TRUE(header) << "not a PNG";
    const Picture picture = load(path);
    ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(picture.get());
    const int height = cairo_image_surface_get_height(picture.get());
    EXPECT_EQ(header->width, std::uint32_t(width));
    EXPECT_EQ(header->height, std::uint32_t(height));
    // Widened to long before multiplying, and strict: a picture of exactly the limit fails.
    EXPECT_LT(long(width) * height, kAreaLimit);
    if (asset.small)
      EXPECT_EQ(width, height);
    else
      EXPECT_NEAR(double(width) / height, kMediumRatio, 0.01);
  }
}

TEST(BundledAssets, CarryTheFontAndItsLicenceUnchanged) {
  EXPECT_EQ(fileBytes(kBundle / "Inter-Medium.otf"), fileBytes(TOVEL_BUNDLED_FONT));
  const std::string licence = fileBytes(kBundle / "LICENSE-Inter.txt");
  EXPECT_EQ(licence, fileBytes(TOVEL_BUNDLED_FONT_LICENCE));
  EXPECT_NE(licence.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

// Turns an encoded sRGB channel into linear light, in which luminance may be summed; 0.5 becomes
// about 0.214.
double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Ignores the top byte. Cairo's colors are premultiplied by alpha, so a translucent pixel counts
// as if it lay over black.
double luminance(std::uint32_t pixel) {
  const double red = double((pixel >> 16) & 0xFF) / 255;
  const double green = double((pixel >> 8) & 0xFF) / 255;
  const double blue = double(pixel & 0xFF) / 255;
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The brightest pixel of the middle half (each way), where the technique's text sits.
double brightestInTheMiddle(cairo_surface_t* picture) {
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  double brightest = 0;
  // The upper bounds are exclusive: a height of 100 gives rows 25 to 74.
  for (int y = height / 4; y < height * 3 / 4; ++y) {
    // Rows are found by the stride in bytes, since cairo may pad them beyond the width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    for (int x = width / 4; x < width * 3 / 4; ++x)
      brightest = std::max(brightest, luminance(row[x]));
  }
  return brightest;
}

TEST(BundledAssets, TechniqueBackgroundsKeepWhiteTextReadableInTheMiddle) {
  for (const ExpectedAsset& asset : expectedAssets()) {
    if (asset.name.rfind("technique-bg-", 0) != 0) continue;
    SCOPED_TRACE(asset.name);
    const Picture picture = load(kBundle / (asset.name + ".png"));
    ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
    // White has luminance 1, hence 1.05 on top. A ratio of 4.5 lets the brightest pixel reach a
    // luminance of about 0.183.
    const double contrastWithWhite = 1.05 / (brightestInTheMiddle(picture.get()) + 0.05);
    EXPECT_GE(contrastWithWhite, 4.5);
  }
}

}  // namespace
}  // namespace tests
