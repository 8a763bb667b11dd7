/*
 * Paints the decorative scenes, each described by fractions of a stage box so that one drawing
 * serves stages of different shapes. Places are fractions across and down the stage, while sizes
 * are fractions of its shorter side, which keeps circles round on a wide stage. A single entry
 * point picks the painter and brackets it with a save and a restore, so line widths, caps and
 * colors do not leak to the caller. Painters work from back to front, and scattered details take
 * their numbers from a generator with a constant seed, so the count and order of draws are part of
 * the picture.
 */
#include "assets/generator/Motifs.h"

#include <cmath>
#include <vector>

#include "assets/generator/Paint.h"
#include "assets/generator/SeededRandom.h"

namespace tovel::assets {

namespace {

struct Point {
  double x;
  double y;
};

// Evaluates the same cubic Bézier that cairo_curve_to draws, so a point found here lies on the
// stroked stem. At t = 0 it is a, at t = 1 it is d, and halfway the four weights are 1/8, 3/8, 3/8
// and 1/8.
Point cubic(Point a, Point b, Point c, Point d, double t) {
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

void paintWaves(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  paintGlow(cr, stage.atX(0.68), stage.atY(0.34), unit * 0.42, palette.highlight, 0.55);
  fillCircle(cr, stage.atX(0.68), stage.atY(0.34), unit * 0.13, palette.highlight, 0.9);
  constexpr int kBands = 5;
  // Bands run from back to front. Each sits 12 percent of the stage lower than the last, with
  // flatter and longer waves, and nearer the deep color. Opacity climbs from 0.42 to 0.82 while
  // the amplitude falls from 0.055 to 0.031 of the unit.
  for (int band = 0; band < kBands; ++band) {
    const double top = stage.atY(0.40 + 0.12 * band);
    const double amplitude = unit * (0.055 - 0.006 * band);
    const double wavelength = unit * (1.05 + 0.18 * band);
    const double phase = 1.3 * band;
    cairo_move_to(cr, stage.x - 2, stage.bottom() + 2);
    // The outline runs past the stage on both sides so that its soft edges stay outside. With a
    // step of 3 and a bound of right + 4, the last sample always lies more than one pixel beyond
    // the right edge.
    for (double x = stage.x - 2; x <= stage.right() + 4; x += 3)
      cairo_line_to(cr, x,
                    top + amplitude * std::sin(2 * M_PI * (x - stage.x) / wavelength + phase));
    cairo_line_to(cr, stage.right() + 4, stage.bottom() + 2);
    cairo_close_path(cr);
    setColor(cr, palette.accent.mixedWith(palette.deep, 0.12 * band), 0.42 + 0.1 * band);
    cairo_fill(cr);
  }
}

// Leaves the outline as the current path, its base at the origin and its tip at (length, 0), so
// the caller must place and turn the context first. `width` is the reach of the control points,
// not of the leaf: the curve gets to about 0.68 of it on either side.
void leafPath(cairo_t* cr, double length, double width) {
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, length * 0.3, -width, length * 0.75, -width * 0.8, length, 0);
  cairo_curve_to(cr, length * 0.75, width * 0.8, length * 0.3, width, 0, 0);
  cairo_close_path(cr);
}

void paintLeaf(cairo_t* cr, Point at, double angle, double length, Color color, Color vein) {
  cairo_save(cr);
  // Moving before turning makes the leaf rotate about its own base. The other way round, the base
  // would swing about the picture's origin.
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, angle);
  leafPath(cr, length, length * 0.32);
  setColor(cr, color, 0.92);
  cairo_fill(cr);
  cairo_move_to(cr, length * 0.04, 0);
  cairo_line_to(cr, length * 0.82, 0);
  cairo_set_line_width(cr, length * 0.03);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, vein, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void paintBranch(cairo_t* cr, Point a, Point b, Point c, Point d, double leafLength, Color leaf,
                 Color vein, double stemWidth) {
  // The stem is stroked first so that the leaves cover it where they join.
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, b.x, b.y, c.x, c.y, d.x, d.y);
  cairo_set_line_width(cr, stemWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, leaf.mixedWith(kBlack, 0.25), 0.9);
  cairo_stroke(cr);
  constexpr int kPairs = 6;
  for (int index = 0; index < kPairs * 2; ++index) {
    // Twelve leaves run from t = 0.12 to about 0.85, which keeps the foot bare and leaves the tip
    // to the closing leaf.
    const double t = 0.12 + 0.8 * index / double(kPairs * 2);
    const Point at = cubic(a, b, c, d, t);
    // A second point slightly further along gives the stem's direction here; the cap keeps it from
    // running past the end of the curve.
    const Point ahead = cubic(a, b, c, d, std::min(1.0, t + 0.01));
    const double along = std::atan2(ahead.y - at.y, ahead.x - at.x);
    // Even leaves lean to one side and odd ones to the other, 0.85 radians or about 49 degrees off
    // the stem. They shrink toward the tip, the last to about 0.62 of leafLength.
    const double side = index % 2 == 0 ? -0.85 : 0.85;
    paintLeaf(cr, at, along + side, leafLength * (1.0 - 0.45 * t), leaf, vein);
  }
  // A cubic ends heading from its third control point to its last, so this leaf carries on the
  // line of the stem.
  paintLeaf(cr, d, std::atan2(d.y - c.y, d.x - c.x), leafLength * 0.6, leaf, vein);
}

void paintLeaves(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  paintGlow(cr, stage.atX(0.6), stage.atY(0.45), unit * 0.55, palette.highlight, 0.45);
  // Both stems start below the stage's bottom edge, so their round ends do not show.
  paintBranch(cr, {stage.atX(0.25), stage.bottom() + unit * 0.05},
              {stage.atX(0.35), stage.atY(0.55)}, {stage.atX(0.55), stage.atY(0.2)},
              {stage.atX(0.88), stage.atY(0.1)}, unit * 0.24, palette.accent.mixedWith(kWhite, 0.3),
              palette.highlight, unit * 0.018);
  paintBranch(cr, {stage.atX(0.55), stage.bottom() + unit * 0.05}, {stage.atX(0.6), stage.atY(0.7)},
              {stage.atX(0.75), stage.atY(0.5)}, {stage.atX(0.97), stage.atY(0.42)}, unit * 0.2,
              palette.accent, palette.highlight, unit * 0.015);
  SeededRandom random(0x1EAF);
  for (int index = 0; index < 5; ++index) {
    // Braces evaluate their items from left to right, so x is drawn before y. Four draws make one
    // leaf; adding or dropping one would change every leaf after it.
    const Point at{stage.atX(random.between(0.08, 0.5)), stage.atY(random.between(0.3, 0.9))};
    // Drawn last to first, in the order the pictures were first made with: left inside a
    // call's arguments, the order would be the compiler's choice.
    const double size = unit * random.between(0.06, 0.1);
    const double turn = random.between(0, 2 * M_PI);
    paintLeaf(cr, at, turn, size, palette.highlight, palette.accent);
  }
}

void paintRibbons(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  paintGlow(cr, stage.atX(0.55), stage.atY(0.4), unit * 0.55, palette.highlight, 0.5);
  const Color colors[] = {palette.accent, palette.highlight, palette.light.mixedWith(kWhite, 0.4)};
  // One curve drawn three times, each copy 9 percent of the stage higher and thinner: 0.075, 0.06
  // and 0.045 of the unit. At 0.55 opacity, the ribbons show through one another where they cross.
  for (int ribbon = 0; ribbon < 3; ++ribbon) {
    const double lift = 0.09 * ribbon;
    cairo_move_to(cr, stage.x - unit * 0.05, stage.atY(0.8 - lift));
    // The control points on either side of a joint lie nearly on one line through it, which keeps
    // the bends smooth. Moving one calls for moving its partner.
    cairo_curve_to(cr, stage.atX(0.15), stage.atY(0.8 - lift), stage.atX(0.2),
                   stage.atY(0.45 - lift), stage.atX(0.32), stage.atY(0.5 - lift));
    cairo_curve_to(cr, stage.atX(0.42), stage.atY(0.55 - lift), stage.atX(0.44),
                   stage.atY(0.28 - lift), stage.atX(0.56), stage.atY(0.3 - lift));
    cairo_curve_to(cr, stage.atX(0.75), stage.atY(0.33 - lift), stage.atX(0.85),
                   stage.atY(0.85 - lift), stage.right() + unit * 0.05, stage.atY(0.9 - lift));
    cairo_set_line_width(cr, unit * (0.075 - 0.015 * ribbon));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, colors[ribbon], 0.55);
    cairo_stroke(cr);
  }
  SeededRandom random(0x5164);
  for (int bubble = 0; bubble < 7; ++bubble) {
    const double alpha = random.between(0.4, 0.8);  // last to first, as paintLeaf's
    const double radius = unit * random.between(0.012, 0.03);
    const double y = stage.atY(random.between(0.05, 0.3));
    const double x = stage.atX(random.between(0.45, 0.95));
    fillCircle(cr, x, y, radius, kWhite, alpha);
  }
}

