#include "host/render_engine/Redaction.h"

#include <algorithm>
#include <numbers>

namespace host::render::engine {
namespace {

// A bar takes the middle of its line, about the height of the letters without their ascenders
// and descenders.
constexpr double kBarHeight = 0.6;

void pill(cairo_t* cairo, const Rect& rect) {
  const double radius = std::min(rect.width, rect.height) / 2;
  constexpr double kHalfTurn = std::numbers::pi;
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, rect.maxX() - radius, rect.y + radius, radius, -kHalfTurn / 2, kHalfTurn / 2);
  cairo_arc(cairo, rect.x + radius, rect.y + radius, radius, kHalfTurn / 2, 3 * kHalfTurn / 2);
  cairo_close_path(cairo);
}

}  // namespace

void drawRedacted(cairo_t* cairo, const TextBlock& text, const Rect& frame, const Color& color) {
  cairo_save(cairo);
  cairo_set_source_rgba(cairo, color.red, color.green, color.blue, kRedactedOpacity);
  for (const Rect& line : text.lineRects(frame)) {
    if (line.width <= 0) continue;
    const double height = line.height * kBarHeight;
    pill(cairo, {line.x, line.y + (line.height - height) / 2, line.width, height});
  }
  cairo_fill(cairo);
  cairo_restore(cairo);
}

}  // namespace host::render::engine
