/*
 * Fits text into boxes of given width and height and checks the size that TextBlock::fit settles
 * on. The result is judged twice, by the dimensions the block reports and by scanning the canvas
 * for paint outside the box. Text too large even at the smallest allowed size must throw.
 */
#include "assets/generator/Lettering.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "assets/generator/BundledFont.h"
#include "assets/generator/Canvas.h"

namespace tests {
namespace {

using namespace tovel::assets;

// Made once, before the first Pango font map, as the generator does.
const BundledFont& bundledFont() {
  static const BundledFont font(TOVEL_BUNDLED_FONT, "Inter");
  return font;
}

TextStyle titleStyle(double preferred, double smallest) {
  return {bundledFont().family(), preferred, smallest, PANGO_ALIGN_LEFT, kWhite, 1, false};
}

// Whether anything was painted outside `box`.
bool paintedOutside(const Canvas& canvas, const Box& box) {
  cairo_surface_t* surface = cairo_get_target(canvas.context());
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    for (int x = 0; x < canvas.width(); ++x) {
      // Right and bottom are exclusive: with right() at 458, column 457 is the last one inside.
      const bool inside = x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
      // The faintest antialiased trace counts, since any alpha above zero is paint.
      if (!inside && (row[x] >> 24) != 0) return true;
    }
  }
  return false;
}

TEST(Lettering, TakesTheLargestSizeAtWhichEveryGlyphStaysInside) {
  struct Case {
    const char* text;
    double width;
    double height;
    bool shrinks;
  };
  const Case cases[] = {
      {"Take a breath", 418, 168, false},
      {"Ground in the present", 418, 168, false},
      {"Physiological", 220, 168, true},  // one word wider than the line at the preferred size
      {"Ground in the present", 418, 70, true},  // two lines do not fit the height
      {"Joy", 300, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Larger than any box below, which starts at 40 and reaches at most 458 across and 240 down,
    // so overflow to the right or below lands on the canvas where the scan can see it.
    Canvas canvas(600, 300);
    const TextBlock block =
        TextBlock::fit(canvas.context(), c.text, titleStyle(58, 20), c.width, c.height);
    // 58 is the preferred size, so a case that need not shrink must keep it.
    EXPECT_EQ(block.pixels() < 58, c.shrinks) << block.pixels();
    EXPECT_LE(block.width(), c.width);
    EXPECT_LE(block.height(), c.height);
    const Box box{40, 40, c.width, c.height};
    block.draw(canvas.context(), box.x, box.y);
    EXPECT_FALSE(paintedOutside(canvas, box));
  }
}

TEST(Lettering, RefusesTextThatCannotFitRatherThanCuttingIt) {
  Canvas canvas(600, 300);
  // The first text fails on width, being one word with no space to break at; the second on height,
  // with 20 pixels for letters of at least 30.
  EXPECT_THROW(TextBlock::fit(canvas.context(), "Hypnotherapy", titleStyle(58, 30), 120, 200),
               std::runtime_error);
  EXPECT_THROW(TextBlock::fit(canvas.context(), "NSDR", titleStyle(58, 30), 400, 20),
               std::runtime_error);
}

}  // namespace
}  // namespace tests