void paintSunburst(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  const Point centre{stage.atX(0.62), stage.atY(0.6)};
  constexpr int kRays = 16;
  for (int ray = 0; ray < kRays; ++ray) {
    const double angle = 2 * M_PI * ray / kRays;
    // Half the angle of a ray. Sixteen rays stand 22.5 degrees apart and each is 55 percent of
    // that wide, about 12.4 degrees, so the backdrop shows between them.
    const double spread = M_PI / kRays * 0.55;
    // Starting at the centre makes cairo_arc add a straight edge out to the arc, and closing the
    // path adds the other: a pie slice.
    cairo_move_to(cr, centre.x, centre.y);
    cairo_arc(cr, centre.x, centre.y, unit * 0.9, angle - spread, angle + spread);
    cairo_close_path(cr);
    setColor(cr, ray % 2 == 0 ? palette.highlight : palette.accent, 0.32);
    cairo_fill(cr);
  }
  // Painted after the rays to cover the point where they meet.
  paintGlow(cr, centre.x, centre.y, unit * 0.42, palette.highlight, 0.8);
  fillCircle(cr, centre.x, centre.y, unit * 0.17, palette.highlight, 0.95);
  const Color confetti[] = {kWhite, palette.accent, palette.highlight, Color::hex(0xFFC2D1)};
  SeededRandom random(0x70F);
  for (int piece = 0; piece < 22; ++piece) {
    const double x = stage.atX(random.between(0.05, 0.97));
    const double y = stage.atY(random.between(0.05, 0.97));
    const double size = unit * random.between(0.014, 0.032);
    const Color color = confetti[piece % 4];
    // Every third piece is a bar and the others are dots. A bar takes one more random draw, for
    // its turn, so changing this test also moves all the pieces after the first one affected.
    if (piece % 3 == 0) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, random.between(0, M_PI));
      // Centred on the origin so that the bar turns in place. The corner radius is half its
      // height, which rounds the ends fully.
      roundedRectangle(cr, {-size * 1.4, -size * 0.5, size * 2.8, size}, size * 0.5);
      setColor(cr, color, 0.9);
      cairo_fill(cr);
      cairo_restore(cr);
    } else {
      fillCircle(cr, x, y, size, color, 0.85);
    }
  }
}

