/*
 * Paints a numbered background in layers: a diagonal wash, lights towards the edges, large rings
 * around two corners, and last a dark pool that quiets the middle. The number picks both the
 * palette and the random seed, so a given number repeats its picture. One generator passes through
 * the lights and then the rings, which makes the order of the draws part of the result.
 */
#include "assets/generator/TechniqueBackground.h"

#include <cmath>
#include <stdexcept>

#include "assets/generator/Paint.h"
#include "assets/generator/Palette.h"
#include "assets/generator/SeededRandom.h"

namespace tovel::assets {

namespace {

const Palette& paletteFor(int number) {
  static const Palette kPalettes[kTechniqueBackgroundCount] = {
      {Color::hex(0x121C3A), Color::hex(0x2B3F73), Color::hex(0x5C7BD0), Color::hex(0x9DB4F0)},
      {Color::hex(0x0E2E33), Color::hex(0x1E5A5E), Color::hex(0x3FA39A), Color::hex(0x9BE0CF)},
      {Color::hex(0x132A1E), Color::hex(0x2C5238), Color::hex(0x5E9A62), Color::hex(0xB7DB9C)},
      {Color::hex(0x2A1433), Color::hex(0x4C2A5C), Color::hex(0x9A5BB0), Color::hex(0xE0A9E6)},
      {Color::hex(0x33141D), Color::hex(0x5C2633), Color::hex(0xC0566B), Color::hex(0xF2A7A0)},
      {Color::hex(0x1A2129), Color::hex(0x33404D), Color::hex(0x6F8496), Color::hex(0xC2D1DC)},
      {Color::hex(0x1E1838), Color::hex(0x3A2F66), Color::hex(0x7E6BC9), Color::hex(0xF0B98F)},
      {Color::hex(0x0B2236), Color::hex(0x134063), Color::hex(0x2F86B8), Color::hex(0x8FD3F0)},
      {Color::hex(0x2B1E16), Color::hex(0x4F3828), Color::hex(0xB3774A), Color::hex(0xF0C48E)},
  };
  // Numbers start at 1 while the table starts at 0: 9 reads the last row, and 0 or 10 throws.
  // Raising the count calls for a new row above.
  if (number < 1 || number > kTechniqueBackgroundCount)
    throw std::out_of_range("no technique background " + std::to_string(number));
  return kPalettes[number - 1];
}

// Soft lights hugging the edges: each is centred outside the middle third and fades out before
// reaching the centre.
void paintEdgeLights(cairo_t* cr, const Box& all, const Palette& palette, SeededRandom& random) {
  const double reach = all.shorterSide();
  constexpr int kLights = 4;
  for (int light = 0; light < kLights; ++light) {
    // Each light keeps to its own quarter turn, so they cannot bunch together: light 0 lands
    // between 9 and 81 degrees, light 1 between 99 and 171.
    const double angle = 2 * M_PI * (light + random.between(0.1, 0.9)) / kLights;
    const double cx = all.centreX() + std::cos(angle) * all.width * 0.58;
    const double cy = all.centreY() + std::sin(angle) * all.height * 0.58;
    const Color color = light % 2 == 0 ? palette.accent : palette.highlight;
    // Last to first, in the order the pictures were first made with: left inside a call's
    // arguments, the order would be the compiler's choice.
    const double alpha = random.between(0.28, 0.4);
    const double radius = reach * random.between(0.55, 0.75);
    paintGlow(cr, cx, cy, radius, color, alpha);
  }
}

// Thin arcs sweeping past the corners give the wash a gentle shape without touching the middle.
void paintSweeps(cairo_t* cr, const Box& all, const Palette& palette, SeededRandom& random) {
  const double reach = all.shorterSide();
  for (int sweep = 0; sweep < 3; ++sweep) {
    // Sweeps 0 and 2 circle the lower right corner, sweep 1 the upper left.
    const bool lowerRight = sweep % 2 == 0;
    const double cx = lowerRight ? all.right() + reach * 0.1 : all.x - reach * 0.1;
    const double cy = lowerRight ? all.bottom() + reach * 0.1 : all.y - reach * 0.1;
    cairo_new_sub_path(cr);
    // With a shorter side of 1000, the ring's centre lies 100 beyond the corner on both axes,
    // about 849 from the middle of a square. The widest ring reaches about 630, so it stays clear
    // of the middle.
    cairo_arc(cr, cx, cy, reach * random.between(0.45, 0.62), 0, 2 * M_PI);
    cairo_set_line_width(cr, reach * random.between(0.01, 0.02));
    setColor(cr, palette.highlight, 0.16);
    cairo_stroke(cr);
  }
}

// A dark pool over the middle, where the lettering goes.
void paintQuietCentre(cairo_t* cr, const Box& all, const Palette& palette) {
  cairo_save(cr);
  cairo_translate(cr, all.centreX(), all.centreY());
  // Stretches the unit circle below into an ellipse touching all four edges, so the pool follows
  // the picture's proportions and leaves the corners alone. The restore at the end keeps this
  // scale from later drawing.
  cairo_scale(cr, all.width / 2, all.height / 2);
  cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  const Color c = palette.deep;
  cairo_pattern_add_color_stop_rgba(pool, 0, c.red, c.green, c.blue, 0.75);
  cairo_pattern_add_color_stop_rgba(pool, 0.55, c.red, c.green, c.blue, 0.55);
  cairo_pattern_add_color_stop_rgba(pool, 1, c.red, c.green, c.blue, 0);
  cairo_set_source(cr, pool);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pool);
  cairo_restore(cr);
}

}  // namespace

void paintTechniqueBackground(Canvas& canvas, int number) {
  cairo_t* cr = canvas.context();
  const Palette& palette = paletteFor(number);
  const Box all = canvas.bounds();
  // Adding, removing or reordering a random draw changes whatever is drawn after it, in the sweeps
  // as well as the lights.
  SeededRandom random(0x7EC0 + std::uint64_t(number));
  paintWash(cr, palette.deep, all.x, all.y, palette.light, all.right(), all.bottom());
  paintEdgeLights(cr, all, palette, random);
  paintSweeps(cr, all, palette, random);
  // Comes last because it has to darken any light or ring that strays into the middle.
  paintQuietCentre(cr, all, palette);
}

}  // namespace tovel::assets
