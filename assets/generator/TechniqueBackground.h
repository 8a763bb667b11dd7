#pragma once

#include "assets/generator/Canvas.h"

namespace tovel::assets {

// The backgrounds behind the user's techniques are numbered from 1 to this.
inline constexpr int kTechniqueBackgroundCount = 9;

// Draws background `number` (1 to techniqueBackgroundCount): a dark, calm wash with soft light
// only towards the edges, so white lettering in the middle always reads.
void paintTechniqueBackground(Canvas& canvas, int number);

}  // namespace tovel::assets