// `crest` and `sway` are fractions of the stage's height, counted downward. A positive sway raises
// the middle and a negative one hollows it: 0.68 with 0.05 starts at 0.73 on the left, is pulled
// up toward 0.63 and ends at 0.705.
void paintHill(cairo_t* cr, const Box& stage, double crest, double sway, Color color) {
  cairo_move_to(cr, stage.x - 2, stage.bottom() + 2);
  cairo_line_to(cr, stage.x - 2, stage.atY(crest + sway));
  cairo_curve_to(cr, stage.atX(0.3), stage.atY(crest - sway), stage.atX(0.7),
                 stage.atY(crest - sway), stage.right() + 2, stage.atY(crest + sway * 0.5));
  cairo_line_to(cr, stage.right() + 2, stage.bottom() + 2);
  cairo_close_path(cr);
  setColor(cr, color, 1);
  cairo_fill(cr);
}

void paintStone(cairo_t* cr, double cx, double bottom, double width, double height, Color color) {
  cairo_save(cr);
  cairo_translate(cr, cx, bottom - height / 2);
  // Scaling turns the unit circle into an ellipse. The path is not part of the state Cairo saves,
  // so it outlives the restore below and is filled in plain pixels.
  cairo_scale(cr, width / 2, height / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, color, 1);
  // The path is kept so that it can become the clip that holds the pale highlight inside the
  // stone. The second restore lifts the clip again for whatever is painted next.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  fillCircle(cr, cx - width * 0.18, bottom - height * 0.72, width * 0.3, kWhite, 0.12);
  cairo_restore(cr);
}

