/*
 * Finds the largest type size at which a text fits a given space and keeps that Pango layout for
 * drawing. The search builds and measures a fresh layout for each size, and the extent it accepted
 * later tells draw where to put the block. Measuring and drawing therefore share one layout and
 * cannot disagree.
 */
#include "assets/generator/Lettering.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tovel::assets {

namespace {

// Pixels taken off per attempt: a style going from 58 down to 30 tries at most 29 sizes.
constexpr double kSizeStep = 1;

// Grey antialiasing without hinting: letters keep their true shapes and the same pixels on
// every machine, whatever its font settings.
void useSmoothOutlines(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

std::shared_ptr<PangoLayout> makeLayout(cairo_t* cr, const std::string& text,
                                        const TextStyle& style, double pixels, double maxWidth) {
  std::shared_ptr<PangoLayout> layout(pango_cairo_create_layout(cr), g_object_unref);
  useSmoothOutlines(pango_layout_get_context(layout.get()));
  // The font options changed after the layout was made, so it must be told to drop what it worked
  // out with the old ones.
  pango_layout_context_changed(layout.get());

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, style.family.c_str());
  pango_font_description_set_weight(font, PANGO_WEIGHT_MEDIUM);
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);

  // Rounded down so the wrapping width never exceeds the space. Without a width the text runs on
  // in one line, and fitsInside turns it down when it is too long.
  if (!style.oneLine) pango_layout_set_width(layout.get(), int(std::floor(maxWidth * PANGO_SCALE)));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
  pango_layout_set_alignment(layout.get(), style.alignment);
  pango_layout_set_text(layout.get(), text.c_str(), int(text.size()));
  return layout;
}

// Ink and line boxes together, relative to the layout's origin. The ink of a glyph can reach
// past its line box (overhangs, descenders), and both must stay inside the given space.
Box extentOf(PangoLayout* layout) {
  PangoRectangle ink;
  PangoRectangle logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // Pango counts 1024 units to the pixel: ink starting at -2048 beside a line box starting at 0
  // gives a left edge of -2.
  const double left = std::min(ink.x, logical.x) / double(PANGO_SCALE);
  const double top = std::min(ink.y, logical.y) / double(PANGO_SCALE);
  const double right = std::max(ink.x + ink.width, logical.x + logical.width) / double(PANGO_SCALE);
  const double bottom =
      std::max(ink.y + ink.height, logical.y + logical.height) / double(PANGO_SCALE);
  return {left, top, right - left, bottom - top};
}

// Word wrapping never breaks a word, so a word wider than the line runs past the width; the
// extent shows it.
bool fitsInside(const Box& extent, double maxWidth, double maxHeight) {
  return extent.x >= 0 && extent.right() <= maxWidth && extent.height <= maxHeight;
}

// Lays eight faint copies around a circle shifted down by half its radius. Where all eight
// overlap, the black builds up to 1 - 0.955^8, about 31 percent.
void paintHalo(cairo_t* cr, PangoLayout* layout, double pixels) {
  const double reach = pixels * 0.06;
  constexpr int kSteps = 8;
  cairo_set_source_rgba(cr, 0, 0, 0, 0.045);
  for (int step = 0; step < kSteps; ++step) {
    const double angle = 2 * M_PI * step / kSteps;
    cairo_save(cr);
    cairo_translate(cr, reach * std::cos(angle), reach * 0.5 + reach * std::sin(angle));
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
  }
}

}  // namespace

std::optional<TextBlock> TextBlock::tryFit(cairo_t* cr, const std::string& text,
                                           const TextStyle& style, double maxWidth,
                                           double maxHeight) {
  // Sizes only go down, so the first that fits is the largest. From 64 with a smallest of 52.48,
  // the last size tried is 53.
  for (double pixels = style.preferredPixels; pixels >= style.smallestPixels; pixels -= kSizeStep) {
    auto layout = makeLayout(cr, text, style, pixels, maxWidth);
    const Box extent = extentOf(layout.get());
    if (fitsInside(extent, maxWidth, maxHeight))
      return TextBlock(std::move(layout), style, extent, pixels);
  }
  return std::nullopt;
}

TextBlock TextBlock::fit(cairo_t* cr, const std::string& text, const TextStyle& style,
                         double maxWidth, double maxHeight) {
  if (auto block = tryFit(cr, text, style, maxWidth, maxHeight)) return std::move(*block);
  throw std::runtime_error("the lettering \"" + text + "\" does not fit " +
                           std::to_string(int(maxWidth)) + "x" + std::to_string(int(maxHeight)) +
                           " pixels even at " + std::to_string(int(style.smallestPixels)) +
                           " pixels");
}

void TextBlock::draw(cairo_t* cr, double x, double y) const {
  cairo_save(cr);
  // Puts the extent's corner, not the layout's origin, at (x, y): for y = 50 and an extent
  // starting at -2, the origin lands at 52.
  cairo_translate(cr, x - extent_.x, y - extent_.y);
  if (style_.halo) paintHalo(cr, layout_.get(), pixels_);
  // Set after the halo, which leaves faint black as the source.
  cairo_set_source_rgba(cr, style_.ink.red, style_.ink.green, style_.ink.blue, style_.opacity);
  pango_cairo_show_layout(cr, layout_.get());
  cairo_restore(cr);
}

}  // namespace tovel::assets
