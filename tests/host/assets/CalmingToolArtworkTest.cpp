/*
 * Measures the lettering of the calming tool pictures: its contrast with the scenery, its size in
 * points on narrow widgets and the lines a wide title takes. calmingToolLettering() chooses and
 * places the text for a canvas of the picture's size. For contrast the scenery is painted with and
 * without that text, and the two are compared where the glyphs are solid.
 */
#include "assets/generator/CalmingToolArtwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/generator/BundledFont.h"
#include "assets/generator/Catalogue.h"

namespace tests {
namespace {

using namespace tovel::assets;

// Made on the first call and kept until the program ends, so the tests share one font object.
const BundledFont& bundledFont() {
  static const BundledFont font(TOVEL_BUNDLED_FONT, "Inter");
  return font;
}

// The narrowest widgets of each family, in points: the pictures are drawn smallest there.
constexpr double kNarrowestSmall = 148;
constexpr double kNarrowestMedium = 321;

struct Rgb {
  double red, green, blue;  // sRGB, 0 to 1
};

// Flushes first because cairo may still hold back drawing that the pixel memory lacks. Alpha is
// dropped and the colors are premultiplied, so the result is the true color just where the pixel
// is opaque.
Rgb pixelAt(const Canvas& canvas, int x, int y) {
  cairo_surface_t* surface = cairo_get_target(canvas.context());
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) +
                             std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface);
  const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {((pixel >> 16) & 0xff) / 255.0, ((pixel >> 8) & 0xff) / 255.0, (pixel & 0xff) / 255.0};
}

std::uint32_t alphaAt(const Canvas& canvas, int x, int y) {
  cairo_surface_t* surface = cairo_get_target(canvas.context());
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) +
                             std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
}

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Relative luminance as the contrast guidelines define it.
double luminance(const Rgb& color) {
  return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

// The accented home screen draws a picture's lightness as the tint's strength: a grey.
Rgb accentedGrey(const Rgb& color) {
  // Weighs the encoded channels, not linear light, so the result differs from luminance(): pure
  // red has luminance 0.2126, but its grey of 0.2126 has a luminance of only about 0.037. A pair
  // that stands out in full color can therefore fail when accented.
  const double grey = 0.2126 * color.red + 0.7152 * color.green + 0.0722 * color.blue;
  return {grey, grey, grey};
}

// The order of the arguments does not matter; luminances from 0 to 1 give 1 for equal ones up to
// 21 for black and white.
double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Contrasts {
  double fullColor = 1e9;
  double accented = 1e9;
};

// The lowest contrast between a letter and the picture under it, over every pixel the text's
// ink covers fully, in full color and accented.
Contrasts lowestContrast(const CalmingToolArtwork& artwork, int width, int height,
                         const PlacedText& placed) {
  // Three canvases: the scenery alone, the scenery with the text, and the text alone, whose alpha
  // tells which pixels belong to a letter.
  Canvas scenery(width, height), whole(width, height), ink(width, height);
  paintCalmingToolScenery(scenery, artwork);
  paintCalmingToolScenery(whole, artwork);
  placed.text.draw(whole.context(), placed.x, placed.y);
  cairo_set_operator(ink.context(), CAIRO_OPERATOR_SOURCE);
  placed.text.draw(ink.context(), placed.x, placed.y);
  Contrasts lowest;
  int covered = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixels at a glyph's edge blend letter and scenery, so their low contrast would say nothing
      // about the letter's own color.
      if (alphaAt(ink, x, y) < 255) continue;
      ++covered;
      const Rgb letter = pixelAt(whole, x, y), under = pixelAt(scenery, x, y);
      lowest.fullColor = std::min(lowest.fullColor, contrast(luminance(letter), luminance(under)));
      lowest.accented = std::min(lowest.accented, contrast(luminance(accentedGrey(letter)),
                                                           luminance(accentedGrey(under))));
    }
  }
  // With no covered pixel both minima would stay at 1e9 and pass the callers' checks, so too small
  // a sample has to fail here.
  EXPECT_GT(covered, 100) << "the text covers too few pixels to measure";
  return lowest;
}

TEST(CalmingToolArtwork, EveryTitleAndSubtitleStandsOutAtLeastFourAndAHalfToOne) {
  for (const bool wide : {false, true}) {
    const int width = wide ? kLargeWidth : kSmallWidth;
    const int height = wide ? kLargeHeight : kSmallHeight;
    for (const CalmingToolArtwork& artwork : calmingToolArtworks()) {
      SCOPED_TRACE(artwork.title + (wide ? " wide" : " square"));
      const Canvas canvas(width, height);
      const CalmingToolLettering lettering =
          calmingToolLettering(canvas, artwork, bundledFont().family());
      std::vector<const PlacedText*> texts{&lettering.title};
      if (lettering.subtitle) texts.push_back(&*lettering.subtitle);
      // Each text is measured without the other one drawn, against the scenery alone.
      for (const PlacedText* text : texts) {
        const Contrasts lowest = lowestContrast(artwork, width, height, *text);
        EXPECT_GE(lowest.fullColor, 4.5);
        EXPECT_GE(lowest.accented, 4.5);
      }
    }
  }
}

TEST(CalmingToolArtwork, SubtitlesAreAtLeastElevenPointsOnTheSmallestWidgets) {
  for (const bool wide : {false, true}) {
    const int width = wide ? kLargeWidth : kSmallWidth;
    // The same picture is shown on fewer points on a narrow widget, so its text is smallest there.
    // A picture 444 pixels wide on 148 points, for example, would have 3 pixels to a point and
    // need 33 pixels for 11 points.
    const double pixelsPerPoint = width / (wide ? kNarrowestMedium : kNarrowestSmall);
    const Canvas canvas(width, wide ? kLargeHeight : kSmallHeight);
    for (const CalmingToolArtwork& artwork : calmingToolArtworks()) {
      const auto lettering = calmingToolLettering(canvas, artwork, bundledFont().family());
      if (!lettering.subtitle) continue;
      EXPECT_GE(lettering.subtitle->text.pixels() / pixelsPerPoint, 11) << artwork.subtitle;
      EXPECT_GT(lettering.title.text.pixels(), lettering.subtitle->text.pixels());
    }
  }
}

// Beside the motif a title takes one line wherever it fits at a size not much below the
// preferred one, rather than wrapping with room to spare.
TEST(CalmingToolArtwork, WideTitlesUseTheWidthTheyHave) {
  const Canvas canvas(kLargeWidth, kLargeHeight);
  for (const char* title :
       {"Find peace in sound", "Physiological sigh", "Breath retention", "Take a breath"}) {
    // Titles must match the catalogue exactly. The iterator is compared with end() of a second
    // call, so both calls have to give the same sequence.
    const auto artwork =
        std::ranges::find(calmingToolArtworks(), title, &CalmingToolArtwork::title);
    ASSERT_NE(artwork, calmingToolArtworks().end());
    const auto lettering = calmingToolLettering(canvas, *artwork, bundledFont().family());
    EXPECT_EQ(lettering.title.text.lineCount(), 1) << title;
  }
}

}  // namespace
}  // namespace tests