void paintCairn(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  paintGlow(cr, stage.atX(0.72), stage.atY(0.3), unit * 0.45, palette.highlight, 0.6);
  fillCircle(cr, stage.atX(0.72), stage.atY(0.3), unit * 0.12, palette.highlight, 0.85);
  paintHill(cr, stage, 0.68, 0.05, palette.light.mixedWith(palette.deep, 0.35));
  paintHill(cr, stage, 0.84, -0.04, palette.deep.mixedWith(palette.light, 0.25));
  const double cx = stage.atX(0.5);
  double bottom = stage.atY(0.88);
  const double widths[] = {0.4, 0.32, 0.25, 0.17};
  const Color stones[] = {palette.deep.mixedWith(palette.accent, 0.45), palette.highlight,
                          palette.accent, palette.highlight.mixedWith(kWhite, 0.4)};
  // Stacks from the widest stone up, nudging them right and left in turn by 1.2 percent of the
  // unit.
  for (int stone = 0; stone < 4; ++stone) {
    const double width = unit * widths[stone];
    const double height = width * 0.46;
    paintStone(cr, cx + unit * 0.012 * (stone % 2 == 0 ? 1 : -1), bottom, width, height,
               stones[stone]);
    // Rising by less than the full height sinks the next stone a little into this one. With a unit
    // of 300, the first is 120 wide and 55.2 high, and the second starts 49.68 above its foot.
    bottom -= height * 0.9;
  }
}

void paintRipples(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  const Point centre{stage.atX(0.6), stage.atY(0.56)};
  paintGlow(cr, centre.x, centre.y, unit * 0.5, palette.highlight, 0.5);
  // The outermost ring has a radius of 0.82 of the unit at opacity 0.21, the innermost 0.13 at
  // 0.75. Opacity drops by 0.09 a ring, so a ring past the eighth index would go below zero.
  for (int ring = 6; ring >= 0; --ring) {
    // Keeps cairo_arc from drawing a line to the ring from a current point left on the path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, unit * (0.13 + 0.115 * ring), 0, 2 * M_PI);
    cairo_set_line_width(cr, unit * (0.022 - 0.0018 * ring));
    setColor(cr, palette.highlight, 0.75 - 0.09 * ring);
    cairo_stroke(cr);
  }
  fillCircle(cr, centre.x, centre.y, unit * 0.065, kWhite, 0.9);
}

