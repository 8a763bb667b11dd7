#pragma once

#include <cairo.h>

#include <functional>

#include "assets/generator/Color.h"
#include "assets/generator/Geometry.h"

namespace tovel::assets {

void setColor(cairo_t* cr, Color color, double alpha = 1);

// Fills the whole clip with a linear blend from `from` at (x0, y0) to `to` at (x1, y1).
void paintWash(cairo_t* cr, Color from, double x0, double y0, Color to, double x1, double y1);

// A soft disc of light: `alpha` at the centre fading to nothing at `radius`.
void paintGlow(cairo_t* cr, double cx, double cy, double radius, Color color, double alpha);

void fillCircle(cairo_t* cr, double cx, double cy, double radius, Color color, double alpha);

// A rectangle with rounded corners as the current path.
void roundedRectangle(cairo_t* cr, const Box& box, double radius);

// Draws what `paint` draws, fading it in from nothing at (x0, y0) to full at (x1, y1), so a
// picture's shapes melt into the quiet part that carries the lettering.
void paintFadingIn(cairo_t* cr, double x0, double y0, double x1, double y1,
                   const std::function<void()>& paint);

}  // namespace tovel::assets
