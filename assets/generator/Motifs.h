#pragma once

#include <cairo.h>

#include "assets/generator/Geometry.h"
#include "assets/generator/Palette.h"

namespace tovel::assets {

// The calming tools' motifs. Each draws inside its stage, scaled to the stage's shorter side, so
// the same motif serves the square picture and the wide one.
enum class Motif {
  waves,         // breath rolling in and out
  leaves,        // a branch in the wind
  ribbons,       // two rises and a long fall: the double inhale and the slow sigh
  sunburst,      // rays and confetti
  cairn,         // stacked stones on a hill
  ripples,       // rings spreading from a point
  heldBox,       // a rounded square traced and held
  spiral,        // the slow inward turn
  moonAndStars,  // a night sky over clouds
};

void paintMotif(cairo_t* cr, Motif motif, const Box& stage, const Palette& palette);

}  // namespace tovel::assets