void paintHeldBox(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  const Point centre{stage.atX(0.58), stage.atY(0.55)};
  paintGlow(cr, centre.x, centre.y, unit * 0.55, palette.highlight, 0.45);
  const double inner = unit * 0.42;
  roundedRectangle(cr, {centre.x - inner / 2, centre.y - inner / 2, inner, inner}, inner * 0.26);
  setColor(cr, palette.highlight, 0.45);
  cairo_fill(cr);
  const double outer = unit * 0.64;
  const Box path{centre.x - outer / 2, centre.y - outer / 2, outer, outer};
  roundedRectangle(cr, path, outer * 0.24);
  cairo_set_line_width(cr, unit * 0.016);
  setColor(cr, kWhite, 0.55);
  cairo_stroke(cr);
  const double corner = outer * 0.24;
  // Retraces the top side and half of the top-right corner in a brighter stroke. The corner radius
  // must match the one given to the outline above, or the two drift apart. Angles run clockwise
  // because y grows downward, so -90 to -45 degrees goes from the top toward the right.
  cairo_move_to(cr, path.x + corner, path.y);
  cairo_line_to(cr, path.right() - corner, path.y);
  cairo_arc(cr, path.right() - corner, path.y + corner, corner, -M_PI / 2, -M_PI / 4);
  cairo_set_line_width(cr, unit * 0.03);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, kWhite, 0.95);
  cairo_stroke(cr);
  // The dot sits where the bright stroke ends, so its angle must follow the arc's. With a unit of
  // 500 the corner is 76.8, and the dot lies about 22.5 in from the right and from the top.
  const double dotX = path.right() - corner + corner * std::cos(-M_PI / 4);
  const double dotY = path.y + corner + corner * std::sin(-M_PI / 4);
  paintGlow(cr, dotX, dotY, unit * 0.09, kWhite, 0.7);
  fillCircle(cr, dotX, dotY, unit * 0.03, kWhite, 1);
}

void paintSpiral(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  const Point centre{stage.atX(0.6), stage.atY(0.55)};
  paintGlow(cr, centre.x, centre.y, unit * 0.6, palette.highlight, 0.55);
  constexpr double kTurns = 5;
  const double reach = unit * 0.42;
  const double end = 2 * M_PI * kTurns;
  cairo_move_to(cr, centre.x, centre.y);
  // The radius grows evenly with the angle, so neighbouring turns lie a fifth of the reach apart,
  // 0.084 of the unit. Steps of 0.02 radians, about 314 to a turn, make the straight pieces look
  // like a curve.
  for (double angle = 0; angle <= end; angle += 0.02) {
    const double radius = reach * angle / end;
    cairo_line_to(cr, centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
  }
  cairo_set_line_width(cr, unit * 0.02);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, kWhite, 0.7);
  cairo_stroke(cr);
  fillCircle(cr, centre.x, centre.y, unit * 0.03, kWhite, 0.95);
}

// Joins four points by curves whose control points both sit at the centre, which pulls the sides
// inward. The middle of a side comes within size / 8 of the centre on each axis.
void paintSparkle(cairo_t* cr, double cx, double cy, double size, double alpha) {
  cairo_move_to(cr, cx, cy - size);
  cairo_curve_to(cr, cx, cy, cx, cy, cx + size, cy);
  cairo_curve_to(cr, cx, cy, cx, cy, cx, cy + size);
  cairo_curve_to(cr, cx, cy, cx, cy, cx - size, cy);
  cairo_curve_to(cr, cx, cy, cx, cy, cx, cy - size);
  cairo_close_path(cr);
  setColor(cr, kWhite, alpha);
  cairo_fill(cr);
}

