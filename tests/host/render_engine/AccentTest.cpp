#include "host/render_engine/Accent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "host/render_engine/AssetImages.h"
#include "host/render_engine/Renderer.h"
#include "platform/ui/Toolkit.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

namespace host::render::engine {
namespace {

using samples::request;
using widgetkit::WidgetFamily;

constexpr Color kLightTint{158 / 255.0, 204 / 255.0, 247 / 255.0};  // #9ECCF7
constexpr Color kDarkTint{31 / 255.0, 58 / 255.0, 107 / 255.0};     // #1F3A6B

// One pixel, premultiplied 0xAARRGGBB as Cairo keeps it, through treatedCopy.
std::uint32_t treated(std::uint32_t pixel, Treatment treatment, cairo_format_t format) {
  CairoSurfacePtr image(cairo_image_surface_create(format, 1, 1));
  cairo_surface_flush(image.get());
  *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image.get())) = pixel;
  cairo_surface_mark_dirty(image.get());
  CairoSurfacePtr copy(treatedCopy(image.get(), treatment, kLightTint));
  cairo_surface_flush(copy.get());
  return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(copy.get()));
}

// The expected pixels are worked out by hand from the rule: a channel of the color times the
// alpha over 255, and the luminance 0.2126 R + 0.7152 G + 0.0722 B, each rounded to the nearest.
TEST(AccentTest, ThePixelsColorIsItsAlphaOrItsLuminanceInOneColor) {
  struct Case {
    const char* name;
    std::uint32_t pixel;
    Treatment treatment;
    std::uint32_t expected;
    cairo_format_t format = CAIRO_FORMAT_ARGB32;
  };
  const Case cases[] = {
      {"opaque red, tinted: a flat tint", 0xffff0000, Treatment::tint, 0xff9eccf7},
      {"half-transparent red, tinted", 0x80800000, Treatment::tint, 0x804f667c},
      {"half-transparent red, white", 0x80800000, Treatment::white, 0x80808080},
      {"an opaque image's undefined alpha byte", 0x00ff0000, Treatment::tint, 0xff9eccf7,
       CAIRO_FORMAT_RGB24},
      {"red's luminance in the tint", 0xffff0000, Treatment::tintByLuminance, 0x36212b34},
      {"green's luminance in the tint", 0xff00ff00, Treatment::tintByLuminance, 0xb67192b0},
      {"blue's luminance in white", 0xff0000ff, Treatment::whiteByLuminance, 0x12121212},
      {"white's luminance in white", 0xffffffff, Treatment::whiteByLuminance, 0xffffffff},
      {"half-transparent white's luminance", 0x80808080, Treatment::whiteByLuminance, 0x80808080},
      // 49.5 exactly, which sums of doubles put a hair below.
      {"a luminance of one half rounds up", 0xff00440c, Treatment::whiteByLuminance, 0x32323232},
      {"transparent", 0x00000000, Treatment::tintByLuminance, 0x00000000},
      {"full color", 0x80400020, Treatment::original, 0x80400020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(treated(c.pixel, c.treatment, c.format), c.expected);
  }
}

using AccentedPictureTest = tests::WidgetPicturesTest;

struct Channels {
  int red, green, blue, alpha;
};

Channels channels(std::uint32_t rgba) {
  return {int(rgba >> 24), int((rgba >> 16) & 0xff), int((rgba >> 8) & 0xff), int(rgba & 0xff)};
}

// How far `pixel` lies off the line from `from` to white: 0 for any blend of the two, as a
// shape drawn in white (or a white silhouette of a color glyph) gives.
double offTheLineToWhite(const Channels& pixel, const Channels& from) {
  const auto share = [](int value, int base) { return double(value - base) / (255 - base); };
  const double shares[] = {share(pixel.red, from.red), share(pixel.green, from.green),
                           share(pixel.blue, from.blue)};
  return *std::ranges::max_element(shares) - *std::ranges::min_element(shares);
}

// A white text over a background the accent group tints: accented, color glyphs are white
// silhouettes like the letters, so every pixel of the text blends the background with white.
TEST_F(AccentedPictureTest, ColorGlyphsShowInFullColorAndAsWhiteSilhouettesAccented) {
  struct Case {
    const char* name;
    const char* text;
    RenderMode mode;
    bool colored;
  };
  const Case cases[] = {
      {"emoji presentation", "❤️☀️🌿🙂", RenderMode::fullColor, true},
      {"keycap, family and flag", "1️⃣👩‍👩‍👧🏳️‍🌈", RenderMode::fullColor,
       true},
      {"text presentation", "❤︎☺︎", RenderMode::fullColor, false},
      {"emoji presentation, accented", "❤️☀️🌿🙂", RenderMode::accented, false},
      {"keycap, family and flag, accented", "1️⃣👩‍👩‍👧🏳️‍🌈",
       RenderMode::accented, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::Node tree =
        ui::resolve(ui::ZStack(ui::Alignment::center, ui::Color::black.widgetAccentable(),
                               ui::Text(c.text).foregroundColor(ui::Color::white)),
                    {});
    RenderRequest r = request(tree, WidgetFamily::systemMedium, assets->directory(), "16.4");
    r.settings.mode = c.mode;
    r.settings.tint = kDarkTint;
    const Rendering rendering = render(r);
    const Channels background =
        c.mode == RenderMode::accented ? Channels{31, 58, 107, 255} : Channels{0, 0, 0, 255};
    const Picture& picture = rendering.picture;
    const Rect frame = rendering.result.texts.at(0).frame;
    const double scale = r.settings.device.scale;
    double farthest = 0;
    for (int y = int(frame.y * scale); y < int(frame.maxY() * scale); ++y)
      for (int x = int(frame.x * scale); x < int(frame.maxX() * scale); ++x)
        farthest = std::max(farthest, offTheLineToWhite(channels(picture.pixel(x, y)), background));
    if (c.colored)
      EXPECT_GT(farthest, 0.5);
    else
      EXPECT_LT(farthest, 0.05);
  }
}

}  // namespace
}  // namespace host::render::engine
