/*
 * Paints the SOS picture in layers: a diagonal wash, then a glow with rings, then either the
 * lettering or a heart on top. Sizes are fractions of the canvas's shorter side and positions
 * start from its centre, so the same code fits square and wide pictures. The font family matters
 * only to the lettered set.
 */
#include "assets/generator/SosArtwork.h"

#include <cmath>

#include "assets/generator/Lettering.h"
#include "assets/generator/Paint.h"
#include "assets/generator/Palette.h"

namespace tovel::assets {

namespace {

// Warm and reassuring rather than alarming: coral into peach.
constexpr Palette kSosPalette{Color::hex(0xD9534F), Color::hex(0xF6A88A), Color::hex(0xFFD9C7),
                              Color::hex(0xFFFFFF)};

// Slow rings around the middle, like a calm pulse.
void paintPulse(cairo_t* cr, const Box& all) {
  const double unit = all.shorterSide();
  paintGlow(cr, all.centreX(), all.centreY(), unit * 0.7, kSosPalette.accent, 0.3);
  for (int ring = 0; ring < 5; ++ring) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, all.centreX(), all.centreY(), unit * (0.3 + 0.14 * ring), 0, 2 * M_PI);
    cairo_set_line_width(cr, unit * 0.012);
    // From ring 0 to ring 4 the radius grows from 0.3 to 0.86 of the shorter side while alpha
    // falls from 0.4 to 0.12. A square's corners lie about 0.71 from its centre, so the last two
    // rings show only on wider pictures.
    setColor(cr, kSosPalette.highlight, 0.4 - 0.07 * ring);
    cairo_stroke(cr);
  }
}

void paintHeart(cairo_t* cr, const Box& all) {
  const double size = all.shorterSide() * 0.36;
  const double cx = all.centreX();
  // The lobes peak close to `top` and the tip lies 0.85 of `size` below it, so this offset roughly
  // centres the heart.
  const double top = all.centreY() - size * 0.38;
  cairo_move_to(cr, cx, top + size * 0.22);
  cairo_curve_to(cr, cx - size * 0.05, top - size * 0.12, cx - size * 0.62, top - size * 0.1,
                 cx - size * 0.55, top + size * 0.32);
  cairo_curve_to(cr, cx - size * 0.5, top + size * 0.6, cx - size * 0.15, top + size * 0.72, cx,
                 top + size * 0.85);
  // The right half mirrors the left, drawn from the tip back up; a change to one side's offsets
  // needs the same change here.
  cairo_curve_to(cr, cx + size * 0.15, top + size * 0.72, cx + size * 0.5, top + size * 0.6,
                 cx + size * 0.55, top + size * 0.32);
  cairo_curve_to(cr, cx + size * 0.62, top - size * 0.1, cx + size * 0.05, top - size * 0.12, cx,
                 top + size * 0.22);
  cairo_close_path(cr);
  setColor(cr, kWhite, 0.95);
  cairo_fill(cr);
}

void paintLettering(cairo_t* cr, const Box& all, const std::string& fontFamily) {
  const double unit = all.shorterSide();
  const TextStyle style{fontFamily, unit * 0.3, unit * 0.12, PANGO_ALIGN_CENTER, kWhite, 1, true};
  const double width = unit * 0.8;
  const TextBlock block = TextBlock::fit(cr, "SOS", style, width, unit * 0.5);
  // Half the block's fitted size is taken off, so the word stays centred at whatever size it ended
  // up.
  block.draw(cr, all.centreX() - block.width() / 2, all.centreY() - block.height() / 2);
}

}  // namespace

void paintSosArtwork(Canvas& canvas, SosSet set, const std::string& fontFamily) {
  cairo_t* cr = canvas.context();
  const Box all = canvas.bounds();
  paintWash(cr, kSosPalette.deep, all.x, all.y, kSosPalette.light, all.right(), all.bottom());
  paintPulse(cr, all);
  if (set == SosSet::lettered)
    paintLettering(cr, all, fontFamily);
  else
    paintHeart(cr, all);
}

}  // namespace tovel::assets