void paintCrescent(cairo_t* cr, Point centre, double radius, Color color) {
  // The bite is cut inside a group of its own: cleared straight on the picture, it would erase the
  // sky as well.
  cairo_push_group(cr);
  fillCircle(cr, centre.x, centre.y, radius, color, 1);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // Clearing ignores the color; only the shape counts. The bite lies toward the upper right and
  // leaves a crescent about 0.61 of the radius thick at its widest.
  fillCircle(cr, centre.x + radius * 0.42, centre.y - radius * 0.25, radius * 0.88, kBlack, 1);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// Puffs drawn opaque into a group and laid down at once, so their overlaps do not show.
void paintCloudBank(cairo_t* cr, const Box& stage, const Palette& palette, int layer) {
  const double unit = stage.shorterSide();
  const double baseline = stage.atY(1.02 - 0.08 * layer);
  cairo_push_group(cr);
  for (int puff = 0; puff < 8; ++puff) {
    // The second layer is shifted by 0.08, half the distance between puffs, so its puffs stand
    // over the gaps of the first.
    const double x = stage.atX(-0.05 + 0.16 * puff + 0.08 * layer);
    // The remainder cycles through three sizes: layer 0 starts with 0.09, 0.16 and 0.125 of the
    // unit, and layer 1 begins the same cycle at a different place.
    const double radius = unit * (0.09 + 0.035 * ((puff * 2 + layer) % 3));
    fillCircle(cr, x, baseline, radius, palette.light.mixedWith(kWhite, 0.25 + 0.2 * layer), 1);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.35 + 0.2 * layer);
}

void paintMoonAndStars(cairo_t* cr, const Box& stage, const Palette& palette) {
  const double unit = stage.shorterSide();
  SeededRandom random(0x5D5);
  // Stars come first, so the glow, the moon and the clouds lie over them, while the crescent's
  // cut-out side lets them show.
  for (int star = 0; star < 26; ++star) {
    const double alpha = random.between(0.45, 0.95);  // last to first, as paintLeaf's
    const double radius = unit * random.between(0.005, 0.012);
    const double y = stage.atY(random.between(0.03, 0.7));
    const double x = stage.atX(random.between(0.03, 0.97));
    fillCircle(cr, x, y, radius, kWhite, alpha);
  }
  paintSparkle(cr, stage.atX(0.88), stage.atY(0.18), unit * 0.045, 0.9);
  paintSparkle(cr, stage.atX(0.3), stage.atY(0.3), unit * 0.03, 0.75);
  paintSparkle(cr, stage.atX(0.8), stage.atY(0.62), unit * 0.025, 0.7);
  const Point moon{stage.atX(0.58), stage.atY(0.42)};
  paintGlow(cr, moon.x, moon.y, unit * 0.5, palette.highlight, 0.35);
  paintCrescent(cr, moon, unit * 0.2, palette.highlight);
  // The second bank is higher, whiter and denser than the first, at opacity 0.55 against 0.35.
  for (int layer = 0; layer < 2; ++layer) paintCloudBank(cr, stage, palette, layer);
}

}  // namespace

void paintMotif(cairo_t* cr, Motif motif, const Box& stage, const Palette& palette) {
  cairo_save(cr);
  // There is no default: a value without a case paints nothing, and a compiler that checks enum
  // switches can point out the gap.
  switch (motif) {
    case Motif::waves:
      paintWaves(cr, stage, palette);
      break;
    case Motif::leaves:
      paintLeaves(cr, stage, palette);
      break;
    case Motif::ribbons:
      paintRibbons(cr, stage, palette);
      break;
    case Motif::sunburst:
      paintSunburst(cr, stage, palette);
      break;
    case Motif::cairn:
      paintCairn(cr, stage, palette);
      break;
    case Motif::ripples:
      paintRipples(cr, stage, palette);
      break;
    case Motif::heldBox:
      paintHeldBox(cr, stage, palette);
      break;
    case Motif::spiral:
      paintSpiral(cr, stage, palette);
      break;
    case Motif::moonAndStars:
      paintMoonAndStars(cr, stage, palette);
      break;
  }
  cairo_restore(cr);
}

}  // namespace tovel::assets
