/*
 * Draws the washes, glows and shapes that pictures are built from onto the caller's cairo context.
 * Painters leave their own color or pattern behind as the source, so callers set theirs again
 * before drawing. roundedRectangle just lays a path, leaving the fill or stroke to its caller.
 */
#include "assets/generator/Paint.h"

#include <cmath>

namespace tovel::assets {

void setColor(cairo_t* cr, Color color, double alpha) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, alpha);
}

void paintWash(cairo_t* cr, Color from, double x0, double y0, Color to, double x1, double y1) {
  cairo_pattern_t* wash = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(wash, 0, from.red, from.green, from.blue);
  cairo_pattern_add_color_stop_rgb(wash, 1, to.red, to.green, to.blue);
  cairo_pattern_set_extend(wash, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, wash);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this gives up ours.
  cairo_pattern_destroy(wash);
}

void paintGlow(cairo_t* cr, double cx, double cy, double radius, Color color, double alpha) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, color.red, color.green, color.blue, alpha);
  // Slightly under half, so the light gathers near the centre: an alpha of 0.3 has dropped to
  // 0.135 here.
  cairo_pattern_add_color_stop_rgba(glow, 0.5, color.red, color.green, color.blue, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, color.red, color.green, color.blue, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

void fillCircle(cairo_t* cr, double cx, double cy, double radius, Color color, double alpha) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  setColor(cr, color, alpha);
  cairo_fill(cr);
}

void roundedRectangle(cairo_t* cr, const Box& box, double radius) {
  cairo_new_sub_path(cr);
  // Four quarter turns, clockwise from the top right; cairo_arc joins each to the last with a
  // straight edge. The radius must not exceed half the shorter side.
  cairo_arc(cr, box.right() - radius, box.y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, box.right() - radius, box.bottom() - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, box.x + radius, box.bottom() - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, box.x + radius, box.y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void paintFadingIn(cairo_t* cr, double x0, double y0, double x1, double y1,
                   const std::function<void()>& paint) {
  // Grouping fades the finished drawing as one image, so overlapping shapes do not show through
  // each other.
  cairo_push_group(cr);
  paint();
  cairo_pop_group_to_source(cr);
  // A smoothstep ramp: a straight ramp shows its two ends as faint seams across broad shapes.
  cairo_pattern_t* fade = cairo_pattern_create_linear(x0, y0, x1, y1);
  constexpr int kStops = 12;
  for (int stop = 0; stop <= kStops; ++stop) {
    const double t = double(stop) / kStops;
    // Only alpha matters to cairo_mask. At stop 3, t is 0.25 and the alpha about 0.16; at stop 6
    // both are 0.5.
    cairo_pattern_add_color_stop_rgba(fade, t, 0, 0, 0, t * t * (3 - 2 * t));
  }
  cairo_pattern_set_extend(fade, CAIRO_EXTEND_PAD);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

}  // namespace tovel::assets
