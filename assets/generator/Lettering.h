#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>

#include "assets/generator/Color.h"
#include "assets/generator/Geometry.h"

namespace tovel::assets {

// How a piece of lettering wants to look. Sizes are absolute pixels of the picture.
struct TextStyle {
  std::string family;
  double preferredPixels = 0;
  double smallestPixels = 0;
  PangoAlignment alignment = PANGO_ALIGN_LEFT;
  Color ink = kWhite;
  double opacity = 1;
  // A soft dark halo under the letters, for light ink over a busy picture.
  bool halo = false;
  // Kept on one line: never wrapped.
  bool oneLine = false;
};

// Lettering laid out at the largest size, from the preferred one down, at which every glyph
// lies inside the space it was given: a picture never shows a cut-off letter.
class TextBlock {
 public:
  // Throws std::runtime_error when the text does not fit even at the smallest size.
  static TextBlock fit(cairo_t* cr, const std::string& text, const TextStyle& style,
                       double maxWidth, double maxHeight);
  // The same, none when the text does not fit even at the smallest size.
  static std::optional<TextBlock> tryFit(cairo_t* cr, const std::string& text,
                                         const TextStyle& style, double maxWidth, double maxHeight);

  // The extent of the ink and the line boxes together.
  double width() const { return extent_.width; }
  double height() const { return extent_.height; }
  double pixels() const { return pixels_; }
  int lineCount() const { return pango_layout_get_line_count(layout_.get()); }

  // Draws the block with the top-left corner of its extent at (x, y).
  void draw(cairo_t* cr, double x, double y) const;

 private:
  TextBlock(std::shared_ptr<PangoLayout> layout, TextStyle style, Box extent, double pixels)
      : layout_(std::move(layout)), style_(std::move(style)), extent_(extent), pixels_(pixels) {}

  std::shared_ptr<PangoLayout> layout_;
  TextStyle style_;
  Box extent_;
  double pixels_;
};

}  // namespace tovel::assets
